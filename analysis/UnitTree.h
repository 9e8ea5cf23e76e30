// The unit tree (model/UnitTree.h) as the analysis builds it and the window
// steers it: its four groups, an entry with its instances in the order of
// the all-units list, the sorts, the hide-external and only-in-combat
// rules, the automatic check states of a time window, the user's clicks and
// drags, and the focus flags of the instances. Every function that changes
// visibility or order leaves the visible lists current.
#pragma once

#include "model/UnitTree.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace osk {

class tUnitData;
class tUnitInfo;
struct pEvent;

// The check items under "Options" of the unit tree's menu, as the
// preferences keep them (only-in-combat is not kept).
struct UnitTreeOptions {
    bool noNpc = false;          // GfxNoNpc "Don't dynamically add NPC"
    bool noPet = true;           // GfxNoPet "Don't dynamically add Pet"
    bool noAffiliation = true;   // GfxNoAffiliation "Don't dynamically add AffiliatedNPC"
    bool alwaysBoss = true;      // GfxAlwaysBoss "Always add Boss Npc"
    bool showInactive = false;   // GfxShowInactive "Show inactive raid player"
    bool noExternal = true;      // GfxNoExternal "Hide external player"
    bool onlyInCombat = false;   // treeOnlyInCombat1 "ShowOnlyUnitInCombat"
};

// The player sort keys of "Autosort List by" (preference PSUM).
namespace PlayerSort {
inline constexpr int name = 0;
inline constexpr int unitClass = 1;
inline constexpr int role = 2;
} // namespace PlayerSort

// Empty groups Player, Pet, Npc, Object, in that order, collapsed.
void createUnitTreeGroups(UnitTree& tree);

// Adds an entry with all its instances under the group of its kind (nothing
// for another kind). New player nodes start checked automatically, other
// instances unchecked.
void addUnitTreeEntry(UnitTree& tree, tUnitInfo& entry);

// Entries of the pet, NPC and object groups by name (without regard to
// case), their instances by GUID low word; both stable.
void sortOtherGroups(UnitTree& tree);

// What the role sort needs of a player's first instance, from the last
// statistics build: its role (0 none, 1 tank, 2 healer, 3 damage dealer)
// and its rate of the statistic that role is judged by, per second.
struct PlayerRank {
    uint8_t role = 0;
    int64_t rate = 0;
};
using PlayerRankOf = std::function<PlayerRank(const tUnitData&)>;

// Player entries by `key` (PlayerSort): name without case; class index of
// the first instance (its last known class when the current one is 0; 0
// first), then name; role (tanks, healers, damage dealers, then none), the
// highest rate first within a role, names not breaking ties. Stable, so
// equal players keep their order. Their instances by GUID low word.
void sortPlayers(UnitTree& tree, int key, const PlayerRankOf& rankOf);

// A player entry without the raid-member registry flag is hidden and
// unchecked while hideExternal is on; the others show, checked
// automatically. The first instance follows its entry.
void applyHideExternal(UnitTree& tree, bool hideExternal);

// Below the player group: with `on`, an entry or instance shows only when
// it is checked (2 or 3), and a shown instance shows its entry too; with
// `on` false everything there shows. Groups and the player group are left
// as they are.
void applyOnlyInCombat(UnitTree& tree, bool on);

// --- check states

// The state an instance's box takes at a window update, from its current
// state and whether it was active in the window. Players: 0 and 2 (the
// user's) stay, the others become 3 when active (or when a raid member with
// showInactive), else 1. Pets: 2 when active and pets are added. NPCs: 2 when
// active and engaged (or a raid member, or owned by an engaged unit) unless
// "Never show" is set or an option removes them; a boss with alwaysBoss
// shows when active. Objects keep their state.
uint8_t dynamicCheckState(const tUnitData& instance, uint8_t current, bool active,
                          const UnitTreeOptions& options);

// A click on a node's box. Player entries and instances go 2 -> 0 -> 3 -> 2
// (0 or 1 -> 3, 3 -> 2, 2 -> 0); other instances toggle between 0 and 2.
// Then the instance's entry takes the instance's state, and a player entry's
// first instance the entry's. False for a node without a box (groups,
// entries outside the player group).
bool clickCheck(UnitTree& tree, UnitTreeNode node);
// Every player entry and its first instance to `state` ("Uncheck All
// Players" 0, "Reset Player States" 3).
void setAllPlayers(UnitTree& tree, uint8_t state);

// Where a dragged entry lands relative to the entry it is dropped on.
enum class DropPosition : uint8_t { above, on, below };
// Moves player entry `dragged` before (above) or after (below) player entry
// `target` in display order. False, with nothing moved, when either is not a
// player entry, they are the same, or the drop is on the target.
bool movePlayerEntry(UnitTree& tree, uint32_t dragged, uint32_t target, DropPosition where);

// The instance a node stands for when it is selected: a player entry's
// first instance, an instance node's instance; nullptr for any other node.
tUnitData* selectedUnitOf(const UnitTree& tree, UnitTreeNode node);

// --- the tree half of a window update

// First and last activity of every instance in the window of the last
// update, by display id; 0 for none. Kept from update to update so that
// its vectors are allocated once.
class WindowActivity {
public:
    // Clears both times of display ids 0..maxDisplayId.
    void reset(int32_t maxDisplayId);
    void record(const tUnitData* u, int32_t time);
    int32_t firstOf(const tUnitData* u) const { return valueOf(first_, u); }
    int32_t lastOf(const tUnitData* u) const { return valueOf(last_, u); }
    // The activity interval overlaps [start, end].
    bool active(const tUnitData* u, int32_t start, int32_t end) const;

private:
    static int32_t valueOf(const std::vector<int32_t>& v, const tUnitData* u);
    std::vector<int32_t> first_;
    std::vector<int32_t> last_;
};

// What a window update leaves for the graph's rows.
struct TreeWindow {
    WindowActivity activity;
    // Instances that end up checked, minus one: the maximum of the rows'
    // scroll bar.
    int32_t extraRows = -1;
    // The checked NPC instances (indexes into UnitTree::instances) by their
    // first activity in the window, earliest first: the order of the NPC
    // rows of the graph.
    std::vector<uint32_t> npcRows;
};

// The events from `fromIndex` while their time is at most `end` give their
// source and destination an activity interval (a time or bound of 0 counts
// as 1); then every instance outside the object group gets the check state
// of dynamicCheckState, active meaning its interval overlaps [start, end]
// (a player's entry takes it too), the checked instances are counted, the
// NPC rows ordered and the only-in-combat rule applied.
void updateTreeWindow(UnitTree& tree, std::span<const pEvent> events, size_t fromIndex,
                      int32_t start, int32_t end, const UnitTreeOptions& options,
                      TreeWindow& out);

// --- focus

// Sets every entry's anyFocused mark from its instances' focus flags.
// True when some instance is in focus.
bool recomputeFocus(std::span<tUnitInfo* const> allUnits);
// "ToggleFocus": an instance toggles its flag, a player entry its first
// instance's, another entry clears the flag of all its instances when one
// has it and sets it on all otherwise. False for a group or the root (the
// command then ends without its refresh). The marks are not recomputed.
bool toggleFocus(UnitTree& tree, UnitTreeNode node);
// When focusActive: every instance's flag and every mark cleared; true.
// Otherwise nothing; false.
bool resetFocus(std::span<tUnitInfo* const> allUnits, bool focusActive);

} // namespace osk
