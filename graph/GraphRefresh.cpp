#include "graph/GraphRefresh.h"

#include "app/ViewState.h"
#include "graph/GraphCurves.h"
#include "graph/GraphRows.h"
#include "graph/GraphScene.h"
#include "graph/GraphTime.h"
#include "graph/rGraph.h"
#include "model/LoadedLog.h"
#include "stats/AuraWatch.h"
#include "stats/Statistics.h"
#include "stats/UnitLines.h"

#include <algorithm>

namespace osk {

void clearGraph(Graph& graph) {
    resetGraph(graph.g);
    graph.rows = GraphRows{};
    graph.watch = WatchLines{};
    graph.spellLineRow.clear();
    graph.layout.chatBandHeight = 0;
}

void startGraph(Graph& graph, const LoadedLog& log) {
    clearGraph(graph);
    if (!log.events.empty()) {
        setGaugeRange(graph.g, log.events.front().time, log.events.back().time);
        graph.g.logEndTime = log.events.back().time;
    }
    setChatBand(graph.layout, graph.metrics, !log.chatLines.empty());
    graph.g.focusActive = log.analysis.focusActive;
    setViewStart(graph, log, 0);
}

// d = ((secondAtPixel(W) + start - secondAtPixel(N) - end) / 2), at least 0.
void centreSelection(Graph& graph, const LoadedLog& log) {
    const rSelection& s = graph.g.selection;
    const int64_t d =
        std::max<int64_t>(0, (int64_t(secondAtPixel(graph, graph.layout.imageWidth)) + s.start -
                              secondAtPixel(graph, graph.layout.nameColumnWidth) - s.end) /
                                 2);
    setViewStart(graph, log, int64_t(s.start) - d);
}

void takeViewState(Graph& graph, const ViewState& view) {
    rGraph& g = graph.g;
    g.selection = view.selection;
    g.detailUnit = view.graph.detailUnit;
    g.detailUnitFromStats = view.graph.detailUnitFromStats;
    g.focusActive = view.graph.focusActive;
    g.extraRows = view.graph.window.extraRows;
    g.auraWatchSpell = view.auraWatch.spell;
    g.auraWatchSource = view.auraWatch.source;
}

void viewedWindow(const Graph& graph, size_t& fromIndex, int32_t& start, int32_t& end) {
    fromIndex = size_t(std::max(0, graph.g.firstEventIndex));
    start = secondAtPixel(graph, graph.layout.nameColumnWidth);
    end = secondAtPixel(graph, graph.layout.imageWidth);
}

void firstView(Graph& graph, ViewState& view, const GraphScene& scene) {
    const LoadedLog& log = view.log();
    if (log.events.empty()) return;
    fitNameColumn(graph.layout);
    view.firstView();
    takeViewState(graph, view);
    if (graph.g.selection.state != SelectionState::none) {
        centreSelection(graph, log);
    } else {
        setViewStart(graph, log, int64_t(log.events.front().time) - 100);
        view.refreshWindow(); // over the seconds now in view
    }
    rebuildFromView(graph, view, scene);
}

void selectRange(Graph& graph, ViewState& view, const GraphScene& scene, int32_t start,
                 int32_t end) {
    const LoadedLog& log = view.log();
    rSelection& s = view.selection;
    s = rSelection{};
    s.start = std::min(start, end);
    s.end = std::max(start, end);
    s.firstIndex = int32_t(std::partition_point(log.events.begin(), log.events.end(),
                                                [&](const pEvent& e) { return e.time < s.start; }) -
                           log.events.begin());
    s.state = SelectionState::range;
    s.name = kCustomSelectionName;
    view.refreshViews(Refresh::selection);
    view.refreshWindow();
    takeViewState(graph, view);
    centreSelection(graph, log);
    rebuildFromView(graph, view, scene);
}

namespace {

// The detail unit's spell lines, as the unit panel lists them.
void buildSpellLines(Graph& graph, const GraphScene& scene) {
    rGraph& g = graph.g;
    g.spellLinesOut.clear();
    g.spellLinesIn.clear();
    if (!g.detailUnit || !scene.stats || !scene.filters || !scene.app) return;
    if (g.detailMode != DetailMode::eventOut && g.detailMode != DetailMode::eventIn) return;
    UnitLines lines = buildUnitLines(*scene.log, *scene.filters, *scene.app, *scene.stats,
                                     *g.detailUnit, unitRowHasChildren(*scene.stats, *g.detailUnit));
    sortByName(lines.outgoing, *scene.log);
    sortByName(lines.incoming, *scene.log);
    for (const tRotationLine& l : lines.outgoing) g.spellLinesOut.push_back({l.spell, false, true, -1});
    for (const tRotationLine& l : lines.incoming) g.spellLinesIn.push_back({l.spell, false, true, -1});
}

} // namespace

void rebuildFromView(Graph& graph, const ViewState& view, const GraphScene& scene) {
    if (!scene.log) return;
    takeViewState(graph, view);
    const std::vector<tUnitData*> shown =
        shownInstances(view.log().analysis.unitTree, view.graph.window);
    rebuildView(graph, scene, shown);
    const rGraph& g = graph.g;
    buildWatchLines(graph.watch, {g.auraWatchSpell, g.auraWatchSource}, g.selection, g.curveStart,
                    *scene.log);
}

void rebuildView(Graph& graph, const GraphScene& scene, std::span<tUnitData* const> shown) {
    rGraph& g = graph.g;
    if (!scene.log) return;
    g.rebuilding = true;
    if (!g.detailUnit) g.detailMode = DetailMode::overview;
    if (g.detailMode == DetailMode::overview) {
        const double extra = std::max(0.0, double(int32_t(shown.size()) - 1));
        g.rowScroll = std::max(g.rowScroll, -extra);
        const int maxRows = graph.layout.imageHeight / std::max(1, graph.metrics.unitRowHeight) + 1;
        buildRows(graph, shown, maxRows, scene.log->units.displayIdCounter);
    } else {
        buildSpellLines(graph, scene);
    }
    recomputeCurves(graph, scene);
    g.rebuilding = false;
    g.needsRecompute = false;
    g.treeDirty = false;
}

} // namespace osk
