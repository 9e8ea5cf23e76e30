// The graph that shows a view state: it carries out what the state machine
// (GraphInput.h) answers to input, runs the graph's part of the refresh
// pipeline (ViewGraph: rebuilds, aura-watch lines, centring) and the
// commands of the graph's menus and tool bar. What only a window can do (a
// repaint, the timer of the idle rebuild, the status text, the hint, the
// cursor, the controls) it asks of its GraphOutput. The window's graph
// (ui/GraphView) and `osk render` each own one.
#pragma once

#include "app/ViewGraph.h"
#include "graph/GraphInput.h"
#include "graph/GraphScene.h"

#include <functional>
#include <string>

namespace osk {

class ViewState;
struct Graph;
struct Templates;

class GraphOutput {
public:
    virtual ~GraphOutput() = default;
    virtual void repaint() = 0;
    // One rebuild at the next idle turn: GraphControl::idle.
    virtual void armIdleRebuild() = 0;
    virtual void takeFocus() {}
    virtual void setCursor(GraphCursor) {}
    // Status panel 3.
    virtual void setStatusText(const std::string&) {}
    // setHint: the hint shown goes, and a non-empty one shows after the hint
    // pause.
    virtual void setHint(const std::string&) {}
    // The view's start or zoom changed: the time bar (gaugePosition) and the
    // chat lines in view follow.
    virtual void viewMoved() {}
    // The tool buttons (curve kind, Hide Events, detail mode, selection
    // reset) and the row bar (rowBarMax, rowBarPosition) follow the state.
    virtual void controlsChanged() {}
};

class GraphControl final : public ViewGraph {
public:
    // The scene the graph reads now (its log null while none can be read).
    using SceneSource = std::function<GraphScene()>;

    // Becomes the view state's graph; `graph` is the record the view state
    // was given (its GraphTreeFields).
    GraphControl(Graph& graph, ViewState& view, SceneSource scene, GraphOutput& out,
                 const Templates* templates);
    ~GraphControl() override;
    GraphControl(const GraphControl&) = delete;
    GraphControl& operator=(const GraphControl&) = delete;

    Graph& graph() { return graph_; }
    const Graph& graph() const { return graph_; }
    // A log to act on, and no load or analysis running.
    bool acting() const;
    // Rebuilds run so far (many requests before an idle turn give one).
    int rebuilds() const { return rebuilds_; }

    // --- the lifecycle of the loaded log
    void reset();
    // A new log: the graph record reset, the time bar over its events, the
    // view at its first event.
    void startLog();
    // After an analysis (after startLog for a new log): the view state's
    // first view, or after a live update the longer log in the same view
    // and selection.
    void firstView(bool liveUpdate);
    // The image's size; a new size asks for a rebuild unless one runs.
    void resized(int width, int height);
    // The idle turn: the rebuild that needsRecompute asked for.
    void idle();

    // --- input; each does nothing while not acting
    void mouseMove(const PointerEvent& p, bool hasFocus = true);
    void mousePress(const PointerEvent& p);
    void mouseRelease(const PointerEvent& p);
    void mouseWheel(int delta, const PointerEvent& p);
    // False for a key the graph leaves to the focused control.
    bool key(GraphKey key, bool shift);
    void scrollRowsTo(int32_t position);
    void scrollTimeTo(int32_t position);

    // --- commands of the tool bar and the menus
    void setCurveKind(uint8_t kind);
    void setShowEvents(bool show);
    void chooseDetailMode(int mode);
    void detailsForUnit();
    void selectBlock(int32_t block, bool centre);
    void nextBlock();
    void previousBlock();
    // ToolButton17, "TimePeriod", Esc: true when there was a selection.
    bool clearSelection();
    void removeMarker();
    // A chat line's time: the marker, and the view moved to it when it lies
    // outside.
    void showTime(int32_t time);
    // The view starts at the second of an event ("SetStartGraph" of the
    // event list); then the window is refreshed.
    void startViewAt(size_t eventIndex);
    // A custom range selection [start, end], centred like a block.
    void selectRange(int32_t start, int32_t end);
    // The Esc chain: the custom filters, else the focus, else the
    // selection, else the marker.
    void escape();
    void setAuraWatch(int32_t spell, tUnitData* source);
    void removeAuraWatch();
    // The window [start, end] of the seconds in view (the chat lines in it
    // are not grey).
    void visibleSeconds(int32_t& start, int32_t& end) const;

    // --- ViewGraph
    void viewedWindow(size_t& fromIndex, int32_t& start, int32_t& end) const override;
    void rebuildView(bool recompute, bool repaint) override;
    void windowRefreshed() override;
    void centreSelection() override;
    void requestIdleRebuild() override;
    bool inDetailMode() const override;

private:
    void handle(GraphEffects e);
    void viewChanged();
    InputContext context(bool hasFocus);

    Graph& graph_;
    ViewState& view_;
    SceneSource scene_;
    GraphOutput& out_;
    const Templates* templates_;
    int rebuilds_ = 0;
};

} // namespace osk
