// Building the unit tree (model/UnitTree.h) during the analysis: its four
// groups, an entry with its instances in the order of the all-units list,
// the sort of the pet, NPC and object groups and the hide-external rule.
// Every function leaves the visible lists current.
#pragma once

#include <cstdint>

namespace osk {

class tUnitInfo;
struct UnitTree;

// Empty groups Player, Pet, Npc, Object, in that order, collapsed.
void createUnitTreeGroups(UnitTree& tree);

// Adds an entry with all its instances under the group of its kind (nothing
// for another kind). New player nodes start checked automatically, other
// instances unchecked.
void addUnitTreeEntry(UnitTree& tree, tUnitInfo& entry);

// Entries of the pet, NPC and object groups by name (without regard to
// case), their instances by GUID low word; both stable.
void sortOtherGroups(UnitTree& tree);

// A player entry without the raid-member registry flag is hidden and
// unchecked while hideExternal is on; the others show, checked
// automatically. The first instance follows its entry.
void applyHideExternal(UnitTree& tree, bool hideExternal);

} // namespace osk
