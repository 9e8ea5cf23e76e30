// The refresh pipeline of the view state: what each bit of refreshViews
// does and reaches the graph with, the window update, nothing while busy,
// the detail unit chosen by bit 1, the selection kept by a live update; and
// the captions and rules of the graph menu.
#include "tests/support/AnalysisFixture.h"

#include "app/GraphMenu.h"
#include "app/ViewState.h"
#include "model/UnitOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace osk::test {
namespace {

// The graph's side of the pipeline, recorded.
struct RecordingGraph : ViewGraph {
    std::vector<std::string> calls;
    bool detail = false;

    void viewedWindow(size_t& from, int32_t& start, int32_t& end) const override {
        from = 0;
        start = 1000;
        end = 1900;
    }
    void rebuildView(bool, bool repaint) override {
        calls.push_back(repaint ? "rebuild+paint" : "rebuild");
    }
    void windowRefreshed() override { calls.push_back("window"); }
    void centreSelection() override { calls.push_back("centre"); }
    void requestIdleRebuild() override { calls.push_back("idle"); }
    bool inDetailMode() const override { return detail; }
};

// Two raid players and a boss fighting from 10 s to 30 s, then an NPC
// alone at 60 s.
struct PipelineFixture {
    LogBuilder b;
    tUnitData* tank = b.player("Brom", 1);
    tUnitData* healer = b.player("Aria", 5);
    tUnitData* boss = nullptr;
    tUnitData* add = nullptr;
    RecordingGraph graph;
    std::unique_ptr<ViewState> view;
    int listRefreshes = 0;

