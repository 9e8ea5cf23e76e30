// The unit tree as core lists: four groups (Player, Pet, Npc, Object), the
// registry entries of each group and their instances, with the check states,
// visibility and expansion the window's tree shows. Three flat vectors with
// parent links; a view asks its row counts, its n-th visible children and
// their parents in O(1), naming a row by one integer (UnitTreeNode::id()).
// The analysis builds the tree (analysis/UnitTree.h); the window only draws
// it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// The box is checked, by the user or by the window.
constexpr bool isChecked(uint8_t state) {
    return state == userChecked || state == autoChecked;
}
} // namespace CheckState

struct UnitTreeGroup {
    uint8_t kind = 0; // unit kind 1..4
    bool expanded = false;
    // Its entries (indexes into UnitTree::entries) in display order, and the
    // visible ones among them.
    std::vector<uint32_t> entries;
    std::vector<uint32_t> visibleEntries;
};

struct UnitTreeEntry {
    tUnitInfo* entry = nullptr;
    uint8_t group = 0;                              // its group: index into UnitTree::groups
    uint8_t checkState = CheckState::userUnchecked; // only player entries have a box
    bool visible = true;
    uint32_t row = 0; // its row among the group's visible entries, while visible
    // Its instances are UnitTree::instances[firstInstance, + instanceCount),
    // in display order; the visible ones are listed at the same place of
    // UnitTree::visibleInstances.
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    uint32_t visibleInstanceCount = 0;
};

struct UnitTreeInstance {
    tUnitData* instance = nullptr;
    uint32_t entry = 0; // its entry: index into UnitTree::entries
    uint8_t checkState = CheckState::userUnchecked;
    bool visible = true;
    uint32_t row = 0; // its row among the entry's visible instances, while visible
};

// A row of the tree: its level and its index in that level's vector. The
// root (above the groups) is a level of its own.
struct UnitTreeNode {
    enum class Level : uint8_t { group = 0, entry = 1, instance = 2, root = 3 };
    Level level = Level::root;
    uint32_t index = 0;

    // One integer for a view's internal id: the level in the top two bits.
    static constexpr uint32_t kIndexBits = 30;
    constexpr uint32_t id() const { return uint32_t(level) << kIndexBits | index; }
    static constexpr UnitTreeNode fromId(uint32_t id) {
        return {Level(id >> kIndexBits), id & ((uint32_t{1} << kIndexBits) - 1)};
    }
    friend constexpr bool operator==(UnitTreeNode, UnitTreeNode) = default;
};

struct UnitTree {
    // Empty groups Player, Pet, Npc, Object (unit kinds 1..4), collapsed.
    UnitTree() {
        for (uint8_t k = 0; k < groups.size(); ++k) groups[k].kind = uint8_t(k + 1);
    }

    std::array<UnitTreeGroup, 4> groups;
    std::vector<UnitTreeEntry> entries;
    std::vector<UnitTreeInstance> instances;
    // Per entry, its visible instances (indexes into instances), from its
    // firstInstance on.
    std::vector<uint32_t> visibleInstances;

    // The group of a unit kind 1..4; nullptr for any other kind.
    UnitTreeGroup* group(uint8_t unitKind);
    const UnitTreeGroup* group(uint8_t unitKind) const;

    // The first checked instance (state 2 or 3) of the group of a unit kind
    // in display order; nullptr when none is checked. The first checked
    // player is the unit the views show in detail when none was chosen.
    tUnitData* firstCheckedInstance(uint8_t unitKind) const;

    // The instances of an entry in display order.
    std::span<const UnitTreeInstance> instancesOf(const UnitTreeEntry& e) const {
        return std::span(instances).subspan(e.firstInstance, e.instanceCount);
    }

    // --- navigation over the visible rows, O(1). Valid while the visible
    // lists are current (see refreshVisibleChildren).

    // Number of visible children: the root has the four groups.
    uint32_t visibleChildCount(UnitTreeNode parent) const;
    // The n-th visible child, n < visibleChildCount(parent).
    UnitTreeNode visibleChild(UnitTreeNode parent, uint32_t n) const;
    // The parent of a group is the root; the root's parent is itself.
    UnitTreeNode parentOf(UnitTreeNode node) const;
    // The row of a visible node among its parent's visible children.
    uint32_t visibleRow(UnitTreeNode node) const;
};

// Rebuilds the visible lists and rows from the entries' and instances'
// `visible` flags, in display order: after any change of visibility or
// order. O(entries + instances).
void refreshVisibleChildren(UnitTree& tree);

} // namespace osk
