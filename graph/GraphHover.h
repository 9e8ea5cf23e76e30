// The hover of the graph: the texts of status panel 3, the event and chat
// hints, and the range measure (the parts of the mouse move of
// GraphInput.h).
#pragma once

#include "graph/GraphInput.h"

namespace osk {

// The unit of the overview row under y; none above the rows or past the
// last one.
tUnitData* unitAtRow(const Graph& graph, int y);

// A move with no button held: panel 3, the hint, the cursor, hoverUnit.
void hover(InputContext& c, const PointerEvent& p, GraphEffects& out);

// The measure's range from its anchor to the cursor, its damage and healing
// taken by measureUnit and its text; with final a range of no length drops
// the measure.
void updateMeasure(Graph& graph, const LoadedLog& log, bool final);

} // namespace osk
