/*
 * Turns the first failure into one message and one request to quit; two flags shared by the static
 * methods turn later reports away until reset() clears them.
 */
#include "ui/FatalErrorHandler.h"

#include "ui/TForm9.h"

#include <QCoreApplication>
#include <cstdio>

namespace osk::ui {
namespace {

const AppContext* g_context = nullptr;
FatalErrorHandler::Presenter g_presenter;
bool g_raised = false;
bool g_presenting = false;

void showErrorWindow(const QString& text) {
    TForm9 dialog(text);
    dialog.exec();
}

} // namespace

void FatalErrorHandler::setContext(const AppContext* ctx) {
    g_context = ctx;
}

void FatalErrorHandler::setPresenter(Presenter presenter) {
    g_presenter = std::move(presenter);
}

FatalErrorHandler::Presenter FatalErrorHandler::stderrPresenter() {
    return [](const QString& text) {
        std::fprintf(stderr, "ostrakon: fatal error\n%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
    };
}

QString FatalErrorHandler::memoText(int checkpoint, const QString& message) {
    return QString("ERRORCHECK%1\n%2").arg(checkpoint).arg(message);
}

int FatalErrorHandler::report(const QString& message) {
    // The default window runs an event loop of its own in exec(), so another failure can arrive
    // while it is open.
    if (g_presenting || g_raised) return kExitCode;
    g_presenting = true;
    const QString text = memoText(g_context ? g_context->checkpoint : 0, message);
    if (g_presenter)
        g_presenter(text);
    else
        showErrorWindow(text);
    g_presenting = false;
    // Set only after the presenter returns: raised() marks the program as ending, and the window
    // needs its events until then.
    g_raised = true;
    // exit() has no effect when no event loop runs, so the code is returned as well.
    QCoreApplication::exit(kExitCode);
    return kExitCode;
}

bool FatalErrorHandler::raised() {
    return g_raised;
}

void FatalErrorHandler::reset() {
    g_raised = false;
    g_presenting = false;
}

} // namespace osk::ui
