// The displayed rows of the overview and the height of the raid band.
#pragma once

#include <span>

namespace osk {

class tUnitData;
struct Graph;

// The rows: the shown unit instances (players, pets and objects in tree
// order, then the NPCs by first activity in the window), from the first
// not scrolled away by rowScroll, at most maxRows (image height / row
// height + 1). Every row's curve is emptied; the rows of one NPC entry
// share a maximum. Sizes its lookups for `displayIds` instances.
void buildRows(Graph& graph, std::span<tUnitData* const> shown, int maxRows, int displayIds);

// The largest value of the visible raid curves (and of the checked compare
// lines while a range is selected), at least 1; fixes the raid band's
// height: 0 when nothing counted.
int raidBandMax(Graph& graph);

} // namespace osk
