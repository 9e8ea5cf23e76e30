// The unit instances that get a row: the shown nodes of the unit tree, in
// the order the rows take them. A stand-in for the unit tree's own window
// update: it reads the tree's check states, applies the automatic rules of
// the window to them without writing them back, and orders the NPCs by
// their first activity in the window.
#pragma once

#include <cstdint>
#include <vector>

namespace osk {

class tUnitData;
struct LoadedLog;
struct rPrefs;

// The unit tree options that decide which units are added automatically.
struct TreeOptions {
    bool noNpc = false;         // GfxNoNpc
    bool noPet = true;          // GfxNoPet
    bool noAffiliation = true;  // GfxNoAffiliation
    bool alwaysBoss = true;     // GfxAlwaysBoss
    bool showInactive = false;  // GfxShowInactive
};
TreeOptions treeOptions(const rPrefs& prefs);

// The events of a window: from an index while their time is at most end.
struct UnitWindow {
    int32_t fromIndex = 0;
    int32_t start = 0;
    int32_t end = 0;
};

// The shown instances of the window: players, pets and objects in tree
// order, then the NPCs by their first activity in the window, earliest
// first.
std::vector<tUnitData*> shownUnits(const LoadedLog& log, const UnitWindow& window,
                                   const TreeOptions& options);

} // namespace osk
