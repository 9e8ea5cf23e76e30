// The dispel overview: watched events counted per credited unit, group and
// (spell, target, pet) during a statistics build, the side bar's texts and
// the rows of a category with their texts, order and styles.
#include "tests/support/LineLogFixture.h"

#include "model/filter/FilterState.h"
#include "stats/DispelOverview.h"
#include "stats/Selection.h"
#include "stats/Statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace osk::test {
namespace {

// Builds the part of a SPELL_DISPEL line that follows the two units. The dispelling spell is
// fixed, and the removed spell comes from extraId and extraName. The type at the end decides where
// the line counts: in the first test the BUFF line lands in column 1 and the DEBUFF lines in
// column 2.
std::string dispel(int32_t extraId, std::string_view extraName, std::string_view type) {
    return fields(475, quoted("Remove Curse"), "0x40", extraId, quoted(extraName), 32, type);
}
// Here the caller chooses both spells: spellId is the one that interrupts, extraId the one that
// was cut short. The rows show the second, so a Pummel that stops Flame is listed as Flame.
std::string interrupt(int32_t spellId, std::string_view name, int32_t extraId,
                      std::string_view extraName) {
    return fields(spellId, quoted(name), "0x1", extraId, quoted(extraName), 4);
}

struct Overview : ::testing::Test {
    LineLog b;
    FilterState filters;
    Statistics stats;
    rSelection selection;
    StatOptions options;

    // Every build in this fixture runs with the combat-only option off, as the logs hold nothing
    // but summon, dispel and interrupt lines.
    Overview() { options.onlyCombat = false; }

