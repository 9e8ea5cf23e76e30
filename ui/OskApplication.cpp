#include "ui/OskApplication.h"

#include <clocale>

#include "ui/FatalErrorHandler.h"
#include "ui/HintTimingStyle.h"

#include <QFont>
#include <exception>

namespace osk::ui {

OskApplication::OskApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt takes the user's locale for the C library too; core formats its
    // numbers ("Total: 1.50s") with printf and reads them with strtod, which
    // must keep the decimal point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    setApplicationName("Ostrakon");
    setFont(QFont("Arial", 9));
    setStyle(new HintTimingStyle); // the application owns its style
}

bool OskApplication::notify(QObject* receiver, QEvent* event) {
    // After a fatal error the program only waits for its event loop to end.
    if (FatalErrorHandler::raised()) return false;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        FatalErrorHandler::report(QString::fromUtf8(e.what()));
    } catch (...) {
        FatalErrorHandler::report("Unknown error");
    }
    return false;
}

} // namespace osk::ui
