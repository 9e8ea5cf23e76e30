// Filters: the event test and its cache, the tree rules, applying, the
// custom filter rows, the text and HTML forms.
#include "model/AnalysisResult.h"
#include "model/AppContext.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/EventTypeList.h"
#include "model/SpellRegistry.h"
#include "model/filter/FilterState.h"
#include "model/filter/FilterText.h"
#include "tests/support/FilterReference.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace osk {
namespace {

using T = EventTag;
using K = EventKind;

// The filter texts below write these ids in hexadecimal: 133 is 85 and 116 is 74, so "1000085"
// includes Fireball, "2000085" excludes it and "1000074" includes Frostbolt. Filter links use
// decimal instead, as in "#+ft:133".
constexpr int32_t kFireball = 133;
constexpr int32_t kFrostbolt = 116;
constexpr int32_t kRenew = 139;
constexpr int32_t kPolymorph = 118;

// A spell registry with a few spells, the event kinds, some events, and the
// filter state with one tree row per spell and kind that the events use.
struct FilterFixture : ::testing::Test {
    SpellRegistry spells;
    EventTypeList kinds;
    std::vector<pEvent> events;
    // Applying filters moves this on through the scope, and the tests read it here to see whether
    // an apply took place.
    uint8_t generation = 1;
    FilterState filters;
    // The tree row and the events need the slot that registerSpell hands back, because -1 is the
    // spell's id and not its place. For the four spells above, the id itself serves as the slot.
    int32_t fallingSlot = 0;

    FilterFixture() {
        for (int32_t id : {kFireball, kFrostbolt, kRenew, kPolymorph})
            spells.registerSpell(id, std::to_string(id), true, 4);
        fallingSlot = spells.registerSpell(-1, "FALLING", true, 1);
        filters.addTagRows();
        for (int32_t slot : {kFireball, kFrostbolt, kRenew, kPolymorph, fallingSlot})
            filters.spellTree.addRow(slot);
        // Just these four kinds get a tree row. SPELL_PERIODIC_HEAL, ENVIRONMENTAL_DAMAGE and
        // others are left out, so the table test can show how events of a kind without a row are
        // judged.
        for (int k : {K::SPELL_DAMAGE, K::SPELL_PERIODIC_DAMAGE, K::SPELL_HEAL, K::SPELL_DISPEL})
            filters.kindTree.addRow(k);
    }

    FilterScope scope() { return {events, spells, kinds, generation}; }

    // The event gets the tags of its kind, so tag filters see what the kind table says. What
    // value1 means depends on the kind: for a dispel it is the dispelled spell, for damage an
    // amount. The returned reference holds until the next add, since push_back may move the
    // vector.
    pEvent& add(uint8_t kind, int32_t spell, int32_t value1 = 0) {
        pEvent e;
        e.kind = kind;
        e.spell = spell;
        e.value1 = value1;
        e.tags = EventKinds[kind].tags;
        events.push_back(e);
        return events.back();
    }
    // Evaluates from the first event to the end of time before reading, because eventPasses looks
    // up a stored verdict and works none out. If the run is still valid, the evaluation does
    // nothing and the stored verdict is returned.
    bool passes(size_t i) {
        filters.evaluateFilters(scope(), 0, INT32_MAX);
        return filters.eventPasses(events[i]);
    }
    std::vector<bool> verdicts() {
        std::vector<bool> v;
        for (size_t i = 0; i < events.size(); ++i) v.push_back(passes(i));
        return v;
    }
    size_t tagRow(int tag) { return size_t(filters.tagTree.find(tag)); }
    size_t spellRow(int32_t slot) { return size_t(filters.spellTree.find(slot)); }
    // A checked custom filter read from its text form.
    void addCheckedCustom(std::string_view text) {
        // A failed ASSERT leaves just this helper, not the test that called it. The test would
        // then run on without the filter.
        ASSERT_TRUE(filters.addCustomFilterText(text));
        // A new filter is appended, so it is the last row. Checking it applies the filters and
        // thereby starts a new generation.
        filters.setRowChecked(scope(), filters.rows().size() - 1, true);
    }
};

TEST_F(FilterFixture, WithoutCheckedRowEveryEventPasses) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_HEAL, kRenew);
    EXPECT_FALSE(filters.applyFilters(scope(), false, false));
    // With no active filter there is nothing to refuse an event, so both pass.
    EXPECT_TRUE(filters.active().empty());
    EXPECT_EQ(verdicts(), (std::vector<bool>{true, true}));
}

