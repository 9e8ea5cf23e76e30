// The window's small helpers: the Log Stats text, resource lines, the
// command line, the process scan and the live-log paths.
#include "UiTestSupport.h"
#include "ui/CommandLine.h"
#include "ui/IconStrips.h"
#include "ui/LiveLogPaths.h"
#include "ui/LogStatsText.h"
#include "ui/ProcessScan.h"
#include "ui/QtHost.h"
#include "ui/ResourceLines.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

using osk::test::writeFile;

TEST(LogStatsText, ListsEveryCountAndChatLinesOnlyWhenThereAreAny) {
    osk::ui::LogStatsNumbers n;
    n.events = 51234;
    n.spellIdMax = 99999;
    n.npcIdMax = 52409;
    n.spellCount = 812;
    n.npcCount = 340;
    n.combatBlocks = 7;
    n.timeMin = -120;
    n.timeMax = 8639999;
    n.maxAbsorbRow = 4;
    n.raidMarkIntervals = {1, 0, 0, 0, 0, 0, 0, 12};
    const std::string expected = "Events: 51234\nSpellIdMax: 99999\nNpcIdMax: 52409\n"
                                 "SpellCount: 812\nNPCCount: 340\nCombatBlock: 7\n"
                                 "time Min: -120\ntime Max: 8639999\nMaxAbsorbRow: 4\n"
                                 "markedlist1 count: 1\nmarkedlist2 count: 0\n"
                                 "markedlist3 count: 0\nmarkedlist4 count: 0\n"
                                 "markedlist5 count: 0\nmarkedlist6 count: 0\n"
                                 "markedlist7 count: 0\nmarkedlist8 count: 12";
    EXPECT_EQ(osk::ui::formatLogStats(n), expected);
    n.chatLines = 3;
    EXPECT_EQ(osk::ui::formatLogStats(n), expected + "\nChatLines: 3");
}

TEST(ResourceLines, CommentFilteredListDropsEmptyAndHashLines) {
    QTemporaryDir dir;
    writeFile(dir.filePath("r.txt"), "# head\r\nfirst\r\n\r\n  # not a comment\r\n#x\nlast");
    EXPECT_EQ(osk::ui::commentFilteredLines(dir.filePath("r.txt")),
              QStringList({"first", "  # not a comment", "last"}));
    EXPECT_TRUE(osk::ui::commentFilteredLines(dir.filePath("absent.txt")).isEmpty());
}

TEST(CommandLine, FileAndScreenshotForms) {
    struct Case {
        QStringList args;
        QString file, shot;
        bool error;
    } cases[] = {
        {{}, "", "", false},
        {{"raid.txt"}, "raid.txt", "", false},
        {{"--screenshot", "out.png"}, "", "out.png", false},
        {{"--screenshot", "out.png", "raid.txt"}, "raid.txt", "out.png", false},
        {{"--screenshot"}, "", "", true},
        {{"a.txt", "b.txt"}, "", "", true},
    };
    for (const Case& c : cases) {
        const osk::ui::CommandLine cl = osk::ui::parseCommandLine(c.args);
        EXPECT_EQ(!cl.error.isEmpty(), c.error) << c.args.join(' ').toStdString();
        if (c.error) continue;
        EXPECT_EQ(cl.file, c.file);
        EXPECT_EQ(cl.screenshotPath, c.shot);
    }
}

TEST(ProcessScan, MatchesShortNameOrCommandLineInLowerCase) {
    QTemporaryDir proc;
    writeFile(proc.filePath("17/comm"), "bash\n");
    writeFile(proc.filePath("17/cmdline"), QByteArray("/bin/bash\0-l\0", 13));
    writeFile(proc.filePath("230/comm"), "wine64-preload\n");
    writeFile(proc.filePath("230/cmdline"),
              QByteArray("C:\\Games\\World of Warcraft\\Wow.exe\0-opengl\0", 43));
    writeFile(proc.filePath("self/comm"), "wow.exe\n"); // not a process directory
    const std::string root = proc.path().toStdString();
    EXPECT_TRUE(osk::ui::isProcessRunning("wow.exe", root));
    EXPECT_TRUE(osk::ui::isProcessRunning("WOW.EXE", root));
    EXPECT_TRUE(osk::ui::isProcessRunning("bash", root));
    EXPECT_FALSE(osk::ui::isProcessRunning("", root));
    EXPECT_FALSE(osk::ui::isProcessRunning("wow", root));
    EXPECT_FALSE(osk::ui::isProcessRunning("wow.exe", root + "/absent"));
}

TEST(LiveLogPaths, NamesAndPickerStart) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Logs"));
    EXPECT_TRUE(osk::ui::isLiveLogFileName("/x/Logs/wowcombatlog.TXT"));
    EXPECT_FALSE(osk::ui::isLiveLogFileName("/x/Logs/WoWCombatLog.txt.bak"));
    EXPECT_FALSE(osk::ui::isLiveLogFileName(""));
    EXPECT_EQ(osk::ui::liveLogPathInFolder("/g/Logs/"), QString("/g/Logs/WoWCombatLog.txt"));
    const QString live = dir.filePath("Logs/WoWCombatLog.txt");
    EXPECT_EQ(osk::ui::liveLogPickerStart(live, "/game", "/prog"), dir.filePath("Logs"));
    EXPECT_EQ(osk::ui::liveLogPickerStart("/gone/WoWCombatLog.txt", "/game", "/prog"),
              QString("/game/Logs"));
    EXPECT_EQ(osk::ui::liveLogPickerStart("", "", "/prog"), QString("/prog"));
}

TEST(QtHostParts, DefaultSuffixComesFromTheFirstPattern) {
    EXPECT_EQ(osk::ui::firstFilterSuffix("Logs (*.txt *.osk);;Lua Transcriptor (*.lua)"),
              QString("txt"));
    EXPECT_EQ(osk::ui::firstFilterSuffix("All files (*)"), QString());
}

TEST(QtHostParts, StatusPanelsAndProgress) {
    osk::test::WindowFixture f;
    osk::Host& host = *f.host;
    host.setStatus(1, "Parsing events... Press esc to stop");
    host.setStatus(7, "ignored");
    EXPECT_EQ(f.window->StatusPanels[1]->text(), QString("Parsing events... Press esc to stop"));
    host.setProgress(0, 50, 25);
    EXPECT_FALSE(f.window->ProgressBar->isHidden());
    EXPECT_EQ(f.window->ProgressBar->value() * 2, f.window->ProgressBar->maximum());
    host.setProgress(0, int64_t(1) << 40, int64_t(1) << 39); // beyond int
    EXPECT_EQ(f.window->ProgressBar->value() * 2, f.window->ProgressBar->maximum());
    host.setProgress(0, 0, 0);
    EXPECT_TRUE(f.window->ProgressBar->isHidden());
}

TEST(IconStrips, WhiteIsTransparentAndPartialSlicesAreDropped) {
    QImage strip(40, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    strip.setPixel(3, 4, qRgb(10, 20, 30));
    const QList<QImage> slices = osk::ui::cutIconStrip(strip);
    ASSERT_EQ(slices.size(), 2);
    EXPECT_EQ(qAlpha(slices[0].pixel(0, 0)), 0);
    EXPECT_EQ(slices[0].pixel(3, 4), qRgb(10, 20, 30));
    EXPECT_TRUE(osk::ui::cutIconStrip(QImage()).isEmpty());
}

} // namespace
