// Aura lines and the aura watch over a range selection: no lines without a
// watch or a range, a removal without an application, two casters on one
// unit, stack changes, the caster filter, the end of the walk, the rules of
// a detail line's segments, and the uptime that counts overlapping
// segments once. (The palette and the graph's use: tests/graph.)
#include "tests/support/LineLogFixture.h"

#include "stats/AuraWatch.h"
#include "stats/Selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace osk::test {
namespace {

constexpr int32_t kRenew = 139;

struct Watch : ::testing::Test {
    LineLog b;
    rSelection selection;
    WatchLines lines;

    pEvent& aura(int32_t cs, const char* kind, const LogUnit& src, const LogUnit& dst,
                 int32_t amount = -1) {
        return b.add(cs, kind, src, dst, auraSuffix(kRenew, "Renew", amount));
    }
    void range(int32_t start, int32_t end) {
        selection = rSelection{};
        selection.state = SelectionState::range;
        selection.start = start;
        selection.end = end;
        selection.firstIndex = 0;
        while (size_t(selection.firstIndex) < b.log->events.size() &&
               b.log->events[size_t(selection.firstIndex)].time < start)
            ++selection.firstIndex;
    }
    void rebuild(tUnitData* source = nullptr, int32_t spell = kRenew) {
        buildWatchLines(lines, {spell, source}, selection, selection.start, *b.log);
    }
    tUnitData* unit(const char* name) {
        for (tUnitInfo* e : b.log->analysis.allUnits)
            if (e->name == name) return e->instances.front().get();
        return nullptr;
    }
    // The segments of a unit's line as {start, end, colour}.
    std::vector<std::vector<int64_t>> segments(const char* name) {
        std::vector<std::vector<int64_t>> out;
        if (const tauraLine* l = lines.lineOfUnit(unit(name)))
            for (const tauraEvent& s : l->segments) out.push_back({s.start, s.end, s.colour});
        return out;
    }
};

TEST_F(Watch, NothingWithoutAWatchOrARange) {
    aura(0, "SPELL_AURA_APPLIED", kPriest, kTank);
    aura(500, "SPELL_AURA_REMOVED", kPriest, kTank);
    b.finalise();
    rebuild(); // no selection
    EXPECT_TRUE(lines.lines.empty());
    selection.state = SelectionState::startOnly;
    rebuild();
    EXPECT_TRUE(lines.lines.empty());
    range(0, 1000);
    rebuild(nullptr, 0); // no spell watched
    EXPECT_TRUE(lines.lines.empty());
    rebuild();
    EXPECT_EQ(segments("Brom"), (std::vector<std::vector<int64_t>>{{0, 500, 0x779999FF}}));
}

TEST_F(Watch, ARemovalWithoutApplicationStartsAtTheGraphStart) {
    aura(100, "SPELL_SUMMON", kPriest, kNobody); // an event before the range
    aura(300, "SPELL_AURA_REMOVED", kPriest, kTank);
    aura(400, "SPELL_AURA_REFRESH", kPriest, kMage);
    b.finalise();
    range(200, 900);
    rebuild();
    EXPECT_EQ(segments("Brom"), (std::vector<std::vector<int64_t>>{{200, 300, 0x779999FF}}));
    // A refresh of a unit without a line: open from the graph start, closed
    // at the end of the selection.
    EXPECT_EQ(segments("Cael"), (std::vector<std::vector<int64_t>>{{200, 900, 0x779999FF}}));
    EXPECT_EQ(lines.lines.size(), 2u);
}

TEST_F(Watch, TwoCastersOnOneUnitStackChangesAndTheCasterFilter) {
    aura(0, "SPELL_AURA_APPLIED", kPriest, kTank);
    aura(200, "SPELL_AURA_APPLIED", kMage, kTank);
    aura(300, "SPELL_AURA_APPLIED_DOSE", kMage, kTank, 2); // a stack: a refresh, nothing
    aura(400, "SPELL_AURA_APPLIED", kPriest, kTank, 5); // a shield's size: an application
    aura(600, "SPELL_AURA_REMOVED", kMage, kTank);
    b.finalise();
    range(0, 1000);
    rebuild();
    // Each application closes the open segment; each caster its colour.
    EXPECT_EQ(segments("Brom"),
              (std::vector<std::vector<int64_t>>{
                  {0, 200, 0x779999FF}, {200, 400, 0x77FF9999}, {400, 600, 0x779999FF}}));
    EXPECT_EQ(lines.colourOfUnit(unit("Aria")), 0x779999FFu);
    EXPECT_EQ(lines.colourOfUnit(unit("Cael")), 0x77FF9999u);
    // Only the mage's events.
    rebuild(unit("Cael"));
    EXPECT_EQ(segments("Brom"), (std::vector<std::vector<int64_t>>{{200, 600, 0x779999FF}}));
    EXPECT_EQ(lines.colourOfUnit(unit("Aria")), 0u);
}

TEST_F(Watch, TheWalkStopsASecondAfterTheEndAndClosesAtTheEnd) {
    aura(0, "SPELL_AURA_APPLIED", kPriest, kTank);
    aura(1250, "SPELL_AURA_APPLIED", kPriest, kMage); // before 1200 + 100: walked
    aura(1300, "SPELL_AURA_APPLIED", kPriest, kWolf); // at the stop: not walked
    b.finalise();
    range(0, 1234);
    rebuild();
    EXPECT_EQ(segments("Brom"), (std::vector<std::vector<int64_t>>{{0, 1234, 0x779999FF}}));
    // Opened after the end: closed where it starts.
    EXPECT_EQ(segments("Cael"), (std::vector<std::vector<int64_t>>{{1250, 1250, 0x779999FF}}));
    EXPECT_TRUE(segments("Wolf").empty());
}

TEST(AuraLines, SegmentsOpenCloseAndCountOverlapsOnceInTheUptime) {
    tauraLine line;
    applyToAuraLine(line, true, AuraChange::refresh, 50, 10); // never seen: open from the start
    applyToAuraLine(line, false, AuraChange::remove, 100, 10);
    applyToAuraLine(line, false, AuraChange::remove, 200, 10); // none open: from the start
    applyToAuraLine(line, false, AuraChange::refresh, 210, 10); // a line seen: nothing
    applyToAuraLine(line, false, AuraChange::apply, 300, 10);
    applyToAuraLine(line, false, AuraChange::apply, 350, 10); // a second one, still open
    applyToAuraLine(line, false, AuraChange::remove, 400, 10); // closes the first open
    ASSERT_EQ(line.segments.size(), 4u);
    EXPECT_EQ(line.segments[0].start, 10);
    EXPECT_EQ(line.segments[0].end, 100);
    EXPECT_EQ(line.segments[1].start, 10);
    EXPECT_EQ(line.segments[1].end, 200);
    EXPECT_EQ(line.segments[2].end, 400);
    EXPECT_EQ(line.segments[3].end, -1);
    // [10,100] and [10,200] cover 190, [300,400] 100; the open one counts nothing.
    computeUptime(line, 1000);
    EXPECT_DOUBLE_EQ(line.uptimePercent, 29.0);
    EXPECT_EQ(line.uptimeText, " (29.0%)");
    closeOpenSegments(line, 500);
    computeUptime(line, 1000);
    EXPECT_EQ(line.uptimeText, " (39.0%)"); // [350,500] adds the part after 400
}

TEST(AuraUptime, OverlappingSegmentsCountOnce) {
    struct Case {
        std::vector<tauraEvent> segments;
        int64_t total;
        double percent;
        const char* text;
    };
    const Case cases[] = {
        {{{0, 400}, {200, 600}}, 1000, 60.0, " (60.0%)"}, // two casters, union once
        {{{0, 1000}, {100, 200}}, 1000, 100.0, " (100.0%)"},
        {{{0, 100}, {300, 350}}, 1000, 15.0, " (15.0%)"},
        {{{0, -1}}, 1000, 0.0, " (0.0%)"}, // an open segment counts nothing
        {{{0, 100}}, 0, 0.0, " (0.0%)"},   // no duration
    };
    for (const Case& c : cases) {
        tauraLine line;
        line.segments = c.segments;
        computeUptime(line, c.total);
        EXPECT_DOUBLE_EQ(line.uptimePercent, c.percent);
        EXPECT_EQ(line.uptimeText, c.text);
    }
}

} // namespace
} // namespace osk::test
