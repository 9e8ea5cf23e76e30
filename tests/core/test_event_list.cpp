// The event list: which events a request lists under the tool bar's
// buttons (each criterion against a plain predicate, the cap, the focus,
// the filters, the selections and the row to scroll to), the cell texts and
// colours of a row, its hint and its menu.
#include "tests/support/LineLogFixture.h"
#include "tests/support/RecordingHost.h"

#include "model/EventKinds.h"
#include "model/EventQueries.h"
#include "model/UnitOps.h"
#include "model/filter/FilterState.h"
#include "report/EventHint.h"
#include "report/EventList.h"
#include "report/EventListCells.h"
#include "report/EventListMenu.h"
#include "report/Templates.h"
#include "stats/Selection.h"

#include <gtest/gtest.h>

#include <functional>

namespace osk {
namespace {

namespace C = ListCriterion;
namespace Col = EventListColumn;
using K = EventKind;
using T = EventTag;
using test::fields;
using test::kAdd;
using test::kBoss;
using test::kBossId;
using test::kMage;
using test::kNobody;
using test::kPriest;
using test::kTank;
using test::kWolf;
using test::quoted;
using test::spellDamageSuffix;

// A player outside the shared units. His death in event 11 is the one the list shows as a false
// death.
constexpr test::LogUnit kHunter{"0x0400000004941D0B", "Dex", "0x514"};
// The low halves of the GUIDs of Aria and Brom. The predicates below compare them with guidLow,
// and the row menu prints them in its captions.
constexpr uint32_t kPriestGuidLow = 0x04941D08;
constexpr uint32_t kTankGuidLow = 0x04941D09;
constexpr int32_t kFireball = 133;
constexpr int32_t kFlashHeal = 2061;
constexpr int32_t kShield = 17;
constexpr int32_t kDispel = 527;
constexpr int32_t kSteadyShot = 56641;
constexpr int32_t kHunterClass = 2;

// The amount includes the overheal: 5000 with 1200 over is shown as 3800 effective.
std::string healSuffix(int32_t amount, int32_t overheal) {
    return fields(kFlashHeal, quoted("Flash Heal"), 2, amount, overheal, 0, "nil");
}
// amount, overkill, school, resisted, blocked, absorbed, critical, glancing, crushing.
std::string swing(int32_t amount, int32_t blocked) {
    return fields(amount, -1, 1, 0, blocked, 0, "nil", "nil", "nil");
}

// A short fight with every kind of row the list draws, analysed. The
// comments give the event indexes.
struct Raid : ::testing::Test {
    test::LineLog b;
    FilterState filters;
    rSelection selection; // none: the whole log
    ListToolbar toolbar;
    EventListRows list;
    test::RecordingHost host;

