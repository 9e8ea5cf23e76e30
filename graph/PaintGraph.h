// The paint of the timeline graph: a function of the graph state, the log
// and the scene onto a tBitmap32 of the image's size. It also fills the
// hit-test store (graph.detect) and the spell line rows of the detail
// modes, which the interaction reads, and the filter verdicts of the
// visible events.
#pragma once

#include <string_view>

namespace osk {

class tBitmap32;
struct Graph;
struct GraphMetrics;
struct GraphScene;

inline constexpr const char* kWaitingText = "Waiting for datas...";
inline constexpr unsigned kGraphBackground = 0xFFAAAAAA;

// Paints the whole graph. The surface must have the layout's image size;
// without a ready scene it shows "Waiting for datas..." only.
void paintGraph(tBitmap32& surface, Graph& graph, const GraphScene& scene);

// The waiting state with another text in its place (why a load read no
// event): the background, and the text from (10, 24), its words wrapped to
// the surface's width.
void paintWaitingText(tBitmap32& surface, const GraphMetrics& metrics, std::string_view text);

} // namespace osk
