// The graph in the window: the first view after a load, the tool-bar
// buttons that rebuild or repaint it, and the same picture from `osk
// render` for the same state.
#include "UiTestSupport.h"
#include "app/ViewState.h"
#include "graph/rGraph.h"
#include "tests/support/SampleLog.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using osk::test::WindowFixture;

// The window on the sample, at a size of its own, after the first view.
struct SampleWindow : WindowFixture {
    // Binds after the WindowFixture base is constructed, so `window` already exists when this
    // initializer runs.
    osk::ui::TForm1& w = *window;
    explicit SampleWindow(bool readPrefsFiles = false) : WindowFixture({}, readPrefsFiles) {
        w.resize(1000, 700);
        w.show();
        QApplication::processEvents(); // laid out: the first view knows the image's size
        w.loadLog(QString::fromStdString(osk::test::sampleLogPath().string()));
        QApplication::processEvents();
        // repaint() paints before it returns, where update() would only queue it, so a test can
        // read what the paint left in the graph straight away.
        w.Imagemap->repaint();
    }
};

TEST(GraphView, TheFirstViewShowsTheFirstBlockCentredWithItsRows) {
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    SampleWindow f;
    const osk::Graph& graph = f.w.graphView().graph();
    const auto& blocks = f.w.loadedLog().analysis.combatBlocks;
    // Fatal, because front() on an empty container is undefined.
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(graph.g.selection.state, osk::SelectionState::range);
    EXPECT_EQ(graph.g.selection.start, blocks.front().startTime);
    // The view opens earlier than the selected block, which leaves room to its left.
    EXPECT_LT(graph.g.viewStart, blocks.front().startTime);
    EXPECT_FALSE(graph.rows.units.empty());
    EXPECT_EQ(graph.layout.imageWidth, f.w.Imagemap->width());
    EXPECT_FALSE(graph.detect.store.empty()); // the paint drew marks
}

TEST(GraphView, RaidCurveButtonsRebuildAndHideEventsRepaints) {
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    SampleWindow f;
    const osk::Graph& graph = f.w.graphView().graph();
    // The baseline for the check after the click: without a raid curve the band takes no height.
    EXPECT_EQ(graph.layout.raidBandHeight, 0);
    f.w.findChild<QToolButton*>("GfxRaidDpsOut")->click();
    QApplication::processEvents(); // the rebuild runs on the next turn
    f.w.Imagemap->repaint();
    EXPECT_TRUE(graph.g.curves[5].visible);
    // A maximum above 0 shows that the curve was filled from the log, not merely switched on.
    EXPECT_GT(graph.g.curves[5].max, 0);
    EXPECT_GT(graph.layout.raidBandHeight, 0);

    // No processEvents() between this click and the repaint: hiding events has to work with a
    // paint alone. That paint must also drop the marks stored by the one before, or the store
    // would not be empty.
    f.w.HideEvents->click();
    f.w.Imagemap->repaint();
    EXPECT_TRUE(graph.detect.store.empty());
}

TEST(GraphView, TheUnitTreeChecksChooseTheRows) {
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    SampleWindow f;
    const osk::Graph& graph = f.w.graphView().graph();
    // Counts afresh at each call, so the same lambda serves before and after the rows change.
    const auto players = [&] {
        return std::count_if(graph.rows.units.begin(), graph.rows.units.end(),
                             [](const osk::tUnitData* u) { return u->kind == osk::UnitKind::player; });
    };
    // Makes the zero below meaningful: there were player rows to lose.
    EXPECT_GT(players(), 5);
    f.w.view().uncheckAllPlayers();
    QApplication::processEvents(); // the rows follow at the next idle turn
    EXPECT_EQ(players(), 0);
    EXPECT_FALSE(graph.rows.units.empty()); // the boss stays
}

// One state, one picture: both read the same preference files.
TEST(GraphView, OskRenderDrawsThePixelsOfTheWindow) {
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    SampleWindow f(/*readPrefsFiles=*/true);
    // copy() gives the test pixels of its own, independent of any later painting on the surface.
    const QImage window = f.w.Imagemap->surface().rgbView().copy();
    QTemporaryDir dir;
    const QString out = dir.filePath("graph.png");
    QProcess p;
    p.start(QString(OSK_BIN_DIR) + "/osk",
            {"render", QString::fromStdString(osk::test::sampleLogPath().string()), "--size",
             QString("%1x%2").arg(window.width()).arg(window.height()), "-o", out});
    // Also false when the program could not be started; the exit code means something only after a
    // finished run.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // In RGB32 pixel() reports every alpha as 255, so only colours are compared. A PNG that failed
    // to load stays a null image and fails the size check.
    const QImage cli = QImage(out).convertToFormat(QImage::Format_RGB32);
    // Must hold before the loop, which uses the coordinates of one image to read both.
    ASSERT_EQ(cli.size(), window.size());
    // Each comparison adds 0 or 1, so a mismatch gives one failure with the number of differing
    // pixels instead of one failure per pixel.
    int differing = 0;
    for (int y = 0; y < cli.height(); ++y)
        for (int x = 0; x < cli.width(); ++x) differing += cli.pixel(x, y) != window.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(GraphView, DumpUiListsTheImageAndTheGraphToolBar) {
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    const osk::test::ProgramRun r = osk::test::runOstrakon(
        OSK_BIN_DIR "/ostrakon",
        {"--dump-ui", QString::fromStdString(osk::test::sampleLogPath().string())});
    ASSERT_EQ(r.exitCode, 0);
    QMap<QString, QJsonObject> byName = osk::test::dumpedItemsByName(r.stdoutBytes);
    EXPECT_EQ(byName["Imagemap"]["class"].toString(), QString("osk::ui::GraphImage"));
    EXPECT_EQ(byName["Imagemap"]["parent"].toString(), QString("GraphicSheet"));
    const std::pair<const char*, const char*> buttons[] = {
        {"gfxtb1", "Hp"},          {"gfxtb2", "Dps"},          {"gfxtb3", "Hps"},
        {"relativeRatio", "Ratio"}, {"LineOnBG", "Lines"},      {"HideEvents", "Events"},
        {"GfxDrawMarks", "Marks"}, {"GfxDrawStatsWidget", "Widget"},
        {"useFilterInArray", "Filter"}, {"GfxRaidDpsOut", "Dps out"}, {"GfxRaidDpsIn", "Dps in"},
        {"GfxRaidHpsOut", "Hps out"}, {"GfxRaidEffHpsOut", "Eff. hps out"}};
    for (const auto& [name, caption] : buttons) {
        SCOPED_TRACE(name);
        // Checked before the lookups because operator[] on a non-const QMap inserts an empty
        // object for a missing name. Being fatal, it ends the test at the first missing button,
        // which the trace names.
        ASSERT_TRUE(byName.contains(name));
        EXPECT_EQ(byName[name]["text"].toString(), QString(caption));
        EXPECT_EQ(byName[name]["parent"].toString(), QString("GraphToolBar"));
        EXPECT_TRUE(byName[name]["enabled"].toBool());
    }
    EXPECT_TRUE(byName["gfxtb1"]["checked"].toBool()); // health curves first
}

} // namespace