TEST_F(FilterFixture, TagTreeIncludesDamageAndExcludesPeriodic) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_PERIODIC_DAMAGE, kFireball);
    add(K::SPELL_HEAL, kRenew);
    filters.clickTagRow(scope(), tagRow(T::eventIsDamage)); // neutral -> include
    // A tag row goes from neutral to include to exclude, so excluding a tag takes two clicks.
    filters.clickTagRow(scope(), tagRow(T::eventIsPeriodic));
    filters.clickTagRow(scope(), tagRow(T::eventIsPeriodic)); // include -> exclude

    const tfilterdata& f = filters.defaultFilter();
    EXPECT_EQ(f.includeTags, EventTagSet({T::eventIsDamage}));
    EXPECT_EQ(f.excludeTags, EventTagSet({T::eventIsPeriodic}));
    ASSERT_EQ(filters.active().size(), 1u); // the click checked the default row
    EXPECT_TRUE(filters.resetEnabled());
    // The first event is damage and not periodic. The second has the damage tag but falls to the
    // excluded periodic tag, and the third lacks the included tag.
    EXPECT_EQ(verdicts(), (std::vector<bool>{true, false, false}));
}

TEST_F(FilterFixture, AnEventPassesWhenOneActiveFilterAdmitsIt) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_DAMAGE, kFrostbolt);
    add(K::SPELL_DAMAGE, kPolymorph);
    addCheckedCustom("A|0|0|1000085|");
    addCheckedCustom("B|0|0|1000074|");
    ASSERT_EQ(filters.active().size(), 2u);
    // Active filters are joined by "or": 133 is admitted by A, 116 by B, and 118 by neither.
    EXPECT_EQ(verdicts(), (std::vector<bool>{true, true, false}));
}

TEST_F(FilterFixture, ADispelPassesByItsDispelledSpell) {
    add(K::SPELL_DISPEL, kPolymorph, kFireball); // dispels a Fireball effect
    add(K::SPELL_DISPEL, kPolymorph, kFrostbolt);
    add(K::SPELL_DAMAGE, kPolymorph, kFireball); // value1 is an amount here
    // All three events carry Polymorph as their own spell, so any pass must come from value1. The
    // third has the same numbers as the first and differs only in its kind, which is why it is
    // refused.
    addCheckedCustom("only fireball|0|0|1000085|");
    EXPECT_EQ(verdicts(), (std::vector<bool>{true, false, false}));
}

TEST_F(FilterFixture, ExclusionWinsOverInclusion) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_DAMAGE, kFrostbolt);
    addCheckedCustom("both|0|0|1000085|2000085|");
    // Fireball is both included and excluded, and the exclusion decides. Frostbolt is not
    // excluded, but it is missing from a non-empty inclusion list, so it fails as well.
    EXPECT_EQ(verdicts(), (std::vector<bool>{false, false}));
}

TEST_F(FilterFixture, KindSelectionAdmitsOnlyTheIncludedKind) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_HEAL, kRenew);
    // The click takes a row index, not a kind, hence the lookup. One click on a neutral row
    // includes it and checks the default filter.
    filters.clickKindRow(scope(), size_t(filters.kindTree.find(K::SPELL_HEAL)));
    EXPECT_EQ(filters.defaultFilter().includeEvents, (filterArrayEvent{K::SPELL_HEAL}));
    EXPECT_EQ(verdicts(), (std::vector<bool>{false, true}));
}

TEST_F(FilterFixture, VerdictIsCachedUntilTheNextApply) {
    add(K::SPELL_DAMAGE, kFireball);
    filters.applyFilters(scope(), false, false);
    EXPECT_TRUE(passes(0));
    addCheckedCustom("frost|0|0|1000074|"); // applies: new generation
    EXPECT_FALSE(passes(0));
    // Changing the admission bytes behind the cache's back changes nothing
    // until filters are applied again.
    spells.at(kFireball)->passes[0] = 1;
    // The events, the run and the filter revision are the same as at the check before, so no pass
    // runs and the changed byte is not read.
    EXPECT_FALSE(passes(0));
}

TEST_F(FilterFixture, NoStaleVerdictSurvivesTheGenerationWrap) {
    add(K::SPELL_DAMAGE, kFireball);
    addCheckedCustom("frost|0|0|1000074|");
    const uint8_t cachedAt = generation;
    EXPECT_FALSE(passes(0));
    // This applies once and the loop below 253 times more, which makes the 254 steps of a full
    // cycle.
    filters.uncheckCustomFilters(scope(), true);
    // Generations cycle through 1..254: after 254 more applies the
    // generation at which the verdict was cached comes round again.
    for (int i = 1; i < 254; ++i) filters.applyFilters(scope(), false, false);
    // The test proves something only if the generation really is the old one again. Otherwise the
    // old stamp would be out of date anyway.
    ASSERT_EQ(generation, cachedAt);
    EXPECT_TRUE(passes(0));
}

