// osk_bench_graph LOG --input [--runs N] [--size WxH]: the graph's answer to
// input on the window's first view, offscreen, given as a user gives it:
// 100 pan steps (two drags with the left button across the graph), 20
// wheel turns about the pointer, 200 hover moves over the unit rows, 5 Ctrl
// selections (two Ctrl clicks each) and 5 block jumps (Space, Shift+Space),
// each input followed by its event-loop turn as HeadlessGraph.h runs it;
// then bursts of rebuild requests before one idle turn. Every run replays
// the script from the first view's block at the first view's zoom. Prints
// the median and the worst over all runs of each kind against its target,
// and the counts that show the script did what it says.
#include "analysis/UnitTree.h"
#include "app/ViewState.h"
#include "bench/GraphBench.h"
#include "graph/HeadlessGraph.h"
#include "graph/rGraph.h"
#include "model/LoadedLog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace osk::bench {
namespace {

constexpr int kPanSteps = 100; // two drags of half as many moves
constexpr int kPanStepPixels = 20;
constexpr int kWheelTurns = 20; // half of them towards the user
constexpr int kHoverMoves = 200;
constexpr int kCtrlSelections = 5;
constexpr int kBlockJumps = 5; // Space, then Shift+Space for the last two
// A multiple of three: a player entry's check box goes round its three
// states, so the tree ends as it began.
constexpr int kBurst = 48;

constexpr double kInputTargetMs = 1;
constexpr double kFrameTargetMs = 16;
constexpr double kReadyTargetMs = 50;

struct Series {
    std::vector<double> input, frame; // ms
};

// What the script saw, over all runs.
struct Counts {
    int panSteps = 0, viewMoved = 0;
    int wheelTurns = 0, zoomChanged = 0;
    int hoverMoves = 0, hintsFilled = 0, statusShown = 0, hoverRepaints = 0;
    int selections = 0, ranges = 0;
    int jumps = 0, selectionMoved = 0;
    int rebuildsInPanZoom = 0, rebuildsInHover = 0;
    int burstRequests = 0, burstRebuilds = 0, bursts = 0;
};

struct Figures {
    Series pan, zoom, hover, hoverHint, firstClick, range, jump, burst;
    Counts n;
};

ScriptEvent pointer(ScriptEvent::Kind kind, int x, int y, bool left, uint8_t modifiers = 0) {
    ScriptEvent e;
    e.kind = kind;
    e.pointer = PointerEvent{x, y, modifiers, left};
    return e;
}

ScriptEvent wheel(int delta, int x, int y) {
    ScriptEvent e = pointer(ScriptEvent::Kind::wheel, x, y, false);
    e.delta = delta;
    return e;
}

ScriptEvent key(GraphKey k, bool shift) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::key;
    e.key = k;
    e.shift = shift;
    return e;
}

class InputRun {
public:
    InputRun(GraphBench& b, Figures& f) : b_(b), f_(f) {}

    void replay() {
        hover();
        pan();
        zoom();
        ctrlSelections();
        blockJumps();
        burst("requestRecompute", [this] { b_.view().requestRecompute(); });
        const auto& players = b_.load.log.analysis.unitTree.groups.front().entries;
        if (players.empty()) return;
        burst("check clicks", [this, player = players.front()] {
            b_.view().clickUnitCheck(UnitTreeNode{UnitTreeNode::Level::entry, player});
        });
    }

private:
    rGraph& g() { return b_.graph().g; }
    int nameColumn() { return b_.graph().layout.nameColumnWidth; }
    int width() { return b_.graph().layout.imageWidth; }
    // The middle of the row's height, away from the raid band's edge.
    int rowY(size_t row) {
        const Graph& graph = b_.graph();
        return graph.layout.rowsTop() + int(row) * graph.metrics.unitRowHeight +
               graph.metrics.unitRowHeight / 2;
    }

    // One input, then its turn; records the input's time and the whole
    // turn's (idle rebuild and paint included).
    void step(const ScriptEvent& e, Series* into = nullptr) {
        const Clock::time_point start = Clock::now();
        applyEvent(b_.control(), e);
        const double input = msSince(start);
        finishTurn(b_.control(), b_.out(), [this] { b_.paint(); });
        if (!into) return;
        into->input.push_back(input);
        into->frame.push_back(msSince(start));
    }

