// What the right-hand trees show and do without a window: spell and kind
// rows, the escaped filter description, the menus' captions and show rules,
// and the view state's first view, focus and refreshes on the sample.
#include "tests/support/AnalysisFixture.h"
#include "tests/support/SampleLog.h"

#include "app/TreeMenus.h"
#include "app/ViewState.h"
#include "model/filter/FilterRows.h"
#include "model/filter/FilterText.h"
#include "model/UnitOps.h"
#include "stats/TimeTreeRows.h"
#include "stats/UnitTreeCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace osk::test {
namespace {

using L = UnitTreeNode::Level;

// Checks a row's text, its style and its usage bars separately. Parameters decide the first two: a
// spell registered with a class or option bits gets a suffix for each and turns bold, while a
// spell without them shows its bare name in the normal style.
TEST(TreeRows, SpellRowsShowTheirParametersAndUsage) {
    LogBuilder b;
    rSpellParams healer;
    healer.classIndex = 8;
    // Two option bits are joined so that the expected text also fixes the order of the suffixes:
    // the pet affiliation comes before the single auraline.
    rSpellParams pet;
    pet.optionBits = SpellOption::IsReverseAffiliation | SpellOption::SingleAuraLine;
    const int32_t plain = b.spell(133, "Fireball");
    const int32_t classed = b.spell(635, "Holy Light", healer);
    const int32_t petSpell = b.spell(1000, "Leash", pet);
    // Registered straight with the spell table under the negative id -2. This is the case whose
    // row is italic, and it stays without bold because it carries no parameters.
    const int32_t pseudo = b.log.spells.registerSpell(-2, "Falling", false, 0);
    struct Case {
        int32_t slot;
        const char* text;
        bool bold, italic;
    };
    for (const Case& c : {Case{plain, "Fireball", false, false},
                          Case{classed, "Holy Light (Paladin)", true, false},
                          Case{petSpell, "Leash (pet affiliation) (single auraline)", true, false},
                          Case{pseudo, "Falling", false, true}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(spellRowText(b.log.spells, c.slot), c.text);
        EXPECT_EQ(spellRowStyle(b.log.spells, c.slot).bold, c.bold);
        EXPECT_EQ(spellRowStyle(b.log.spells, c.slot).italic, c.italic);
    }
    // A place per use; a missing use leaves its place empty.
    const auto bars = spellUsageBars(SpellUsage::Damage | SpellUsage::Debuff);
    // The bars are an array of four places whose position has meaning. This mask fills places 0
    // and 3, and the Heal and Buff mask below fills 1 and 2, so the two checks together cover all
    // four places and show that an unused place is 0 and not closed up.
    EXPECT_EQ(bars, (std::array<uint32_t, 4>{0xFFFF00, 0, 0, 0xA346FF}));
    EXPECT_EQ(spellUsageBars(SpellUsage::Heal | SpellUsage::Buff),
              (std::array<uint32_t, 4>{0, 0x87EF29, 0xAABBFF, 0}));
}

// Sorting and searching are separate steps: rowsByName gives an order of row indices, the search
// marks the tree's rows, and visibleRows filters the given order without sorting it again.
TEST(TreeRows, RowsAreShownByNameAndTheSearchHidesRows) {
    FilterTree tree(FilterTree::Kind::List);
    const std::vector<std::string> names = {"fireball", "Arcane Blast", "Fire Blast", "arcane blast"};
    // Ids are handed out in the order the rows are added, so an id is also the row's index and its
    // place in names. The numbers in the expected vectors can be looked up there directly.
    for (int32_t id = 0; id < int32_t(names.size()); ++id) tree.addRow(id);
    const RowName nameOf = [&names](int32_t id) { return names[size_t(id)]; };
    // "Fire Blast" (2) comes before "fireball" (0) because the blank after "fire" sorts before the
    // "b".
    const std::vector<uint32_t> order = rowsByName(tree, nameOf);
    // Without regard to case; equal names keep the order they came in.
    EXPECT_EQ(order, (std::vector<uint32_t>{1, 3, 2, 0}));
    // The search text is trimmed and matched anywhere in the name without regard to case, so "
    // BLAST " keeps rows 1, 3 and 2 and hides only "fireball".
    tree.search("  BLAST ", nameOf);
    EXPECT_EQ(visibleRows(tree, order), (std::vector<uint32_t>{1, 3, 2}));
    // An empty search lifts the earlier one, and all four rows are visible again.
    tree.search("", nameOf);
    EXPECT_EQ(visibleRows(tree, order).size(), 4u);
}

TEST(TreeRows, TheFilterDescriptionEscapesNames) {
    LogBuilder b;
    // Spell names lose their quotes when registered; a filter's name keeps
    // what the user typed.
    const int32_t slot = b.spell(133, "<b>Fire & ice</b>");
    tfilterdata f("a\"<script>", 0);
    f.includeSpells.push_back({slot, 133});
    const std::string html = filterToHtml(f, true, b.log.spells);
    EXPECT_NE(html.find("<b>a&quot;&lt;script&gt;</b>"), std::string::npos) << html;
    // Only the name is escaped; the link around it stays markup. The link carries the spell id 133
    // from the pair in includeSpells, not the slot.
    EXPECT_NE(html.find("+&lt;b&gt;Fire &amp; ice&lt;/b&gt; [<a href=\"#-ft:133\">-</a>]"),
              std::string::npos)
        << html;
}

TEST(TreeMenus, UnitTreeMenuCaptionsFollowTheNode) {
    LogBuilder b;
    tUnitData* p = b.player("Aria");
    tUnitData* m = b.npc(100, "Mob");
    b.hit(100, p, m);
    // The menus read log.analysis.unitTree, so the analysis has to run before the reference to the
    // tree is taken.
    b.analyse();
    const UnitTree& t = b.log.analysis.unitTree;
    // Finds an entry's index by name, so the cases do not depend on the order in which the
    // analysis put the entries into the tree.
    const auto entry = [&t](const char* name) {
        for (uint32_t e = 0; e < t.entries.size(); ++e)
            if (t.entries[e].entry->name == name) return UnitTreeNode{L::entry, e};
        return UnitTreeNode{};
    };
    struct Case {
        const char* what;
        std::optional<UnitTreeNode> node;
        const char* unit;
        const char* toggle;
        bool editShown, webShown;
    };
    // An instance node indexes t.instances, not t.entries. The entry's firstInstance leads from
    // one to the other.
    const UnitTreeNode mobInstance{L::instance, t.entries[entry("Mob").index].firstInstance};
    const Case cases[] = {
        {"player entry", entry("Aria"), "Unit: [Aria] ", "Toggle Focus [Aria] ", false, true},
        {"NPC entry", entry("Mob"), "Unit: [Mob] ", "Toggle Focus [Mob] ", true, true},
        {"NPC instance", mobInstance, "Unit: [Mob] ", "Toggle Focus [Mob] ", false, false},
        {"group", UnitTreeNode{L::group, 0}, "Unit: [Nil] ", "Toggle Focus [Nil] ", false, false},
        {"no node", std::nullopt, "Unit: [Nil] ", "earlier caption", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The third argument is the caption the toggle item had before. It comes back only when
        // there is no node; a group node replaces it with "[Nil]".
        const UnitTreeMenu menu = unitTreeMenu(t, c.node, "earlier caption", true);
        EXPECT_EQ(menu.unit.caption, c.unit);
        EXPECT_EQ(menu.toggleFocus.caption, c.toggle);
        EXPECT_EQ(menu.editUnitParams.visible, c.editShown);
        EXPECT_EQ(menu.checkOnWeb.visible, c.webShown);
        EXPECT_FALSE(menu.registeredUnits.visible);
    }
    EXPECT_EQ(unitTreeMenu(t, entry("Mob"), "", true).editUnitParams.caption, "Edit Params for: Mob");
    // The last argument switches the registered-lists items: with true registeredUnits is hidden
    // in every case above, with false registeredSpells is shown even without a node.
    EXPECT_TRUE(unitTreeMenu(t, std::nullopt, "", false).registeredSpells.visible);
}

TEST(TreeMenus, SpellMenuCaptionsFollowTheSpell) {
    LogBuilder b;
    tUnitData* p = b.player("Aria");
    const int32_t shield = b.spell(17, "Power Word: Shield");
    const int32_t bolt = b.spell(133, "Fireball");
    // The recorded usage is what makes a spell an aura for the menu: Buff enables the watch items
    // for the shield, and Damage leaves them disabled for the bolt.
    b.log.spells.setUsage(shield, SpellUsage::Buff);
    b.log.spells.setUsage(bolt, SpellUsage::Damage);
    SpellMenuContext c;
    c.popupSpell = shield;
    c.detailUnit = p;
    SpellMenu m = spellMenu(b.log.spells, c);
    EXPECT_EQ(m.setAuraWatch.caption, "Set AuraWatch for [Power Word: Shield][All Sources]");
    EXPECT_TRUE(m.setAuraWatch.enabled);
    EXPECT_EQ(m.setAuraWatchUnit.caption, "Set AuraWatch for [Power Word: Shield][Source:Aria]");
    EXPECT_TRUE(m.setAuraWatchUnit.visible);
    EXPECT_EQ(m.editSpell.caption, "EditSpellParams: Power Word: Shield");
    EXPECT_TRUE(m.editSpell.visible);
    EXPECT_EQ(m.spellInfo.caption, "Check [Power Word: Shield (17:17)] on web");
    EXPECT_EQ(m.removeAuraWatch.caption, "Remove auraWatch");
    // No watchedSpell is set yet, so there is nothing to remove: the item is disabled and its
    // caption names no spell.
    EXPECT_FALSE(m.removeAuraWatch.enabled);
    EXPECT_FALSE(m.resetFullFilter.enabled);

    // An aura spell without a detail unit hides the per-source item; a
    // spell that is no aura offers it disabled.
    c.detailUnit = nullptr;
    EXPECT_FALSE(spellMenu(b.log.spells, c).setAuraWatchUnit.visible);
    c.popupSpell = bolt;
    // The watched spell is independent of the one under the pointer: the popup is now Fireball,
    // yet the remove item names the shield.
    c.watchedSpell = shield;
    m = spellMenu(b.log.spells, c);
    EXPECT_EQ(m.setAuraWatch.caption, "Set AuraWatch [All Sources]");
    EXPECT_FALSE(m.setAuraWatch.enabled);
    EXPECT_TRUE(m.setAuraWatchUnit.visible);
    EXPECT_EQ(m.setAuraWatchUnit.caption, "Set AuraWatch [Source: Nil]");
    EXPECT_EQ(m.removeAuraWatch.caption, "Remove auraWatch [actual: Power Word: Shield]");
    // No spell under the pointer.
    c.popupSpell = std::nullopt;
    m = spellMenu(b.log.spells, c);
    // The four flags are joined with "or", so the check holds only if every one of these items is
    // hidden.
    EXPECT_FALSE(m.setAuraWatch.visible || m.setAuraWatchUnit.visible || m.spellInfo.visible ||
                 m.editSpell.visible);
}

// --- the view state on the sample

struct SampleView {
    // Declared before the view, which is built on this sample's log, app and host. Members are
    // destroyed in reverse order, so the view goes first.
    SampleLog sample;
    std::unique_ptr<ViewState> view;
    std::vector<int> refreshes;

    // Returns false when the sample cannot be loaded, and the tests then skip. Preferences are
    // applied and the callback is set before firstView(), so the first view already uses them and
    // its refresh is recorded.
    bool load() {
        if (!sample.load()) return false;
        view = std::make_unique<ViewState>(*sample.log, sample.app, sample.host);
        applyTreePrefs(*view, sample.setup.prefs);
        // The callback holds this, so a SampleView must stay where it is once loaded.
        view->onRefreshed = [this](int flags) { refreshes.push_back(flags); };
        view->firstView();
        return true;
    }
};

TEST(ViewState, FirstViewSelectsTheBlockBuildsAndSortsByRole) {
    SampleView s;
    if (!s.load()) GTEST_SKIP() << "no sample log";
    ViewState& v = *s.view;
    const LoadedLog& log = *s.sample.log;
    EXPECT_EQ(v.selection.state, SelectionState::range);
    EXPECT_EQ(v.selection.name, log.analysis.combatBlocks.front().name);
    EXPECT_TRUE(v.stats.built);
    EXPECT_EQ(s.refreshes, std::vector<int>{Refresh::selection});
    // Players by role: every role at or after the previous one.
    const UnitTree& t = log.analysis.unitTree;
    int previous = 0;
    for (const uint32_t e : t.groups[0].entries) {
        const uint8_t role = roleOf(v.stats, t.instances[t.entries[e].firstInstance].instance);
        // Role 0 ranks last, as 4. Roles 1, 1, 2, 0 give ranks 1, 1, 2, 4 and pass; 0 followed by
        // 1 gives 4, 1 and fails.
        const int rank = role == 0 ? 4 : role;
        EXPECT_GE(rank, previous) << t.entries[e].entry->name;
        previous = rank;
    }
    EXPECT_GE(v.graph.window.extraRows, 9); // ten players and the boss
    EXPECT_FALSE(v.filters.spellTree.rows().empty());

    // The time tree's second row selects its encounter.
    ASSERT_GE(log.analysis.encounters.size(), 2u);
    // The index counts from zero, so 1 is the second encounter. The selection takes its name from
    // the boss and its span from the encounter's start and last time.
    ASSERT_TRUE(v.selectEncounter(1));
    const BossEncounter& e = log.analysis.encounters[1];
    EXPECT_EQ(v.selection.timeNode, 1);
    EXPECT_EQ(v.selection.name, bossName(log, e.bossId));
    EXPECT_EQ(v.selection.start, e.startTime);
    EXPECT_EQ(v.selection.end, e.lastTime);
    // The size is one past the last valid index and is refused.
    EXPECT_FALSE(v.selectEncounter(int32_t(log.analysis.encounters.size())));
}

// Each command returns whether it changed something, and a refresh is reported only in that case,
// with the flag that belongs to the command.
TEST(ViewState, FocusCommandsEndInTheirRefreshOnlyWhenSomethingChanged) {
    SampleView s;
    if (!s.load()) GTEST_SKIP() << "no sample log";
    ViewState& v = *s.view;
    const UnitTree& t = s.sample.log->analysis.unitTree;
    // Drops the refresh recorded by the first view, so the empty checks below speak only for the
    // commands.
    s.refreshes.clear();
    EXPECT_FALSE(v.resetFocus(Refresh::focusReset));
    EXPECT_TRUE(s.refreshes.empty());
    // A group node cannot take the focus: the command returns false and no refresh follows.
    EXPECT_FALSE(v.toggleFocus({L::group, 0}));
    EXPECT_TRUE(s.refreshes.empty());

    const uint32_t first = t.groups[0].entries.front();
    ASSERT_TRUE(v.toggleFocus({L::entry, first}));
    EXPECT_TRUE(v.graph.focusActive);
    EXPECT_EQ(s.refreshes, std::vector<int>{Refresh::focusChange});
    // The statistics of the refresh count the focused unit's events "in".
    const tUnitData* u = t.instances[t.entries[first].firstInstance].instance;
    EXPECT_TRUE(v.stats.of(u)->has(StatFlag::filtering));

    EXPECT_TRUE(v.resetFocus(Refresh::focusReset));
    EXPECT_FALSE(v.graph.focusActive);
    EXPECT_EQ(s.refreshes.back(), Refresh::focusReset);
    // The focus is also a flag on the unit itself, and the reset has to clear it there as well as
    // in the graph.
    EXPECT_EQ(u->instanceFlags & kInstFocus, 0);

    // Selecting a player entry makes its first instance the detail unit.
    ASSERT_TRUE(v.selectUnitNode({L::entry, first}));
    EXPECT_EQ(v.graph.detailUnit, u);
    EXPECT_EQ(s.refreshes.back(), Refresh::detailUnitFromTree);
    EXPECT_FALSE(v.selectUnitNode({L::group, 1}));
}

TEST(ViewState, PreferencesGoBothWays) {
    LogBuilder b;
    // A view on an empty log that was not analysed is enough here, since only the options are
    // exchanged.
    ViewState v(b.log, b.app, b.host);
    rPrefs prefs = initialPrefs("/tmp");
    prefs.GfxNoNpc = true;
    prefs.GfxNoPet = false;
    prefs.unitSortOrder = 7; // anything else than 1 or 2 is the name
    applyTreePrefs(v, prefs);
    EXPECT_TRUE(v.treeOptions.noNpc);
    EXPECT_FALSE(v.treeOptions.noPet);
    EXPECT_EQ(v.playerSortKey, PlayerSort::name);
    v.playerSortKey = PlayerSort::unitClass;
    v.treeOptions.showInactive = true;
    storeTreePrefs(v, prefs);
    // Storing writes the number that stands for the key, 1 for the class, over the 7 set above.
    EXPECT_EQ(prefs.unitSortOrder, 1);
    EXPECT_TRUE(prefs.GfxShowInactive);
}

} // namespace
} // namespace osk::test