TEST_F(FilterFixture, GenerationWrapsFrom254To1AndClearsStamps) {
    add(K::SPELL_DAMAGE, kFireball);
    // 254 is the last value in use, so the next apply must give 1 and not 255. Stamp 7 stands for
    // a verdict from earlier in the cycle. If it survived the wrap, it would look current once the
    // generation reached 7 again, so it is set to 0, a value no generation takes.
    generation = 254;
    events[0].filterStamp = 7;
    filters.applyFilters(scope(), false, false);
    EXPECT_EQ(generation, 1);
    EXPECT_EQ(events[0].filterStamp, 0);
    filters.applyFilters(scope(), false, false);
    EXPECT_EQ(generation, 2);
}

// A filter of the table below, built field by field.
struct FilterOf {
    tfilterdata f{"case", 0};
    // Each setter returns the object itself, so calls can be chained on a temporary inside the
    // case table. The vector there copies the result before the temporary ends.
    FilterOf& tags(EventTagSet in, EventTagSet out = {}) {
        f.includeTags = in;
        f.excludeTags = out;
        return *this;
    }
    FilterOf& spells(std::vector<int32_t> in, std::vector<int32_t> out = {}) {
        // A spell entry is a pair of numbers. Both are the same here, because the filter is passed
        // on as text and the text carries only one of them.
        for (int32_t s : in) f.includeSpells.push_back({s, s});
        for (int32_t s : out) f.excludeSpells.push_back({s, s});
        return *this;
    }
    FilterOf& kinds(filterArrayEvent in, filterArrayEvent out = {}) {
        f.includeEvents = std::move(in);
        f.excludeEvents = std::move(out);
        return *this;
    }
};

// Compares the stored verdicts with a separate, plain statement of the rules in referenceVerdict.
// The events are chosen to cover the special cases: a dispel's second spell, an amount that looks
// like a spell id, a kind without a row, the melee and no-spell slots, and a slot without an
// entry.
TEST_F(FilterFixture, TheVerdictPassFollowsTheFilterRulesOverATableOfFilters) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_DAMAGE, kFrostbolt);
    add(K::SPELL_PERIODIC_DAMAGE, kFireball);
    add(K::SPELL_HEAL, kRenew);
    add(K::SPELL_PERIODIC_HEAL, kRenew); // a kind without a tree row
    add(K::SPELL_DISPEL, kPolymorph, kFireball);
    add(K::SPELL_DISPEL, kPolymorph, kFrostbolt);
    add(K::SPELL_DAMAGE, kPolymorph, kFireball); // an amount, not a second spell
    add(K::ENVIRONMENTAL_DAMAGE, fallingSlot);
    add(K::SWING_DAMAGE, SpellRegistry::kMeleeSlot);
    add(K::UNIT_DIED, SpellRegistry::kNoSpellSlot);
    add(K::SPELL_DAMAGE, 4242); // a slot without a spell entry

    struct Case {
        const char* what;
        std::vector<FilterOf> active;
    };
    // Two cases worked through: "dispels of one spell" admits the dispel with value1 133, but not
    // the one with 116, nor the damage event with 133, whose kind is not included. In the last
    // case six Frostbolt filters take all the places, so the Renew events must fail although a
    // seventh filter would admit them.
    const std::vector<Case> cases = {
        {"no active filter", {}},
        {"damage but not periodic", {FilterOf().tags({T::eventIsDamage}, {T::eventIsPeriodic})}},
        {"one spell", {FilterOf().spells({kFireball})}},
        {"one spell or another", {FilterOf().spells({kFireball}), FilterOf().spells({kFrostbolt})}},
        {"a spell included and excluded", {FilterOf().spells({kFireball}, {kFireball})}},
        {"every spell but one", {FilterOf().spells({}, {kRenew})}},
        {"dispels of one spell", {FilterOf().spells({kFireball}).kinds({K::SPELL_DISPEL})}},
        {"every kind but heals, and heals without periodic",
         {FilterOf().kinds({}, {K::SPELL_HEAL, K::SPELL_PERIODIC_HEAL}),
          FilterOf()
              .kinds({K::SPELL_HEAL, K::SPELL_PERIODIC_HEAL})
              .tags({}, {T::eventIsPeriodic})}},
        {"a seventh active filter is ignored",
         {FilterOf().spells({kFrostbolt}), FilterOf().spells({kFrostbolt}),
          FilterOf().spells({kFrostbolt}), FilterOf().spells({kFrostbolt}),
          FilterOf().spells({kFrostbolt}), FilterOf().spells({kFrostbolt}),
          FilterOf().spells({kRenew})}},
    };
    // Each case leaves its verdicts behind for the next, and the applies
    // run through the generation wrap.
    generation = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the filters of the previous case out of use, so that each case starts with none
        // active. The stamps and verdicts on the events are left as they are on purpose.
        filters.uncheckCustomFilters(scope(), true);
        // The filter goes through its text form, so a part lost in writing or reading would show
        // up here as a wrong verdict.
        for (const FilterOf& f : c.active) addCheckedCustom(filterToText(f.f));
        // One pass serves the whole case; the loop below only reads.
        filters.evaluateFilters(scope(), 0, INT32_MAX);
        for (size_t i = 0; i < events.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(filters.eventPasses(events[i]),
                      test::referenceVerdict(events[i], filters, spells));
            // With an active filter, each event must have been judged in the current generation.
            // Without one, events pass regardless of their stamp, so it is not checked.
            if (!c.active.empty()) {
                EXPECT_EQ(events[i].filterStamp, generation);
            }
        }
    }
    // Five applies lead from 250 past 254 to 1. The cases check 16 filters with one apply each, so
    // a value below 250 shows that the wrap did happen during the table.
    EXPECT_LT(generation, 250);
}