    // Analyses the log and fills the same stats object again on each call. What the user expanded
    // or collapsed is kept there, which the second test relies on when it builds twice.
    void build() {
        b.analyse();
        buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    }
    // The category's rows in tree order as "level:Unit|##|Details".
    std::vector<std::string> rows(int column) {
        const OverviewCategory c = showCategory(stats, column);
        std::vector<std::string> out;
        const auto visit = [&](auto& self, int32_t row, int level) -> void {
            // A row is written before its own children are visited, so each parent stands directly
            // above them in the result.
            for (uint32_t n = 0; n < c.childCount(row); ++n) {
                const int32_t child = c.child(row, n);
                std::string line = std::to_string(level) + ":";
                for (int col = 0; col < OverviewColumn::columns; ++col) {
                    // The bar goes between columns, not after them. A row with empty details
                    // therefore still ends in one, as in "0:Raid|3|".
                    if (col > 0) line += "|";
                    line += overviewCellText(c, stats, b.log->spells, child, col);
                }
                out.push_back(line);
                self(self, child, level + 1);
            }
        };
        // Row -1 is the root above the groups. It is not printed itself, and its children, the
        // groups, come out as level 0.
        visit(visit, -1, 0);
        return out;
    }
};

TEST_F(Overview, CreditsPetsToOwnersCountsRepeatsAndGroupsNpcs) {
    // This line makes the mage the wolf's owner. The wolf's dispel at 500 is listed under Cael for
    // that reason.
    b.add(0, "SPELL_SUMMON", kMage, kWolf, fields(883, quoted("Call Pet"), 1));
    for (int t = 1; t <= 3; ++t)
        b.add(t * 100, "SPELL_DISPEL", kPriest, kTank, dispel(88954, "Consuming Darkness", "DEBUFF"));
    b.add(500, "SPELL_DISPEL", kWolf, kBoss, dispel(99583, "Blazing Shield", "BUFF"));
    // Both units are NPCs here, so this interrupt must stay out of the raid's three.
    b.add(600, "SPELL_INTERRUPT", kAdd, kBoss, interrupt(6552, "Pummel", 99625, "Flame"));
    b.add(700, "SPELL_INTERRUPT", kMage, kBoss, interrupt(2139, "Counterspell", 99625, "Flame"));
    b.add(800, "SPELL_INTERRUPT", kMage, kBoss, interrupt(2139, "Counterspell", 99625, "Flame"));
    b.add(900, "SPELL_INTERRUPT", kMage, kAdd, interrupt(2139, "Counterspell", 99625, "Flame"));
    build();

    // The numbers in brackets follow the order of the groups: raid, opponents, friendly NPCs.
    // Interrupts read 3 | 1 | 0, matching the group rows of column 3 below.
    EXPECT_EQ(overviewItemText(stats, 1), "Dispels (buff) (1 | 0 | 0) ");
    EXPECT_EQ(overviewItemText(stats, 2), "Dispels (debuff) (3 | 0 | 0) ");
    EXPECT_EQ(overviewItemText(stats, 3), "Interrupts (3 | 1 | 0) ");
    EXPECT_EQ(overviewItemText(stats, 4), "Spells Stolen (0 | 0 | 0) ");
    // Three times the same spell on the same target: one line of 3.
    EXPECT_EQ(rows(2), (std::vector<std::string>{"0:Raid|3|", "1:Aria|3|",
                                                 "2:|3|Consuming Darkness (Brom) ",
                                                 "0:Npc/Opponents|0|", "0:Npc/Friendly|0|"}));
    // The wolf's dispel goes to its owner, the line names the wolf.
    EXPECT_EQ(rows(1), (std::vector<std::string>{"0:Raid|1|", "1:Cael|1|",
                                                 "2: (Wolf) |1|Blazing Shield (Ragnaros) ",
                                                 "0:Npc/Opponents|0|", "0:Npc/Friendly|0|"}));
    // An NPC interrupting an NPC counts with the opponents; the lines of a
    // unit by count, largest first.
    EXPECT_EQ(rows(3), (std::vector<std::string>{
                           "0:Raid|3|", "1:Cael|3|", "2:|2|Flame (Ragnaros) ",
                           "2:|1|Flame (Son of Flame) ", "0:Npc/Opponents|1|",
                           "1:Son of Flame|1|", "2:|1|Flame (Ragnaros) ", "0:Npc/Friendly|0|"}));

    // A new build starts the lists again.
    selection.state = SelectionState::range;
    // The range runs from time 0 to 150, so the dispel at 100 is in and those at 200 and 300 are
    // out. That leaves one debuff dispel of three.
    selection.firstIndex = 0;
    selection.start = 0;
    selection.end = 150; // the summon and the first dispel only
    // Called directly instead of through build(), so the log is not analysed again. The stats
    // still hold the first build's counts at this point and would show them if they were not
    // cleared.
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    EXPECT_EQ(overviewItemText(stats, 2), "Dispels (debuff) (1 | 0 | 0) ");
    EXPECT_EQ(overviewItemText(stats, 3), "Interrupts (0 | 0 | 0) ");
    // The lists count from 0 and the columns from 1, so index 2 is the list of interrupts.
    EXPECT_TRUE(stats.watched.lists[2].empty());
}

// The tank and the priest interrupt once each and the mage twice. Cael moves to the front, and
// Brom stays before Aria because his line came first, although the alphabet would swap them.
TEST_F(Overview, UnitsSortByCountKeepingTiesInOrderAndCellStyles) {
    b.add(0, "SPELL_INTERRUPT", kTank, kBoss, interrupt(6552, "Pummel", 1, "A"));
    b.add(100, "SPELL_INTERRUPT", kPriest, kBoss, interrupt(6552, "Pummel", 1, "A"));
    b.add(200, "SPELL_INTERRUPT", kMage, kBoss, interrupt(2139, "Counterspell", 1, "A"));
    b.add(300, "SPELL_INTERRUPT", kMage, kBoss, interrupt(2139, "Counterspell", 1, "A"));
    build();
    const OverviewCategory c = showCategory(stats, 3);
    std::vector<std::string> units;
    for (uint32_t n = 0; n < c.childCount(StatGroup::raid); ++n)
        units.push_back(overviewCellText(c, stats, b.log->spells, c.child(StatGroup::raid, n),
                                         OverviewColumn::unit));
    EXPECT_EQ(units, (std::vector<std::string>{"Cael", "Brom", "Aria"}));
    // A group's number serves as its row number, so its children can be asked for directly. The
    // first one is Cael, the unit with the highest count.
    const int32_t unitRow = c.child(StatGroup::raid, 0);
    const int32_t spellRow = c.child(unitRow, 0);
    EXPECT_TRUE(overviewCellStyle(c, stats, StatGroup::raid, OverviewColumn::unit).bold);
    EXPECT_EQ(overviewCellStyle(c, stats, StatGroup::raid, OverviewColumn::count).background,
              0xFEEAC0);
    EXPECT_TRUE(overviewCellStyle(c, stats, unitRow, OverviewColumn::count).bold);
    EXPECT_FALSE(overviewCellStyle(c, stats, unitRow, OverviewColumn::unit).bold);
    EXPECT_EQ(overviewCellStyle(c, stats, unitRow, OverviewColumn::unit).background,
              int32_t(kOverviewUnitBackground));
    EXPECT_GE(overviewCellStyle(c, stats, unitRow, OverviewColumn::unit).strip, 0);
    EXPECT_TRUE(overviewCellStyle(c, stats, spellRow, OverviewColumn::details).italic);
    // Groups start expanded, units collapsed; both follow the user.
    EXPECT_TRUE(overviewRowExpanded(c, stats, StatGroup::raid));
    EXPECT_FALSE(overviewRowExpanded(c, stats, unitRow));
    // Both states are set to the opposite of their defaults, so a build that reset them would be
    // noticed.
    setOverviewRowExpanded(c, stats, unitRow, true);
    setOverviewRowExpanded(c, stats, StatGroup::raid, false);
    // The category and the unit's row are fetched anew after the build, since c and unitRow were
    // taken from the earlier one.
    build();
    const OverviewCategory again = showCategory(stats, 3);
    EXPECT_TRUE(overviewRowExpanded(again, stats, again.child(StatGroup::raid, 0)));
    EXPECT_FALSE(overviewRowExpanded(again, stats, StatGroup::raid));
    // Nothing to show for a column out of range.
    EXPECT_TRUE(showCategory(stats, 0).rows.empty());
    EXPECT_TRUE(showCategory(stats, 6).rows.empty());
}

} // namespace
} // namespace osk::test
