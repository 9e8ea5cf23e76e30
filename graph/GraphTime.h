// Log time and pixels on the graph, and moving the view's start. The plot
// starts at the name column's right edge; zoom is cs per pixel.
#pragma once

#include "graph/Rounding.h"
#include "graph/rGraph.h"

#include <cstdint>

namespace osk {

struct LoadedLog;

// round((t - viewStart) / zoom) + nameColumnWidth, clamped to +-2^30 so
// that extreme times still give an integer. Inline: the paint asks it for
// every event in view.
inline int32_t pixelOfTime(const Graph& graph, int64_t t) {
    return roundToInt(double(t - graph.g.viewStart) / graph.g.zoom) +
           graph.layout.nameColumnWidth;
}
// The whole second at pixel x: ((round((x - N) * zoom) + viewStart) / 100) * 100.
int32_t secondAtPixel(const Graph& graph, int x);
// The time at pixel x, x kept inside the plot (N + 1 .. width - 2).
int32_t timeAtPixel(const Graph& graph, int x);

// The index of the first event at or after t (the event count when none
// is): the list is in time order.
int32_t firstEventAt(const LoadedLog& log, int32_t t);

// viewStart becomes t truncated to a whole second (0 if negative); the
// first event, the first interval of each raid mark and the first chat
// line at or after it are found again. The caller then refreshes the
// window (unit activity, curves, paint).
void setViewStart(Graph& graph, const LoadedLog& log, int64_t t);

// The zoom kept within 2 .. 100 cs per pixel.
double clampZoom(double zoom);

} // namespace osk
