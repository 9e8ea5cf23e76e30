// The graph's own steps of the refresh pipeline (which runs in
// app/ViewState.h and reaches the graph through graph/GraphControl.h): a
// new log, the view placed around the selection, the window of the events
// in view, and the rebuild of rows, scroll range and curves. The window and
// `osk render` run the same steps, so one state gives one picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace osk {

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

// The graph's selection centred in the view, or starting at its left edge
// when it is longer.
void centreSelection(Graph& graph, const LoadedLog& log);

// The aura watch's lines over the graph's range selection.
void buildWatchLines(Graph& graph, const LoadedLog& log);

// The window the unit tree's update covers when nothing is selected: the
// events from the first in view, over the seconds in view.
void viewedWindow(const Graph& graph, size_t& fromIndex, int32_t& start, int32_t& end);

// Rows for `shown` (as many as the image holds from rowScroll on, which is
// kept within the rows) or the detail unit's spell lines in modes 1 and 2,
// the vertical bar's range and position, and with recompute the curves.
void rebuildView(Graph& graph, const GraphScene& scene, std::span<tUnitData* const> shown,
                 bool recompute = true);

} // namespace osk
