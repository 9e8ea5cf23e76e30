// The steps that bring the graph up to date with the log and the view
// state the window's views share (app/ViewState.h: filters, selection,
// statistics, the unit tree's window): the first view after an analysis,
// the rebuild of rows and curves after a window update, and the
// selections that centre themselves in the view. The window and `osk
// render` run the same steps, so one state gives one picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace osk {

class ViewState;
class tUnitData;
struct Graph;
struct GraphScene;
struct LoadedLog;

// No log: the graph record reset, no rows, curves or lines; the sizes and
// the compare list (the window's, for the whole run) stay.
void clearGraph(Graph& graph);
// A new log: clearGraph, then the gauge over its events, the chat band when
// it has chat lines, its focus and the view at its start.
void startGraph(Graph& graph, const LoadedLog& log);

// The first view of an analysed log, after startGraph: the view state's
// first view (filters, the block the analysis chose, its statistics, the
// unit tree's window), then the block centred in the view, or without one
// the view one second before the first event and the tree's window over
// it; then rebuildFromView. The image size must be known (graph.layout).
void firstView(Graph& graph, ViewState& view, const GraphScene& scene);

// A custom range selection [start, end] with its statistics and window,
// centred like a block.
void selectRange(Graph& graph, ViewState& view, const GraphScene& scene, int32_t start,
                 int32_t end);

// The graph's selection centred in the view, or starting at its left edge
// when it is longer.
void centreSelection(Graph& graph, const LoadedLog& log);

// The graph's copy of what the view state keeps for it: the selection, the
// detail unit, the focus, the number of rows beyond the first and the aura
// watch.
void takeViewState(Graph& graph, const ViewState& view);

// The window the unit tree's update covers when nothing is selected: the
// events from the first in view, over the seconds in view.
void viewedWindow(const Graph& graph, size_t& fromIndex, int32_t& start, int32_t& end);

// After a window update or a refresh: the view state taken, the rows of the
// unit tree's shown instances, the curves and the aura-watch lines.
void rebuildFromView(Graph& graph, const ViewState& view, const GraphScene& scene);

// Rows for `shown` (as many as the image holds from rowScroll on), the
// detail unit's spell lines in modes 1 and 2, and the curves.
void rebuildView(Graph& graph, const GraphScene& scene, std::span<tUnitData* const> shown);

} // namespace osk
