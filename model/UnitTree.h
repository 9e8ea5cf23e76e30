// The unit tree as core lists: four groups (Player, Pet, Npc, Object), the
// registry entries of each group and their instances, with the check states
// and visibility the window's tree shows. The analysis fills it in the order
// of the all-units list; the window only draws it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace osk {

class tUnitData;
class tUnitInfo;

// Check states of the unit tree.
namespace CheckState {
inline constexpr uint8_t userUnchecked = 0;
inline constexpr uint8_t autoUnchecked = 1; // inactive in the window
inline constexpr uint8_t userChecked = 2;
inline constexpr uint8_t autoChecked = 3; // active in the window
} // namespace CheckState

struct UnitTreeInstance {
    tUnitData* instance = nullptr;
    uint8_t checkState = CheckState::userUnchecked;
    bool visible = true;
};

struct UnitTreeEntry {
    tUnitInfo* entry = nullptr;
    uint8_t checkState = CheckState::userUnchecked; // only player entries have a box
    bool visible = true;
    std::vector<UnitTreeInstance> instances;
};

struct UnitTreeGroup {
    uint8_t kind = 0; // unit kind 1..4
    bool expanded = false;
    std::vector<UnitTreeEntry> entries;
};

class UnitTree {
public:
    UnitTree() { createGroups(); }

    // Empty groups Player, Pet, Npc, Object, in that order.
    void createGroups();
    // The group of a unit kind 1..4; nullptr for any other kind.
    UnitTreeGroup* group(uint8_t unitKind);
    const UnitTreeGroup* group(uint8_t unitKind) const;
    // The first checked instance (state 2 or 3) of the group of a unit kind
    // in tree order; nullptr when none is checked. The first checked player
    // is the unit the views show in detail when none was chosen.
    tUnitData* firstCheckedInstance(uint8_t unitKind) const;
    // Adds an entry with all its instances under the group of its kind. New
    // player nodes start checked automatically, other instances unchecked.
    void addEntry(tUnitInfo& entry);
    // Entries of the pet, NPC and object groups by name (without regard to
    // case), instances by GUID low word.
    void sortOtherGroups();
    // A player entry without the raid-member registry flag is hidden and
    // unchecked while hideExternal is on; the others show, checked
    // automatically.
    void applyHideExternal(bool hideExternal);

    std::array<UnitTreeGroup, 4> groups;
};

} // namespace osk
