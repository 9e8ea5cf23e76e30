/*
 * Answers a view's questions about the rows of the unit tree and rebuilds the lists those answers
 * rest on. refreshVisibleChildren turns the `visible` flags into child lists, counts and row
 * numbers; visibleChildCount, visibleChild and visibleRow only read these, so it has to run before
 * them after a change. parentOf and firstCheckedInstance rely on the parent links and display
 * order alone.
 */
#include "model/UnitTree.h"

namespace osk {

UnitTreeGroup* UnitTree::group(uint8_t unitKind) {
    return unitKind >= 1 && unitKind <= groups.size() ? &groups[unitKind - 1] : nullptr;
}

const UnitTreeGroup* UnitTree::group(uint8_t unitKind) const {
    return unitKind >= 1 && unitKind <= groups.size() ? &groups[unitKind - 1] : nullptr;
}

// Visibility is not tested, so a checked instance that is hidden can be returned.
tUnitData* UnitTree::firstCheckedInstance(uint8_t unitKind) const {
    const UnitTreeGroup* g = group(unitKind);
    if (!g) return nullptr;
    for (const uint32_t e : g->entries)
        for (const UnitTreeInstance& i : instancesOf(entries[e]))
            if (CheckState::isChecked(i.checkState)) return i.instance;
    return nullptr;
}

uint32_t UnitTree::visibleChildCount(UnitTreeNode parent) const {
    switch (parent.level) {
    case UnitTreeNode::Level::root:
        return uint32_t(groups.size());
    case UnitTreeNode::Level::group:
        return uint32_t(groups[parent.index].visibleEntries.size());
    case UnitTreeNode::Level::entry:
        return entries[parent.index].visibleInstanceCount;
    case UnitTreeNode::Level::instance:
        break;
    }
    return 0;
}

UnitTreeNode UnitTree::visibleChild(UnitTreeNode parent, uint32_t n) const {
    using L = UnitTreeNode::Level;
    switch (parent.level) {
    case L::root:
        return {L::group, n};
    case L::group:
        return {L::entry, groups[parent.index].visibleEntries[n]};
    case L::entry:
        // The slot holds an index into `instances`, not the instance's position: if the entry's
        // second instance is hidden, n = 1 gives the third. `n` is not range-checked.
        return {L::instance, visibleInstances[entries[parent.index].firstInstance + n]};
    case L::instance:
        break;
    }
    return {};
}

UnitTreeNode UnitTree::parentOf(UnitTreeNode node) const {
    using L = UnitTreeNode::Level;
    switch (node.level) {
    // Both leave the switch for the default node, which is the root.
    case L::group:
    case L::root:
        break;
    case L::entry:
        return {L::group, entries[node.index].group};
    case L::instance:
        return {L::entry, instances[node.index].entry};
    }
    return {};
}

uint32_t UnitTree::visibleRow(UnitTreeNode node) const {
    using L = UnitTreeNode::Level;
    switch (node.level) {
    case L::group:
        return node.index;
    case L::entry:
        return entries[node.index].row;
    case L::instance:
        return instances[node.index].row;
    case L::root:
        break;
    }
    return 0;
}

void refreshVisibleChildren(UnitTree& tree) {
    for (UnitTreeGroup& g : tree.groups) {
        g.visibleEntries.clear();
        for (const uint32_t e : g.entries) {
            UnitTreeEntry& entry = tree.entries[e];
            // A hidden entry keeps its old row number, which then means nothing.
            if (!entry.visible) continue;
            entry.row = uint32_t(g.visibleEntries.size());
            g.visibleEntries.push_back(e);
        }
    }
    // One slot per instance lets each entry fill its own range without moving the others.
    tree.visibleInstances.resize(tree.instances.size());
    for (UnitTreeEntry& e : tree.entries) {
        uint32_t n = 0;
        // With firstInstance 10, three instances and 11 hidden, slots 10 and 11 receive 10 and 12
        // and the count is 2; slot 12 keeps a stale value that the count excludes.
        for (uint32_t i = e.firstInstance; i < e.firstInstance + e.instanceCount; ++i) {
            UnitTreeInstance& inst = tree.instances[i];
            if (!inst.visible) continue;
            inst.row = n;
            tree.visibleInstances[e.firstInstance + n] = i;
            ++n;
        }
        e.visibleInstanceCount = n;
    }
}

} // namespace osk
