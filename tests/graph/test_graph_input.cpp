// The graph's answer to input: zoom, pan, the Ctrl selection, the range
// measure, the raid band, the keys, the hover hint and its timer, the hit
// search, the Esc chain, block navigation, the wheel, detail modes and the
// click on a name; and the input script of `osk render --input`.
#include "GraphFixture.h"

#include "app/ViewState.h"
#include "graph/GraphControl.h"
#include "graph/GraphHover.h"
#include "graph/GraphTime.h"
#include "graph/HeadlessGraph.h"
#include "graph/InputScript.h"
#include "graph/PaintGraph.h"
#include "graph/tBitmap32.h"
#include "model/TimeText.h"
#include "report/Templates.h"

#include <gtest/gtest.h>

namespace osk {
namespace {

using test::GraphFixture;

constexpr uint8_t kCtrl = KeyMod::ctrl;
constexpr uint8_t kAlt = KeyMod::alt;

// The graph of a small analysed log shown by its view state, as the window
// drives it, without a window: the effects go to a HeadlessOutput and every
// replayed input is followed by the idle rebuild and the paint it asked for.
struct ControlFixture : GraphFixture {
    // Null until start(), because a ViewState is made from a log that has been analysed, and each
    // test adds its events first.
    std::unique_ptr<ViewState> view;
    HeadlessOutput out;
    // Declared after view and out, which it works with, so it is destroyed before both of them.
    std::unique_ptr<GraphControl> control;
    Templates templates;
    tBitmap32 surface;

