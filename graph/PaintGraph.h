// The paint of the timeline graph: a function of the graph state, the log
// and the scene onto a tBitmap32 of the image's size. It also fills the
// hit-test store (graph.detect) and the spell line rows of the detail
// modes, which the interaction reads, and the filter verdicts of the
// visible events.
#pragma once

namespace osk {

class tBitmap32;
struct Graph;
struct GraphScene;

inline constexpr const char* kWaitingText = "Waiting for datas...";
inline constexpr unsigned kGraphBackground = 0xFFAAAAAA;

// Paints the whole graph. The surface must have the layout's image size;
// without a ready scene it shows "Waiting for datas..." only.
void paintGraph(tBitmap32& surface, Graph& graph, const GraphScene& scene);

} // namespace osk
