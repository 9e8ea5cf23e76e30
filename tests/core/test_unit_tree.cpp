// The unit tree's flat lists against the nested tree they stand for: on the
// bundled sample, the groups, entries and instances in display order as the
// analysis lays them out, and the O(1) navigation a view uses (visible
// children, parents, rows, ids) under several patterns of hidden rows.
#include "tests/support/SampleLog.h"

#include "model/Text.h"
#include "model/UnitTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace osk::test {
namespace {

using L = UnitTreeNode::Level;

// The tree as nested lists, made straight from the all-units list the way
// the analysis orders it: entries by kind in list order, the pet, NPC and
// object groups by name without case and their instances by GUID low word.
struct NestedEntry {
    tUnitInfo* entry;
    std::vector<tUnitData*> instances;
};
using NestedTree = std::array<std::vector<NestedEntry>, 4>;

NestedTree nestedOf(const LoadedLog& log) {
    NestedTree t;
    for (tUnitInfo* e : log.analysis.allUnits) {
        if (e->instances.empty() || e->kind < 1 || e->kind > 4) continue;
        NestedEntry n{e, {}};
        for (const auto& u : e->instances) n.instances.push_back(u.get());
        t[e->kind - 1].push_back(n);
    }
    for (size_t g = 1; g < t.size(); ++g) {
        std::stable_sort(t[g].begin(), t[g].end(), [](const NestedEntry& a, const NestedEntry& b) {
            return compareNoCase(a.entry->name, b.entry->name) < 0;
        });
        for (NestedEntry& n : t[g])
            std::stable_sort(
                n.instances.begin(), n.instances.end(),
                [](const tUnitData* a, const tUnitData* b) { return a->guidLow < b->guidLow; });
    }
    return t;
}

// Walks the visible rows through the navigation calls only and checks them
// against the nested tree with the hidden rows left out.
void expectNavigationMatches(const UnitTree& tree, const NestedTree& nested,
                             const std::function<bool(const void*)>& hidden) {
    const UnitTreeNode root;
    ASSERT_EQ(tree.visibleChildCount(root), 4u);
    for (uint32_t g = 0; g < 4; ++g) {
        const UnitTreeNode group = tree.visibleChild(root, g);
        EXPECT_EQ(group, (UnitTreeNode{L::group, g}));
        EXPECT_EQ(tree.parentOf(group), root);
        EXPECT_EQ(tree.visibleRow(group), g);
        uint32_t row = 0;
        for (const NestedEntry& n : nested[g]) {
            if (hidden(n.entry)) continue;
            SCOPED_TRACE(n.entry->name);
            ASSERT_LT(row, tree.visibleChildCount(group));
            const UnitTreeNode entry = tree.visibleChild(group, row);
            ASSERT_EQ(entry.level, L::entry);
            EXPECT_EQ(tree.entries[entry.index].entry, n.entry);
            EXPECT_EQ(tree.parentOf(entry), group);
            EXPECT_EQ(tree.visibleRow(entry), row);
            EXPECT_EQ(UnitTreeNode::fromId(entry.id()), entry);
            uint32_t instanceRow = 0;
            for (tUnitData* u : n.instances) {
                if (hidden(u)) continue;
                ASSERT_LT(instanceRow, tree.visibleChildCount(entry));
                const UnitTreeNode inst = tree.visibleChild(entry, instanceRow);
                ASSERT_EQ(inst.level, L::instance);
                EXPECT_EQ(tree.instances[inst.index].instance, u);
                EXPECT_EQ(tree.parentOf(inst), entry);
                EXPECT_EQ(tree.visibleRow(inst), instanceRow);
                EXPECT_EQ(UnitTreeNode::fromId(inst.id()), inst);
                EXPECT_EQ(tree.visibleChildCount(inst), 0u);
                ++instanceRow;
            }
            EXPECT_EQ(tree.visibleChildCount(entry), instanceRow);
            ++row;
        }
        EXPECT_EQ(tree.visibleChildCount(group), row);
    }
}

TEST(UnitTree, FlatListsNavigateLikeTheNestedTree) {
    SampleLog sample;
    if (!sample.load()) GTEST_SKIP() << "no sample log";
    UnitTree& tree = sample.log->analysis.unitTree;
    const NestedTree nested = nestedOf(*sample.log);

    // Every row in display order, with its parent link.
    for (uint32_t g = 0; g < 4; ++g) {
        const UnitTreeGroup& group = tree.groups[g];
        EXPECT_EQ(group.kind, g + 1);
        ASSERT_EQ(group.entries.size(), nested[g].size());
        for (size_t k = 0; k < nested[g].size(); ++k) {
            const UnitTreeEntry& e = tree.entries[group.entries[k]];
            EXPECT_EQ(e.entry, nested[g][k].entry);
            EXPECT_EQ(e.group, g);
            const auto instances = tree.instancesOf(e);
            ASSERT_EQ(instances.size(), nested[g][k].instances.size());
            for (size_t i = 0; i < instances.size(); ++i) {
                EXPECT_EQ(instances[i].instance, nested[g][k].instances[i]);
                EXPECT_EQ(tree.entries[instances[i].entry].entry, e.entry);
            }
        }
    }
    EXPECT_GT(nested[0].size(), 5u); // players
    EXPECT_GT(nested[2].size(), 5u); // NPCs
    EXPECT_TRUE(tree.groups[0].expanded);

    // The view's rows as the analysis left them, then with nothing hidden,
    // then with every third entry and every other instance hidden (all the
    // instances of some entries, the first instance of others), then with
    // every entry hidden.
    std::vector<const void*> hiddenAtLoad;
    for (const UnitTreeEntry& e : tree.entries)
        if (!e.visible) hiddenAtLoad.push_back(e.entry);
    for (const UnitTreeInstance& i : tree.instances)
        if (!i.visible) hiddenAtLoad.push_back(i.instance);
    const auto in = [](const std::vector<const void*>& v, const void* p) {
        return std::find(v.begin(), v.end(), p) != v.end();
    };
    const std::function<bool(const void*)> patterns[] = {
        [&](const void* p) { return in(hiddenAtLoad, p); },
        [](const void*) { return false; },
        [&](const void* p) {
            const auto e = std::find_if(tree.entries.begin(), tree.entries.end(),
                                        [p](const UnitTreeEntry& x) { return x.entry == p; });
            if (e != tree.entries.end()) return (e - tree.entries.begin()) % 3 == 1;
            const auto i = std::find_if(tree.instances.begin(), tree.instances.end(),
                                        [p](const UnitTreeInstance& x) { return x.instance == p; });
            return (i - tree.instances.begin()) % 2 == 0;
        },
        [&](const void* p) {
            return std::any_of(tree.entries.begin(), tree.entries.end(),
                               [p](const UnitTreeEntry& x) { return x.entry == p; });
        },
    };
    for (size_t k = 0; k < std::size(patterns); ++k) {
        SCOPED_TRACE(k);
        if (k > 0) {
            for (UnitTreeEntry& e : tree.entries) e.visible = !patterns[k](e.entry);
            for (UnitTreeInstance& i : tree.instances) i.visible = !patterns[k](i.instance);
            refreshVisibleChildren(tree);
        }
        expectNavigationMatches(tree, nested, patterns[k]);
    }
}

} // namespace
} // namespace osk::test