// The pass fills exactly the run it is given and only once per filter
// revision; eventPasses only reads. A verdict changed behind the cache's
// back shows which calls ran a pass.
TEST_F(FilterFixture, APassFillsItsRunOnceAndReadersNeverEvaluate) {
    // Event t happens at t * 100, with Fireball at even and Frostbolt at odd positions. Under the
    // fire filter, even events should pass and odd ones should not.
    for (int32_t t = 0; t < 10; ++t)
        add(K::SPELL_DAMAGE, t % 2 ? kFrostbolt : kFireball).time = t * 100;
    addCheckedCustom("fire|0|0|1000085|");
    // Flips the stored verdict and leaves the stamp alone. If the next read gives the flipped
    // value no pass has run; if it gives the right one, a pass has overwritten it.
    const auto forge = [this](size_t i) { events[i].flags ^= EventFlag::filterPass; };
    const auto fire = [this](size_t i) { return filters.eventPasses(events[i]); };

    // The run begins at an event index and ends at a time, inclusive: event 2 is at 200 and event
    // 5 at 500.
    filters.evaluateFilters(scope(), 2, 500); // events 2..5
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].filterStamp, i >= 2 && i <= 5 ? generation : 0) << i;
    EXPECT_TRUE(fire(2));
    EXPECT_FALSE(fire(3));
    // Event 6 is a Fireball and would pass if it were judged.
    EXPECT_FALSE(fire(6)) << "an event outside the run keeps its old verdict";

    // Event 4 is a Fireball, so its right verdict is true and the forged one false.
    forge(4);
    filters.evaluateFilters(scope(), 3, 450); // inside the run: no pass
    // 599 is later than 500, but the next event is at 600, so the run still ends at event 5. What
    // counts is the events covered, not the time asked for.
    filters.evaluateFilters(scope(), 2, 599);
    EXPECT_FALSE(fire(4));
    // Time 600 brings in event 6. The pass then redoes the whole run, which also repairs the
    // forged event 4.
    filters.evaluateFilters(scope(), 2, 600); // one event more: a pass
    EXPECT_TRUE(fire(4));
    EXPECT_TRUE(fire(6));

    forge(4);
    filters.applyFilters(scope(), false, false);
    filters.evaluateFilters(scope(), 2, 600);
    EXPECT_TRUE(fire(4)) << "applying filters invalidates the run";

    forge(4);
    // The new event lies after 600 and so outside the run, yet the run is given up because the
    // list has grown.
    add(K::SPELL_DAMAGE, kFireball).time = 1000;
    filters.evaluateFilters(scope(), 2, 600);
    EXPECT_TRUE(fire(4)) << "a grown event list is evaluated again";

    // 254 applies bring the generation round to the same value.
    filters.evaluateFilters(scope(), 0, INT32_MAX);
    forge(4);
    // The run must not be recognised by its generation alone: after a full cycle the number is the
    // same although filters were applied 254 times. Event 4 would then keep its forged verdict.
    const uint8_t before = generation;
    for (int i = 0; i < 254; ++i) filters.applyFilters(scope(), false, false);
    ASSERT_EQ(generation, before);
    filters.evaluateFilters(scope(), 0, INT32_MAX);
    EXPECT_TRUE(fire(4));
}