    PipelineFixture() {
        b.boss(52409, "Ragnaros");
        boss = b.npc(52409, "Ragnaros");
        add = b.npc(777, "Son of Flame");
        for (int32_t t = 1000; t <= 3000; t += 100) {
            b.hit(t, boss, tank, 300);
            b.hit(t + 10, tank, boss, 900);
        }
        b.hit(6000, add, healer, 50);
        b.analyse();
        view = std::make_unique<ViewState>(b.log, b.app, b.host);
        view->onListRefresh = [this] { ++listRefreshes; };
        view->setGraph(&graph);
    }
    std::string calls() const {
        std::string s;
        for (const std::string& c : graph.calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }
};

TEST(RefreshPipeline, EachBitDoesItsPartAndReachesTheGraph) {
    struct Case {
        int flags;
        bool detail;
        const char* calls;
        bool statistics, treeDirty, list;
    };
    const Case cases[] = {
        {Refresh::rebuild, false, "rebuild+paint", false, false, false},
        {Refresh::rebuildInDetail, false, "", false, false, false},
        {Refresh::rebuildInDetail, true, "rebuild+paint", false, false, false},
        {Refresh::statistics, false, "", true, false, false},
        {Refresh::treeDirty, false, "", false, true, false},
        {Refresh::selection, false, "", true, true, true},
        {Refresh::focusReset, false, "rebuild+paint", true, false, true},
        {Refresh::focusChange, false, "rebuild+paint", true, false, false},
        {Refresh::detailMode, false, "rebuild+paint", false, false, false},
        {Refresh::selectionCleared, false, "", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        PipelineFixture f;
        f.graph.detail = c.detail;
        f.view->stats = Statistics();
        f.view->refreshViews(c.flags);
        EXPECT_EQ(f.calls(), c.calls);
        EXPECT_EQ(f.view->stats.built, c.statistics);
        EXPECT_EQ(f.view->graph.treeDirty, c.treeDirty);
        EXPECT_EQ(f.listRefreshes, c.list ? 1 : 0);
    }
}

TEST(RefreshPipeline, AMovedSelectionStartBuildsAtTheNextRefreshAndBusyStopsAll) {
    PipelineFixture f;
    f.view->stats = Statistics();
    f.view->graph.statsDirty = true;
    f.view->refreshViews(Refresh::rebuild);
    EXPECT_TRUE(f.view->stats.built);
    EXPECT_FALSE(f.view->graph.statsDirty);

    f.graph.calls.clear();
    f.b.app.busy = true;
    f.view->stats = Statistics();
    f.view->refreshViews(Refresh::focusChange);
    f.view->refreshWindow();
    EXPECT_FALSE(f.view->stats.built);
    EXPECT_EQ(f.calls(), "");
    f.b.app.busy = false;
    f.view->requestRecompute(); // a check click: one rebuild at the idle turn
    EXPECT_TRUE(f.view->graph.needsRecompute);
    EXPECT_EQ(f.calls(), "idle");
}

TEST(RefreshPipeline, TheWindowCoversTheSelectionOrElseTheSecondsInView) {
    PipelineFixture f;
    ASSERT_EQ(f.view->selection.state, SelectionState::none);
    f.view->refreshWindow();
    EXPECT_EQ(f.calls(), "rebuild window");
    // In view (10 s to 19 s) the tank and the boss act; the healer and the
    // add only at 60 s.
    const TreeWindow& w = f.view->graph.window;
    EXPECT_EQ(w.extraRows, 1);
    f.graph.calls.clear();
    ASSERT_TRUE(f.view->selectBlock(0, true));
    EXPECT_EQ(f.calls(), "centre rebuild window"); // the block centred before the window
    EXPECT_EQ(f.listRefreshes, 1);
    f.graph.calls.clear();
    ASSERT_TRUE(f.view->clearSelection());
    EXPECT_EQ(f.calls(), "");      // 6: statistics and the unit panel
    EXPECT_EQ(f.listRefreshes, 1); // the list refreshes on 34 and 14 only
    EXPECT_FALSE(f.view->clearSelection());
}

TEST(RefreshPipeline, BitOneChoosesAShownDetailUnit) {
    PipelineFixture f;
    ViewState& v = *f.view;
    v.selectBlock(0);
    v.graph.detailUnit = nullptr;
    v.refreshViews(Refresh::chooseDetailUnit);
    const UnitTree& tree = f.b.log.analysis.unitTree;
    const tUnitData* first = tree.firstCheckedInstance(UnitKind::player);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(v.graph.detailUnit, first);
    // A detail unit whose row is not shown gives way: an NPC with none
    // checked of its own, being no boss, stays.
    v.graph.detailUnit = f.add;
    v.refreshViews(Refresh::chooseDetailUnit);
    EXPECT_EQ(v.graph.detailUnit, f.add);
}

TEST(RefreshPipeline, ALiveUpdateKeepsTheSelectionANewViewSelectsTheBlock) {
    PipelineFixture f;
    ViewState& v = *f.view;
    v.firstView();
    EXPECT_EQ(v.selection.state, SelectionState::range);
    EXPECT_EQ(v.selection.start, f.b.log.analysis.combatBlocks.front().startTime);
    v.selection.start = 1500;
    v.selection.end = 2000;
    v.selection.name = kCustomSelectionName;
    v.firstView(true);
    EXPECT_EQ(v.selection.start, 1500);
    EXPECT_EQ(v.selection.name, kCustomSelectionName);
    v.firstView(false);
    EXPECT_EQ(v.selection.start, f.b.log.analysis.combatBlocks.front().startTime);
}

TEST(GraphMenu, CaptionsAndRulesFollowTheHoveredUnitAndTheHintEvent) {
    PipelineFixture f;
    LoadedLog& log = f.b.log;
    const int32_t renew = f.b.spell(139, "Renew");
    log.spells.setUsage(renew, SpellUsage::Buff);
    pEvent aura;
    aura.spell = renew;
    aura.source = f.healer;
    aura.dest = f.tank;
    GraphMenuContext c;
    GraphMenu m = graphMenu(log.spells, c); // nothing under the pointer
    EXPECT_EQ(m.detailsOnUnit.caption, "Details for : Nil");
    EXPECT_FALSE(m.detailsOnUnit.enabled);
    EXPECT_EQ(m.showOnlyUnit.caption, "Toggle focus on: : Nil");
    EXPECT_FALSE(m.showOnlySpell.enabled || m.viewEventInList.enabled || m.checkSpell.enabled);
    EXPECT_EQ(m.checkSpell.caption, "Check [Spell] on Web");
    EXPECT_EQ(m.setAuraWatch.caption, "Set AuraWatch [All Sources]");
    EXPECT_EQ(m.removeAuraWatch.caption, "Remove auraWatch");
    EXPECT_FALSE(m.removeAuraWatch.enabled || m.resetFocus.enabled || m.resetTime.enabled ||
                 m.resetMarker.enabled || m.resetFilter.enabled);
    EXPECT_FALSE(m.updateUnitAff.visible);
    EXPECT_FALSE(m.editSpell.visible);

    c.hoverUnit = f.tank;
    c.hintEvent = &aura;
    c.watchedSpell = renew;
    c.selectionExists = c.markerSet = c.focusActive = true;
    m = graphMenu(log.spells, c);
    EXPECT_EQ(m.detailsOnUnit.caption, "Details for : Brom");
    EXPECT_EQ(m.showOnlyAllUnit.caption, "Toggle focus on all instances of: Brom");
    EXPECT_EQ(m.showOnlySpell.caption, "ShowOnlySpell: Renew");
    EXPECT_EQ(m.setAuraWatch.caption, "Set AuraWatch for [Renew][All Sources]");
    EXPECT_EQ(m.setAuraWatchUnit.caption, "Set AuraWatch for [Renew][Source:Aria]");
    EXPECT_TRUE(m.setAuraWatchUnit.visible && m.setAuraWatchUnit.enabled);
    EXPECT_EQ(m.removeAuraWatch.caption, "Remove auraWatch [actual: Renew]");
    EXPECT_TRUE(m.resetFocus.enabled && m.resetTime.enabled && m.resetMarker.enabled);
    EXPECT_EQ(m.checkUnitOnWeb.caption, "Check [Brom] on Web");
    EXPECT_TRUE(m.checkUnitOnWeb.enabled);
    EXPECT_FALSE(m.updateUnit.enabled); // a player has no unit options
    aura.source = nullptr;               // an aura without a caster hides the second item
    EXPECT_FALSE(graphMenu(log.spells, c).setAuraWatchUnit.visible);

    c.detailModeShown = true;
    c.hoverUnit = f.boss;
    m = graphMenu(log.spells, c);
    EXPECT_EQ(m.detailsOnUnit.caption, "Go back to list");
    EXPECT_TRUE(m.updateUnit.enabled);
    EXPECT_EQ(m.updateUnit.caption, "Options for: Ragnaros");
}

} // namespace
} // namespace osk::test