    // The surface gets the size of the graph. The hint template writes an event's amount and a
    // semicolon, so a test can read from the hint which events it lists.
    explicit ControlFixture(int width = 800, int height = 400) : GraphFixture(width, height) {
        surface.setSize(width, height);
        templates.hint = "%SPELL_AMOUNT%;";
        templates.hintChat = "%CHATLINES%";
    }
    // After the events: the analysis, the first view and a paint.
    void start() {
        // The order matters. The view state is built on the analysed log and is handed the address
        // of graph->g, so the view state and the graph share one rGraph.
        b.analyse();
        view = std::make_unique<ViewState>(b.log, b.app, b.host, &graph->g);
        // The scene points into the view state, so these pointers are set before the control can
        // ask for a scene.
        scene.filters = &view->filters;
        scene.stats = &view->stats;
        // The lambda returns a copy of the scene as it stands at each call, so a later change to
        // the fixture's scene reaches the control at its next request.
        control = std::make_unique<GraphControl>(*graph, *view, [this] { return scene; }, out,
                                                 &templates);
        control->startLog();
        control->firstView(false);
        paint();
    }
    void paint() { paintGraph(surface, *graph, scene); }
    // Parses the whole script before it replays a single event. ASSERT_TRUE leaves just this
    // function: a script that does not parse marks the test as failed, but the test body goes on
    // with its next line.
    void run(std::string_view script) {
        std::string error;
        const auto events = parseInputScript(script, error);
        ASSERT_TRUE(events) << error;
        for (const ScriptEvent& e : *events) replayEvent(*control, out, e, [this] { paint(); });
    }
    std::string at(int x, int y) const { return std::to_string(x) + " " + std::to_string(y); }
    // The result holds for the current view start and zoom, so take it after setViewStart() and
    // take it again once the view has moved.
    int xOf(int32_t t) const { return pixelOfTime(*graph, t); }
    // Ten pixels below the top of a shown row, which is inside it at the default row height of 28.
    // Row 0 is the first row shown, not the first unit.
    int rowY(int row) const {
        return graph->layout.rowsTop() + row * graph->metrics.unitRowHeight + 10;
    }
    InputContext context() { return InputContext{*graph, b.log, &templates, true}; }
    rGraph& g() { return graph->g; }
};

// A fight of the tank and the healer against the boss from 10 s to 40 s.
void fight(GraphFixture& f) {
    // Times are in centiseconds. The boss hits at 1000, 1100 and so on to 4000, and the tank
    // answers each hit half a second later, the last time at 4050.
    for (int32_t t = 1000; t <= 4000; t += 100) {
        f.hit(t, f.boss, f.tank, 300);
        f.hit(t + 50, f.tank, f.boss, 700);
        // This one heal gives the healer an event, and it lies between the boss's hits of 1500 and
        // 1600, which the measure test relies on.
        if (t == 1500) f.heal(1550, f.healer, f.tank, 400);
    }
}

// Each case sets a zoom, notes the second under pixel x, zooms about that pixel and asks for the
// same second again. Zoom is centiseconds per pixel, so a factor below 1 shows less time in more
// detail.
TEST(GraphInput, ZoomingKeepsTheSecondUnderThePointer) {
    GraphFixture f;
    fight(f);
    f.build();
    Graph& graph = *f.graph;
    struct Case {
        double zoomBefore;
        int x;
        double factor;
        double zoomAfter;
    };
    // The factor is applied first and the result is then held within 2 to 100: 50 * 0.95 = 47.5, 2
    // * 0.95 = 1.9 goes back to 2, and 99 * 1.05 = 103.95 goes down to 100.
    const Case cases[] = {
        {50, 400, 0.95, 47.5}, {50, 121, 1.05, 52.5}, {10, 790, 0.95, 9.5},
        {2, 500, 0.95, 2},     // at the least zoom nothing changes
        {99, 300, 1.05, 100},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        graph.g.zoom = c.zoomBefore;
        // Ten minutes in, far enough from 0 that moving the view start to hold the second in place
        // is not stopped at the left end in these cases.
        setViewStart(graph, f.b.log, 60000);
        const int32_t second = secondAtPixel(graph, c.x);
        const GraphEffects e = zoomAbout(graph, f.b.log, c.x, c.factor);
        EXPECT_DOUBLE_EQ(graph.g.zoom, c.zoomAfter);
        EXPECT_EQ(secondAtPixel(graph, c.x), second);
        // A zoom held at its bound changes nothing on the screen and must not ask for a paint.
        EXPECT_EQ(e.repaint, c.zoomAfter != c.zoomBefore);
        // The view start stays on a whole second, which is why the pointer's place is compared by
        // second and not by centisecond.
        EXPECT_EQ(graph.g.viewStart % 100, 0);
    }
}

TEST(GraphInput, APanToTheLeftOfTheLogStartStopsAt0) {
    ControlFixture f;
    fight(f);
    f.start();
    // The first view leaves a selection behind. The result is asserted so that the drags below
    // surely start without one.
    ASSERT_TRUE(f.control->clearSelection());
    setViewStart(*f.graph, f.b.log, 300);
    // A drag of 400 pixels to the right at 50 cs per pixel: 200 s back.
    f.run("press 400 200; move 800 200; release 800 200");
    // 300 - 400 * 50 would be -19700. The view start is held at 0, and the first event index is
    // found again for that place.
    EXPECT_EQ(f.g().viewStart, 0);
    EXPECT_EQ(f.g().firstEventIndex, 0);
    // One of 100 pixels to the left: 50 s on, a whole second each step.
    f.run("press 500 200; move 450 200; move 400 200; release 400 200");
    // The second press starts afresh from 0, so the overshoot of the first drag is not carried
    // along. Each move of 50 pixels adds 2500.
    EXPECT_EQ(f.g().viewStart, 5000);
    // The release has to end the drag, or the next plain move would pan on.
    EXPECT_EQ(f.g().dragMode, DragMode::none);
}

TEST(GraphInput, CtrlAt50ThenAt20SecondsSelects20To50) {
    ControlFixture f;
    fight(f);
    f.start();
    setViewStart(*f.graph, f.b.log, 0);
    // Both pixels are taken before the first click. If that click moved the view, at20 would stand
    // for another second and the start of 2000 below would not come out.
    const int at50 = f.xOf(5000), at20 = f.xOf(2000);
    f.run("press ctrl " + f.at(at50, 200) + "; release " + f.at(at50, 200));
    // The click starts a new selection in place of the first view's, with one end set. The
    // statistics stay marked as out of date even after the idle turn, since there is no range to
    // count yet.
    EXPECT_EQ(f.g().selection.state, SelectionState::startOnly);
    EXPECT_TRUE(f.g().statsDirty); // the next refresh builds the statistics
    f.run("press ctrl " + f.at(at20, 200) + "; release " + f.at(at20, 200));
    const rSelection& s = f.view->selection; // the view state's is the graph's
    // The addresses are compared, not the values: a copy would pass the checks below until one
    // side changed without the other.
    EXPECT_EQ(&s, &f.g().selection);
    EXPECT_EQ(s.state, SelectionState::range);
    // The second click lies before the first, so the two ends are put in order: the start is 2000
    // and the end is 5000.
    EXPECT_EQ(s.start, 2000);
    EXPECT_EQ(s.end, 5000);
    EXPECT_EQ(s.name, kCustomSelectionName);
    EXPECT_EQ(s.fromList, 0);
    EXPECT_EQ(s.timeNode, -1);
    // The first index is that of the first event at or after the start. The fight has a hit at
    // exactly 2000, and the event before it is at 1950.
    EXPECT_EQ(f.b.log.events[size_t(s.firstIndex)].time, 2000);
    EXPECT_FALSE(f.g().statsDirty);
    EXPECT_TRUE(f.view->stats.built);
    // The curves follow the range: bucket 0 is its first second.
    EXPECT_EQ(f.g().curveBase, 2000);
}

TEST(GraphInput, AnAltDragMeasuresTheRowsUnitAndOneEndingWhereItBeganLeavesNone) {
    ControlFixture f;
    fight(f);
    f.start();
    ASSERT_TRUE(f.control->clearSelection());
    setViewStart(*f.graph, f.b.log, 0);
    // rowIndex() gives -1 for a unit without a row, and rowY() would turn that into a point above
    // the rows, so the index is asserted first.
    const int tankRow = f.graph->rows.rowIndex(f.tank);
    ASSERT_GE(tankRow, 0);
    const int y = f.rowY(tankRow);
    // 15 s to 16 s: the tank takes two hits of 300 and the heal of 400.
    const int from = f.xOf(1475), to = f.xOf(1625);
    // D counts the damage the unit takes: the hits at 1500 and 1600 make 600. The tank's own blow
    // at 1550 is left out, and the hits at 1400 and 1700 lie 75 centiseconds outside, more than a
    // pixel of 50.
    f.run("press alt " + f.at(from, y) + "; move " + f.at(to, y) + "; release " + f.at(to, y));
    const rGraph& g = f.g();
    ASSERT_EQ(g.measureUnit, f.tank);
    // The release ends the measuring, but the unit and the text stay so that the result can still
    // be drawn.
    EXPECT_FALSE(g.measuring);
    // The pointer gives whole pixels and not the exact times asked for, so the expected length is
    // taken from the measured ends.
    EXPECT_EQ(g.measureText, durationText(g.measureEnd - g.measureStart, false) +
                                 " >> D=600 H=400");
    f.run("press alt " + f.at(to, y) + "; release " + f.at(to, y));
    EXPECT_EQ(f.g().measureUnit, nullptr);
}

TEST(GraphInput, TheRaidBandEdgeDragsDownToNoLessThan40) {
    GraphFixture f;
    fight(f);
    f.build();
    Graph& graph = *f.graph;
    // The height is set before the edge is read. The edge is kept as a fixed number because
    // rowsTop() moves while the band is dragged.
    graph.layout.raidBandHeight = 100;
    InputContext c{graph, f.b.log};
    const int edge = graph.layout.rowsTop();
    mousePress(c, {400, edge + 1, 0, true});
    ASSERT_EQ(graph.g.dragMode, DragMode::raidBand);
    mouseMove(c, {400, edge - 40, 0, true});
    // The change is counted from the point of the press: from edge + 1 to edge - 40 is 41 pixels
    // up, and 100 - 41 = 59. The next move would give 100 - 301, which is held at 40.
    EXPECT_EQ(graph.layout.raidBandHeight, 59);
    mouseMove(c, {400, edge - 300, 0, true});
    EXPECT_EQ(graph.layout.raidBandHeight, 40);
    EXPECT_TRUE(graph.g.needsRecompute);
    // Cleared by hand so that the request of the release can be told from those of the moves.
    graph.g.needsRecompute = false;
    mouseRelease(c, {400, edge - 300, 0, true});
    EXPECT_TRUE(graph.g.needsRecompute); // it changed since the press
}

TEST(GraphInput, KeysCycleTheCurvesStepTheRateWindowAndToggleWhatIsDrawn) {
    GraphFixture f;
    fight(f);
    f.build();
    Graph& graph = *f.graph;
    InputContext c{graph, f.b.log};
    // The graph starts with the health curve, so damage comes first here and the third press
    // closes the circle.
    for (const uint8_t kind : {CurveKind::damage, CurveKind::healing, CurveKind::health}) {
        graph.g.needsRecompute = false;
        const GraphEffects e = graphKey(c, GraphKey::c, false);
        EXPECT_EQ(graph.g.curveKind, kind);
        EXPECT_TRUE(graph.g.needsRecompute);
        EXPECT_TRUE(e.controls); // the Hp, Dps, Hps buttons follow
    }
    EXPECT_EQ(*graphKey(c, GraphKey::b, false).status, "Insta Dps/Hps interval: 6s");
    // Twenty presses bring the window down to its least value, shown as 1s. Whatever is left over
    // must not take it lower.
    for (int i = 0; i < 20; ++i) graphKey(c, GraphKey::v, false);
    EXPECT_EQ(graph.g.instaWindow, kMinInstaWindow);
    graph.g.needsRecompute = false;
    EXPECT_EQ(*graphKey(c, GraphKey::v, false).status, "Insta Dps/Hps interval: 1s");
    EXPECT_FALSE(graph.g.needsRecompute); // no change at the bound
    EXPECT_TRUE(graphKey(c, GraphKey::h, false).repaint);
    EXPECT_FALSE(graph.g.showUnitCurves);
    // For these keys graphKey() just names a command in the effects it returns and leaves carrying
    // it out to its caller. The Esc test further down goes through the control and sees the
    // outcome.
    EXPECT_EQ(graphKey(c, GraphKey::a, false).command, GraphCommand::hideEvents);
    EXPECT_EQ(graphKey(c, GraphKey::escape, false).command, GraphCommand::escape);
}

TEST(GraphInput, TheSameHoveredEventAndCountKeepTheHintTimer) {
    ControlFixture f;
    fight(f);
    f.start();
    ASSERT_FALSE(f.graph->detect.store.empty());
    // A copy, not a reference: a paint during run() empties the store and fills it again.
    const MarkRecord mark = f.graph->detect.store.front();
    f.run("move " + f.at(mark.x, mark.y));
    EXPECT_EQ(f.out.hintsSet, 1);
    EXPECT_FALSE(f.out.hint.empty());
    const HitEvents hits = hitSearch(*f.graph, mark.x, mark.y);
    // The hint is known by two values, the last event found and the number found. While both stay
    // the same no new hint is set, so the timer is not started again.
    EXPECT_EQ(f.g().hintEvent, int32_t(hits.events[hits.count - 1]));
    EXPECT_EQ(f.g().hintEventCount, hits.count);
    f.run("move " + f.at(mark.x, mark.y)); // the same events
    EXPECT_EQ(f.out.hintsSet, 1);
    f.run("move " + f.at(mark.x, 390)); // below every row: no event, no hint
    EXPECT_EQ(f.out.hintsSet, 2);
    // Taking a hint away counts as setting one, with an empty text.
    EXPECT_TRUE(f.out.hint.empty());
    EXPECT_EQ(f.g().hintEvent, -1);
    // A press hides the hint and the next move over the same events does
    // not bring it back.
    f.run("move " + f.at(mark.x, mark.y) + "; press " + f.at(mark.x, mark.y) + "; release " +
          f.at(mark.x, mark.y));
    // From 2, the move sets the hint (3) and the press clears it (4). The release sets nothing.
    EXPECT_EQ(f.out.hintsSet, 4);
    EXPECT_TRUE(f.out.hint.empty());
    f.run("move " + f.at(mark.x, mark.y));
    EXPECT_EQ(f.out.hintsSet, 4);
}

TEST(GraphInput, TheHitSearchKeepsFiveEventsAndTheHintListsTheLastFirst) {
    GraphFixture f;
    // The amounts 10 to 70 tell the events apart in the hint text: event i shows as 10 * (i + 1).
    for (int i = 0; i < 7; ++i) f.hit(1000 + i, f.tank, f.boss, 10 * (i + 1));
    f.build();
    Graph& graph = *f.graph;
    rMouseDetect& d = graph.detect;
    // The marks are registered by hand instead of by a paint, so that their pixels are known
    // exactly.
    d.reset(800, 400, graph.metrics.laneStep, graph.g.zoom, false);
    d.registerMark(120, 100, 0, false, false); // another column, out of reach
    for (uint32_t i = 0; i < 7; ++i) d.registerMark(300, 100, i, false, false);
    d.finish();
    const HitEvents hits = hitSearch(graph, 301, 101);
    // Seven marks are in reach but a result holds five. Events 0 to 3 fill the first four places,
    // then 4, 5 and 6 each overwrite the fifth, so 6 is left.
    ASSERT_EQ(hits.count, 5);
    EXPECT_EQ(std::vector<uint32_t>(hits.events, hits.events + 5),
              (std::vector<uint32_t>{0, 1, 2, 3, 6})); // later matches take the fifth place
    EXPECT_EQ(hitSearch(graph, 305, 100).count, 0); // beyond markAfter
    Templates templates;
    templates.hint = "%SPELL_AMOUNT%;";
    InputContext c{graph, f.b.log, &templates};
    // Read from the last place to the first, events 6, 3, 2, 1 and 0 give 70, 40, 30, 20 and 10.
    // The separator stands between two entries and not after the last.
    const GraphEffects e = mouseMove(c, {301, 101, 0, false});
    const std::string between = "<bl size=5><bl size=10 dummy=false>";
    EXPECT_EQ(*e.hint, "70;" + between + "40;" + between + "30;" + between + "20;" + between +
                           "10;");
    EXPECT_EQ(graph.g.hintEventCount, 5);
    graph.layout.imageWidth = 1000; // resized since the paint: nothing is found
    EXPECT_EQ(hitSearch(graph, 301, 101).count, 0);
}

TEST(GraphInput, EscUndoesOneLevelAtATime) {
    ControlFixture f;
    fight(f);
    f.start();
    ViewState& v = *f.view;
    // Four levels are set up before the first key: a checked filter, a unit focus, a range and a
    // time marker. Esc takes them away in that order, one for each press.
    v.filters.addCustomFilterText("Damage|0000000000000800|0000000000000000|");
    // The new filter is the last row, and it has to be checked to count as a level of its own.
    v.filters.setRowChecked(v.filterScope(), v.filters.rows().size() - 1, true);
    ASSERT_TRUE(v.toggleUnitFocus(f.tank, false));
    f.control->selectRange(1500, 2500);
    f.g().markerTime = 1800;
    const auto checked = [&] {
        for (const CustomFilterRow& r : v.filters.rows())
            if (r.checked) return true;
        return false;
    };
    f.run("key escape");
    EXPECT_FALSE(checked());
    // After each press the next level is checked too, so a press that undid two levels at once
    // would be noticed.
    EXPECT_TRUE(f.g().focusActive);
    f.run("key escape");
    EXPECT_FALSE(f.g().focusActive);
    EXPECT_EQ(f.g().selection.state, SelectionState::range);
    f.run("key escape");
    EXPECT_EQ(f.g().selection.state, SelectionState::none);
    EXPECT_EQ(f.g().markerTime, 1800);
    f.run("key escape");
    EXPECT_EQ(f.g().markerTime, 0);
}

TEST(GraphInput, BlockNavigationFollowsTheSelectionOrTheView) {
    GraphFixture f;
    fight(f);
    f.build();
    Graph& graph = *f.graph;
    auto& blocks = f.b.log.analysis.combatBlocks;
    // The blocks found by the analysis are replaced by three with round times, so the expected
    // indices follow from the table alone.
    blocks.clear();
    for (const auto& [start, end] : {std::pair{1000, 2000}, {3000, 5000}, {6000, 7000}}) {
        blocks.emplace_back(start, 0, -1);
        blocks.back().endTime = end;
    }
    struct Case {
        uint8_t state;
        int32_t start, end, viewStart;
        int32_t next, previous;
    };
    // With a range, the next block is sought from its end and the previous one from its start:
    // 3000 to 5000 gives 2 and 0. With a start alone, block 1, which begins at that very time, is
    // still the next one. Without a selection the view's edges count. -1 means there is none.
    const Case cases[] = {
        {SelectionState::none, -1, 0, 0, 0, 2},     // previous: from the right edge
        {SelectionState::none, -1, 0, 2500, 1, 2},
        {SelectionState::range, 3000, 5000, 0, 2, 0},
        {SelectionState::startOnly, 3000, 5000, 0, 1, 0},
        {SelectionState::range, 6000, 7000, 0, -1, 1},
        {SelectionState::range, 500, 900, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // The state is a uint8_t and would be printed as a character without the cast.
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << c.start << " " << c.viewStart);
        graph.g.selection.state = c.state;
        graph.g.selection.start = c.start;
        graph.g.selection.end = c.end;
        setViewStart(graph, f.b.log, c.viewStart);
        EXPECT_EQ(nextBlock(graph, f.b.log), c.next);
        EXPECT_EQ(previousBlock(graph, f.b.log), c.previous);
    }
}

TEST(GraphInput, SpaceSelectsTheNextBlockCentredAndBackspaceThePrevious) {
    ControlFixture f;
    fight(f);
    tUnitData* mob = f.b.npc(123, "Mob");
    // Ten minutes after the first fight's events, far enough away for the analysis to make a
    // second block of it.
    for (int32_t t = 60000; t <= 62000; t += 100) f.hit(t, f.tank, mob, 700);
    f.start();
    const auto& blocks = f.b.log.analysis.combatBlocks;
    ASSERT_GE(blocks.size(), 2u);
    ASSERT_EQ(f.g().selection.start, blocks[0].startTime); // the first view's
    f.run("key space");
    EXPECT_EQ(f.g().selection.start, blocks[1].startTime);
    EXPECT_EQ(f.g().selection.fromList, 1);
    // Centred: as much room before its start as after its end.
    const int before = f.xOf(blocks[1].startTime) - f.graph->layout.nameColumnWidth;
    const int after = f.graph->layout.imageWidth - f.xOf(blocks[1].endTime);
    // The view starts on a whole second and the edges are rounded to pixels, so the two margins
    // cannot be asked to be equal.
    EXPECT_NEAR(before, after, 3);
    f.run("key backspace");
    EXPECT_EQ(f.g().selection.start, blocks[0].startTime);
    // Shift turns Space into a step back. At the first block the selection stays as it is.
    f.run("key shift space");
    EXPECT_EQ(f.g().selection.start, blocks[0].startTime); // none before it
}

TEST(GraphInput, WheelDeltasAddUpToNotchesThatZoomOrScrollTheRows) {
    ControlFixture f;
    fight(f);
    f.start();
    // A notch is 120. Two turns of 40 make 80, which is kept but does nothing yet. The turn in the
    // next run() completes the notch, so the remainder must outlive a single event.
    f.run("move 400 200; wheel 40 400 200; wheel 40 400 200");
    EXPECT_DOUBLE_EQ(f.g().zoom, 50);
    f.run("wheel 40 400 200");
    EXPECT_DOUBLE_EQ(f.g().zoom, 47.5);
    f.run("wheel -240 400 200"); // two notches out
    // Two notches out do not return to 50: 47.5 * 1.05 * 1.05 is about 52.37, because 0.95 and
    // 1.05 do not cancel each other.
    EXPECT_NEAR(f.g().zoom, 47.5 * 1.05 * 1.05, 1e-9);
    // Over the names a notch scrolls a third of a row.
    f.run("move 50 200; wheel -120 50 200");
    // The row scroll is 0 or negative: -2 means that two rows are scrolled away at the top.
    EXPECT_NEAR(f.g().rowScroll, -1.0 / 3, 1e-9);
    f.run("wheel 360 50 200");
    // Three notches up add a whole row: -1/3 + 1 would be 2/3, which is held at 0.
    EXPECT_EQ(f.g().rowScroll, 0); // never above the first row
    f.run("key pagedown");
    EXPECT_EQ(f.g().rowScroll, -2);
    f.run("key home");
    EXPECT_EQ(f.g().rowScroll, 0);
}

TEST(GraphInput, DetailModesRememberTheLastOneShown) {
    ControlFixture f;
    fight(f);
    f.start();
    rGraph& g = f.g();
    g.detailUnit = nullptr;
    f.run("key f3"); // no detail unit: back to the list
    EXPECT_EQ(g.detailMode, DetailMode::overview);
    g.detailUnit = f.healer;
    f.run("key f4");
    EXPECT_EQ(g.detailMode, DetailMode::auraCasted);
    f.run("key f1");
    EXPECT_EQ(g.detailMode, DetailMode::overview);
    // F1 leaves the last real detail mode remembered, and detailsForUnit() takes its mode from
    // there below.
    EXPECT_EQ(g.lastDetailMode, DetailMode::auraCasted);
    // "Details ForUnit" over the tank's row: its details in that mode.
    g.hoverUnit = f.tank;
    f.control->detailsForUnit();
    EXPECT_EQ(g.detailMode, DetailMode::auraCasted);
    EXPECT_EQ(g.detailUnit, f.tank);
    // The same call works as a switch. While details are shown it goes back to the list and keeps
    // the unit.
    f.control->detailsForUnit(); // "Go back to list"
    EXPECT_EQ(g.detailMode, DetailMode::overview);
    EXPECT_EQ(g.detailUnit, f.tank);
}

TEST(GraphInput, AClickOnANameMakesItsUnitTheDetailUnitAndADragScrolls) {
    ControlFixture f;
    fight(f);
    f.start();
    rGraph& g = f.g();
    ASSERT_GE(f.graph->rows.units.size(), 3u);
    // A copy of the row order, since the drag below rebuilds the graph's own list.
    const std::vector<tUnitData*> rows = f.graph->rows.units;
    tUnitData* second = rows[1];
    // Starting from another row's unit makes sure that the change comes from the click.
    g.detailUnit = f.graph->rows.units[0];
    f.run("press " + f.at(50, f.rowY(1)) + "; release " + f.at(50, f.rowY(1)));
    EXPECT_EQ(g.detailUnit, second);
    EXPECT_FALSE(g.detailUnitFromStats);
    // A drag up by two rows scrolls them away.
    const int h = f.graph->metrics.unitRowHeight;
    f.run("press " + f.at(50, f.rowY(2)) + "; move " + f.at(50, f.rowY(2) - h) + "; move " +
          f.at(50, f.rowY(2) - 2 * h) + "; release " + f.at(50, f.rowY(2) - 2 * h));
    EXPECT_EQ(g.rowScroll, -2);
    // A press that turned into a drag is not a click, so the detail unit stays although the press
    // was on a name.
    EXPECT_EQ(g.detailUnit, second);
    EXPECT_EQ(f.graph->rows.units.front(), rows[2]); // the rows were rebuilt
    // The scroll bar counts the same two rows as a positive number.
    EXPECT_EQ(g.rowBarPosition, 2);
}

TEST(GraphInput, ManyRebuildRequestsBeforeAnIdleTurnGiveOneRebuild) {
    ControlFixture f;
    fight(f);
    f.start();
    // Both counters have already moved during start(), so the test compares with their values
    // here.
    const int before = f.control->rebuilds(), requests = f.out.idleRequests;
    for (int i = 0; i < 10; ++i) f.view->requestRecompute();
    f.control->resized(800, 400);
    // Each request asks for an idle turn, ten from the loop and one from resized(), even though
    // the size is unchanged. Merging them is left to idle(), which rebuilds just when the flag is
    // set and clears it.
    EXPECT_EQ(f.out.idleRequests, requests + 11);
    f.control->idle();
    f.control->idle(); // nothing asked since
    EXPECT_EQ(f.control->rebuilds(), before + 1);
    EXPECT_FALSE(f.g().needsRecompute);
}

TEST(GraphInput, NothingHappensWhileBusy) {
    ControlFixture f;
    fight(f);
    f.start();
    f.b.app.busy = true;
    const double zoom = f.g().zoom;
    // Each of these inputs would change something at another time: the curve kind, the zoom by a
    // full notch, and the marker.
    f.run("key c; wheel 120 400 200; press shift 400 200");
    EXPECT_EQ(f.g().curveKind, CurveKind::health);
    EXPECT_EQ(f.g().zoom, zoom);
    EXPECT_EQ(f.g().markerTime, 0);
    EXPECT_FALSE(f.control->key(GraphKey::space, false)); // left to the focused control
    f.b.app.busy = false;
    // The same press as before now sets the marker, which shows that the busy flag alone held it
    // back.
    f.run("press shift 400 200");
    EXPECT_EQ(f.g().markerTime, timeAtPixel(*f.graph, 400));
}

TEST(GraphInput, AltCtrlClicksSetTheRulerThenResetIt) {
    ControlFixture f;
    fight(f);
    f.start();
    setViewStart(*f.graph, f.b.log, 0);
    // The later time is clicked first, so that the second click has to put the two ends in order.
    const int a = f.xOf(3000), b = f.xOf(1000);
    f.run("press ctrl alt " + f.at(a, 150) + "; release " + f.at(a, 150));
    EXPECT_EQ(f.g().rulerStart, 3000);
    EXPECT_TRUE(f.g().rulerText.empty());
    // The modifiers are given in the other order on purpose: the script takes them either way.
    f.run("press alt ctrl " + f.at(b, 160) + "; release " + f.at(b, 160));
    EXPECT_EQ(f.g().rulerStart, 1000); // swapped: the earlier first
    EXPECT_EQ(f.g().rulerEnd, 3000);
    // The ruler keeps the height of the first click, 150, and not the 160 of the second.
    EXPECT_EQ(f.g().rulerY, 150);
    EXPECT_EQ(f.g().rulerText, durationText(2000, false));
    f.run("press ctrl alt " + f.at(a, 150) + "; release " + f.at(a, 150));
    // With both ends set, the third click clears the ruler and does not begin a new one.
    EXPECT_EQ(f.g().rulerStart, -1);
    EXPECT_EQ(f.g().rulerEnd, -1);
}

TEST(InputScript, ReadsEventsAndNamesTheLineOfAMistake) {
    std::string error;
    const auto events = parseInputScript(
        "move 10 20\npress CTRL shift 30 40; move 35 45\n  release 50 60 # done\n"
        "wheel -240 1 2;key shift PageUp\n\nkey f5",
        error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 7u);
    const ScriptEvent& press = (*events)[1];
    EXPECT_EQ(press.kind, ScriptEvent::Kind::press);
    // Names of modifiers are read without regard to case, and several join into one set of bits.
    EXPECT_EQ(press.pointer.modifiers, KeyMod::ctrl | KeyMod::shift);
    EXPECT_TRUE(press.pointer.left);
    EXPECT_EQ(press.line, 2);
    EXPECT_TRUE((*events)[2].pointer.left); // a drag: held since the press
    EXPECT_EQ((*events)[2].pointer.modifiers, KeyMod::ctrl | KeyMod::shift);
    EXPECT_FALSE((*events)[0].pointer.left);
    EXPECT_EQ((*events)[4].delta, -240);
    EXPECT_EQ((*events)[5].key, GraphKey::pageUp);
    EXPECT_TRUE((*events)[5].shift);
    EXPECT_EQ((*events)[6].key, GraphKey::f5);
    EXPECT_EQ((*events)[6].line, 6);

    // A word that is no modifier is taken as the start of the coordinates, so "press meta 1 2" has
    // three of them and the message speaks of X and Y. A number with something after it, such as
    // 2x, is refused as a whole.
    const std::pair<const char*, const char*> bad[] = {
        {"move 1 2\njump 3 4", "line 2: unknown event 'jump'"},
        {"move 1", "line 1: move needs X Y"},
        {"press meta 1 2", "line 1: press needs X Y"},
        {"move 1 99999", "line 1: X and Y are pixels"},
        {"move 1 2x", "line 1: X and Y are pixels"},
        {"wheel lots 1 2", "line 1: the wheel turn is a number"},
        {"key f6", "line 1: unknown key 'f6'"},
        {"key a b", "line 1: key needs one name"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseInputScript(text, error));
        EXPECT_EQ(error, message);
    }
    // One byte over the limit is refused for its length alone, though the text holds nothing but
    // blanks.
    EXPECT_FALSE(parseInputScript(std::string(kMaxScriptBytes + 1, ' '), error));
}

} // namespace
} // namespace osk
