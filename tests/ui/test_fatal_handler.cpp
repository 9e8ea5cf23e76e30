// The application-wide handler of unexpected failures and its window.
#include "UiTestSupport.h"
#include "ui/FatalErrorHandler.h"
#include "ui/TForm9.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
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
    osk::test::clearApplicationQuit();
}

// A failure inside a load started by an event (here a dropped file) goes
// through the window's re-enabling and the summary, then reaches the
// handler with the checkpoint of the step that failed: chunk parsing.
TEST(FatalErrorHandlerPath, AFailingLoadFromADropReachesTheHandler) {
    QTemporaryDir dir;
    const QString log = dir.filePath("raid.txt");
    osk::test::writeFile(log, osk::test::combatLog(3));
    osk::test::WindowFixture f;
    FatalErrorHandler::setContext(&f.ctx);
    std::vector<QString> shown;
    FatalErrorHandler::setPresenter([&](const QString& text) { shown.push_back(text); });
    f.host->onPump = [&](int) {
        f.ctx.checkpoint = 15;
        throw std::runtime_error("chunk failed");
    };

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(log)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.window.get(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.window.get(), &drop);
    QCoreApplication::processEvents();

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], QString("ERRORCHECK15\nchunk failed"));
    EXPECT_TRUE(f.window->LoadLogBut->isEnabled());
    EXPECT_FALSE(f.ctx.busy);

    FatalErrorHandler::reset();
    FatalErrorHandler::setPresenter(nullptr);
    FatalErrorHandler::setContext(nullptr);
    osk::test::clearApplicationQuit();
}

} // namespace
