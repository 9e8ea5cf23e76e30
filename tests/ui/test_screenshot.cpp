// The ostrakon program itself, run as a user would without a screen.
#include "UiTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using osk::test::ProgramRun;
using osk::test::runOstrakon;
using osk::test::writeFile;

TEST(ScreenshotMode, WritesAPngOfTheWindow) {
    QTemporaryDir dir;
    const QString log = dir.filePath("raid.txt");
    writeFile(log, osk::test::combatLog(20));
    const QStringList runs[] = {{}, {log}, {"--tab", "Log Stats", log}};
    for (const QStringList& extra : runs) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        const QString png = dir.filePath(QString("shot%1.png").arg(extra.size()));
        const ProgramRun r =
            runOstrakon(OSK_BIN_DIR "/ostrakon", QStringList{"--screenshot", png} + extra);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 640);
        EXPECT_GE(image.height(), 480);
    }
}

TEST(ScreenshotMode, BadArgumentsAndMissingDataDirectoryFail) {
    EXPECT_EQ(runOstrakon(OSK_BIN_DIR "/ostrakon", {"--screenshot"}).exitCode, 1);
    QTemporaryDir out;
    EXPECT_EQ(runOstrakon(OSK_BIN_DIR "/ostrakon",
                          {"--screenshot", out.filePath("s.png"), "--tab", "No such tab"})
                  .exitCode,
              1);

    // A copy of the program without datas/ beside it.
    QTemporaryDir dir;
    const QString copy = dir.filePath("ostrakon");
    ASSERT_TRUE(QFile::copy(OSK_BIN_DIR "/ostrakon", copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeUser);
    const QString png = dir.filePath("shot.png");
    const ProgramRun r = runOstrakon(copy, {"--screenshot", png});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.stderrText.contains("ERRORCHECK0\nData directory not found, please reinstall "
                                      "Ostrakon"))
        << r.stderrText.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}

} // namespace
