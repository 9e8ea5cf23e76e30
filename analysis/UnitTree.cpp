#include "analysis/UnitTree.h"

#include "model/Text.h"
#include "model/UnitInfo.h"
#include "model/UnitTree.h"

#include <algorithm>

namespace osk {

void createUnitTreeGroups(UnitTree& tree) {
    tree = UnitTree{};
}

void addUnitTreeEntry(UnitTree& tree, tUnitInfo& entry) {
    UnitTreeGroup* g = tree.group(entry.kind);
    if (!g) return;
    const bool player = entry.kind == UnitKind::player;
    const uint8_t state = player ? CheckState::autoChecked : CheckState::userUnchecked;
    const uint32_t e = uint32_t(tree.entries.size());
    const uint32_t first = uint32_t(tree.instances.size());
    const uint32_t count = uint32_t(entry.instances.size());
    // New nodes are visible: they go straight to the end of the visible lists.
    tree.entries.push_back({&entry, uint8_t(entry.kind - 1), state, true,
                            uint32_t(g->visibleEntries.size()), first, count, count});
    g->entries.push_back(e);
    g->visibleEntries.push_back(e);
    for (uint32_t n = 0; n < count; ++n) {
        tree.instances.push_back({entry.instances[n].get(), e, state, true, n});
        tree.visibleInstances.push_back(first + n);
    }
}

void sortOtherGroups(UnitTree& tree) {
    for (uint8_t kind : {UnitKind::pet, UnitKind::npc, UnitKind::object}) {
        std::vector<uint32_t>& entries = tree.group(kind)->entries;
        std::stable_sort(entries.begin(), entries.end(), [&tree](uint32_t a, uint32_t b) {
            return compareNoCase(tree.entries[a].entry->name, tree.entries[b].entry->name) < 0;
        });
        // Unsigned order of the GUID low words: a strict weak order, unlike
        // the sign of their 32-bit difference, which is not transitive.
        for (const uint32_t e : entries) {
            const auto first = tree.instances.begin() + tree.entries[e].firstInstance;
            std::stable_sort(first, first + tree.entries[e].instanceCount,
                             [](const UnitTreeInstance& a, const UnitTreeInstance& b) {
                                 return a.instance->guidLow < b.instance->guidLow;
                             });
        }
    }
    refreshVisibleChildren(tree);
}

void applyHideExternal(UnitTree& tree, bool hideExternal) {
    for (const uint32_t i : tree.group(UnitKind::player)->entries) {
        UnitTreeEntry& e = tree.entries[i];
        const bool visible = !hideExternal || (e.entry->registryFlags & 0x01);
        const uint8_t state = visible ? CheckState::autoChecked : CheckState::userUnchecked;
        e.visible = visible;
        e.checkState = state;
        if (e.instanceCount > 0) {
            UnitTreeInstance& first = tree.instances[e.firstInstance];
            first.visible = visible;
            first.checkState = state;
        }
    }
    refreshVisibleChildren(tree);
}

} // namespace osk
