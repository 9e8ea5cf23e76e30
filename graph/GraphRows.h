// The displayed rows of the overview and the height of the raid band.
#pragma once

#include <span>
#include <vector>

namespace osk {

class tUnitData;
struct Graph;
struct TreeWindow;
struct UnitTree;

// The instances the unit tree shows (check states 2 and 3), in the order of
// the rows: the player, pet and object groups in tree order, then the NPC
// rows of the last window update (by first activity).
std::vector<tUnitData*> shownInstances(const UnitTree& tree, const TreeWindow& window);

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
