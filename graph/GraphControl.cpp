/*
 * Connects input and menu commands to the graph record, the view state and the window. An input
 * method checks acting(), lets a free function of the state machine change the graph, and passes
 * the returned GraphEffects to handle, which carries them out. The view state works on the same
 * record and calls back through the ViewGraph methods, such as rebuildView and centreSelection. A
 * resize just marks the graph and arms the idle timer; idle then does the rebuild. For a new log,
 * startLog has to come before firstView.
 */
#include "graph/GraphControl.h"

#include "app/ViewState.h"
#include "graph/GraphRefresh.h"
#include "graph/GraphRows.h"
#include "graph/GraphTime.h"
#include "graph/rGraph.h"
#include "model/AppContext.h"
#include "model/LoadedLog.h"

#include <algorithm>
#include <cassert>

namespace osk {

GraphControl::GraphControl(Graph& graph, ViewState& view, SceneSource scene, GraphOutput& out,
                           const Templates* templates)
    : graph_(graph), view_(view), scene_(std::move(scene)), out_(out), templates_(templates) {
    // Both sides must work on one record, or changes made by the view state would not reach this
    // graph. The assert checks this in debug builds.
    assert(&view.graph == static_cast<GraphTreeFields*>(&graph.g));
    view_.setGraph(this);
}

// Takes the pointer back so that the view state does not keep a dangling one. The view state must
// therefore outlive this object.
GraphControl::~GraphControl() {
    view_.setGraph(nullptr);
}

bool GraphControl::acting() const {
    const GraphScene s = scene_();
    // A scene without an app counts as not busy.
    return s.ready() && !(s.app && s.app->busy);
}

InputContext GraphControl::context(bool hasFocus) {
    // Dereferences the log, so callers check acting() first.
    return InputContext{graph_, *scene_().log, templates_, hasFocus};
}

// --- the lifecycle

void GraphControl::reset() {
    clearGraph(graph_);
}

void GraphControl::startLog() {
    const GraphScene s = scene_();
    if (!s.ready()) return;
    const LoadedLog& log = *s.log;
    // The reset comes first, because the name column and the view start set below are part of the
    // same record.
    startGraph(graph_, log);
    fitNameColumn(graph_.layout);
    // Where the view stays without a selection; a block is centred.
    setViewStart(graph_, log, int64_t(log.events.front().time) - 100);
}

void GraphControl::firstView(bool liveUpdate) {
    const GraphScene s = scene_();
    if (!s.ready()) return;
    const LoadedLog& log = *s.log;
    // A live update has the same log with more events, so just the time bar's range and the end
    // time are extended here. This precedes view_.firstView so that the view state finds the new
    // limits.
    if (liveUpdate) {
        setGaugeRange(graph_.g, log.events.front().time, log.events.back().time);
        graph_.g.logEndTime = log.events.back().time;
    }
    view_.firstView(liveUpdate);
    viewChanged();
    out_.repaint();
}

void GraphControl::resized(int width, int height) {
    graph_.layout.imageWidth = width;
    graph_.layout.imageHeight = height;
    // The size is already stored at this point, so a resize during a rebuild is kept but asks for
    // no further rebuild.
    if (graph_.g.rebuilding) return;
    graph_.g.needsRecompute = true;
    out_.armIdleRebuild();
}

void GraphControl::idle() {
    // When the graph cannot act, needsRecompute stays set and a later idle turn can still do the
    // work.
    if (graph_.g.needsRecompute && acting()) rebuildView(true, true);
}

// --- input

void GraphControl::mouseMove(const PointerEvent& p, bool hasFocus) {
    if (!acting()) return;
    InputContext c = context(hasFocus);
    // The osk:: prefix is needed here and below: without it the name would find the member
    // function, not the free one.
    handle(osk::mouseMove(c, p));
}

void GraphControl::mousePress(const PointerEvent& p) {
    if (!acting()) return;
    InputContext c = context(true);
    handle(osk::mousePress(c, p));
}

void GraphControl::mouseRelease(const PointerEvent& p) {
    if (!acting()) return;
    InputContext c = context(true);
    handle(osk::mouseRelease(c, p));
}

void GraphControl::mouseWheel(int delta, const PointerEvent& p) {
    if (!acting()) return;
    InputContext c = context(true);
    handle(osk::mouseWheel(c, delta, p));
}

bool GraphControl::key(GraphKey key, bool shift) {
    // False leaves the key to the focused control; true says the graph took it, whatever effects
    // came of it.
    if (key == GraphKey::none || !acting()) return false;
    InputContext c = context(true);
    handle(graphKey(c, key, shift));
    return true;
}

void GraphControl::scrollRowsTo(int32_t position) {
    if (acting()) handle(osk::scrollRowsTo(graph_, position));
}

void GraphControl::scrollTimeTo(int32_t position) {
    if (acting()) handle(osk::scrollTimeTo(graph_, *scene_().log, position));
}

// The effects in order: the window's own, the view state's command, the
// refresh, then the controls and the paint.
void GraphControl::handle(GraphEffects e) {
    if (e.takeFocus) out_.takeFocus();
    if (e.cursor) out_.setCursor(*e.cursor);
    if (e.status) out_.setStatusText(*e.status);
    if (e.hint) out_.setHint(*e.hint);
    rGraph& g = graph_.g;
    // The command runs before the flags below are tested because some commands add flags of their
    // own. Selecting a block, for instance, sets viewMoved, which then leads to viewChanged.
    switch (e.command) {
    case GraphCommand::rangeChosen: {
        // The views take in the new selection before the window is moved onto it; the watch lines
        // follow last, as they are cut from the same range.
        view_.refreshViews(Refresh::selection);
        const rSelection& s = g.selection;
        view_.updateWindow(size_t(std::max(0, s.firstIndex)), s.start, s.end, false);
        buildWatchLines(graph_, view_.log());
        break;
    }
    case GraphCommand::selectBlock:
    case GraphCommand::centreBlock:
        view_.selectBlock(e.value, e.command == GraphCommand::centreBlock);
        e.viewMoved = e.controls = true;
        break;
    case GraphCommand::escape:
        escape();
        break;
    case GraphCommand::hideEvents:
        g.showEvents = !g.showEvents;
        e.controls = e.repaint = true;
        break;
    case GraphCommand::none:
        break;
    }
    if (e.refreshFlags) view_.refreshViews(e.refreshFlags);
    if (e.viewMoved) viewChanged();
    if (e.controls) out_.controlsChanged();
    if (e.repaint) out_.repaint();
    // Tested last, so that a recompute requested by the command or the refresh above also gets its
    // timer.
    if (g.needsRecompute) out_.armIdleRebuild();
}

void GraphControl::viewChanged() {
    // The gauge is brought in line first, because the output reads its position when told that the
    // view moved.
    syncGauge(graph_);
    out_.viewMoved();
    out_.controlsChanged();
}

// --- commands

void GraphControl::setCurveKind(uint8_t kind) {
    // Choosing the current kind again costs no rebuild.
    if (!acting() || graph_.g.curveKind == kind) return;
    graph_.g.curveKind = kind;
    view_.refreshViews(Refresh::rebuild);
    out_.controlsChanged();
}

void GraphControl::setShowEvents(bool show) {
    // Works without a log too, as it changes a flag and repaints.
    graph_.g.showEvents = show;
    out_.repaint();
}

void GraphControl::chooseDetailMode(int mode) {
    if (acting()) handle(osk::chooseDetailMode(graph_, mode));
}

void GraphControl::detailsForUnit() {
    if (acting()) handle(osk::detailsForUnit(graph_));
}

void GraphControl::selectBlock(int32_t block, bool centre) {
    if (!acting()) return;
    // Takes the same path through handle as a block chosen by input, so both have the same
    // follow-up.
    GraphEffects e;
    e.command = centre ? GraphCommand::centreBlock : GraphCommand::selectBlock;
    e.value = block;
    handle(e);
}

void GraphControl::nextBlock() {
    if (!acting()) return;
    const int32_t b = osk::nextBlock(graph_, view_.log());
    // A negative number means there is no block to go to, and the selection stays.
    if (b >= 0) selectBlock(b, true);
}

void GraphControl::previousBlock() {
    if (!acting()) return;
    const int32_t b = osk::previousBlock(graph_, view_.log());
    if (b >= 0) selectBlock(b, true);
}

bool GraphControl::clearSelection() {
    // The result matters to escape, which goes on to the marker when there was no selection to
    // clear.
    if (!acting() || !view_.clearSelection()) return false;
    out_.controlsChanged();
    out_.repaint();
    return true;
}

void GraphControl::removeMarker() {
    graph_.g.markerTime = 0;
    out_.repaint();
}

void GraphControl::showTime(int32_t time) {
    if (!acting()) return;
    int32_t start = 0, end = 0;
    visibleSeconds(start, end);
    graph_.g.markerTime = time;
    if (time >= start && time <= end) return out_.repaint();
    // Outside: the marker in the middle of the view.
    const int64_t half = int64_t(end - start) / 2;
    // Half the visible span before the marker: with 1000 to 3000 in view, a marker at 9000 asks
    // for a start of 8000.
    setViewStart(graph_, view_.log(), int64_t(time) - half);
    viewChanged();
    view_.refreshWindow();
}

void GraphControl::startViewAt(size_t eventIndex) {
    // An index past the last event is ignored.
    if (!acting() || eventIndex >= view_.log().events.size()) return;
    setViewStart(graph_, view_.log(), view_.log().events[eventIndex].time);
    viewChanged();
    view_.refreshWindow();
}

void GraphControl::selectRange(int32_t start, int32_t end) {
    if (!acting()) return;
    const LoadedLog& log = view_.log();
    rSelection& s = graph_.g.selection;
    // A fresh record drops what the old selection left in fields not set below. The ends may come
    // in either order, and firstIndex is looked up from the smaller one.
    s = rSelection{};
    s.start = std::min(start, end);
    s.end = std::max(start, end);
    s.firstIndex = firstEventAt(log, s.start);
    s.state = SelectionState::range;
    s.name = kCustomSelectionName;
    view_.refreshViews(Refresh::selection);
    // Centring needs the finished selection, and the window is refreshed after the view has moved.
    centreSelection();
    view_.refreshWindow();
}

void GraphControl::escape() {
    if (!acting()) return;
    // Each step returns once it has undone something, so one Esc takes back one layer.
    if (view_.filters.uncheckCustomFilters(view_.filterScope(), true)) return;
    if (view_.resetFocus(Refresh::focusReset)) return;
    if (clearSelection()) return;
    if (graph_.g.markerTime != 0) removeMarker();
}

void GraphControl::setAuraWatch(int32_t spell, tUnitData* source) {
    if (acting()) view_.setAuraWatch(spell, source);
}

void GraphControl::removeAuraWatch() {
    // With spell 0, buildWatchLines leaves no lines.
    setAuraWatch(0, nullptr);
}

void GraphControl::visibleSeconds(int32_t& start, int32_t& end) const {
    // The time area begins where the name column ends, so the column's width is the pixel of the
    // first visible time.
    start = secondAtPixel(graph_, graph_.layout.nameColumnWidth);
    end = secondAtPixel(graph_, graph_.layout.imageWidth);
}

// --- the pipeline's graph side

void GraphControl::viewedWindow(size_t& fromIndex, int32_t& start, int32_t& end) const {
    osk::viewedWindow(graph_, fromIndex, start, end);
}

void GraphControl::rebuildView(bool recompute, bool repaint) {
    const GraphScene s = scene_();
    if (!s.ready() || !view_.canRefresh()) return;
    rGraph& g = graph_.g;
    ++rebuilds_;
    // Set before any work, so that a resized() during the rebuild does not ask for another.
    g.rebuilding = true;
    if (g.treeDirty) {
        // Cleared before the refresh, so a rebuild reached from inside it would not repeat it. The
        // shown instances are collected afterwards, from the refreshed tree.
        g.treeDirty = false;
        view_.refreshViews(Refresh::detailAndPanel);
    }
    const std::vector<tUnitData*> shown = shownInstances(s.log->analysis.unitTree, g.window);
    osk::rebuildView(graph_, s, shown, recompute);
    out_.controlsChanged();
    if (repaint) out_.repaint();
}

void GraphControl::windowRefreshed() {
    // The watch lines depend on the selection and the log, so they are rebuilt before the repaint
    // that shows them.
    buildWatchLines(graph_, view_.log());
    out_.repaint();
}

void GraphControl::centreSelection() {
    osk::centreSelection(graph_, view_.log());
    viewChanged();
}

void GraphControl::requestIdleRebuild() {
    out_.armIdleRebuild();
}

bool GraphControl::inDetailMode() const {
    return graph_.g.detailMode != DetailMode::overview;
}

} // namespace osk