    // Moves over the marks the last paint drew (every other move) and
    // across the rows between them.
    void hover() {
        const Graph& graph = b_.graph();
        std::vector<MarkRecord> marks;
        for (const MarkRecord& r : graph.detect.store)
            if (r.x > nameColumn() && r.y >= graph.layout.rowsTop()) marks.push_back(r);
        const size_t rows = std::max<size_t>(1, graph.rows.units.size());
        const int span = std::max(1, width() - nameColumn() - 1);
        const int rebuilds = b_.control().rebuilds();
        for (int i = 0; i < kHoverMoves; ++i) {
            int x = nameColumn() + 1 + int((int64_t(i) * 7919) % span);
            int y = rowY(size_t(i) % rows);
            if (i % 2 == 0 && !marks.empty()) {
                const MarkRecord& r = marks[size_t(i / 2) * marks.size() / (kHoverMoves / 2)];
                x = r.x;
                y = r.y;
            }
            const int hints = b_.out().hintsSet;
            const Clock::time_point start = Clock::now();
            applyEvent(b_.control(), pointer(ScriptEvent::Kind::move, x, y, false));
            const double ms = msSince(start);
            f_.hover.input.push_back(ms);
            ++f_.n.hoverMoves;
            if (b_.out().hintsSet != hints && !b_.out().hint.empty()) {
                f_.hoverHint.input.push_back(ms);
                ++f_.n.hintsFilled;
            }
            if (!b_.out().status.empty()) ++f_.n.statusShown;
            if (b_.out().repaintPending) ++f_.n.hoverRepaints;
            finishTurn(b_.control(), b_.out(), [this] { b_.paint(); });
        }
        f_.n.rebuildsInHover += b_.control().rebuilds() - rebuilds;
    }

    // A drag to the left (the view moves later), then one back.
    void pan() {
        const int y = rowY(0);
        const int right = width() - 100;
        const int left = right - kPanSteps / 2 * kPanStepPixels;
        const int rebuilds = b_.control().rebuilds();
        for (const int direction : {-1, 1}) {
            int x = direction < 0 ? right : left;
            step(pointer(ScriptEvent::Kind::press, x, y, true));
            for (int i = 0; i < kPanSteps / 2; ++i) {
                x += direction * kPanStepPixels;
                const int32_t before = g().viewStart;
                step(pointer(ScriptEvent::Kind::move, x, y, true), &f_.pan);
                ++f_.n.panSteps;
                if (g().viewStart != before) ++f_.n.viewMoved;
            }
            step(pointer(ScriptEvent::Kind::release, x, y, true));
        }
        f_.n.rebuildsInPanZoom += b_.control().rebuilds() - rebuilds;
    }

    // In, then out, each turn about another point of the graph (the
    // pointer moved there first).
    void zoom() {
        const int y = rowY(1);
        const int span = width() - nameColumn();
        for (int i = 0; i < kWheelTurns; ++i) {
            const int x = nameColumn() + span * (i + 1) / (kWheelTurns + 1);
            step(pointer(ScriptEvent::Kind::move, x, y, false));
            const double before = g().zoom;
            const int rebuilds = b_.control().rebuilds();
            step(wheel(i < kWheelTurns / 2 ? 120 : -120, x, y), &f_.zoom);
            f_.n.rebuildsInPanZoom += b_.control().rebuilds() - rebuilds;
            ++f_.n.wheelTurns;
            if (g().zoom != before) ++f_.n.zoomChanged;
        }
    }

    // Ranges of a sixth to five sixths of the graph's width.
    void ctrlSelections() {
        const int y = rowY(2);
        const int span = width() - nameColumn();
        for (int k = 0; k < kCtrlSelections; ++k) {
            const int x1 = nameColumn() + 20 + 10 * k;
            const int x2 = x1 + span * (k + 1) / (kCtrlSelections + 1);
            step(pointer(ScriptEvent::Kind::press, x1, y, true, KeyMod::ctrl), &f_.firstClick);
            step(pointer(ScriptEvent::Kind::release, x1, y, true, KeyMod::ctrl));
            step(pointer(ScriptEvent::Kind::press, x2, y, true, KeyMod::ctrl), &f_.range);
            step(pointer(ScriptEvent::Kind::release, x2, y, true, KeyMod::ctrl));
            ++f_.n.selections;
            const rSelection& s = g().selection;
            if (s.state == SelectionState::range && s.end > s.start) ++f_.n.ranges;
        }
    }

    void blockJumps() {
        for (int k = 0; k < kBlockJumps; ++k) {
            const int32_t before = g().selection.start;
            step(key(GraphKey::space, k >= kBlockJumps - 2), &f_.jump);
            ++f_.n.jumps;
            if (g().selection.start != before) ++f_.n.selectionMoved;
        }
    }

    // kBurst requests, then the one idle turn they ask for, timed.
    template <typename Request> void burst(const char* what, Request request) {
        const int rebuilds = b_.control().rebuilds(), requests = b_.out().idleRequests;
        for (int i = 0; i < kBurst; ++i) request();
        const Clock::time_point start = Clock::now();
        finishTurn(b_.control(), b_.out(), [this] { b_.paint(); });
        f_.burst.frame.push_back(msSince(start));
        const int got = b_.control().rebuilds() - rebuilds;
        f_.n.burstRequests += b_.out().idleRequests - requests;
        f_.n.burstRebuilds += got;
        ++f_.n.bursts;
        if (got != 1) std::printf("burst of %d %s gave %d rebuilds\n", kBurst, what, got);
    }