TEST(FilterTree, ListRowClicksAndNormalisation) {
    // Steps on three fresh rows (all 3): a click on a row, or, with a
    // state, that state set by the program.
    struct Step {
        size_t row;
        // A negative value means a click. Some steps set the state directly because a click on a
        // list row moves between neutral and included and does not lead to an exclusion.
        int state = -1;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<uint8_t> after;
    };
    // The states are 0 excluded, 1 neutral and not passing, 2 included, 3 neutral and passing.
    // Neutral rows are 1 while some row is included and 3 otherwise. In the last case the rows go
    // from 0,3,3 to 0,2,1 with the first click and back to 0,3,3 with the second, since no
    // inclusion is left.
    const Case cases[] = {
        {"neutral becomes included, the others stop passing", {{1}}, {1, 2, 1}},
        {"last inclusion undone: every row passes again", {{1}, {1}}, {3, 3, 3}},
        {"one inclusion undone while another stays", {{0}, {1}, {0}}, {1, 2, 1}},
        {"an exclusion keeps the neutral rows passing", {{0, 0}}, {0, 3, 3}},
        {"excluded becomes included", {{0, 0}, {0}}, {2, 1, 1}},
        {"exclusion stays when the inclusion goes", {{0, 0}, {1}, {1}}, {0, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilterTree t(FilterTree::Kind::List);
        for (int32_t id : {10, 11, 12}) t.addRow(id);
        for (const Step& s : c.steps) {
            if (s.state < 0)
                t.click(s.row);
            else
                t.setState(s.row, uint8_t(s.state));
        }
        std::vector<uint8_t> states;
        for (const FilterTreeRow& r : t.rows()) states.push_back(r.state);
        EXPECT_EQ(states, c.after);
    }
}

TEST(FilterTree, RowsOfAnAnalysisAreAddedOnceInTheirOrder) {
    FilterState state;
    AnalysisResult r;
    r.spellRows = {kFireball, kFrostbolt};
    r.kindRows = {K::SPELL_DAMAGE};
    r.tagRows = {T::eventIsDamage, T::eventIsHeal};
    // Tag rows start as neutralOff, whereas spell rows start as neutralOn.
    state.addTreeRows(r);
    ASSERT_EQ(state.spellTree.size(), 2u);
    EXPECT_EQ(state.spellTree[1].id, kFrostbolt);
    EXPECT_EQ(state.spellTree[1].state, FilterCheck::neutralOn);
    EXPECT_EQ(state.tagTree[0].state, FilterCheck::neutralOff);
    state.spellTree.click(0); // Fireball included, Frostbolt stops passing
    // A live update: the analysis lists one more spell.
    r.spellRows.push_back(kRenew);
    // The second call receives the old rows again along with the new one. Rows already known are
    // neither doubled nor reset, so the user's choice on Fireball survives.
    state.addTreeRows(r);
    ASSERT_EQ(state.spellTree.size(), 3u);
    EXPECT_EQ(state.spellTree[0].state, FilterCheck::include);
    // Renew arrives while Fireball is included, so it must start as not passing, like the other
    // neutral rows.
    EXPECT_EQ(state.spellTree[2].state, FilterCheck::neutralOff);
    EXPECT_EQ(state.kindTree.size(), 1u);
    EXPECT_EQ(state.tagTree.size(), 2u);
}

TEST(FilterTree, TagRowsCycleExcludeNeutralInclude) {
    FilterTree t(FilterTree::Kind::Tags);
    t.addRow(11);
    EXPECT_EQ(t[0].state, FilterCheck::neutralOff);
    // The fourth value repeats the first, which shows that the cycle closes after three clicks.
    const uint8_t expected[] = {FilterCheck::include, FilterCheck::exclude, FilterCheck::neutralOff,
                                FilterCheck::include};
    for (uint8_t want : expected) {
        t.click(0);
        EXPECT_EQ(t[0].state, want);
    }
}

TEST(FilterTree, NewListRowsTakeTheCurrentNeutralState) {
    FilterTree t(FilterTree::Kind::List);
    t.addRow(1);
    EXPECT_EQ(t[0].state, FilterCheck::neutralOn);
    t.click(0);
    t.addRow(2);
    // Row 1 is included by now, so a neutral row does not pass. Starting the new row as neutralOn
    // would contradict the rows already there.
    EXPECT_EQ(t[1].state, FilterCheck::neutralOff);
    EXPECT_EQ(t.addRow(1), 0u); // known ids keep their row
}

TEST(FilterTree, SearchHidesRowsWhoseNameLacksTheText) {
    FilterTree t(FilterTree::Kind::List);
    for (int32_t id : {1, 2, 3}) t.addRow(id);
    const auto name = [](int32_t id) {
        return std::string(id == 1 ? "Fireball" : id == 2 ? "Fire Blast" : "Frostbolt");
    };
    // The search ignores case and the blanks around the text, so this looks for "fire" and finds
    // it in the first two names.
    t.search("  fIRe ", name);
    EXPECT_TRUE(t[0].visible);
    EXPECT_TRUE(t[1].visible);
    EXPECT_FALSE(t[2].visible);
    // An empty text matches each name, so hidden rows come back.
    t.search("", name);
    EXPECT_TRUE(t[2].visible);
}

TEST_F(FilterFixture, ShowOnlySpellIncludesOneSpellAndEveryKind) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_DAMAGE, kFrostbolt);
    add(K::SPELL_HEAL, kRenew);
    // Sets up an earlier kind selection for showOnlySpell to undo. If it stayed, only heals would
    // be admitted and the Frostbolt damage below would fail.
    filters.clickKindRow(scope(), size_t(filters.kindTree.find(K::SPELL_HEAL)));
    filters.showOnlySpell(scope(), kFrostbolt);
    for (const FilterTreeRow& r : filters.kindTree.rows())
        EXPECT_EQ(r.state, FilterCheck::neutralOn);
    EXPECT_EQ(filters.spellTree[spellRow(kFrostbolt)].state, FilterCheck::include);
    EXPECT_EQ(filters.spellTree[spellRow(kFireball)].state, FilterCheck::neutralOff);
    EXPECT_EQ(verdicts(), (std::vector<bool>{false, true, false}));
}

