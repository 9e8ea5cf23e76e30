/*
 * Resets the graph for no log or a new one, places its view and rebuilds what a paint reads.
 * startGraph builds on clearGraph; later changes of scroll, mode or shown units reach the rows,
 * spell lines, curves and scroll bar through rebuildView. That function settles the mode first,
 * because the choice between rows and lines and the bar's range depend on it.
 */
#include "graph/GraphRefresh.h"

#include "graph/GraphCurves.h"
#include "graph/GraphInput.h"
#include "graph/GraphRows.h"
#include "graph/GraphScene.h"
#include "graph/GraphTime.h"
#include "graph/Rounding.h"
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
    // clearGraph has set the band to 0, so this has to come after it.
    setChatBand(graph.layout, graph.metrics, !log.chatLines.empty());
    graph.g.focusActive = log.analysis.focusActive;
    setViewStart(graph, log, 0);
}

// d = ((secondAtPixel(W) + start - secondAtPixel(N) - end) / 2), at least 0.
void centreSelection(Graph& graph, const LoadedLog& log) {
    const rSelection& s = graph.g.selection;
    // The spare time is split evenly: a view of 6000 centiseconds and a selection of 3000..5000
    // give d = 2000 and a start at 1000.
    const int64_t d =
        std::max<int64_t>(0, (int64_t(secondAtPixel(graph, graph.layout.imageWidth)) + s.start -
                              secondAtPixel(graph, graph.layout.nameColumnWidth) - s.end) /
                                 2);
    setViewStart(graph, log, int64_t(s.start) - d);
}

void buildWatchLines(Graph& graph, const LoadedLog& log) {
    const rGraph& g = graph.g;
    buildWatchLines(graph.watch, g.auraWatch, g.selection, g.curveStart, log);
}

void viewedWindow(const Graph& graph, size_t& fromIndex, int32_t& start, int32_t& end) {
    // A negative index becomes 0, so the window then begins at the log's first event.
    fromIndex = size_t(std::max(0, graph.g.firstEventIndex));
    start = secondAtPixel(graph, graph.layout.nameColumnWidth);
    end = secondAtPixel(graph, graph.layout.imageWidth);
}

namespace {

// The detail unit's spell lines, as the unit panel lists them.
void buildSpellLines(Graph& graph, const GraphScene& scene) {
    rGraph& g = graph.g;
    // Cleared before the early returns, so that lines of an earlier unit or mode do not remain.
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

void rebuildView(Graph& graph, const GraphScene& scene, std::span<tUnitData* const> shown,
                 bool recompute) {
    rGraph& g = graph.g;
    if (!scene.log) return;
    g.rebuilding = true;
    graph.spellLineRow.clear();
    // The detail modes draw on a unit, so without one the mode falls back before anything is built
    // for it.
    if (!g.detailUnit) g.detailMode = DetailMode::overview;
    const int32_t extra = std::max(0, int32_t(shown.size()) - 1);
    if (g.detailMode == DetailMode::overview) {
        // Ten units allow a scroll down to -9, which keeps the last one as a row. This comes
        // before buildRows, which skips units by rowScroll.
        g.rowScroll = std::max(g.rowScroll, -double(extra));
        // The added row covers one cut off by the bottom edge: 600 / 28 + 1 = 22.
        const int maxRows = graph.layout.imageHeight / std::max(1, graph.metrics.unitRowHeight) + 1;
        buildRows(graph, shown, maxRows, scene.log->units.displayIdCounter);
    } else {
        buildSpellLines(graph, scene);
    }
    if (recompute) recomputeCurves(graph, scene);
    // The aura lines of modes 3 and 4 come with the curves.
    const bool overview = g.detailMode == DetailMode::overview;
    g.rowBarMax = overview ? extra : lastDetailLine(graph);
    // The bar counts up from 0 while rowScroll goes negative, so a scroll of -3 gives position 3.
    g.rowBarPosition = overview ? -roundToInt(g.rowScroll) : g.detailScroll;
    g.rebuilding = false;
    g.needsRecompute = false;
    g.treeDirty = false;
}

} // namespace osk
