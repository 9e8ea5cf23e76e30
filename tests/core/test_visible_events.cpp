// The rows of the event list for the selection's events under the full
// filter: the events of a selection's range that pass the filters, checked
// against a plain loop over the filter rules, with one verdict pass per
// filter revision.
#include "analysis/Absorbs.h"
#include "analysis/AnalysisDriver.h"
#include "model/AppContext.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"
#include "model/filter/FilterState.h"
#include "report/EventList.h"
#include "stats/Selection.h"
#include "stats/Statistics.h"
#include "stats/VisibleEvents.h"
#include "tests/support/FilterReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace osk {
namespace {

using K = EventKind;
using T = EventTag;

constexpr int32_t kFireball = 133;
constexpr int32_t kFrostbolt = 116;
constexpr int32_t kRenew = 139;

// Every event of the selection's range, from its first index while the time
// is at most its end, whose verdict the filter rules give.
std::vector<uint32_t> plainRows(const rSelection& selection, const LoadedLog& log,
                                const FilterState& filters) {
    const StatRange range = statRange(selection, log);
    std::vector<uint32_t> rows;
    for (size_t i = size_t(std::max(0, range.firstIndex));
         i < log.events.size() && log.events[i].time <= range.end; ++i)
        if (test::referenceVerdict(log.events[i], filters, log.spells)) rows.push_back(uint32_t(i));
    return rows;
}

rSelection startingAt(int32_t firstIndex) {
    rSelection s;
    s.state = SelectionState::startOnly;
    s.firstIndex = firstIndex;
    return s;
}

rSelection between(int32_t firstIndex, int32_t end) {
    rSelection s;
    selectBlock(s, "pull", firstIndex, end, 0);
    return s;
}

// The selection's events as the event list lists them under the full
// filter, without the cap.
std::vector<uint32_t> listed(EventListRows& list, const rSelection& s, LoadedLog& log,
                             const FilterState& filters, AppContext& app) {
    ListToolbar toolbar;
    toolbar.security = false;
    SilentHost host;
    fillEventList(list, selectionRequest(), toolbar, log, filters, app, s, host);
    return list.rows;
}

// Twelve events a second apart, Fireball, Frostbolt and Renew in turn.
struct VisibleRows : ::testing::Test {
    LoadedLog log;
    AppContext app;
    FilterState filters;
    EventListRows list;

    VisibleRows() {
        for (int32_t id : {kFireball, kFrostbolt, kRenew})
            log.spells.registerSpell(id, std::to_string(id), true, 4);
        const int32_t spells[] = {kFireball, kFrostbolt, kRenew};
        log.events.reserve(16); // a live update below appends in place
        for (int32_t i = 0; i < 12; ++i) {
            pEvent e;
            e.time = i * 100;
            e.spell = spells[i % 3];
            e.kind = e.spell == kRenew ? K::SPELL_HEAL : K::SPELL_DAMAGE;
            e.tags = EventKinds[e.kind].tags;
            log.events.push_back(e);
        }
        log.analysis.listEndTime = log.events.back().time;
    }
    FilterScope scope() { return filterScopeOf(log, app); }
    size_t addCustom(std::string_view text) {
        EXPECT_TRUE(filters.addCustomFilterText(text));
        return filters.rows().size() - 1;
    }
    std::vector<uint32_t> rows(const rSelection& s) { return listed(list, s, log, filters, app); }
};

TEST_F(VisibleRows, AreTheRangeEventsThatPassWithOnePassPerFilterRevision) {
    const size_t fire = addCustom("fire|0|0|1000085|");
    filters.setRowChecked(scope(), fire, true);
    const rSelection pull = between(2, 800);
    const std::vector<uint32_t> first = rows(pull);
    EXPECT_EQ(first, (std::vector<uint32_t>{3, 6}));
    EXPECT_EQ(first, plainRows(pull, log, filters));

    // Every verdict changed behind the filters' back: the same range under
    // the same filters runs no pass, so the changed verdicts are read.
    for (pEvent& e : log.events) e.flags ^= EventFlag::filterPass;
    EXPECT_EQ(rows(pull), (std::vector<uint32_t>{2, 4, 5, 7, 8}));

    // Applying the filters again passes over the events once more.
    filters.applyFilters(scope(), false, false);
    EXPECT_EQ(rows(pull), (std::vector<uint32_t>{3, 6}));
    EXPECT_EQ(rows(startingAt(4)), (std::vector<uint32_t>{6, 9}));
    EXPECT_EQ(rows(rSelection{}), (std::vector<uint32_t>{0, 3, 6, 9}));

    filters.setRowChecked(scope(), fire, false);
    EXPECT_EQ(rows(pull), (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8}));

