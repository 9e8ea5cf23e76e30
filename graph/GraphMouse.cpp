// The mouse on the graph: moves (drags and the hover), presses by their
// modifiers, releases and the wheel.
#include "graph/GraphHover.h"
#include "graph/GraphInput.h"
#include "graph/GraphTime.h"
#include "graph/Rounding.h"
#include "graph/rGraph.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"

#include <algorithm>
#include <cmath>

namespace osk {
namespace {

// Equal to the minimum in fitRaidBand, so that a band dragged to its smallest height is not raised
// again by the next fit.
constexpr int kMinRaidBand = 40;
constexpr int kTopBandLow = 20;
constexpr int kTopBandHigh = 35;
constexpr int kWheelNotch = 120;
// A touchpad may send one huge delta; more notches than this are dropped.
constexpr int kMaxNotchesPerTurn = 20;

// The modifiers must match as a whole: Ctrl+Shift equals neither Ctrl nor Shift, so such a press
// goes on to plainPress.
bool exactly(const PointerEvent& p, uint8_t modifiers) {
    return p.left && p.modifiers == modifiers;
}

// --- drags (the left button held)

void pan(Graph& graph, const LoadedLog& log, int x, GraphEffects& out) {
    rGraph& g = graph.g;
    const double pixelsPerSecond = 100.0 / g.zoom;
    // zoom is centiseconds per pixel. At zoom 10 a second is 10 pixels wide, so a drag of 23
    // pixels to the left gives s = 2 and asks for a view 200 centiseconds later.
    const int64_t s = roundToInt((g.dragOriginX - x) / pixelsPerSecond);
    // A move that rounds to zero leaves the origin alone, so slow dragging adds up until it
    // amounts to a second.
    if (s == 0) return;
    g.dragOriginX = x;
    setViewStart(graph, log, int64_t(g.viewStart) + 100 * s);
    out.viewMoved = out.repaint = true;
}

void dragRows(Graph& graph, int y) {
    rGraph& g = graph.g;
    if (y == g.dragOriginY) return;
    const int diff = g.dragOriginY - y;
    g.dragOriginY = y;
    const double before = g.rowScroll;
    // rowScroll is minus the number of rows scrolled away. At a row height of 28, moving 14 pixels
    // up takes it from 0 to -0.5.
    g.rowScroll -= double(diff) / std::max(1, graph.metrics.unitRowHeight);
    if (g.rowScroll > 0) g.rowScroll = 0;
    // A single row is not scrolled upwards, as there is nothing below it to reveal.
    if (diff > 0 && graph.rows.units.size() == 1) g.rowScroll = before;
    // buildRows skips units by the rounded scroll, so the rows change only when the rounded value
    // does.
    if (roundToInt(g.rowScroll) != roundToInt(before)) g.needsRecompute = true;
}

void dragRaidBand(Graph& graph, int y) {
    rGraph& g = graph.g;
    if (y == g.dragOriginY) return;
    const int diff = g.dragOriginY - y;
    g.dragOriginY = y;
    int& band = graph.layout.raidBandHeight;
    // Moving down makes diff negative, which makes the band taller.
    band = std::max(kMinRaidBand, band - diff);
    if (band != g.savedRaidBand) g.needsRecompute = true;
}

void dragNameColumn(Graph& graph, int x, GraphEffects& out) {
    rGraph& g = graph.g;
    if (x == g.dragOriginX) return;
    // No limit is applied here; fitNameColumn brings the width into range before the paint.
    graph.layout.nameColumnWidth += x - g.dragOriginX;
    g.dragOriginX = x;
    out.repaint = true;
}

// --- presses by their modifiers

void startMeasure(Graph& graph, const LoadedLog& log, int y) {
    rGraph& g = graph.g;
    // The overview measures the unit whose row is under y, a detail mode its one unit. Without a
    // unit, measuring stays off.
    g.measureUnit = g.detailMode == DetailMode::overview ? unitAtRow(graph, y) : g.detailUnit;
    g.measuring = g.measureUnit != nullptr;
    g.measureStart = g.measureEnd = g.measureAnchor = g.cursorTime;
    updateMeasure(graph, log, false);
}

// Ctrl clicks: a start, then an end (the two swapped when the end comes
// first), then a new start.
void clickSelection(Graph& graph, const LoadedLog& log, GraphEffects& out) {
    rGraph& g = graph.g;
    rSelection& s = g.selection;
    // In any state but a lone start, a finished range included, the click begins a new selection.
    if (s.state != SelectionState::startOnly) {
        s.start = g.cursorTime;
        s.firstIndex = firstEventAt(log, s.start);
        s.state = SelectionState::startOnly;
        g.statsDirty = true;
    } else {
        // With the start at 500, a click at 300 gives the range 300..500. firstIndex belongs to
        // the start, so it is looked up again only when the start moves.
        if (g.cursorTime < s.start) {
            s.end = s.start;
            s.start = g.cursorTime;
            s.firstIndex = firstEventAt(log, s.start);
            g.statsDirty = true;
        } else {
            s.end = g.cursorTime;
        }
        s.state = SelectionState::range;
        out.command = GraphCommand::rangeChosen;
    }
    s.timeNode = -1;
    s.name = kCustomSelectionName;
    s.fromList = 0;
    out.repaint = out.controls = true;
}

void clickRuler(Graph& graph, int y) {
    rGraph& g = graph.g;
    // -1 marks an unset end, so successive clicks set the start, set the end and clear both. The
    // swap lets the later time be clicked first.
    if (g.rulerStart == -1) {
        g.rulerStart = g.cursorTime;
        g.rulerY = y;
    } else if (g.rulerEnd == -1) {
        g.rulerEnd = g.cursorTime;
        if (g.rulerEnd < g.rulerStart) std::swap(g.rulerStart, g.rulerEnd);
    } else {
        g.rulerStart = g.rulerEnd = -1;
    }
    g.rulerText = g.rulerStart != -1 && g.rulerEnd != -1
                      ? durationText(std::abs(int64_t(g.rulerEnd) - g.rulerStart), false)
                      : std::string();
}

// The j-th line under y in a detail mode, as its list counts them.
void selectDetailLine(Graph& graph, int y) {
    rGraph& g = graph.g;
    const GraphLayout& l = graph.layout;
    const int L = std::max(1, graph.metrics.spellLineHeight);
    // Adding L / 2 centres each line's span on its y. At scale 2, L is 12 and the header 260; with
    // a top band of 20, no chat band and no scroll, y = 300 gives (300 + 6 - 280) / 12 = 2.
    const int j = (y + L * g.detailScroll + L / 2 - l.topBandHeight - l.chatBandHeight -
                   graph.metrics.detailHeaderHeight) /
                  L;
    if (g.detailMode == DetailMode::auraCasted || g.detailMode == DetailMode::auraGained) {
        // A click past the lines keeps the present selection.
        if (j < 0 || size_t(j) >= g.auraLines.size()) return;
        g.selectedAuraSpell = g.auraLines[size_t(j)].spell;
        g.selectedAuraUnit = g.auraLines[size_t(j)].otherUnit;
        return;
    }
    const auto& lines = g.detailMode == DetailMode::eventOut ? g.spellLinesOut : g.spellLinesIn;
    if (j < 0 || size_t(j) >= lines.size()) return;
    int shown = 0;
    // Only listed lines advance the counter: with listed, unlisted, listed, j = 1 picks the third
    // entry.
    for (const SpellLine& line : lines)
        if (line.listed() && shown++ == j) {
            g.selectedSpellLine = line.spell;
            return;
        }
    // j was within the vector but past its last listed line, so the selection is cleared.
    g.selectedSpellLine = -1;
}

// A press without the modifiers of a command: the bands, the edges, a pan,
// a row drag or a detail line.
void plainPress(InputContext& c, const PointerEvent& p, GraphEffects& out) {
    Graph& graph = c.graph;
    rGraph& g = graph.g;
    GraphLayout& l = graph.layout;
    const int N = l.nameColumnWidth;
    // The top band comes first and returns on both sides of N, so no drag starts in it.
    if (p.y < l.topBandHeight) {
        if (p.x < N) {
            // Any height other than 20, such as a saved 27, goes to 20 first.
            l.topBandHeight = l.topBandHeight == kTopBandLow ? kTopBandHigh : kTopBandLow;
            out.repaint = true;
            return;
        }
        const auto& blocks = c.log.analysis.combatBlocks;
        // Both end times count as inside; if two blocks share a time, the earlier one in the list
        // is taken.
        const auto it = std::find_if(blocks.begin(), blocks.end(), [&](const tcombatBlock& b) {
            return b.startTime <= g.cursorTime && g.cursorTime <= b.endTime;
        });
        if (it != blocks.end()) {
            out.command = GraphCommand::selectBlock;
            out.value = int32_t(it - blocks.begin());
        }
        return;
    }
    // Tested before the areas beside it, since the pixels N - 3 to N would otherwise fall to the
    // names or to the pan.
    if (p.x >= N - 3 && p.x <= N) {
        g.dragMode = DragMode::nameColumn;
        out.cursor = GraphCursor::columnSplit;
    } else if (g.detailMode == DetailMode::overview) {
        // The edge can be grabbed up to two pixels above or below the first row's top, over names
        // and curves alike. A hidden band has no edge.
        if (l.raidBandHeight > 0 && std::abs(p.y - l.rowsTop()) < 3) {
            g.dragMode = DragMode::raidBand;
            // dragRaidBand and mouseRelease compare with this height to tell whether the drag
            // changed anything.
            g.savedRaidBand = l.raidBandHeight;
            out.cursor = GraphCursor::bandSplit;
        } else if (p.x >= N) {
            g.dragMode = DragMode::pan;
            // Combinations without a command of their own, such as Ctrl+Shift, still pan here, but
            // start no row drag over the names.
            out.cursor = GraphCursor::panning;
        } else if (p.modifiers == 0) {
            g.dragMode = DragMode::rowScroll;
            g.savedRowScroll = g.rowScroll;
            out.cursor = GraphCursor::rowScroll;
        }
    } else if (p.x < N) {
        selectDetailLine(graph, p.y);
        out.repaint = true;
    } else {
        g.dragMode = DragMode::pan;
        out.cursor = GraphCursor::panning;
    }
}

} // namespace

GraphEffects mouseMove(InputContext& c, const PointerEvent& p) {
    GraphEffects out;
    Graph& graph = c.graph;
    rGraph& g = graph.g;
    // Without the focus a move only asks for it; the cursor time, a drag and a measurement stay as
    // they were.
    if (!c.hasFocus) {
        out.takeFocus = true;
        return out;
    }
    g.cursorTime = timeAtPixel(graph, p.x);
    g.hoverUnit = nullptr;
    // Kept for mouseWheel, which chooses between rows and zoom by the position of the last move.
    g.wheelScrollsRows = p.x > 1 && p.x < graph.layout.nameColumnWidth;
    if (exactly(p, KeyMod::alt) && g.measuring) {
        updateMeasure(graph, c.log, false);
        out.repaint = true;
        return out;
    }
    g.measuring = false;
    // A held left button returns without hovering even when no drag is active.
    if (p.left) {
        switch (g.dragMode) {
        case DragMode::pan:
            pan(graph, c.log, p.x, out);
            break;
        case DragMode::rowScroll:
            dragRows(graph, p.y);
            break;
        case DragMode::raidBand:
            dragRaidBand(graph, p.y);
            break;
        case DragMode::nameColumn:
            dragNameColumn(graph, p.x, out);
            break;
        default:
            break;
        }
        return out;
    }
    hover(c, p, out);
    return out;
}

GraphEffects mousePress(InputContext& c, const PointerEvent& p) {
    GraphEffects out;
    Graph& graph = c.graph;
    rGraph& g = graph.g;
    out.takeFocus = true;
    out.hint = std::string();
    // Set before the branches, because the measurement, selection, marker, ruler and block search
    // all read it.
    g.cursorTime = timeAtPixel(graph, p.x);
    if (!p.left) return out;
    if (exactly(p, KeyMod::alt)) {
        startMeasure(graph, c.log, p.y);
        out.repaint = true;
    } else if (exactly(p, KeyMod::ctrl)) {
        clickSelection(graph, c.log, out);
    } else if (exactly(p, KeyMod::shift)) {
        g.markerTime = g.cursorTime;
        out.repaint = true;
    } else if (exactly(p, KeyMod::alt | KeyMod::ctrl)) {
        clickRuler(graph, p.y);
        out.repaint = true;
    } else {
        plainPress(c, p, out);
    }
    // The first move of a drag is measured from here; the drag functions then carry the origin
    // along.
    g.dragOriginY = p.y;
    g.dragOriginX = p.x;
    return out;
}

GraphEffects mouseRelease(InputContext& c, const PointerEvent& p) {
    GraphEffects out;
    Graph& graph = c.graph;
    rGraph& g = graph.g;
    out.cursor = GraphCursor::normal;
    g.cursorTime = timeAtPixel(graph, p.x);
    if (g.dragMode == DragMode::rowScroll) {
        // An unchanged scroll means the press was a click. The unit already in detail is taken
        // again only if it came from the stats, which clears that flag.
        if (g.rowScroll != g.savedRowScroll) {
            g.needsRecompute = true;
        } else if (tUnitData* u = unitAtRow(graph, p.y);
                   u && (u != g.detailUnit || g.detailUnitFromStats)) {
            // A click on a name: its unit becomes the detail unit.
            g.detailUnit = u;
            g.detailUnitFromStats = false;
            out.refreshFlags = Refresh::unitPanel;
        }
    } else if (g.dragMode == DragMode::raidBand && graph.layout.raidBandHeight != g.savedRaidBand) {
        g.needsRecompute = true;
    }
    // Cleared only after the branches above have read which drag is ending.
    g.dragMode = DragMode::none;
    if (g.measuring) {
        updateMeasure(graph, c.log, true);
        g.measuring = false;
        out.repaint = true;
    }
    return out;
}

GraphEffects mouseWheel(InputContext& c, int delta, const PointerEvent& p) {
    GraphEffects out;
    Graph& graph = c.graph;
    rGraph& g = graph.g;
    // The sum is taken in 64 bits so that a huge delta cannot overflow, then held within 20
    // notches, or 2400, either way.
    g.wheelDelta = int32_t(std::clamp<int64_t>(int64_t(g.wheelDelta) + delta,
                                               -kWheelNotch * kMaxNotchesPerTurn,
                                               kWheelNotch * kMaxNotchesPerTurn));
    // Division truncates towards zero and the rest waits for the next event: three deltas of 50
    // give one notch and leave 30, while -150 gives -1 and leaves -30.
    const int notches = g.wheelDelta / kWheelNotch;
    g.wheelDelta -= notches * kWheelNotch;
    for (int i = 0; i < std::abs(notches); ++i) {
        const bool up = notches > 0;
        GraphEffects step;
        // Over the names Shift makes no difference; elsewhere a notch with Shift is used up
        // without zooming.
        if (g.wheelScrollsRows)
            step = scrollRows(graph, 1, up);
        else if (!(p.modifiers & KeyMod::shift))
            step = zoomAbout(graph, c.log, p.x, up ? 0.95 : 1.05);
        out.repaint |= step.repaint;
        out.viewMoved |= step.viewMoved;
        out.controls |= step.controls;
    }
    return out;
}

} // namespace osk
