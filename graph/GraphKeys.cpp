// The graph's keys, its scroll bars, the zoom, row scrolling, the detail
// unit and mode, and the combat-block navigation.
#include "graph/GraphInput.h"
#include "graph/GraphTime.h"
#include "graph/Rounding.h"
#include "graph/rGraph.h"
#include "model/LoadedLog.h"

#include <algorithm>

namespace osk {
namespace {

constexpr int kPageLines = 6;       // PageUp, PageDown: 2 rows, or 6 detail lines
constexpr int kShiftPageLines = 15; // with Shift: 5 rows, or 15 lines
constexpr int kInstaStep = 4;       // B and V: a second of the rate kernel

GraphEffects changeInstaWindow(rGraph& g, int by) {
    GraphEffects out;
    const int32_t w = std::clamp(g.instaWindow + by, kMinInstaWindow, kMaxInstaWindow);
    // Compared before the store, so that at a limit the key only shows the status again and asks
    // for no recompute.
    if (w != g.instaWindow) g.needsRecompute = true;
    g.instaWindow = w;
    out.status = "Insta Dps/Hps interval: " + std::to_string(w / 4) + "s";
    return out;
}

GraphEffects blockCommand(int32_t block) {
    GraphEffects out;
    // No block leaves the effects at their defaults, so the key does nothing.
    if (block < 0) return out;
    out.command = GraphCommand::centreBlock;
    out.value = block;
    return out;
}

GraphEffects scrollHome(Graph& graph) {
    GraphEffects out;
    rGraph& g = graph.g;
    // The detail scroll only moves what is painted; in the overview the curves belong to the
    // displayed rows and must be computed again.
    if (g.detailMode != DetailMode::overview) {
        g.detailScroll = 0;
        out.repaint = true;
    } else {
        g.rowScroll = 0;
        g.needsRecompute = true;
    }
    g.rowBarPosition = 0;
    out.controls = true;
    return out;
}

} // namespace

GraphEffects graphKey(InputContext& c, GraphKey key, bool shift) {
    Graph& graph = c.graph;
    rGraph& g = graph.g;
    GraphEffects out;
    switch (key) {
    case GraphKey::backspace:
        return blockCommand(previousBlock(graph, c.log));
    case GraphKey::space:
        return blockCommand(shift ? previousBlock(graph, c.log) : nextBlock(graph, c.log));
    case GraphKey::escape:
        out.command = GraphCommand::escape;
        return out;
    case GraphKey::pageUp:
    case GraphKey::pageDown:
        return scrollRows(graph, shift ? kShiftPageLines : kPageLines, key == GraphKey::pageUp);
    case GraphKey::home:
        return scrollHome(graph);
    case GraphKey::a:
        out.command = GraphCommand::hideEvents;
        return out;
    case GraphKey::b:
        return changeInstaWindow(g, kInstaStep);
    case GraphKey::v:
        return changeInstaWindow(g, -kInstaStep);
    case GraphKey::c:
        // Goes 0, 1, 2 and back to 0. The row curves hold one kind at a time, hence the recompute.
        g.curveKind = uint8_t((g.curveKind + 1) % 3);
        g.needsRecompute = true;
        out.controls = true;
        return out;
    case GraphKey::h:
        g.showUnitCurves = !g.showUnitCurves;
        out.repaint = true;
        return out;
    case GraphKey::f1:
    case GraphKey::f2:
    case GraphKey::f3:
    case GraphKey::f4:
    case GraphKey::f5:
        // Needs f1 to f5 to stay consecutive in GraphKey and in the order of the detail modes: f3
        // gives mode 2.
        return chooseDetailMode(graph, int(key) - int(GraphKey::f1));
    case GraphKey::none:
        break;
    }
    return out;
}

// --- the scroll bars

GraphEffects scrollRowsTo(Graph& graph, int32_t position) {
    GraphEffects out;
    rGraph& g = graph.g;
    g.rowBarPosition = position;
    if (g.detailMode == DetailMode::overview) {
        const double before = g.rowScroll;
        // rowScroll runs downward from 0 while the bar counts upward, so position 7 gives -7.
        g.rowScroll = -double(position);
        if (roundToInt(g.rowScroll) != roundToInt(before)) g.needsRecompute = true;
        return out;
    }
    const int32_t scroll = std::clamp(position, 0, lastDetailLine(graph));
    if (scroll != g.detailScroll) out.repaint = true;
    g.detailScroll = scroll;
    return out;
}

GraphEffects scrollTimeTo(Graph& graph, const LoadedLog& log, int32_t position) {
    GraphEffects out;
    rGraph& g = graph.g;
    if (g.gaugeLock) return out;
    const int64_t t = int64_t(position) * g.gaugeStep + g.gaugeOrigin;
    if (t == g.gaugeTime) return out;
    // Moves the view by the bar's change instead of to the bar's time, which keeps the part lost
    // in whole steps. With step 1000, origin 0 and a view start of 12340, gaugeTime is 12000;
    // position 13 gives 13000 + 12340 - 12000 = 13340, cut to 13300.
    setViewStart(graph, log, (t + g.viewStart - g.gaugeTime) / 100 * 100);
    out.repaint = out.viewMoved = true;
    return out;
}

void syncGauge(Graph& graph) {
    rGraph& g = graph.g;
    const int64_t position = (int64_t(g.viewStart) - g.gaugeOrigin) / std::max(1, g.gaugeStep);
    g.gaugePosition = int32_t(position);
    // The time of the whole step, not the view's start: scrollTimeTo measures the bar's change
    // from it with the same formula.
    g.gaugeTime = int32_t(position * std::max(1, g.gaugeStep) + g.gaugeOrigin);
}

// --- zoom and rows

GraphEffects zoomAbout(Graph& graph, const LoadedLog& log, int x, double factor) {
    GraphEffects out;
    rGraph& g = graph.g;
    const double z = clampZoom(g.zoom * factor);
    if (z == g.zoom) return out;
    // Must be read before the zoom changes. If x showed 50000 and shows 48000 afterwards, the
    // view's start moves on by 2000, which puts 50000 back under x, up to the rounding to 100.
    const int64_t t0 = secondAtPixel(graph, x);
    g.zoom = z;
    const int64_t t1 = secondAtPixel(graph, x);
    setViewStart(graph, log, (g.viewStart + t0 - t1) / 100 * 100);
    out.repaint = out.viewMoved = true;
    return out;
}

GraphEffects scrollRows(Graph& graph, int n, bool up) {
    GraphEffects out;
    rGraph& g = graph.g;
    out.controls = true;
    if (g.detailMode == DetailMode::overview) {
        const double before = g.rowScroll;
        // n counts thirds of a row. From -1, one third down gives -1.33, which still rounds to -1
        // and needs no recompute; a second gives -1.67, rounds to -2 and asks for one. The minimum
        // stops the scroll at the first row.
        g.rowScroll = std::min(0.0, g.rowScroll + (up ? n : -n) / 3.0);
        if (roundToInt(g.rowScroll) != roundToInt(before)) g.needsRecompute = true;
        g.rowBarPosition = -roundToInt(g.rowScroll);
        return out;
    }
    const int32_t before = g.detailScroll;
    g.detailScroll = up ? std::max(0, g.detailScroll - n)
                        : std::min(lastDetailLine(graph), g.detailScroll + n);
    if (g.detailScroll != before) out.repaint = true;
    g.rowBarPosition = g.detailScroll;
    return out;
}

int32_t lastDetailLine(const Graph& graph) {
    const rGraph& g = graph.g;
    int32_t lines = 0;
    if (g.detailMode == DetailMode::auraCasted || g.detailMode == DetailMode::auraGained) {
        lines = int32_t(g.auraLines.size());
    } else {
        const auto& list = g.detailMode == DetailMode::eventOut ? g.spellLinesOut : g.spellLinesIn;
        // Only listed spell lines count. The result below is an index, so 8 lines give 7 and none
        // give 0.
        lines = int32_t(std::ranges::count_if(list, &SpellLine::listed));
    }
    return std::max(0, lines - 1);
}

// --- detail unit and mode

GraphEffects chooseDetailMode(Graph& graph, int mode) {
    rGraph& g = graph.g;
    if (g.detailMode != DetailMode::overview) g.lastDetailMode = g.detailMode;
    g.detailMode = std::clamp(mode, DetailMode::overview, DetailMode::auraGained);
    // Passing no unit keeps the present one; with none at all the mode falls back to the overview.
    return setDetailUnit(graph, nullptr);
}

GraphEffects detailsForUnit(Graph& graph) {
    rGraph& g = graph.g;
    if (g.lastDetailMode == DetailMode::overview) g.lastDetailMode = DetailMode::eventOut;
    if (g.detailMode != DetailMode::overview) {
        g.lastDetailMode = g.detailMode;
        g.detailMode = DetailMode::overview;
    } else {
        g.detailMode = g.lastDetailMode;
    }
    // The pointer is passed by value, so clearing hoverUnit in setDetailUnit does not lose it.
    return setDetailUnit(graph, g.hoverUnit);
}

GraphEffects setDetailUnit(Graph& graph, tUnitData* unit) {
    GraphEffects out;
    rGraph& g = graph.g;
    if (unit) {
        g.detailUnit = unit;
        g.detailUnitFromStats = false;
    }
    // Must follow the assignment above, or the first unit chosen would be sent back to the
    // overview.
    if (!g.detailUnit) g.detailMode = DetailMode::overview;
    g.auraLines.clear();
    g.hoverUnit = nullptr;
    out.refreshFlags = Refresh::detailMode;
    out.controls = true;
    return out;
}

// --- combat blocks

int32_t nextBlock(const Graph& graph, const LoadedLog& log) {
    const rGraph& g = graph.g;
    const int32_t reference = g.selection.state == SelectionState::startOnly ? g.selection.start
                              : g.selection.state == SelectionState::range   ? g.selection.end
                                                                             : g.viewStart;
    const auto& blocks = log.analysis.combatBlocks;
    // Relies on start order for the first match to be the nearest. A block starting exactly at the
    // reference counts: after a range ending at 5000, one from 5000 on is found.
    const auto it = std::find_if(blocks.begin(), blocks.end(),
                                 [&](const tcombatBlock& b) { return b.startTime >= reference; });
    return it == blocks.end() ? -1 : int32_t(it - blocks.begin());
}

int32_t previousBlock(const Graph& graph, const LoadedLog& log) {
    const rGraph& g = graph.g;
    // A selected block is passed over because it ends after its own start. Without a selection the
    // right edge serves, so a block that ends inside the view is found.
    const int32_t reference = g.selection.state != SelectionState::none
                                  ? g.selection.start
                                  : secondAtPixel(graph, graph.layout.imageWidth);
    const auto& blocks = log.analysis.combatBlocks;
    for (size_t i = blocks.size(); i-- > 0;)
        if (blocks[i].endTime <= reference) return int32_t(i);
    return -1;
}

} // namespace osk
