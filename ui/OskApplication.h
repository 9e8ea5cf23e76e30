// The application object of the window program: a QApplication whose event
// dispatch hands every escaping exception to the FatalErrorHandler.
#pragma once

#include <QApplication>

namespace osk::ui {

class OskApplication : public QApplication {
    Q_OBJECT
public:
    OskApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace osk::ui
