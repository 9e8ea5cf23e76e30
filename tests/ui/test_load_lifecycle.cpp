// The window while core replaces or extends its log: the event-loop turns of
// a load paint the graph's waiting state and show no Log Stats text; the
// views show the new log once the load ends, also a load that failed.
#include "UiTestSupport.h"

#include <QImage>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using osk::test::combatLog;
using osk::test::damageLines;
using osk::test::WindowFixture;
using osk::test::writeFile;
using osk::ui::GraphImage;

// The waiting state: the graph's background, and the dark pixels of its text
// below (10, 24).
bool showsWaitingState(GraphImage& image) {
    const QImage shot = image.grab().toImage();
    if (shot.pixel(2, 2) != GraphImage::kWaitingBackground) return false;
    for (int y = 24; y < 40; ++y)
        for (int x = 10; x < 120; ++x)
            if (qGray(shot.pixel(x, y)) < 80) return true;
    return false;
}

QString eventsLine(const osk::ui::TForm1& w) {
    return w.LogStatsMemo->toPlainText().section('\n', 0, 0);
}

// A window on a small first log, shown, reading 4 KiB chunks.
struct LoadedWindow : WindowFixture {
    QTemporaryDir dir;
    osk::ui::TForm1& w = *window;

    LoadedWindow() : WindowFixture({}, false, /*chunkSize=*/4096) {
        w.resize(800, 600);
        w.show();
        writeFile(dir.filePath("first.txt"), combatLog(3));
        w.loadLog(dir.filePath("first.txt"));
    }
};

TEST(LoadLifecycle, TurnsOfTheEventLoopDuringALoadShowOnlyTheWaitingState) {
    LoadedWindow f;
    osk::ui::TForm1& w = f.w;
    ASSERT_EQ(eventsLine(w), QString("Events: 3"));
    ASSERT_TRUE(w.Imagemap->showsLog());
    ASSERT_FALSE(showsWaitingState(*w.Imagemap));

    writeFile(f.dir.filePath("big.txt"), combatLog(100)); // several chunks
    int turns = 0, turnsWithNewEvents = 0, blindTurns = 0;
    f.host->onPump = [&](int) {
        ++turns;
        // Events of the new file are already in the log...
        if (!w.loadedLog().events.empty()) ++turnsWithNewEvents;
        // ...but a paint or a refresh asked for now does not show them, nor
        // anything of the log before.
        w.Imagemap->repaint();
        w.updateLogStatsText();
        if (w.logInFlux() && !w.readableLog() && !w.Imagemap->showsLog() &&
            showsWaitingState(*w.Imagemap) && w.LogStatsMemo->toPlainText().isEmpty())
            ++blindTurns;
    };
    w.loadLog(f.dir.filePath("big.txt"));
    f.host->onPump = nullptr;
    EXPECT_GE(turnsWithNewEvents, 2);
    EXPECT_EQ(blindTurns, turns);

    // The load ended: the views show the new log.
    EXPECT_FALSE(w.logInFlux());
    EXPECT_EQ(w.readableLog(), &w.loadedLog());
    EXPECT_EQ(eventsLine(w), QString("Events: 100"));
    EXPECT_TRUE(w.Imagemap->showsLog());
    EXPECT_FALSE(showsWaitingState(*w.Imagemap));
}

// A load that reads nothing, or that throws, still ends the flux: the graph
// waits for a log (saying why the load read none) only when none was read.
TEST(LoadLifecycle, AFailedLoadEndsTheFluxToo) {
    LoadedWindow f;
    osk::ui::TForm1& w = f.w;
    w.loadLog(f.dir.filePath("absent.txt"));
    EXPECT_FALSE(w.logInFlux());
    EXPECT_TRUE(showsWaitingState(*w.Imagemap));
    EXPECT_TRUE(w.Imagemap->noEventText().endsWith(": the file cannot be read."));
    EXPECT_EQ(eventsLine(w), "No event could be read from " + f.dir.filePath("absent.txt") + ":");

    writeFile(f.dir.filePath("big.txt"), combatLog(100));
    int turns = 0; // the host counts the turns of every load
    f.host->onPump = [&turns](int) {
        if (++turns == 2) throw std::runtime_error("read failed");
    };
    EXPECT_THROW(w.loadLog(f.dir.filePath("big.txt")), std::runtime_error);
    f.host->onPump = nullptr;
    EXPECT_FALSE(w.logInFlux());
    const size_t read = w.loadedLog().events.size();
    EXPECT_GT(read, 0u); // the first chunk
    EXPECT_EQ(eventsLine(w), QString("Events: %1").arg(read));
    EXPECT_FALSE(showsWaitingState(*w.Imagemap));
}

// A live update only appends: the log stays readable while it reads, so the
// graph keeps its picture instead of flashing the waiting state every tick.
TEST(LoadLifecycle, ALiveUpdateKeepsTheLogReadable) {
    WindowFixture f({}, false, /*chunkSize=*/4096);
    osk::ui::TForm1& w = *f.window;
    w.resize(800, 600);
    w.show();
    QTemporaryDir dir;
    const QString live = dir.filePath("Logs/WoWCombatLog.txt");
    writeFile(live, combatLog(3));
    w.setConfiguredLiveLogPath(live);
    w.loadLog(live);
    writeFile(live, damageLines(100, 3), QIODevice::Append);

    int turns = 0, readableTurns = 0;
    f.host->onPump = [&](int) {
        ++turns;
        if (!w.logInFlux() && w.Imagemap->showsLog() && !showsWaitingState(*w.Imagemap))
            ++readableTurns;
    };
    w.liveUpdateTick();
    f.host->onPump = nullptr;
    EXPECT_GE(turns, 2);
    EXPECT_EQ(readableTurns, turns);
    EXPECT_EQ(eventsLine(w), QString("Events: 103"));
}

} // namespace
