// The unit tree's rules: the automatic check states of a window, the clicks
// and their sync, hide-external and only-in-combat, the player sorts, the
// drag of a player entry and the focus commands; on small built logs.
#include "tests/support/AnalysisFixture.h"

#include "analysis/NpcOptions.h"
#include "analysis/UnitTree.h"
#include "model/UnitOps.h"
#include "stats/UnitTreeCells.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace osk::test {
namespace {

using L = UnitTreeNode::Level;
namespace CS = CheckState;

// Names of the player group's entries in display order.
std::vector<std::string> playerOrder(const UnitTree& tree) {
    std::vector<std::string> names;
    // The group's list holds indexes into the flat entry list and keeps hidden entries too, so the
    // result is the full order and not just the visible rows.
    for (const uint32_t e : tree.groups[0].entries) names.push_back(tree.entries[e].entry->name);
    return names;
}

// Gives the position in the flat entry list, not the row on screen. Sorting and dragging reorder
// the group's list and leave this position alone, so a test may hold it across moves. The first
// entry of that name wins. A missing name marks the test as failed but still returns 0, so the
// checks that follow run on entry 0 and their messages can mislead.
uint32_t entryOf(const UnitTree& tree, const std::string& name) {
    for (uint32_t e = 0; e < tree.entries.size(); ++e)
        if (tree.entries[e].entry->name == name) return e;
    ADD_FAILURE() << "no entry " << name;
    return 0;
}

// Matches by address because names are not unique among instances: the two Mobs of the focus test
// differ in nothing else a caller could pass. A unit that is not in the tree fails the test and
// gives 0, as in entryOf.
uint32_t instanceOf(const UnitTree& tree, const tUnitData* u) {
    for (uint32_t i = 0; i < tree.instances.size(); ++i)
        if (tree.instances[i].instance == u) return i;
    ADD_FAILURE() << "no instance";
    return 0;
}

// Calls the rule directly on units that were never analysed, so no tree or window takes part: the
// result depends on the unit's flags, its owner, its entry's options, the state passed in and
// whether it counts as active.
TEST(UnitTreeRules, AutomaticCheckStates) {
    LogBuilder b;
    tUnitData* player = b.player("P");
    tUnitData* pet = b.pet(900, "Wolf");
    tUnitData* npc = b.npc(100, "Mob");
    tUnitData* owned = b.npc(101, "Guardian");
    // The owner link serves two kinds of row: one where the owner's engagement alone gets the
    // guardian checked, and two where the affiliation option decides.
    owned->owner = npc;
    // Kept by reference because NPC options belong to the entry, not to the instance. The boss
    // below has the same id, 102, and so reads whatever the loop writes here.
    tUnitInfo& bossEntry = b.npcEntry(102, "Boss");
    tUnitData* boss = b.npc(102, "Boss");
    tUnitData* object = b.npc(103, "Totem");
    // The builder makes an NPC, so the kind is changed by hand. The loop looks at the kind when it
    // sets the flags, and the object therefore gets no registered mark.
    object->kind = UnitKind::object;

    struct Case {
        const char* what;
        tUnitData* unit;
        uint16_t flags; // instance flags beside the registered mark
        uint16_t options; // the boss entry's NPC options (Boss only)
        UnitTreeOptions o;
        uint8_t current;
        bool active;
        uint8_t want;
    };
    const UnitTreeOptions d; // the defaults: no pets, no affiliated, bosses always
    UnitTreeOptions inactiveShown = d;
    inactiveShown.showInactive = true;
    UnitTreeOptions petsAdded = d;
    petsAdded.noPet = false;
    UnitTreeOptions noNpc = d;
    noNpc.noNpc = true;
    // The next variant copies this one and also drops the boss rule, so that nothing is left to
    // add a boss. Starting from the defaults would let the ordinary NPC rule interfere.
    UnitTreeOptions noBossRule = noNpc;
    noBossRule.alwaysBoss = false;
    UnitTreeOptions affiliatedAdded = d;
    affiliatedAdded.noAffiliation = false;
    // For players the user's two states pass through and the automatic ones follow activity. Pets
    // and NPCs are decided afresh in the user's two states: a pet passed in as userChecked but
    // inactive comes back userUnchecked even when pets are added. Objects return what they were
    // given.
    const Case cases[] = {
        {"player: the user's unchecked stays", player, 0, 0, d, CS::userUnchecked, true, CS::userUnchecked},
        {"player: the user's checked stays", player, 0, 0, d, CS::userChecked, false, CS::userChecked},
        {"player: automatic, active", player, 0, 0, d, CS::autoUnchecked, true, CS::autoChecked},
        {"player: automatic, inactive", player, 0, 0, d, CS::autoChecked, false, CS::autoUnchecked},
        {"player: inactive raid member shown", player, kInstEntryRaidMember, 0, inactiveShown,
         CS::autoChecked, false, CS::autoChecked},
        {"player: inactive outsider not shown", player, 0, 0, inactiveShown, CS::autoChecked, false,
         CS::autoUnchecked},
        {"pet: not added by default", pet, 0, 0, d, CS::userChecked, true, CS::userUnchecked},
        {"pet: added when active", pet, 0, 0, petsAdded, CS::userUnchecked, true, CS::userChecked},
        {"pet: a click holds until the update", pet, 0, 0, petsAdded, CS::userChecked, false,
         CS::userUnchecked},
        {"npc: engaged and active", npc, kInstEngaged, 0, d, CS::userUnchecked, true, CS::userChecked},
        {"npc: engaged, inactive", npc, kInstEngaged, 0, d, CS::userChecked, false, CS::userUnchecked},
        {"npc: active, never engaged", npc, 0, 0, d, CS::userChecked, true, CS::userUnchecked},
        {"npc: raid member, active", npc, kInstRaidMember, 0, d, CS::userUnchecked, true,
         CS::userChecked},
        {"npc: owner engaged", owned, 0, 0, d, CS::userUnchecked, true, CS::userChecked},
        {"npc: affiliated guardian not added", owned, kInstRaidMember, 0, d, CS::userUnchecked, true,
         CS::userUnchecked},
        {"npc: affiliated guardian added", owned, kInstRaidMember, 0, affiliatedAdded,
         CS::userUnchecked, true, CS::userChecked},
        {"npc: no NPC added", npc, kInstEngaged, 0, noNpc, CS::userUnchecked, true, CS::userUnchecked},
        {"boss: always added beats no NPC", boss, 0, NpcOption::IsBoss, noNpc, CS::userUnchecked,
         true, CS::userChecked},
        {"boss: affiliated to a boss counts", boss, 0, NpcOption::AffiliateToBoss, noNpc,
         CS::userUnchecked, true, CS::userChecked},
        {"boss: without the boss rule", boss, 0, NpcOption::IsBoss, noBossRule, CS::userUnchecked,
         true, CS::userUnchecked},
        {"boss: inactive", boss, kInstEngaged, NpcOption::IsBoss, d, CS::userChecked, false,
         CS::userUnchecked},
        {"boss: never show beats always boss", boss, kInstEngaged,
         NpcOption::IsBoss | NpcOption::NeverShow, d, CS::userUnchecked, true, CS::userUnchecked},
        {"object: keeps its state", object, 0, 0, d, CS::userChecked, false, CS::userChecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The product is the engaged flag for the guardian's cases and 0 for all others. It has to
        // come before the next line: when the case is about this NPC itself, that line writes the
        // flags under test over the 0. In the other order its engaged and raid member cases would
        // run without their flags.
        npc->instanceFlags = kInstEngaged * (c.unit == owned);
        // Assigns instead of adding, so no flag survives from the case before. NPCs also need the
        // registered mark, without which the options of their entry read as 0.
        c.unit->instanceFlags = c.flags | (c.unit->kind == UnitKind::npc ? kInstRegisteredNpc : 0);
        // Written for every case, also those about other units, so that the boss options of one
        // row do not reach the next.
        bossEntry.params.options = c.options;
        EXPECT_EQ(dynamicCheckState(*c.unit, c.current, c.active, c.o), c.want);
    }
}

// Two players, one outside the raid, a pet, an engaged NPC that acts late
// and one that acts early, an object.
struct SmallRaid {
    // Must stay the first member: the units below are initialised by calls on it, and members are
    // initialised in the order they are declared.
    LogBuilder b;
    tUnitData* aria = b.player("Aria");
    tUnitData* bram = b.player("Bram");
    tUnitData* guest = b.player("Guest", 0, false);
    tUnitData* wolf = b.pet(900, "Wolf");
    tUnitData* late = b.npc(100, "Late");
    tUnitData* early = b.npc(101, "Early");

    // The times are chosen for the windows the tests use. From 900 to 2500 all hits count but the
    // Guest's at 9000; from 900 to 1500 just the two that involve Early remain, at 1000 and 1200.
    SmallRaid() {
        wolf->owner = aria;
        b.hit(1000, aria, early);
        b.hit(1200, early, bram);
        b.hit(2000, bram, late);
        b.hit(2100, wolf, late);
        b.hit(9000, guest, late);
        b.analyse();
        // An active NPC needs this flag, or another reason such as raid membership, to be checked
        // by an update. Setting it by hand after the analysis leaves activity in the window as the
        // one thing that tells Late and Early apart.
        for (tUnitData* u : {late, early}) u->instanceFlags |= kInstEngaged;
    }
    UnitTree& tree() { return b.log.analysis.unitTree; }
    // Reads the state of the instance. The entry has its own copy, which the tests compare
    // separately.
    uint8_t state(const tUnitData* u) { return tree().instances[instanceOf(tree(), u)].checkState; }
    // The window result is handed back through the caller's object, which the same test can pass
    // again for its next window.
    void update(int32_t start, int32_t end, const UnitTreeOptions& o, TreeWindow& w) {
        updateTreeWindow(tree(), b.log.events, 0, start, end, o, w);
    }
};

TEST(UnitTreeRules, WindowUpdateChecksTheActiveUnitsAndOrdersTheNpcRows) {
    SmallRaid r;
    UnitTreeOptions o;
    o.noExternal = false;
    // Puts the Guest into an automatic state, which an update may change. The userUnchecked that
    // hiding gives would stay through the update, and the check on an inactive player below would
    // not be reached.
    applyHideExternal(r.tree(), false);
    TreeWindow w;
    r.update(900, 2500, o, w);
    EXPECT_EQ(r.state(r.aria), CS::autoChecked);
    EXPECT_EQ(r.state(r.bram), CS::autoChecked);
    EXPECT_EQ(r.state(r.guest), CS::autoUnchecked); // acts only at 9000
    EXPECT_EQ(r.tree().entries[entryOf(r.tree(), "Guest")].checkState, CS::autoUnchecked);
    EXPECT_EQ(r.state(r.wolf), CS::userUnchecked); // pets are not added
    EXPECT_EQ(r.state(r.late), CS::userChecked);
    EXPECT_EQ(r.state(r.early), CS::userChecked);
    EXPECT_EQ(w.extraRows, 3); // two players and two NPCs
    ASSERT_EQ(w.npcRows.size(), 2u);
    // The rows hold instance indexes. Early comes first with its hit at 1000, before Late at 2000,
    // although Late was built first and has the lower id.
    EXPECT_EQ(r.tree().instances[w.npcRows[0]].instance, r.early);
    EXPECT_EQ(r.tree().instances[w.npcRows[1]].instance, r.late);
    // Late is hit at 2000 and 2100 inside the window. The Guest's hit on it at 9000 lies outside
    // and does not move the last time.
    EXPECT_EQ(w.activity.firstOf(r.late), 2000);
    EXPECT_EQ(w.activity.lastOf(r.late), 2100);

    // A click on the inactive player shows it checked until the next
    // update, which returns it to automatic unchecked.
    const UnitTreeNode guest{L::instance, instanceOf(r.tree(), r.guest)};
    // The click takes autoUnchecked to autoChecked, which is still automatic and so open to the
    // next update. One more click would give userChecked, and that would stay.
    ASSERT_TRUE(clickCheck(r.tree(), guest));
    EXPECT_EQ(r.state(r.guest), CS::autoChecked);
    r.update(900, 2500, o, w);
    EXPECT_EQ(r.state(r.guest), CS::autoUnchecked);
    // The same window without the late NPC's events: it loses its check.
    r.update(900, 1500, o, w);
    // The window now ends at 1500, before Late's first hit at 2000, while Early still has its two
    // hits.
    EXPECT_EQ(r.state(r.late), CS::userUnchecked);
    EXPECT_EQ(r.state(r.early), CS::userChecked);
}

TEST(UnitTreeRules, ClicksTakeTurnsAndKeepEntryAndInstanceTogether) {
    SmallRaid r;
    UnitTree& t = r.tree();
    const uint32_t aria = entryOf(t, "Aria");
    // A player's entry and its first instance show one state between them, so both are read after
    // a click on either.
    const uint32_t ariaInstance = t.entries[aria].firstInstance;
    // Automatic, then the user's checked, the user's unchecked, automatic.
    for (const uint8_t want : {CS::userChecked, CS::userUnchecked, CS::autoChecked}) {
        ASSERT_TRUE(clickCheck(t, {L::entry, aria}));
        EXPECT_EQ(t.entries[aria].checkState, want);
        EXPECT_EQ(t.instances[ariaInstance].checkState, want);
    }
    // Sets the two apart on purpose: the entry stays autoChecked. The click must start from the
    // instance, giving autoChecked for both; starting from the entry would give userChecked.
    t.instances[ariaInstance].checkState = CS::autoUnchecked;
    ASSERT_TRUE(clickCheck(t, {L::instance, ariaInstance}));
    EXPECT_EQ(t.entries[aria].checkState, CS::autoChecked);

    // Other instances toggle between 0 and 2; their entry follows.
    const uint32_t late = instanceOf(t, r.late);
    ASSERT_TRUE(clickCheck(t, {L::instance, late}));
    EXPECT_EQ(t.instances[late].checkState, CS::userChecked);
    EXPECT_EQ(t.entries[t.instances[late].entry].checkState, CS::userChecked);
    ASSERT_TRUE(clickCheck(t, {L::instance, late}));
    EXPECT_EQ(t.instances[late].checkState, CS::userUnchecked);
    // No box on groups and on entries outside the player group.
    EXPECT_FALSE(clickCheck(t, {L::group, 0}));
    EXPECT_FALSE(clickCheck(t, {L::entry, t.instances[late].entry}));

    // Sets every entry of the group and its first instance, including entries hidden from view,
    // because the loop below goes through the full list.
    setAllPlayers(t, CS::userUnchecked);
    for (const uint32_t e : t.groups[0].entries) {
        EXPECT_EQ(t.entries[e].checkState, CS::userUnchecked);
        EXPECT_EQ(t.instances[t.entries[e].firstInstance].checkState, CS::userUnchecked);
    }
}

TEST(UnitTreeRules, HideExternalAndOnlyInCombat) {
    SmallRaid r;
    UnitTree& t = r.tree();
    const uint32_t guest = entryOf(t, "Guest");
    // Hiding also unchecks with the user's state, which updates leave alone, so a hidden outsider
    // cannot be checked again by being active. Showing it returns it to autoChecked, and the next
    // update decides.
    applyHideExternal(t, true);
    EXPECT_FALSE(t.entries[guest].visible);
    EXPECT_EQ(t.entries[guest].checkState, CS::userUnchecked);
    EXPECT_EQ(t.visibleChildCount({L::group, 0}), 2u);
    applyHideExternal(t, false);
    EXPECT_TRUE(t.entries[guest].visible);
    EXPECT_EQ(t.entries[guest].checkState, CS::autoChecked);
    EXPECT_EQ(t.visibleChildCount({L::group, 0}), 3u);

    // Only in combat: an NPC entry shows exactly when one of its instances
    // is checked; the players are left alone.
    UnitTreeOptions o;
    o.noExternal = false;
    o.onlyInCombat = true;
    TreeWindow w;
    // The update applies the option itself, after which the visible counts are already right. Late
    // has no event before 1500 and pets are not added, so the entries of Late and Wolf disappear.
    r.update(900, 1500, o, w);
    const uint32_t late = entryOf(t, "Late"), early = entryOf(t, "Early");
    EXPECT_TRUE(t.entries[early].visible);
    EXPECT_FALSE(t.entries[late].visible);
    EXPECT_FALSE(t.entries[entryOf(t, "Wolf")].visible);
    EXPECT_EQ(t.visibleChildCount({L::group, 0}), 3u); // the inactive Guest stays
    EXPECT_EQ(t.visibleChildCount({L::group, 2}), 1u);
    // Switching the filter off brings the rows back at once, without another window update.
    applyOnlyInCombat(t, false);
    EXPECT_TRUE(t.entries[late].visible);
    EXPECT_EQ(t.visibleChildCount({L::group, 2}), 2u);
}

TEST(UnitTreeRules, PlayerSortsByNameClassAndRole) {
    LogBuilder b;
    struct P {
        const char* name;
        uint8_t unitClass;
        uint8_t role;
        int64_t rate;
    };
    // Role ties keep their order (stable); no role (0) counts after the
    // damage dealers; rates far apart never cross a role.
    const P players[] = {{"dd low", 7, 3, 100},   {"Heal", 8, 2, 500}, {"norole", 0, 0, 9000000},
                         {"Tank small", 6, 1, 10}, {"dd high", 4, 3, 9000}, {"Tank big", 3, 1, 2000},
                         {"dd low twin", 7, 3, 100}};
    // Keyed by address, since the sort asks for a rank by unit. The lookup below throws for a unit
    // that is not listed, and it refers to this map, so the map must outlive the sorts.
    std::map<const tUnitData*, PlayerRank> ranks;
    for (const P& p : players) {
        tUnitData* u = b.player(p.name, p.unitClass);
        ranks[u] = {p.role, p.rate};
        // A hit on itself gives each player an event without bringing in another unit.
        b.hit(100, u, u);
    }
    b.analyse();
    UnitTree& t = b.log.analysis.unitTree;
    const PlayerRankOf rankOf = [&ranks](const tUnitData& u) { return ranks.at(&u); };

    sortPlayers(t, PlayerSort::role, rankOf);
    // Role comes first, then the higher rate: the tank with 10 still stands before the healer with
    // 500, and the unit without a role comes last in spite of its 9000000. The two with 100 keep
    // the order they had.
    EXPECT_EQ(playerOrder(t), (std::vector<std::string>{"Tank big", "Tank small", "Heal", "dd high",
                                                        "dd low", "dd low twin", "norole"}));
    sortPlayers(t, PlayerSort::unitClass, rankOf);
    // Class numbers ascending, here 0, 3, 4, 6, 7, 7, 8, with the unknown class 0 in front.
    EXPECT_EQ(playerOrder(t), (std::vector<std::string>{"norole", "Tank big", "dd high",
                                                        "Tank small", "dd low", "dd low twin",
                                                        "Heal"}));
    sortPlayers(t, PlayerSort::name, rankOf);
    // Case is ignored. With it, Heal and the tanks would come before the names in small letters.
    EXPECT_EQ(playerOrder(t), (std::vector<std::string>{"dd high", "dd low", "dd low twin", "Heal",
                                                        "norole", "Tank big", "Tank small"}));
    // The visible rows follow the order.
    EXPECT_EQ(t.entries[t.visibleChild({L::group, 0}, 0).index].entry->name, "dd high");

    // A class learnt earlier stands in for an unknown current one.
    tUnitData* norole = t.instances[t.entries[entryOf(t, "norole")].firstInstance].instance;
    // The current class is still 0, so the sort takes 9, one above Heal's 8, and the unit goes
    // from first place to last.
    norole->lastClass = 9;
    sortPlayers(t, PlayerSort::unitClass, rankOf);
    EXPECT_EQ(playerOrder(t).back(), "norole");
}

TEST(UnitTreeRules, PlayerEntriesMoveByDragAndDrop) {
    SmallRaid r;
    UnitTree& t = r.tree();
    applyHideExternal(t, false);
    const uint32_t aria = entryOf(t, "Aria"), bram = entryOf(t, "Bram"), guest = entryOf(t, "Guest");
    ASSERT_EQ(playerOrder(t), (std::vector<std::string>{"Aria", "Bram", "Guest"}));
    // The entry that moves comes first, then the one it is dropped on. The three indexes stay good
    // after each move.
    EXPECT_TRUE(movePlayerEntry(t, guest, aria, DropPosition::above));
    EXPECT_EQ(playerOrder(t), (std::vector<std::string>{"Guest", "Aria", "Bram"}));
    EXPECT_TRUE(movePlayerEntry(t, guest, bram, DropPosition::below));
    EXPECT_EQ(playerOrder(t), (std::vector<std::string>{"Aria", "Bram", "Guest"}));
    // A player cannot be dropped onto another, and both entries must be players. A refused move
    // returns false and leaves the order as it was.
    EXPECT_FALSE(movePlayerEntry(t, guest, aria, DropPosition::on));
    EXPECT_FALSE(movePlayerEntry(t, entryOf(t, "Late"), aria, DropPosition::above));
    EXPECT_FALSE(movePlayerEntry(t, aria, entryOf(t, "Wolf"), DropPosition::above));
    EXPECT_EQ(playerOrder(t), (std::vector<std::string>{"Aria", "Bram", "Guest"}));
    EXPECT_EQ(t.visibleRow({L::entry, guest}), 2u);
}

TEST(UnitTreeRules, FocusCommands) {
    LogBuilder b;
    tUnitData* p = b.player("P");
    tUnitData* m1 = b.npc(100, "Mob");
    tUnitData* m2 = b.npc(100, "Mob");
    b.hit(100, p, m1);
    b.hit(200, p, m2);
    b.analyse();
    UnitTree& t = b.log.analysis.unitTree;
    auto& all = b.log.analysis.allUnits;
    const uint32_t mob = entryOf(t, "Mob");
    // Reads the instance's own flag. The mark on the entry is a separate value that recomputeFocus
    // derives from these flags, and its return value tells whether any unit is in focus.
    const auto focused = [](const tUnitData* u) { return (u->instanceFlags & kInstFocus) != 0; };

    EXPECT_FALSE(recomputeFocus(all));
    // An instance toggles its own flag; the mark follows at the recompute.
    ASSERT_TRUE(toggleFocus(t, {L::instance, instanceOf(t, m1)}));
    EXPECT_TRUE(focused(m1));
    EXPECT_TRUE(recomputeFocus(all));
    EXPECT_EQ(m1->entry->anyFocused, 1);
    // An entry partly in focus clears all its instances, then sets all.
    ASSERT_TRUE(toggleFocus(t, {L::entry, mob}));
    EXPECT_FALSE(focused(m1));
    EXPECT_FALSE(focused(m2));
    EXPECT_FALSE(recomputeFocus(all));
    ASSERT_TRUE(toggleFocus(t, {L::entry, mob}));
    EXPECT_TRUE(focused(m1) && focused(m2));
    // A player entry toggles its first instance; a group does nothing.
    ASSERT_TRUE(toggleFocus(t, {L::entry, entryOf(t, "P")}));
    EXPECT_TRUE(focused(p));
    EXPECT_FALSE(toggleFocus(t, {L::group, 2}));
    EXPECT_FALSE(toggleFocus(t, {}));

    EXPECT_TRUE(recomputeFocus(all));
    EXPECT_FALSE(resetFocus(all, false)); // nothing active: nothing done
    EXPECT_TRUE(focused(p));
    // Clears the flags and the entries' marks together, so no recompute is needed before the mark
    // is read below.
    EXPECT_TRUE(resetFocus(all, true));
    EXPECT_FALSE(focused(p) || focused(m1) || focused(m2));
    EXPECT_EQ(m1->entry->anyFocused, 0);

    // Focused rows are filled in the colour of the focus mode.
    p->instanceFlags |= kInstFocus;
    // The flag was set directly, so the entry's mark has to be brought up to date before the cells
    // are asked for.
    recomputeFocus(all);
    const UnitTreeNode entry{L::entry, entryOf(t, "P")};
    const UnitTreeNode inst{L::instance, instanceOf(t, p)};
    EXPECT_EQ(unitNodeCell(t, entry, false, nullptr).fill, int32_t(FocusFill::entryUp));
    EXPECT_EQ(unitNodeCell(t, entry, true, nullptr).fill, int32_t(FocusFill::entryDown));
    EXPECT_EQ(unitNodeCell(t, inst, false, nullptr).fill, int32_t(FocusFill::instanceUp));
    EXPECT_EQ(unitNodeCell(t, inst, true, nullptr).fill, int32_t(FocusFill::instanceDown));
    // An instance out of focus has no fill, -1, whatever the mode.
    EXPECT_EQ(unitNodeCell(t, {L::instance, instanceOf(t, m1)}, true, nullptr).fill, -1);
}

TEST(UnitTreeRules, CellsOfRegisteredNpcs) {
    LogBuilder b;
    tUnitData* p = b.player("P", 8);
    tUnitData* boss = b.npc(100, "Boss");
    tUnitData* add = b.npc(101, "Add");
    tUnitData* hidden = b.npc(102, "Hidden");
    b.hit(100, p, boss);
    b.hit(100, p, add);
    b.hit(100, p, hidden);
    b.analyse();
    UnitTree& t = b.log.analysis.unitTree;
    boss->entry->params.options = NpcOption::IsBoss;
    add->entry->params.options = NpcOption::AffiliateToBoss;
    // Both options at once show which wins: never show decides the colour, grey, while the boss
    // option still makes the text bold. An NPC that is merely affiliated to a boss gets the boss
    // colour without the bold.
    hidden->entry->params.options = NpcOption::NeverShow | NpcOption::IsBoss;
    struct Case {
        const char* entry;
        int32_t colour;
        bool bold;
    };
    for (const Case& c : {Case{"Boss", 0xAA7744, true}, Case{"Add", 0xAA7744, false},
                          Case{"Hidden", 0x777777, true}, Case{"P", -1, false}}) {
        SCOPED_TRACE(c.entry);
        const UnitNodeCell cell = unitNodeCell(t, {L::entry, entryOf(t, c.entry)}, false, nullptr);
        EXPECT_EQ(cell.textColour, c.colour);
        EXPECT_EQ(cell.bold, c.bold);
    }
    // The player's class bar; an NPC instance that never fought is grey.
    EXPECT_EQ(unitNodeCell(t, {L::entry, entryOf(t, "P")}, false, nullptr).classBar, 0xF58CBA);
    // The complement is computed as an int, so the cast brings it back to the width of the flags.
    // The grey of an NPC that has not fought wins over the boss colour here.
    boss->instanceFlags &= uint16_t(~kInstEngaged);
    EXPECT_EQ(unitNodeCell(t, {L::instance, instanceOf(t, boss)}, false, nullptr).textColour,
              0x777777);
    EXPECT_EQ(unitNodeText(t, {L::group, 2}), "Npc");
}

} // namespace
} // namespace osk::test
