// The application-wide handler of unexpected failures and its window.
#include "ui/FatalErrorHandler.h"
#include "ui/TForm9.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using osk::ui::FatalErrorHandler;

TEST(FatalErrorWindow, ShowsTheCheckpointAndTheMessage) {
    osk::ui::TForm9 form(FatalErrorHandler::memoText(21, "vector::_M_range_check"));
    EXPECT_EQ(form.windowTitle(), QString("Error"));
    EXPECT_EQ(form.memo()->toPlainText(), QString("ERRORCHECK21\nvector::_M_range_check"));
    EXPECT_TRUE(form.memo()->isReadOnly());
    EXPECT_EQ(form.findChild<QLabel*>()->text(),
              QString("Ostrakon has encountered a problem and needs to close"));
    EXPECT_EQ(form.findChild<QPushButton*>()->text(), QString("Ok"));
}

// An exception that leaves an event handler reaches the handler with the
// checkpoint of the step that failed; afterwards no event is handled.
TEST(FatalErrorHandlerPath, ExceptionFromAnEventHandlerEndsTheProgram) {
    osk::AppContext ctx;
    FatalErrorHandler::setContext(&ctx);
    std::vector<QString> shown;
    FatalErrorHandler::setPresenter([&](const QString& text) { shown.push_back(text); });

    QTimer::singleShot(0, [&] {
        ctx.checkpoint = 11;
        throw std::runtime_error("list index out of bounds");
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], QString("ERRORCHECK11\nlist index out of bounds"));
    EXPECT_TRUE(FatalErrorHandler::raised());

    QObject scope; // cancels the timer below when the test ends
    bool handledAfterwards = false;
    QTimer::singleShot(0, &scope, [&] { handledAfterwards = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(handledAfterwards);
    EXPECT_EQ(FatalErrorHandler::report("second"), FatalErrorHandler::kExitCode);
    EXPECT_EQ(shown.size(), 1u); // a second error is not shown again

    FatalErrorHandler::reset();
    FatalErrorHandler::setPresenter(nullptr);
    FatalErrorHandler::setContext(nullptr);
}

} // namespace
