#include "graph/GraphRefresh.h"

#include "graph/AuraWatch.h"
#include "graph/GraphCurves.h"
#include "graph/GraphRows.h"
#include "graph/GraphScene.h"
#include "graph/GraphTime.h"
#include "graph/rGraph.h"
#include "model/LoadedLog.h"
#include "stats/Statistics.h"
#include "stats/UnitLines.h"

#include <algorithm>

namespace osk {

void clearGraph(Graph& graph) {
    resetGraph(graph.g);
    graph.rows = GraphRows{};
    graph.watch = WatchLines{};
    graph.compareLines.clear();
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

namespace {

// d = ((secondAtPixel(W) + start - secondAtPixel(N) - end) / 2), at least 0:
// the selection centred, or at the left edge when it is longer.
void centreSelection(Graph& graph, const LoadedLog& log) {
    const rSelection& s = graph.g.selection;
    const int64_t d =
        std::max<int64_t>(0, (int64_t(secondAtPixel(graph, graph.layout.imageWidth)) + s.start -
                              secondAtPixel(graph, graph.layout.nameColumnWidth) - s.end) /
                                 2);
    setViewStart(graph, log, int64_t(s.start) - d);
}

} // namespace

void selectBlockCentred(Graph& graph, const LoadedLog& log, int32_t blockIndex) {
    if (selectCombatBlock(graph.g.selection, log, blockIndex)) centreSelection(graph, log);
}

void selectRangeCentred(Graph& graph, const LoadedLog& log, int32_t start, int32_t end) {
    rSelection& s = graph.g.selection;
    const auto& events = log.events;
    const auto first = std::partition_point(events.begin(), events.end(),
                                            [&](const pEvent& e) { return e.time < start; });
    s = rSelection{};
    s.start = std::min(start, end);
    s.end = std::max(start, end);
    s.firstIndex = int32_t(first - events.begin());
    s.state = SelectionState::range;
    s.name = kCustomSelectionName;
    centreSelection(graph, log);
}

void selectFirstView(Graph& graph, const LoadedLog& log, int32_t blockIndex) {
    if (log.events.empty()) return;
    fitNameColumn(graph.layout);
    if (blockIndex >= 0 && size_t(blockIndex) < log.analysis.combatBlocks.size())
        selectBlockCentred(graph, log, blockIndex);
    else
        setViewStart(graph, log, int64_t(log.events.front().time) - 100);
}

void buildGraphStatistics(const Graph& graph, const GraphScene& scene, Statistics& stats,
                          const StatOptions& statOptions, Host& host) {
    buildStatistics(stats, *scene.log, *scene.filters, *scene.app, graph.g.selection, statOptions,
                    host);
    publishStatistics(stats, *scene.log);
}

void firstView(Graph& graph, const GraphScene& scene, Statistics& stats,
               const StatOptions& statOptions, Host& host, const TreeOptions& tree,
               int32_t blockIndex) {
    if (!scene.log || scene.log->events.empty()) return;
    selectFirstView(graph, *scene.log, blockIndex);
    buildGraphStatistics(graph, scene, stats, statOptions, host);
    refreshWindow(graph, scene, tree);
}

UnitWindow activityWindow(const Graph& graph) {
    const rGraph& g = graph.g;
    if (g.selection.state != SelectionState::none)
        return {g.selection.firstIndex, g.selection.start, g.selection.end};
    return {std::max(0, g.firstEventIndex), secondAtPixel(graph, graph.layout.nameColumnWidth),
            secondAtPixel(graph, graph.layout.imageWidth)};
}

void refreshWindow(Graph& graph, const GraphScene& scene, const TreeOptions& tree) {
    if (!scene.log) return;
    const std::vector<tUnitData*> shown = shownUnits(*scene.log, activityWindow(graph), tree);
    rebuildView(graph, scene, shown);
    buildWatchLines(graph, *scene.log);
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

void rebuildView(Graph& graph, const GraphScene& scene, std::span<tUnitData* const> shown) {
    rGraph& g = graph.g;
    if (!scene.log) return;
    g.rebuilding = true;
    g.extraRows = int32_t(shown.size()) - 1;
    if (!g.detailUnit) g.detailMode = DetailMode::overview;
    if (g.detailMode == DetailMode::overview) {
        g.rowScroll = std::max(g.rowScroll, -double(std::max(0, g.extraRows)));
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
