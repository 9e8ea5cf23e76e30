// The ostrakon program itself, run as a user would without a screen.
#include "UiTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using osk::test::ProgramRun;
using osk::test::runOstrakon;
using osk::test::Screen;
using osk::test::writeFile;

// Each run is a separate process, so its exit code, its stderr and the picture it leaves behind
// are all there is to judge it by.
TEST(ScreenshotMode, WritesAPngOfTheWindow) {
    QTemporaryDir dir;
    const QString log = dir.filePath("raid.txt");
    writeFile(log, osk::test::combatLog(20));
    const QStringList runs[] = {
        {}, {log}, {"--tab", "Log Stats", log}, {"--tab", "EventsList", "--block", "0000000", log}};
    for (const QStringList& extra : runs) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        // The argument count names the picture: the lists hold 0, 1, 3 and 5 entries, giving
        // shot0, shot1, shot3 and shot5. A new list of an equal length would share a file, and an
        // older picture could then hide a failed write.
        const QString png = dir.filePath(QString("shot%1.png").arg(extra.size()));
        const ProgramRun r =
            runOstrakon(OSK_BIN_DIR "/ostrakon", QStringList{"--screenshot", png} + extra);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
        // QImage is null for a missing file as well as for one it can't decode, so the next check
        // covers both.
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 640);
        EXPECT_GE(image.height(), 480);
    }
}

// Without a display the screenshot draws offscreen by itself, --help needs
// no screen at all, and the window says that it needs one.
TEST(ProgramManners, HelpScreenshotAndWindowWithoutADisplay) {
    const QString program = OSK_BIN_DIR "/ostrakon";
    const ProgramRun help = runOstrakon(program, {"--help"}, Screen::none);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.stdoutText.startsWith("Usage: ostrakon [FILE]\n"));
    for (const char* option : {"--screenshot OUT.png", "--tab NAME", "FILE"})
        EXPECT_TRUE(help.stdoutText.contains(option)) << option;
    EXPECT_TRUE(help.stderrText.isEmpty()) << help.stderrText.toStdString();

    QTemporaryDir dir;
    const QString png = dir.filePath("shot.png");
    const ProgramRun shot = runOstrakon(program, {"--screenshot", png}, Screen::none);
    EXPECT_EQ(shot.exitCode, 0) << shot.stderrText.toStdString();
    EXPECT_FALSE(QImage(png).isNull());

    const ProgramRun window = runOstrakon(program, {}, Screen::none);
    // 3 is also the exit code when the data directory is missing, while bad arguments give 1.
    EXPECT_EQ(window.exitCode, 3);
    EXPECT_TRUE(window.stderrText.startsWith("ostrakon: no screen to show the window on"))
        << window.stderrText.toStdString();
}

TEST(ProgramManners, AnUnknownOptionIsAnError) {
    // The same result with and without a display shows that the option is refused before the lack
    // of a screen can end the run with 3.
    for (Screen screen : {Screen::offscreen, Screen::none}) {
        const ProgramRun r = runOstrakon(OSK_BIN_DIR "/ostrakon", {"--frobnicate"}, screen);
        EXPECT_EQ(r.exitCode, 1);
        // startsWith leaves no room for other output ahead of the message, so even a stray warning
        // on stderr fails this.
        EXPECT_TRUE(r.stderrText.startsWith("ostrakon: unknown option --frobnicate\nUsage: "))
            << r.stderrText.toStdString();
    }
}

TEST(ScreenshotMode, BadArgumentsAndMissingDataDirectoryFail) {
    EXPECT_EQ(runOstrakon(OSK_BIN_DIR "/ostrakon", {"--screenshot"}).exitCode, 1);
    QTemporaryDir out;
    // The output path is usable here, which leaves the tab name as the reason for the 1.
    EXPECT_EQ(runOstrakon(OSK_BIN_DIR "/ostrakon",
                          {"--screenshot", out.filePath("s.png"), "--tab", "No such tab"})
                  .exitCode,
              1);

    // A copy of the program without datas/ beside it.
    QTemporaryDir dir;
    const QString copy = dir.filePath("ostrakon");
    ASSERT_TRUE(QFile::copy(OSK_BIN_DIR "/ostrakon", copy));
    // Or-ing keeps the permissions the copy already has and makes sure its owner can execute it.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeUser);
    const QString png = dir.filePath("shot.png");
    const ProgramRun r = runOstrakon(copy, {"--screenshot", png});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.stderrText.contains("ERRORCHECK0\nData directory not found, please reinstall "
                                      "Ostrakon"))
        << r.stderrText.toStdString();
    // A failed start must not leave a picture behind.
    EXPECT_FALSE(QFile::exists(png));
}

} // namespace
