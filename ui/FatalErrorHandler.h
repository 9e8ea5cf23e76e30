// The one place where an unexpected failure ends up: every exception that
// leaves an event handler (OskApplication::notify) and a failed start-up.
// It shows the "Error" window with the checkpoint code of the step that
// failed, then the program stops handling events and ends.
#pragma once

#include "model/AppContext.h"

#include <QString>
#include <functional>

namespace osk::ui {

class FatalErrorHandler {
public:
    // Exit status of a program ended by a fatal error.
    static constexpr int kExitCode = 3;

    // Shows the memo text to the user; by default the modal TForm9.
    using Presenter = std::function<void(const QString& memoText)>;

    // The context whose checkpoint code is reported; may be null.
    static void setContext(const AppContext* ctx);
    static void setPresenter(Presenter presenter);
    // A presenter for runs without a screen: the text goes to stderr.
    static Presenter stderrPresenter();

    // "ERRORCHECK" + code, a line break, the message.
    static QString memoText(int checkpoint, const QString& message);

    // Presents the error, then asks the application to quit with kExitCode
    // and makes it drop every further event. Returns kExitCode. A second
    // error while the first is shown is ignored.
    static int report(const QString& message);

    // True once report() ran: the program is ending.
    static bool raised();
    // Forgets a reported error (tests run several in one process).
    static void reset();
};

} // namespace osk::ui