TEST_F(FilterFixture, ResetDefaultFilterRestoresTheTreesAndUnchecksRows) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_HEAL, kRenew);
    filters.clickSpellRow(scope(), spellRow(kRenew));
    filters.clickTagRow(scope(), tagRow(T::eventIsHeal));
    // Parts of one filter are joined by "and": the Renew event meets both the spell and the tag,
    // the Fireball event neither.
    EXPECT_EQ(verdicts(), (std::vector<bool>{false, true}));

    // The return value tells whether there was anything to reset. The reset clears the filter,
    // unchecks its row and brings the trees back to their starting states, so that what is shown
    // and what is applied agree.
    EXPECT_TRUE(filters.resetDefaultFilter(scope()));
    EXPECT_TRUE(filters.defaultFilter().empty());
    EXPECT_FALSE(filters.rows()[0].checked);
    EXPECT_FALSE(filters.resetEnabled());
    for (const FilterTreeRow& r : filters.spellTree.rows())
        EXPECT_EQ(r.state, FilterCheck::neutralOn);
    for (const FilterTreeRow& r : filters.tagTree.rows())
        EXPECT_EQ(r.state, FilterCheck::neutralOff);
    EXPECT_EQ(verdicts(), (std::vector<bool>{true, true}));
    // Nothing left to reset: no apply, no generation change.
    const uint8_t g = generation;
    EXPECT_FALSE(filters.resetDefaultFilter(scope()));
    EXPECT_EQ(generation, g);
}

