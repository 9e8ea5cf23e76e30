// The window's small helpers: the command line, the live-log paths, the
// host's status panels and progress bar, and the icon strips.
#include "UiTestSupport.h"
#include "ingest/ChatLog.h"
#include "ui/CommandLine.h"
#include "ui/IconStrips.h"
#include "ui/LiveLogPaths.h"
#include "ui/QtHost.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

using osk::test::writeFile;

// Each row holds an argument list and the result it must parse to. The trace puts the arguments
// into a failure's output, which would otherwise not tell which row failed.
TEST(CommandLine, FileAndScreenshotForms) {
    struct Case {
        QStringList args;
        QString file, shot;
        bool error;
        // The members from here on have defaults, so a row can stop at the last one it cares
        // about. Rows are filled by position: a new member belongs at the end, or the longer rows
        // shift.
        QString tab = {};
        bool help = false;
        QString chat = {};
        QString block = {};
        QString compare = {};
    } cases[] = {
        {{}, "", "", false},
        {{"raid.txt"}, "raid.txt", "", false},
        {{"--screenshot", "out.png"}, "", "out.png", false},
        {{"--screenshot", "out.png", "raid.txt"}, "raid.txt", "out.png", false},
        {{"--screenshot", "out.png", "--tab", "Log Stats", "raid.txt"},
         "raid.txt",
         "out.png",
         false,
         "Log Stats"},
        {{"raid.txt", "--tab", "Stats", "--screenshot", "out.png"},
         "raid.txt",
         "out.png",
         false,
         "Stats"},
        {{"--help"}, "", "", false, "", true},
        {{"-h", "raid.txt"}, "raid.txt", "", false, "", true},
        {{"--screenshot", "out.png", "--block", "00D1BB0", "raid.txt"},
         "raid.txt",
         "out.png",
         false,
         "",
         false,
         "",
         "00D1BB0"},
        {{"--block", "00B8100", "raid.txt"}, "raid.txt", "", false, "", false, "", "00B8100"},
        {{"raid.txt", "--block"}, "", "", true},
        {{"--screenshot", "out.png", "--tab"}, "", "", true},
        {{"--screenshot"}, "", "", true},
        {{"a.txt", "b.txt"}, "", "", true},
        {{"--tab", "Stats", "raid.txt"}, "", "", true}, // a tab only for a screenshot
        {{"--frobnicate"}, "", "", true},
        {{"raid.txt", "-x"}, "", "", true},
        {{"--chat", "chat.txt", "raid.txt"}, "raid.txt", "", false, "", false, "chat.txt"},
        {{"--screenshot", "out.png", "--tab", "ChatLog", "--chat", "chat.txt", "raid.txt"},
         "raid.txt",
         "out.png",
         false,
         "ChatLog",
         false,
         "chat.txt"},
        {{"--chat", "chat.txt"}, "", "", true}, // no log to import onto
        {{"--chat"}, "", "", true},
        {{"--compare", "wipe.okc", "raid.txt"},
         "raid.txt",
         "",
         false,
         "",
         false,
         "",
         "",
         "wipe.okc"},
        {{"--compare", "wipe.okc"}, "", "", false, "", false, "", "", "wipe.okc"},
        {{"raid.txt", "--compare"}, "", "", true},
        {{"--input", "moves.txt", "raid.txt"}, "", "", true}, // a script only for a screenshot
        {{"--screenshot", "out.png", "--input"}, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const osk::ui::CommandLine cl = osk::ui::parseCommandLine(c.args);
        EXPECT_EQ(!cl.error.isEmpty(), c.error) << cl.error.toStdString();
        // A refused command line is checked for its error alone. The empty strings in those rows
        // are fillers: {"raid.txt", "--block"} does not claim that the file stays empty.
        if (c.error) continue;
        EXPECT_EQ(cl.file, c.file);
        EXPECT_EQ(cl.screenshotPath, c.shot);
        EXPECT_EQ(cl.tab, c.tab);
        EXPECT_EQ(cl.help, c.help);
        EXPECT_EQ(cl.block, c.block);
        // Headless has no column of its own because it follows from the screenshot path: "--help"
        // alone expects false, "--screenshot out.png" expects true.
        EXPECT_EQ(cl.headless(), !c.shot.isEmpty());
        EXPECT_EQ(cl.chatFile, c.chat);
        EXPECT_EQ(cl.compareFile, c.compare);
    }
    // The table has no column for the script and holds just the refused forms of "--input", so the
    // accepted form is checked here.
    EXPECT_EQ(osk::ui::parseCommandLine({"--screenshot", "a.png", "--input", "m.txt", "r.txt"})
                  .inputScript,
              QString("m.txt"));
    // The table asks only whether there is an error; this pins the wording, which has to name the
    // option.
    EXPECT_EQ(osk::ui::parseCommandLine({"--frobnicate"}).error,
              QString("unknown option --frobnicate"));
}

TEST(LiveLogPaths, NamesAndPickerStart) {
    QTemporaryDir dir;
    // Only the folder is made, not the log in it, so the first picker check below runs with a live
    // log that does not exist yet.
    QDir().mkpath(dir.filePath("Logs"));
    EXPECT_TRUE(osk::ui::isLiveLogFileName("/x/Logs/wowcombatlog.TXT"));
    // The name has to match to its end, while case and folder do not matter.
    EXPECT_FALSE(osk::ui::isLiveLogFileName("/x/Logs/WoWCombatLog.txt.bak"));
    EXPECT_FALSE(osk::ui::isLiveLogFileName(""));
    EXPECT_EQ(osk::ui::liveLogPathInFolder("/g/Logs/"), QString("/g/Logs/WoWCombatLog.txt"));
    const QString live = dir.filePath("Logs/WoWCombatLog.txt");
    // The three picker checks walk down the choices: the live log's own folder while it exists,
    // then "Logs" under the second argument, then the third argument when the first two are empty.
    EXPECT_EQ(osk::ui::liveLogPickerStart(live, "/game", "/prog"), dir.filePath("Logs"));
    EXPECT_EQ(osk::ui::liveLogPickerStart("/gone/WoWCombatLog.txt", "/game", "/prog"),
              QString("/game/Logs"));
    EXPECT_EQ(osk::ui::liveLogPickerStart("", "", "/prog"), QString("/prog"));
}

TEST(QtHostParts, DefaultSuffixComesFromTheFirstPattern) {
    EXPECT_EQ(osk::ui::firstFilterSuffix("Logs (*.txt *.osk);;Lua Transcriptor (*.lua)"),
              QString("txt"));
    // A bare "*" names no suffix, so the result is empty rather than "*".
    EXPECT_EQ(osk::ui::firstFilterSuffix("All files (*)"), QString());
    EXPECT_EQ(osk::ui::firstFilterSuffix("OskLog (*.osk) | *.osk (*.osk)"), QString("osk"));
    // The label repeats "*.osk" outside its last parentheses. A filter with patterns only inside
    // the parentheses, such as "All files (*)", has to give false.
    EXPECT_TRUE(osk::ui::filterShowsOwnPatterns("OskLog (*.osk) | *.osk (*.osk)"));
}

TEST(QtHostParts, ChatDialogFilterAndMessageLineBreaks) {
    // The chat dialog's filter shows its own pattern text; the dialog lists
    // the real patterns, "txt" first.
    EXPECT_TRUE(osk::ui::filterShowsOwnPatterns(osk::kChatFileFilter));
    EXPECT_EQ(osk::ui::firstFilterSuffix(osk::kChatFileFilter), QString("txt"));
    EXPECT_FALSE(osk::ui::filterShowsOwnPatterns("Logs (*.txt *.osk);;Lua Transcriptor (*.lua)"));
    EXPECT_FALSE(osk::ui::filterShowsOwnPatterns("All files (*)"));
    EXPECT_EQ(osk::ui::messageText(osk::kChatIsCombatLog),
              QString("Parsing Stopped:\nThis appears to be eventlog, and should not be parsed as "
                      "a ChatLog"));
    // A line break that is already in the text passes through unchanged.
    EXPECT_EQ(osk::ui::messageText("a\r\nb"), QString("a\r\nb"));
}

TEST(QtHostParts, StatusPanelsAndProgress) {
    osk::test::WindowFixture f;
    osk::Host& host = *f.host;
    host.setStatus(osk::StatusPanel::times, "Parsing events... Press esc to stop");
    // A panel number made by a cast has to be dropped. It is sent after the real text so that the
    // check on panel 1 would notice if it landed there.
    host.setStatus(osk::StatusPanel(7), "ignored");
    EXPECT_EQ(f.window->StatusPanels[1]->text(), QString("Parsing events... Press esc to stop"));
    host.setProgress(0, 50, 25);
    // isHidden tells the bar's own state, whether or not its window is on screen; isVisible would
    // also depend on the window.
    EXPECT_FALSE(f.window->ProgressBar->isHidden());
    // The ratio is compared, not 25 and 50 themselves, so the host may scale the range: half way
    // stays half way.
    EXPECT_EQ(f.window->ProgressBar->value() * 2, f.window->ProgressBar->maximum());
    // 2^40 does not fit the int range of QProgressBar, so the host has to scale down and still
    // show one half.
    host.setProgress(0, int64_t(1) << 40, int64_t(1) << 39); // beyond int
    EXPECT_EQ(f.window->ProgressBar->value() * 2, f.window->ProgressBar->maximum());
    // An empty range means that nothing is running, and the bar goes away.
    host.setProgress(0, 0, 0);
    EXPECT_TRUE(f.window->ProgressBar->isHidden());
}

TEST(IconStrips, WhiteIsTransparentAndPartialSlicesAreDropped) {
    // 40 pixels hold two slices of 16 and a rest of 8, which must not become a third. The format
    // has no alpha, so transparency found in a slice comes from the cutting.
    QImage strip(40, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    strip.setPixel(3, 4, qRgb(10, 20, 30));
    const QList<QImage> slices = osk::ui::cutIconStrip(strip);
    // An assertion, because the lines below index the list.
    ASSERT_EQ(slices.size(), 2);
    EXPECT_EQ(qAlpha(slices[0].pixel(0, 0)), 0);
    // qRgb sets alpha to 255, so this checks that the pixel stays opaque as well as its colour.
    EXPECT_EQ(slices[0].pixel(3, 4), qRgb(10, 20, 30));
    EXPECT_TRUE(osk::ui::cutIconStrip(QImage()).isEmpty());
}

} // namespace