    // A live update appends an event inside a selection.
    filters.setRowChecked(scope(), fire, true);
    const rSelection open = between(0, 5000);
    EXPECT_EQ(rows(open), (std::vector<uint32_t>{0, 3, 6, 9}));
    pEvent more = log.events[0];
    more.time = 1200;
    log.events.push_back(more);
    EXPECT_EQ(rows(open), (std::vector<uint32_t>{0, 3, 6, 9, 12}));
}

TEST_F(VisibleRows, FollowTheFiltersThroughTheGenerationWrap) {
    const size_t fire = addCustom("fire|0|0|1000085|");
    const size_t heal = addCustom("heal|0|0|100008B|");
    app.filterGeneration = 253;
    filters.setRowChecked(scope(), fire, true);
    const uint8_t cachedAt = app.filterGeneration;
    const rSelection pull = between(0, 1100);
    EXPECT_EQ(rows(pull), (std::vector<uint32_t>{0, 3, 6, 9}));

    // Another filter, and the generation back at the value of the cached
    // rows (it runs through 1..254).
    filters.setRowChecked(scope(), fire, false);
    filters.setRowChecked(scope(), heal, true);
    while (app.filterGeneration != cachedAt) filters.applyFilters(scope(), false, false);
    EXPECT_EQ(rows(pull), (std::vector<uint32_t>{2, 5, 8, 11}));
    EXPECT_EQ(rows(pull), plainRows(pull, log, filters));
}

// The bundled sample under a few filters and selections, one list object
// for all of them.
TEST(VisibleRowsOfTheSample, MatchAPlainLoopOverTheFilterRules) {
    const std::filesystem::path sample =
        std::filesystem::path(OSK_BIN_DIR).parent_path() / "samples/sample-raid.txt";
    std::ifstream in(sample, std::ios::binary);
    if (!in) GTEST_SKIP() << "no sample log";
    AppContext app;
    SilentHost host;
    LoadedLog log;
    LineParser parser;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        (void)parser.parseLine(line, log, app);
    }
    AnalysisInputs inputs;
    inputs.estimateAbsorbs = estimateAbsorbs;
    runAnalysis(log, app, host, inputs);
    ASSERT_GE(log.analysis.combatBlocks.size(), 3u);

    FilterState filters;
    filters.addTagRows();
    filters.addTreeRows(log.analysis);
    const FilterScope scope = filterScopeOf(log, app);
    const auto firstOfKind = [&log](uint8_t kind) {
        return std::find_if(log.events.begin(), log.events.end(),
                            [kind](const pEvent& e) { return e.kind == kind; });
    };
    ASSERT_NE(firstOfKind(K::SPELL_DAMAGE), log.events.end());
    const int32_t damageSpell = firstOfKind(K::SPELL_DAMAGE)->spell;

    std::vector<rSelection> selections(1);
    for (int32_t b = 0; b < 3; ++b)
        ASSERT_TRUE(selectCombatBlock(selections.emplace_back(), log, b));
    selections.push_back(startingAt(log.analysis.combatBlocks[1].firstIndex));

    // Each step changes the filters; the rows of every selection follow.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"no filter", [] {}},
        {"damage but not periodic",
         [&] {
             filters.clickTagRow(scope, size_t(filters.tagTree.find(T::eventIsDamage)));
             filters.clickTagRow(scope, size_t(filters.tagTree.find(T::eventIsPeriodic)));
             filters.clickTagRow(scope, size_t(filters.tagTree.find(T::eventIsPeriodic)));
         }},
        {"and one spell",
         [&] { filters.clickSpellRow(scope, size_t(filters.spellTree.find(damageSpell))); }},
        {"or any dispel",
         [&] {
             ASSERT_TRUE(filters.addCustomFilterText("dispels|0|0|3000010|"));
             filters.setRowChecked(scope, filters.rows().size() - 1, true);
         }},
    };
    EventListRows list;
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        for (const rSelection& s : selections) {
            SCOPED_TRACE(s.name);
            const std::vector<uint32_t> want = plainRows(s, log, filters);
            EXPECT_EQ(listed(list, s, log, filters, app), want);
            EXPECT_FALSE(want.empty());
        }
    }
}

} // namespace
} // namespace osk