    // The tests name events by their index, so the order of these lines is part of every expected
    // result. A line put in the middle shifts all later indexes, and any added line changes the
    // total of 16. Times are in hundredths of a second: the heal at 200 is shown two seconds after
    // the heading time 21:00.
    Raid() {
        b.boss(kBossId, "Ragnaros");
        rSpellParams hunter;
        hunter.classIndex = kHunterClass;
        // Ties Steady Shot to the hunter class. Dex casts it in event 10, just before his death,
        // and the test of the row colours expects that death to be tagged as false.
        b.setParams(kSteadyShot, hunter);
        b.add(0, "SPELL_CAST_SUCCESS", kMage, kBoss, fields(kFireball, quoted("Fireball"), 4)); // 0
        b.add(100, "SPELL_DAMAGE", kMage, kBoss,
              fields(kFireball, quoted("Fireball"), 4, 9000, -1, 4, 0, 0, 0, 1, "nil", "nil")); // 1
        b.add(200, "SPELL_HEAL", kPriest, kTank, healSuffix(5000, 1200));                       // 2
        b.add(300, "SWING_MISSED", kBoss, kTank, "DODGE");                                      // 3
        // This swing and the next block the same 2000, but against 8000 and 1000 damage dealt.
        // Only the second, where the block is the larger part, is shown as a critical block.
        b.add(400, "SWING_DAMAGE", kBoss, kTank, swing(8000, 2000));                            // 4
        b.add(410, "SWING_DAMAGE", kBoss, kTank, swing(1000, 2000));                            // 5
        b.add(500, "SPELL_AURA_APPLIED", kPriest, kTank,
              test::auraSuffix(kShield, "Power Word: Shield", 10000)); // 6
        b.add(600, "SPELL_DAMAGE", kAdd, kPriest,
              spellDamageSuffix(99, "Flame", 4, 3000, 400, 500));                     // 7
        b.add(700, "SPELL_SUMMON", kMage, kWolf, fields(883, quoted("Call Pet"), 1)); // 8
        b.add(800, "SWING_DAMAGE", kWolf, kBoss, swing(700, 0));                      // 9
        b.add(900, "SPELL_CAST_SUCCESS", kHunter, kBoss,
              fields(kSteadyShot, quoted("Steady Shot"), 1)); // 10
        b.add(1000, "UNIT_DIED", kNobody, kHunter, "");       // 11
        b.add(1100, "SPELL_CAST_SUCCESS", kPriest, kNobody,
              fields(kFlashHeal, quoted("Flash Heal"), 2)); // 12
        b.add(1200, "SPELL_DISPEL", kPriest, kBoss,
              fields(kDispel, quoted("Dispel Magic"), 2, kShield, quoted("Power Word: Shield"), 2,
                     "BUFF"));                           // 13
        // This keyword has no entry in the kind table. The line is kept as an event all the same,
        // counts towards the 16 and shows its keyword in the list.
        b.add(1300, "SPELL_ABSORBED", kBoss, kTank, ""); // 14
        // The second Fireball hit differs from event 1 in its target and in not being a crit, so
        // the combined criteria can tell the two apart.
        b.add(1400, "SPELL_DAMAGE", kMage, kAdd,
              fields(kFireball, quoted("Fireball"), 4, 4000, -1, 4, 0, 0, 0, "nil", "nil",
                     "nil")); // 15
        b.analyse();
    }
    LoadedLog& log() { return *b.log; }
    // Every call refills the same list, and the reference returned points into it. Compare the
    // result before filling again, as the rows of an earlier call are gone by then.
    const std::vector<uint32_t>& fill(const ListRequest& r) {
        fillEventList(list, r, toolbar, log(), filters, b.app, selection, host);
        return list.rows;
    }
    // The events of the log's list end for which `keep` holds.
    std::vector<uint32_t> where(const std::function<bool(const pEvent&)>& keep) {
        // Walks the whole log and applies the predicate alone, without the code under test. The
        // indexes come out in log order, the order the list must have too.
        std::vector<uint32_t> rows;
        for (size_t i = 0; i < log().events.size(); ++i)
            if (keep(log().events[i])) rows.push_back(uint32_t(i));
        return rows;
    }
    // Leaves the marker argument out, so the marker column is empty here. Without a start the time
    // column shows the clock, with one the distance from it.
    std::string cell(size_t i, int column, std::optional<int32_t> start = std::nullopt) {
        return eventListCell(log(), log().events[i], column, start);
    }
};

// Gets null for an absent unit, because either() passes both pointers on unchecked.
std::string nameOf(const tUnitData* u) {
    return displayName(u, 0);
}
// The test is called with null when the event lacks a unit, as in events 11 and 12. Predicates
// that read a member must check the pointer first.
bool either(const pEvent& e, const std::function<bool(const tUnitData*)>& test) {
    return test(e.source) || test(e.dest);
}

// Sets a single criterion. Tests that need more add their bits to criteria afterwards.
ListRequest named(uint16_t criterion, std::string text) {
    ListRequest r;
    r.criteria = criterion;
    r.text = std::move(text);
    return r;
}

// Each request is compared with a predicate written out by hand over the same events. No filter,
// focus or selection is active, so a difference can come only from the criterion itself.
TEST_F(Raid, EachCriterionListsTheEventsItNames) {
    // The requests by entry need the entry of a real unit, so they are taken from events known to
    // hold one: Brom receives the heal in event 2 and Ragnaros the Fireball in event 1.
    const tUnitInfo* tank = log().events[2].dest->entry;
    const tUnitInfo* boss = log().events[1].dest->entry;
    struct Case {
        const char* what;
        ListRequest request;
        std::function<bool(const pEvent&)> reference;
    };
    const Case cases[] = {
        {"the selection", selectionRequest(), [](const pEvent&) { return true; }},
        {"a name", named(C::nameEquals, "Aria"),
         [](const pEvent& e) { return either(e, [](auto u) { return nameOf(u) == "Aria"; }); }},
        {"no unit is Nil", named(C::nameEquals, "Nil"),
         [](const pEvent& e) { return !e.source || !e.dest; }},
        {"a part of a name", named(C::nameContains, "ag"),
         [](const pEvent& e) {
             // Ragnaros is the name in this fight that contains these letters.
             return either(e, [](auto u) { return nameOf(u).find("ag") != std::string::npos; });
         }},
        {"a kind", kindRequest(K::SWING_DAMAGE),
         [](const pEvent& e) { return e.kind == K::SWING_DAMAGE; }},
        {"a player entry", entryRequest(*tank),
         [](const pEvent& e) {
             // A player's entry is matched by GUID, while the NPC entry in the next case is
             // matched by its id, which does not depend on the single spawn.
             return either(e, [](auto u) { return u && u->guidLow == kTankGuidLow; });
         }},
        {"an NPC entry", entryRequest(*boss),
         [](const pEvent& e) { return either(e, [](auto u) { return u && u->id == kBossId; }); }},
        {"an instance", instanceRequest(*log().events[2].dest),
         [](const pEvent& e) {
             return either(e, [](auto u) { return u && u->guidLow == kTankGuidLow; });
         }},
        {"the source's GUID", sourceRequest(log(), 2),
         [](const pEvent& e) { return e.source && e.source->guidLow == kPriestGuidLow; }},
        {"the destination's GUID", destRequest(log(), 2),
         [](const pEvent& e) { return e.dest && e.dest->guidLow == kTankGuidLow; }},
        {"a spell", spellRequest(kFireball), [](const pEvent& e) { return e.spell == kFireball; }},
        {"a tag", tagRequest(T::eventIsHeal),
         [](const pEvent& e) { return e.tags.has(T::eventIsHeal); }},
        {"a tag above 63", tagRequest(64), [](const pEvent&) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> want = where(c.reference);
        EXPECT_EQ(fill(c.request), want);
        EXPECT_EQ(list.status, "Events: " + std::to_string(want.size()) + "/16");
        // Each case tells events apart: some listed, not all.
        EXPECT_EQ(want.empty(), c.request.tag > 63);
        // The plain selection lists all 16 events, so the upper bound does not apply to it.
        if (c.request.criteria != C::selection) {
            EXPECT_LT(want.size(), 16u);
        }
    }
}

TEST_F(Raid, CombinedCriteriaMustAllHold) {
    ListRequest r = named(C::nameEquals, "Ragnaros");
    // The criteria are bits, and each one set narrows the list further. Event 0 is also a Fireball
    // on Ragnaros, but it is the cast and not the damage, so the kind removes it and event 1
    // remains.
    r.criteria |= C::spell | C::kind;
    r.spell = kFireball;
    r.kind = K::SPELL_DAMAGE;
    EXPECT_EQ(fill(r), (std::vector<uint32_t>{1}));
    r.text = "Son of Flame";
    EXPECT_EQ(fill(r), (std::vector<uint32_t>{15}));
    r.criteria |= C::tag;
    r.tag = T::eventIsSpecialCrit; // the Fireball on the add did not crit
    EXPECT_TRUE(fill(r).empty());
}

TEST_F(Raid, TheFullFilterNarrowsEveryRequestButTheEmptyOne) {
    ASSERT_TRUE(filters.addCustomFilterText("fire|0|0|1000085|")); // Fireball only
    // The new filter is the last row, hence the size minus one. It takes effect here once it is
    // checked.
    filters.setRowChecked(filterScopeOf(log(), b.app), filters.rows().size() - 1, true);
    const std::vector<uint32_t> fireballs =
        where([](const pEvent& e) { return e.spell == kFireball; });
    EXPECT_EQ(fill(selectionRequest()), fireballs);
    // Cael is also the source of the summon in event 8. The name alone would list it, so its
    // absence shows that the filter is applied on top of the criterion.
    EXPECT_EQ(fill(named(C::nameEquals, "Cael")), fireballs);
    // A request without any criterion skips the filter, although the row is still checked.
    EXPECT_EQ(fill(ListRequest{}).size(), 16u);
    toolbar.applyFullFilter = false;
    EXPECT_EQ(fill(selectionRequest()).size(), 16u);
}

// Steps through the focus buttons on one list. The changes add up: each expectation holds for the
// tool bar as the lines before it left it.
TEST_F(Raid, TheFocusTestAppliesOnlyWhileAUnitIsInFocus) {
    EXPECT_EQ(fill(selectionRequest()).size(), 16u); // nobody in focus
    tUnitData* tank = log().events[2].dest;
    // Set on the unit itself, where the focus test reads it. From here on a unit is in focus and
    // the test starts to remove events.
    tank->instanceFlags |= kInstFocus;
    const std::vector<uint32_t> tankRows =
        where([tank](const pEvent& e) { return e.source == tank || e.dest == tank; });
    EXPECT_EQ(fill(selectionRequest()), tankRows);
    toolbar.focusType = 1; // the source
    // Brom is the destination in all his events and never the source, so nothing is left. For the
    // same reason type 2 gives the same rows as the default.
    EXPECT_TRUE(fill(selectionRequest()).empty());
    toolbar.focusType = 2;
    EXPECT_EQ(fill(selectionRequest()), tankRows);
    // Now source and destination must both be in focus, and Brom is the only unit that is.
    toolbar.focusBoth = true; // never both the tank
    EXPECT_TRUE(fill(selectionRequest()).empty());
    // Turns the whole focus test off, so all events return although Brom keeps his flag.
    toolbar.useUnitRef = false;
    EXPECT_EQ(fill(selectionRequest()).size(), 16u);
}

TEST_F(Raid, TheSelectionGivesTheRange) {
    EXPECT_EQ(fill(selectionRequest()).front(), 0u);
    // With a start alone the list runs on to the last event of the log.
    selection.state = SelectionState::startOnly; // start at event 6
    selection.firstIndex = 6;
    selection.start = 500;
    EXPECT_EQ(fill(selectionRequest()).front(), 6u);
    EXPECT_EQ(list.rows.back(), 15u);
    // The last two numbers are the end and then the start time. Event 10 lies exactly on the end
    // at 900 and is listed, so the end belongs to the range.
    selectBlock(selection, "pull", 3, 900, 300); // events 3 .. 10
    EXPECT_EQ(fill(selectionRequest()), (std::vector<uint32_t>{3, 4, 5, 6, 7, 8, 9, 10}));
    // The block stays selected but is ignored, and the whole log is listed.
    toolbar.useSelection = false;
    EXPECT_EQ(fill(selectionRequest()).size(), 16u);
}

TEST_F(Raid, TheRowToScrollToIsTheLastListedWhenItsEventIsReached) {
    selectBlock(selection, "pull", 3, 900, 300);
    struct Case {
        const char* what;
        ListRequest request;
        // A position in the list, not an event index. The block starts at event 3, so event 5 is
        // row 2. No value means there is no row to scroll to.
        std::optional<size_t> focusRow;
    };
    const Case cases[] = {
        {"its own row", aroundRequest(5), 2},
        {"the first row", aroundRequest(3), 0},
        {"the source's events", sourceRequest(log(), 4), 1},    // the boss's: 3, 4, 5
        {"the destination's events", destRequest(log(), 7), 0}, // the priest's: 7
        {"an event outside the selection", aroundRequest(12), std::nullopt},
        {"an event before the selection", aroundRequest(1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows are not needed here; the call also sets list.focusRow, which is checked next.
        fill(c.request);
        EXPECT_EQ(list.focusRow, c.focusRow);
    }
    // Outside the selection the selection is listed still.
    EXPECT_EQ(fill(aroundRequest(12)).size(), 8u);
    // The asked event fails a criterion: the row before it is remembered.
    ListRequest r = named(C::nameEquals, "Brom");
    // This bit removes no events. It only asks for the row of r.event to be found while the list
    // is filled.
    r.criteria |= C::scrollToEvent;
    r.event = 7; // Son of Flame on Aria
    EXPECT_EQ(fill(r), (std::vector<uint32_t>{3, 4, 5, 6}));
    // Row 3 is event 6, the last one listed when event 7 is reached.
    EXPECT_EQ(list.focusRow, 3u);
}

// 5000 matching events among 6000, the cap at 1000: the first 1000 in log
// order; the progress is touched every 20000 events.
TEST(EventListCap, ListsTheFirstRowsInLogOrder) {
    test::LineLog b;
    for (int32_t i = 0; i < 6000; ++i) {
        // Every sixth event is a heal, so of 6000 events 5000 are Fireballs. The gaps make a row's
        // number differ from its event index.
        if (i % 6 == 5)
            b.add(i, "SPELL_HEAL", kPriest, kTank, healSuffix(100, 0));
        else
            b.add(i, "SPELL_DAMAGE", kMage, kBoss,
                  spellDamageSuffix(kFireball, "Fireball", 4, 10, 0));
    }
    b.analyse();
    FilterState filters;
    rSelection none;
    ListToolbar toolbar;
    toolbar.maxRows = 1000;
    EventListRows list;
    test::RecordingHost host;
    fillEventList(list, spellRequest(kFireball), toolbar, *b.log, filters, b.app, none, host);
    ASSERT_EQ(list.rows.size(), 1000u);
    EXPECT_EQ(list.rows.front(), 0u);
    // The last row is number 999 counted from 0. That is 199 full groups of five and four more, so
    // the index is 199 * 6 + 4 = 1198.
    EXPECT_EQ(list.rows.back(), 1198u); // five of every six
    EXPECT_EQ(list.status, "Events: 1000/6000");
    // The room reserved is exactly the cap, so the vector did not have to grow while it was
    // filled.
    EXPECT_EQ(list.rows.capacity(), 1000u);
    EXPECT_EQ(b.app.checkpoint, 30);
    ASSERT_GE(host.statuses.size(), 2u);
    // The first status is shown while the list is being filled, the last one gives the result and
    // matches list.status.
    EXPECT_EQ(host.statuses.front().second, "Sorting Events...");
    EXPECT_EQ(host.statuses.back().second, "Events: 1000/6000");

    // Without this switch the cap is not applied. maxRows is still 1000, yet all 5000 Fireballs
    // are listed.
    toolbar.security = false;
    fillEventList(list, spellRequest(kFireball), toolbar, *b.log, filters, b.app, none, host);
    EXPECT_EQ(list.rows.size(), 5000u);

    // 45000 events: the progress at the start, every 20000 and at the end.
    std::vector<pEvent>& events = b.log->events;
    // A copy of the first event, moved to 6000. The last line added has time 5999, so the 39000
    // copies appended by the resize keep the events in time order.
    pEvent later = events.front();
    later.time = 6000;
    events.resize(45000, later);
    // The events were extended after the analysis, so its end time has to be moved by hand to
    // cover them.
    b.log->analysis.listEndTime = events.back().time;
    // Drops the reports of the two earlier fills, which would otherwise stand in front.
    host.progress.clear();
    fillEventList(list, selectionRequest(), toolbar, *b.log, filters, b.app, none, host);
    std::vector<int64_t> positions;
    for (const auto& p : host.progress) {
        EXPECT_EQ(p.max, 45000);
        positions.push_back(p.position);
    }
    // Zero appears twice: once for the start and once because the first event's index is itself a
    // multiple of 20000.
    EXPECT_EQ(positions, (std::vector<int64_t>{0, 0, 20000, 40000, 45000}));
}

TEST_F(Raid, CellTexts) {
    const pEvent& heal = log().events[2];
    struct Case {
        const char* what;
        size_t event;
        int column;
        std::string want;
        // The start of the selection. The default lets most cases leave it out and get the clock
        // time.
        std::optional<int32_t> start = std::nullopt;
    };
    const Case cases[] = {
        {"a dodge: no amount", 3, Col::amount, ""},
        {"a dodge", 3, Col::special, "DODGE"},
        {"a heal with overheal", 2, Col::amount, "5000 (EFF: 3800 | OH: 1200)"},
        {"a crit", 1, Col::special, "CRIT "},
        {"a block", 4, Col::special, "BLOCK:2000 "},
        {"a critical block", 5, Col::special, "BLOCK(crit):2000 "},
        {"absorbed and resisted, no miss type", 7, Col::special, "ABSORB:400 RESIST:500 "},
        {"an aura: its type", 6, Col::special, "BUFF"},
        {"a shield's pool", 6, Col::amount, " ABS(pool): 10000 "},
        {"a dispel: the dispelled spell", 13, Col::special, "Power Word: Shield"},
        {"an absent unit", 12, Col::dest, "Nil"},
        {"a pet with its owner", 9, Col::source, "Wolf (Cael) "},
        {"a unit", 2, Col::source, "Aria"},
        {"the kind without its blank", 2, Col::event, "SPELL_HEAL"},
        {"an unknown keyword", 14, Col::event, "SPELL_ABSORBED"},
        {"a spell", 2, Col::spell, "Flash Heal"},
        {"the spell slot", 2, Col::spellId, "2061"},
        {"no spell slot", 11, Col::spellId, ""},
        {"no marker off the selection", 2, Col::marker, ""},
        {"the clock time without a selection", 2, Col::time, "07/30  21:00:02.00"},
        {"after the selection start", 2, Col::time, "+00.01'00''", 100},
        {"before it", 2, Col::time, "-00.01'00''", 300},
        {"a selection starting at 0", 2, Col::time, "+00.02'00''", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The time cases all use the heal at 200. A start of 100 lies one second before it and
        // gives a plus, 300 one second after it and gives a minus. A start of 0 counts as a
        // selection here, unlike in the hint.
        EXPECT_EQ(cell(c.event, c.column, c.start), c.want);
    }
    EXPECT_EQ(eventListCell(log(), heal, Col::marker, std::nullopt, true), ">");

    // Works on a copy, so the event in the log keeps its spell.
    pEvent unknownSpell = heal;
    unknownSpell.spell = 5; // an empty slot
    EXPECT_EQ(eventListCell(log(), unknownSpell, Col::spell, std::nullopt), "spell:5");
    // The parts run together without separators.
    pEvent buffDispel = log().events[13];
    // The tag is added to a copy of the dispel, so that two parts of the special text are present
    // at once.
    buffDispel.tags.set(T::eventIsBuff);
    EXPECT_EQ(eventListSpecialText(log(), buffDispel), "BUFFPower Word: Shield");
}

TEST_F(Raid, RowColoursAndTheHint) {
    // Three ways to a colour: this buff and the false death have one of their own, while the heal
    // falls back to the colour of its kind.
    EXPECT_EQ(eventColour(log().events[6]), 0xAABBFFu); // a buff applied
    const pEvent& death = log().events[11];             // the hunter's feign death
    // Stops the test here if the tag is missing, since the colour and the hint below both depend
    // on it.
    ASSERT_TRUE(death.tags.has(T::eventIsFalseDeath));
    EXPECT_EQ(eventColour(death), 0xD97B64u);
    EXPECT_EQ(eventColour(log().events[2]), EventKinds[K::SPELL_HEAL].colour);

    // The row's hint is the event hint: the type says so, the time counts
    // from a selection start above 0.
    Templates templates;
    templates.hint = "%EVENT_TYPE%|%EVENT_TIME%";
    // A start of 0 means no selection to the hint, so the clock time is shown. With 100 in the
    // next line the heal at 200 is one second after the start.
    EXPECT_EQ(FillEventHint(templates, log(), death, 0), "UNIT_DIED (False Death)|21:00:10.00");
    EXPECT_EQ(FillEventHint(templates, log(), log().events[2], 100), "SPELL_HEAL|+00.01'00''");
}

// Goes through the menu without a row, without a log, for a heal with both units and a spell, and
// for events that lack one of these.
TEST_F(Raid, TheRowMenu) {
    const EventListMenu none = eventListMenu(&log(), std::nullopt);
    for (const ListMenuItem* item :
         {&none.source, &none.dest, &none.showAllAround, &none.editSpell, &none.checkOnWeb})
        EXPECT_FALSE(item->visible) << item->caption;
    // The entry for the graph stays in the menu without a row but cannot be chosen. The entries
    // above disappear instead.
    EXPECT_TRUE(none.setStartGraph.visible);
    EXPECT_FALSE(none.setStartGraph.enabled);
    // Without a log the row number must not be used to look up an event, and the entries are
    // hidden.
    EXPECT_FALSE(eventListMenu(nullptr, 2).source.visible);

    const EventListMenu heal = eventListMenu(&log(), 2);
    // The caption joins the display name and the low half of the GUID as eight hex digits in lower
    // case.
    EXPECT_EQ(heal.source.caption, "src: Aria:04941d08");
    EXPECT_EQ(heal.dest.caption, "dest: Brom:04941d09");
    EXPECT_TRUE(heal.source.visible && heal.showAllAround.visible);
    EXPECT_TRUE(heal.editSpell.enabled);
    EXPECT_TRUE(heal.checkOnWeb.enabled);
    EXPECT_TRUE(heal.setStartGraph.enabled);

    const EventListMenu death = eventListMenu(&log(), 11);
    // The death has no source. The caption is still built, with Nil as the name and zeros for the
    // GUID.
    EXPECT_EQ(death.source.caption, "src: Nil:00000000");
    EXPECT_FALSE(death.editSpell.enabled);                     // no spell
    EXPECT_FALSE(eventListMenu(&log(), 3).checkOnWeb.enabled); // "!Melee" is no game spell
    // The first 18 characters reach up to the colon before the GUID, so the check covers the pet
    // with its owner and leaves the wolf's number open.
    EXPECT_EQ(eventListMenu(&log(), 9).source.caption.substr(0, 18), "src: Wolf (Cael) :");
}

} // namespace
} // namespace osk
