// What the window shows once a load has ended: why a load read no event (in
// the words of `osk`), the loaded file in the title, and the progress bar at
// rest.
#include "UiTestSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

using osk::test::combatLog;
using osk::test::WindowFixture;
using osk::test::writeFile;

const QString kTitle = "Ostrakon for Wow 4.2+ | v1.07a";

// Every failed load follows a good one: nothing of the good one may stay in
// view, and the reason is the one `osk analyze` prints after the file name.
TEST(LoadResult, ALoadWithoutEventsSaysWhyOnTheGraphAndTheLogStatsTab) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.txt");
    writeFile(good, combatLog(4));
    writeFile(dir.filePath("lf.txt"), combatLog(4).replace("\r\n", "\n"));
    writeFile(dir.filePath("empty.txt"), "");
    writeFile(dir.filePath("garbage.txt"), "header\r\n\x01\x02 garbage\r\nmore\r\n");
    {
        // Above 800 MiB: refused with a message box, the file is never read.
        QFile big(dir.filePath("big.txt"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(900LL << 20));
    }
    struct Case {
        const char* file;
        QString reason;
        QString told; // what the message box said, repeated on the tab
    };
    const Case cases[] = {
        {"lf.txt", "not a combat log (no line ends in CR LF; lines ended by LF alone are not read)",
         ""},
        {"empty.txt", "the file is empty", ""},
        {"garbage.txt", "not a combat log (no event could be read)", ""},
        {"absent.txt", "the file cannot be read", ""},
        {"big.txt", "not loaded", "The log size is more than 800mo\nand will not be loaded."},
    };
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        w.loadLog(good);
        ASSERT_TRUE(w.LogStatsMemo->toPlainText().startsWith("Events: 4\n"));
        ASSERT_TRUE(w.Imagemap->noEventText().isEmpty());

        const QString path = dir.filePath(c.file);
        w.loadLog(path);
        EXPECT_TRUE(w.loadedLog().events.empty());
        EXPECT_EQ(w.Imagemap->noEventText(),
                  QString("No event could be read from %1: %2.").arg(c.file, c.reason));
        QString tab = "No event could be read from " + path + ":\n" + c.reason;
        if (!c.told.isEmpty()) tab += "\n\n" + c.told;
        EXPECT_EQ(w.LogStatsMemo->toPlainText(), tab);
    }
    // A good load after them shows its counts and nothing of the reason.
    w.loadLog(good);
    EXPECT_TRUE(w.LogStatsMemo->toPlainText().startsWith("Events: 4\n"));
    EXPECT_TRUE(w.Imagemap->noEventText().isEmpty());
    EXPECT_TRUE(w.Imagemap->showsLog());
}

// A message shown by an earlier load does not explain a later one.
TEST(LoadResult, OnlyTheMessagesOfTheLoadItselfCount) {
    QTemporaryDir dir;
    // Above 800 MiB: refused with a message. Sparse, it takes no disk.
    QFile huge(dir.filePath("huge.txt"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(801LL << 20));
    huge.close();
    writeFile(dir.filePath("empty.txt"), "");
    WindowFixture f;
    f.window->loadLog(dir.filePath("huge.txt"));
    EXPECT_TRUE(f.window->Imagemap->noEventText().endsWith(": not loaded."));
    f.window->loadLog(dir.filePath("empty.txt"));
    EXPECT_TRUE(f.window->Imagemap->noEventText().endsWith(": the file is empty."));
}

TEST(LoadResult, TheTitleNamesTheLoadedFileAndTheBarRestsAfterwards) {
    QTemporaryDir dir;
    const QString log = dir.filePath("raid night.txt");
    writeFile(log, combatLog(100)); // several chunks: the bar moves between them
    WindowFixture f({}, false, /*chunkSize=*/4096);
    osk::ui::TForm1& w = *f.window;
    w.show();
    EXPECT_EQ(w.windowTitle(), kTitle);

    QString titleWhileReading;
    bool barShownWhileReading = false;
    f.host->onPump = [&](int) {
        titleWhileReading = w.windowTitle();
        barShownWhileReading |= w.ProgressBar->isVisible();
    };
    w.loadLog(log);
    f.host->onPump = nullptr;
    EXPECT_EQ(w.windowTitle(), kTitle + " - raid night.txt");
    EXPECT_EQ(titleWhileReading, kTitle); // the old log is gone while the new one is read
    EXPECT_TRUE(barShownWhileReading);
    EXPECT_TRUE(w.ProgressBar->isHidden());

    // A load that read nothing leaves no log: the plain title.
    w.loadLog(dir.filePath("absent.txt"));
    EXPECT_EQ(w.windowTitle(), kTitle);
    EXPECT_TRUE(w.ProgressBar->isHidden());
}

} // namespace