    GraphBench& b_;
    Figures& f_;
};

// "OVER" when the median misses the target, "worst over" when only the
// worst does.
void line(const char* what, const std::vector<double>& ms, double target) {
    const Spread s = spreadOf(ms);
    const char* verdict = target <= 0          ? ""
                          : s.median >= target ? "  OVER"
                          : s.worst >= target  ? "  worst over"
                                               : "";
    std::printf("  %-46s %5zu  median %8.3f  worst %8.3f ms", what, ms.size(), s.median, s.worst);
    if (target > 0) std::printf("  (target < %g)", target);
    std::printf("%s\n", verdict);
}

void print(const Figures& f) {
    std::printf("  %-46s %5s\n", "", "steps");
    line("pan step: input", f.pan.input, kInputTargetMs);
    line("pan step: frame (input, paint)", f.pan.frame, kFrameTargetMs);
    line("wheel zoom: input", f.zoom.input, kInputTargetMs);
    line("wheel zoom: frame (input, paint)", f.zoom.frame, kFrameTargetMs);
    line("hover move (hit search, hint when new)", f.hover.input, kInputTargetMs);
    line("hover move that filled a hint", f.hoverHint.input, kInputTargetMs);
    line("first Ctrl click: input", f.firstClick.input, kInputTargetMs);
    line("first Ctrl click: frame", f.firstClick.frame, kFrameTargetMs);
    line("second Ctrl click: input (statistics, curves)", f.range.input, 0);
    line("second Ctrl click: selection ready (+ paint)", f.range.frame, kReadyTargetMs);
    line("block jump: input (statistics, curves)", f.jump.input, 0);
    line("block jump: selection ready (+ paint)", f.jump.frame, kReadyTargetMs);
    line("idle turn after a burst (rebuild, paint)", f.burst.frame, 0);
    const Counts& n = f.n;
    std::printf("%d bursts of %d requests (requestRecompute, check clicks) before an idle turn:"
                " %d idle requests, %d rebuilds (target 1 a burst)%s\n",
                n.bursts, kBurst, n.burstRequests, n.burstRebuilds,
                n.burstRebuilds == n.bursts ? "" : "  OVER");
    std::printf("checks: view start moved on %d of %d pan steps, zoom changed on %d of %d wheel"
                " turns, rebuilds in pan and zoom %d; hover: a hint filled on %d of %d moves,"
                " status on %d, repaints %d, rebuilds %d; a range after %d of %d Ctrl"
                " selections; the selection moved on %d of %d block jumps\n",
                n.viewMoved, n.panSteps, n.zoomChanged, n.wheelTurns, n.rebuildsInPanZoom,
                n.hintsFilled, n.hoverMoves, n.statusShown, n.hoverRepaints, n.rebuildsInHover,
                n.ranges, n.selections, n.selectionMoved, n.jumps);
}

// The script did what it says: every pan step and wheel turn moved the
// view, some hover moves filled hints without a repaint, every Ctrl pair
// chose a range, a block jump moved the selection, a burst rebuilt once.
bool real(const Counts& n) {
    return n.viewMoved == n.panSteps && n.zoomChanged == n.wheelTurns && n.hintsFilled > 0 &&
           n.hoverRepaints == 0 && n.ranges == n.selections && n.selectionMoved > 0 &&
           n.burstRebuilds == n.bursts;
}

} // namespace

int runInputBench(GraphBench& b, int runs) {
    b.session->firstView();
    const LoadedLog& log = b.load.log;
    const rGraph& g = b.graph().g;
    const int32_t block = std::max(log.analysis.selectedBlock, 0);
    const double zoom = g.zoom;
    if (size_t(block) < log.analysis.combatBlocks.size()) {
        const tcombatBlock& first = log.analysis.combatBlocks[size_t(block)];
        std::printf("first view: %s, %.0f s, zoom %g, %zu rows\n", first.name.c_str(),
                    (first.endTime - first.startTime) / 100.0, zoom, b.graph().rows.units.size());
    }
    Figures f;
    for (int run = 0; run < runs; ++run) {
        b.graph().g.zoom = zoom;
        b.control().selectBlock(block, true); // and its paint, which the hover searches
        finishTurn(b.control(), b.out(), [&b] { b.paint(); });
        InputRun(b, f).replay();
    }
    print(f);
    if (real(f.n)) return 0;
    std::printf("the script did not do all it says\n");
    return 3;
}

} // namespace osk::bench
