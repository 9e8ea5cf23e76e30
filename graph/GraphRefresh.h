// The steps that bring the graph up to date with the log, the selection and
// the options: the first view after an analysis, the window refresh (which
// units are shown, rows, curves, aura watch) and the rebuild of rows and
// curves. The window and `osk render` run the same steps, so one state gives
// one picture.
#pragma once

#include "graph/ShownUnits.h"

#include <cstdint>
#include <span>

namespace osk {

class Host;
class Statistics;
class tUnitData;
struct Graph;
struct GraphScene;
struct LoadedLog;
struct StatOptions;

// No log: the graph record reset, no rows, curves or lines; the sizes stay.
void clearGraph(Graph& graph);
// A new log: clearGraph, then the gauge over its events, the chat band when
// it has chat lines, its focus and the view at its start.
void startGraph(Graph& graph, const LoadedLog& log);

// The first view of an analysed log, after startGraph: selectFirstView,
// then the statistics of the selection and refreshWindow.
void firstView(Graph& graph, const GraphScene& scene, Statistics& stats,
               const StatOptions& statOptions, Host& host, const TreeOptions& tree,
               int32_t blockIndex);

// Block `blockIndex` selected and centred in the view; without it (an index
// out of range) the view one second before the first event. The image size
// must be known (graph.layout).
void selectFirstView(Graph& graph, const LoadedLog& log, int32_t blockIndex);

// A selection as a block or time-tree entry makes it: the block centred in
// the view, or starting at the left edge when it is longer.
void selectBlockCentred(Graph& graph, const LoadedLog& log, int32_t blockIndex);
// A custom range selection [start, end], centred the same way.
void selectRangeCentred(Graph& graph, const LoadedLog& log, int32_t start, int32_t end);

// The statistics of the graph's selection built into `stats` and published
// (scene.stats must point to it).
void buildGraphStatistics(const Graph& graph, const GraphScene& scene, Statistics& stats,
                          const StatOptions& statOptions, Host& host);

// The window of unit activity: the selection, or the seconds in view.
UnitWindow activityWindow(const Graph& graph);

// The units shown in the activity window, the rows and curves rebuilt
// from them, and the aura-watch lines.
void refreshWindow(Graph& graph, const GraphScene& scene, const TreeOptions& tree);

// Rows for `shown` (as many as the image holds from rowScroll on; extraRows
// from their number), the detail unit's spell lines in modes 1 and 2, and
// the curves.
void rebuildView(Graph& graph, const GraphScene& scene, std::span<tUnitData* const> shown);

} // namespace osk