TEST_F(FilterFixture, FilterLinksSetSpellRowsAndReset) {
    add(K::SPELL_DAMAGE, kFireball);
    add(K::SPELL_DAMAGE, kFrostbolt);
    // The number in a link is a decimal spell id. The link acts on the spell's tree row and
    // applies the filters, so verdicts change at once.
    EXPECT_TRUE(filters.followLink(scope(), "#+ft:133"));
    EXPECT_EQ(filters.spellTree[spellRow(kFireball)].state, FilterCheck::include);
    EXPECT_EQ(verdicts(), (std::vector<bool>{true, false}));
    // For an included spell this takes the inclusion back; it does not turn it into an exclusion.
    EXPECT_TRUE(filters.followLink(scope(), "#-ft:133"));
    // The last inclusion gone, the normalisation lets every spell pass.
    EXPECT_EQ(filters.spellTree[spellRow(kFireball)].state, FilterCheck::neutralOn);
    EXPECT_EQ(verdicts(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(filters.followLink(scope(), "#rfi"));
    // A number with anything after it is refused as a whole; it is not read as 12.
    EXPECT_FALSE(filters.followLink(scope(), "#+ft:12x"));
    EXPECT_FALSE(filters.followLink(scope(), "#other"));
}

TEST_F(FilterFixture, SavingCopiesTheDefaultFilterUnderTheGivenName) {
    test::RecordingHost host;
    filters.clickSpellRow(scope(), spellRow(kFireball));
    filters.clickTagRow(scope(), tagRow(T::eventIsDamage));
    // The recording host hands out queued answers, so the name has to be in the queue before
    // saving asks for it.
    host.inputs.push_back(std::string("fire only"));
    ASSERT_TRUE(filters.saveCustomFilter(host));
    ASSERT_EQ(filters.rows().size(), 2u);
    const CustomFilterRow& row = filters.rows()[1];
    // The copy starts unchecked and without the default mark, so saving alone does not change
    // which events pass.
    EXPECT_FALSE(row.checked);
    EXPECT_EQ(row.filter->name, "fire only");
    EXPECT_EQ(row.filter->isDefault, 0);
    EXPECT_EQ(row.filter->includeSpells, (filterArraySpell{{kFireball, kFireball}}));
    EXPECT_EQ(row.filter->includeTags, EventTagSet({T::eventIsDamage}));
    EXPECT_TRUE(host.messages.empty());

    // An empty answer stands for a closed dialog: nothing is saved and no row is added.
    host.inputs.push_back(std::nullopt); // cancelled
    EXPECT_FALSE(filters.saveCustomFilter(host));
    EXPECT_EQ(filters.rows().size(), 2u);
}

TEST_F(FilterFixture, SavingRefusesEnvironmentSpellsAndEmptyFilters) {
    test::RecordingHost host;
    EXPECT_FALSE(filters.saveCustomFilter(host)); // empty default filter
    // The falling spell was registered under the id -1 and is one of those that cannot be saved.
    filters.clickSpellRow(scope(), spellRow(fallingSlot));
    EXPECT_FALSE(filters.saveCustomFilter(host));
    // Both refusals give the same message, hence two equal entries. They come before the name is
    // asked for, as the empty prompt list below shows.
    EXPECT_EQ(host.messages,
              (std::vector<std::string>(
                  2, "Enchants and Environnement spells can't be saved in custom filter")));
    EXPECT_TRUE(host.inputPrompts.empty());
    EXPECT_EQ(filters.rows().size(), 1u);
}

TEST_F(FilterFixture, OnlyCustomRowsCanBeRenamedOrDeleted) {
    test::RecordingHost host;
    ASSERT_TRUE(filters.addCustomFilterText("frost|0|0|1000074|"));
    host.inputs.push_back(std::string("new name"));
    // Row 0 is the default filter. The refusal comes before any prompt, so the queued name is
    // still there for the next call.
    EXPECT_FALSE(filters.renameFilter(host, 0));
    EXPECT_TRUE(host.inputPrompts.empty());
    EXPECT_TRUE(filters.renameFilter(host, 1));
    EXPECT_EQ(filters.rows()[1].filter->name, "new name");

    add(K::SPELL_DAMAGE, kFireball);
    filters.setRowChecked(scope(), 1, true);
    EXPECT_FALSE(passes(0));
    EXPECT_FALSE(filters.deleteFilter(scope(), 0));
    // The deleted row was checked, so deleting it must also apply the filters. Otherwise the frost
    // filter would go on refusing the Fireball event.
    EXPECT_TRUE(filters.deleteFilter(scope(), 1));
    EXPECT_EQ(filters.rows().size(), 1u);
    EXPECT_TRUE(filters.active().empty());
    EXPECT_TRUE(passes(0));
}

TEST_F(FilterFixture, OnlyTheFirstSixCheckedRowsAreActive) {
    for (int i = 0; i < 7; ++i) {
        std::string text = std::to_string(i);
        text += "|0|0|1000085|";
        addCheckedCustom(text);
    }
    ASSERT_EQ(filters.active().size(), 6u);
    // Rows are taken from the top, so "0" to "5" are active and "6" is not, although it is
    // checked.
    EXPECT_EQ(filters.active().back()->name, "5");
}

TEST(FilterText, WritesTheDocumentedForm) {
    tfilterdata f("a|b", 0);
    f.includeTags = EventTagSet({T::eventIsSelf, T::eventIsDamage});
    f.includeEvents = {0};
    // The bar in the name becomes an underscore because bars separate the parts. Then come the
    // included and excluded tags as 16 hexadecimal digits each. After them follows one piece per
    // entry: a digit for its list and six hexadecimal digits for its number, so event 0 in list 3
    // gives 3000000.
    EXPECT_EQ(filterToText(f), "a_b|0000000000000801|0000000000000000|3000000|");

    f.excludeSpells = {{kFireball, kFireball}};
    // Only the second number of a pair is written: 196606 is 2FFFE and gives 102FFFE, while 200
    // does not appear. The pieces follow the order of the list digits, 1 to 4, not the order of
    // assignment.
    f.includeSpells = {{200, 196606}};
    f.excludeEvents = {50};
    EXPECT_EQ(filterToText(f),
              "a_b|0000000000000801|0000000000000000|102FFFE|2000085|3000000|4000032|");
}

TEST(FilterText, ReadsBackWhatItWrites) {
    tfilterdata f("mine", 0);
    f.includeTags = EventTagSet({T::eventIsDamage, T::eventdummy1});
    f.excludeTags = EventTagSet({T::eventIsPeriodic});
    // The pairs hold the same number twice, because a differing first number would not be in the
    // text to read back.
    f.includeSpells = {{kFireball, kFireball}};
    f.excludeSpells = {{kFrostbolt, kFrostbolt}};
    f.includeEvents = {K::SPELL_DAMAGE};
    f.excludeEvents = {K::SPELL_HEAL};
    const tfilterdata g = filterFromText(filterToText(f));
    EXPECT_EQ(g.name, f.name);
    EXPECT_EQ(g.includeTags, f.includeTags);
    EXPECT_EQ(g.excludeTags, f.excludeTags);
    EXPECT_EQ(g.includeSpells, f.includeSpells);
    EXPECT_EQ(g.excludeSpells, f.excludeSpells);
    EXPECT_EQ(g.includeEvents, f.includeEvents);
    EXPECT_EQ(g.excludeEvents, f.excludeEvents);
}

TEST(FilterText, ReadingIsLenient) {
    struct Case {
        const char* text;
        uint64_t includeTags;
        // Each count adds the included and the excluded entries of its kind. "3|4zz|" thus gives
        // two events, one in each list, and both are event 0, which is a real entry and makes the
        // filter non-empty.
        size_t spells, events;
        bool empty;
    };
    const Case cases[] = {
        {"||||||", 0, 0, 0, true},
        {"", 0, 0, 0, true},
        {"name|zz|0|", 0, 0, 0, true},                   // bad hex reads as 0
        {"name|0800|0|3000000", 0x800, 0, 0, false},     // last piece has no "|"
        {"name|0|0|1000085|9000001|x|", 0, 1, 0, false}, // unknown array letters ignored
        {"name|0|0|3|4zz|", 0, 0, 2, false},             // empty or bad numbers read as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const tfilterdata f = filterFromText(c.text);
        EXPECT_EQ(f.includeTags.bits, c.includeTags);
        EXPECT_EQ(f.includeSpells.size() + f.excludeSpells.size(), c.spells);
        EXPECT_EQ(f.includeEvents.size() + f.excludeEvents.size(), c.events);
        EXPECT_EQ(f.empty(), c.empty);
    }
    FilterState state;
    // A text that reads as an empty filter is refused, so just the default row remains.
    EXPECT_FALSE(state.addCustomFilterText("||||"));
    EXPECT_EQ(state.rows().size(), 1u);
    EXPECT_TRUE(state.addCustomFilterText("x|0|0|3000000|"));
    // The default filter is left out of the list, and tags come back padded to 16 digits although
    // they were given as "0".
    EXPECT_EQ(state.customFiltersText(),
              (std::vector<std::string>{"x|0000000000000000|0000000000000000|3000000|"}));
}

TEST(FilterHtml, DescribesEachPartAndItsLinks) {
    SpellRegistry spells;
    spells.registerSpell(kFireball, "Fireball", true, 4);
    spells.registerSpell(kFrostbolt, "Frostbolt", true, 16);
    tfilterdata f(std::string(kDefaultFilterName), 1);
    EXPECT_EQ(filterToHtml(f, false, spells), "<b>DefautFilter</b>:<br><i>filter empty</i>");

    f.includeTags = EventTagSet({T::eventIsDamage});
    f.excludeTags = EventTagSet({T::eventIsSelf});
    f.includeSpells = {{kFireball, kFireball}};
    f.excludeSpells = {{kFrostbolt, kFrostbolt}};
    f.includeEvents = {K::SPELL_DAMAGE};
    // Kind 77 has no name to show, so the text falls back to "event:77".
    f.excludeEvents = {77};
    EXPECT_EQ(filterToHtml(f, false, spells),
              "<b>DefautFilter</b>:<br>( <i>tags</i> = +eventIsDamage -eventIsSelf ) <b>AND</b> "
              "( <i>spells</i> = +Fireball -Frostbolt ) <b>AND</b> "
              "( <i>events</i> = +SPELL_DAMAGE -event:77 )");
    // Clears the other parts so that the form with links shows the spells alone. A part without
    // entries leaves out its brackets and its "AND".
    f.includeTags = f.excludeTags = EventTagSet();
    f.includeEvents.clear();
    f.excludeEvents.clear();
    // With links, an included spell offers "-" to take it out and an excluded one "+" to bring it
    // in. These are the same links that followLink accepts, so the two forms have to stay in step.
    EXPECT_EQ(filterToHtml(f, true, spells),
              "<b>DefautFilter</b> [<a href=\"#rfi\">Reset</a>]: ( <i>spells</i> = +Fireball "
              "[<a href=\"#-ft:133\">-</a>] -Frostbolt [<a href=\"#+ft:116\">+</a>] )");

    // Names from the log and the user are text in the page, never markup.
    spells.registerSpell(999, "<Fire & Ice>", true, 4);
    tfilterdata named("a<\"b\">", 0);
    // Both the filter's name and the spell's name hold special characters, so the escaping is
    // checked in each place.
    named.includeSpells = {{999, 999}};
    EXPECT_EQ(filterToHtml(named, false, spells),
              "<b>a&lt;&quot;b&quot;&gt;</b>:<br>( <i>spells</i> = +&lt;Fire &amp; Ice&gt; )");
}

TEST_F(FilterFixture, DefaultFilterHtmlOnlyWhenTheDefaultFilterIsFirstActive) {
    // The default row is not checked yet, so the default filter is not active and a fixed text
    // takes its place.
    EXPECT_EQ(filters.defaultFilterHtml(spells), "<b>No Default Filter</b>");
    // The click also checks the default row, which makes it the first active filter.
    filters.clickTagRow(scope(), tagRow(T::eventIsHeal));
    EXPECT_EQ(filters.defaultFilterHtml(spells),
              "<b>DefautFilter</b> [<a href=\"#rfi\">Reset</a>]: ( <i>tags</i> = +eventIsHeal )");
    // The hint describes the same filter in the form without links, with a line break after the
    // name.
    EXPECT_EQ(filters.rowHint(0, spells), "<b>DefautFilter</b>:<br>( <i>tags</i> = +eventIsHeal )");
}

} // namespace
} // namespace osk
