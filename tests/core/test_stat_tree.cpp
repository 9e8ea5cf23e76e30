// The statistics tree over a build: the rows' child lists and parents
// against the parent links they come from, the own row beside an owner's
// pets, the sort on every column both ways and near the 32-bit limits, the
// cell texts, styles and fills of the edge cases, the focus of rows, the
// column fit, and a build that is not published leaving the first one's
// results and the units as they were.
#include "tests/support/LineLogFixture.h"
#include "tests/support/SampleLog.h"

#include "model/Text.h"
#include "model/filter/FilterState.h"
#include "report/StatsReport.h"
#include "stats/Selection.h"
#include "stats/StatTreeCells.h"
#include "stats/StatTreePaint.h"
#include "stats/StatTreeRows.h"
#include "stats/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace osk::test {
namespace {

// The children of each row as the parent links give them, in row order.
std::vector<std::vector<uint32_t>> childrenByParent(const Statistics& s) {
    std::vector<std::vector<uint32_t>> children(s.rows.size());
    for (uint32_t i = 0; i < s.rows.size(); ++i)
        if (s.rows[i].parent >= 0) children[size_t(s.rows[i].parent)].push_back(i);
    return children;
}

std::vector<uint32_t> childList(const Statistics& s, int32_t row) {
    std::vector<uint32_t> out;
    for (uint32_t n = 0; n < s.childCount(row); ++n) out.push_back(uint32_t(s.child(row, n)));
    return out;
}

void expectLinksMatchParents(const Statistics& s) {
    ASSERT_EQ(s.childCount(-1), uint32_t(StatGroup::count));
    for (uint32_t g = 0; g < uint32_t(StatGroup::count); ++g) {
        EXPECT_EQ(s.child(-1, g), int32_t(g));
        EXPECT_EQ(s.rows[g].kind, StatRow::Kind::Group);
        EXPECT_EQ(s.rows[g].rowInParent, g);
    }
    const auto byParent = childrenByParent(s);
    for (uint32_t i = 0; i < s.rows.size(); ++i) {
        SCOPED_TRACE(i);
        const StatRow& r = s.rows[i];
        EXPECT_EQ(childList(s, int32_t(i)), byParent[i]);
        for (uint32_t n = 0; n < r.childCount; ++n) {
            const StatRow& c = s.rows[size_t(s.child(int32_t(i), n))];
            EXPECT_EQ(c.parent, int32_t(i));
            EXPECT_EQ(c.rowInParent, n);
            EXPECT_EQ(c.level, r.level + 1);
        }
    }
}

struct SampleStats : ::testing::Test {
    SampleLog sample;
    FilterState filters;
    rSelection selection;

    void SetUp() override {
        if (!sample.load()) GTEST_SKIP() << "no sample log";
    }
    void build(Statistics& s, int32_t block, const StatOptions& o = {}) {
        selection = rSelection{};
        if (block >= 0) {
            ASSERT_TRUE(selectCombatBlock(selection, *sample.log, block));
        }
        buildStatistics(s, *sample.log, filters, sample.app, selection, o, sample.host);
    }
};

TEST_F(SampleStats, RowsKnowTheirChildrenAndTheirPlaceUnderTheParent) {
    auto s = std::make_unique<Statistics>();
    StatOptions noAffiliates;
    noAffiliates.assignAffiliates = false;
    for (const int32_t block : {-1, 0, 1, 2}) {
        for (const StatOptions& o : {StatOptions{}, noAffiliates}) {
            SCOPED_TRACE(block);
            build(*s, block, o);
            expectLinksMatchParents(*s);
            // Under each group, the rows the readable table lists, with the
            // totals it prints in the row's cells.
            for (const StatsTableRow& t : statsTable(*s)) {
                const UnitStats& u = *s->of(t.unit);
                const int32_t row = u.groupRow >= 0 ? u.groupRow : u.row;
                EXPECT_EQ(s->rows[size_t(row)].level, 1);
                EXPECT_EQ(statCellValue(*s, row, Stat::damageDone), t.damageDone);
                EXPECT_EQ(statCellValue(*s, row, Stat::effectiveHealDone), t.effectiveHeal);
                EXPECT_EQ(statCellValue(*s, row, Stat::damageTaken), t.damageTaken);
            }
        }
    }
    // The whole log has owners with pets and entries with merged instances.
    build(*s, -1);
    EXPECT_TRUE(std::any_of(s->rows.begin(), s->rows.end(), [](const StatRow& r) {
        return r.kind == StatRow::Kind::Merged && r.childCount > 1;
    }));
    EXPECT_TRUE(std::any_of(s->rows.begin(), s->rows.end(), [](const StatRow& r) {
        return r.kind == StatRow::Kind::Unit && r.level == 1 && r.childCount > 0;
    }));
}

TEST_F(SampleStats, SortsEveryColumnBothWaysStablyUnderEachParent) {
    auto s = std::make_unique<Statistics>();
    build(*s, -1);
    const auto unsorted = childrenByParent(*s);
    for (int column = 0; column < StatColumn::count; ++column) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(std::to_string(column) + (ascending ? " ascending" : " descending"));
            // Where each row stood before this sort: ties stay in that order.
            std::vector<uint32_t> placeBefore(s->rows.size());
            for (uint32_t i = 0; i < s->rows.size(); ++i) placeBefore[i] = s->rows[i].rowInParent;
            sortStatRows(*s, column, ascending);
            for (uint32_t g = 0; g < uint32_t(StatGroup::count); ++g)
                EXPECT_EQ(s->child(-1, g), int32_t(g));
            for (uint32_t i = 0; i < s->rows.size(); ++i) {
                const std::vector<uint32_t> now = childList(*s, int32_t(i));
                std::vector<uint32_t> set = now;
                std::sort(set.begin(), set.end());
                ASSERT_EQ(set, unsorted[i]); // the same children, and row order is creation order
                for (size_t k = 0; k < now.size(); ++k) EXPECT_EQ(s->rows[now[k]].rowInParent, k);
                for (size_t k = 1; k < now.size(); ++k) {
                    const uint32_t a = now[k - 1], b = now[k];
                    int cmp; // < 0: a belongs before b ascending
                    if (column == StatColumn::name) {
                        cmp = compareNoCase(s->rows[a].instance->entry->name,
                                            s->rows[b].instance->entry->name);
                    } else {
                        const int64_t va = statCellValue(*s, int32_t(a), column);
                        const int64_t vb = statCellValue(*s, int32_t(b), column);
                        cmp = va > vb ? -1 : va < vb ? 1 : 0;
                    }
                    EXPECT_LE(ascending ? cmp : -cmp, 0) << a << " before " << b;
                    if (cmp == 0) {
                        EXPECT_LT(placeBefore[a], placeBefore[b]) << "ties keep their order";
                    }
                }
            }
        }
    }
    // Ties occur: rows with no healing and equal names.
    sortStatRows(*s, Stat::rawHealDone, true);
    bool tie = false;
    for (uint32_t i = 0; i < s->rows.size(); ++i)
        for (uint32_t n = 1; n < s->childCount(int32_t(i)); ++n)
            tie = tie || statCellValue(*s, s->child(int32_t(i), n - 1), Stat::rawHealDone) ==
                             statCellValue(*s, s->child(int32_t(i), n), Stat::rawHealDone);
    EXPECT_TRUE(tie);
}

// Everything a build leaves in its Statistics, and what it owns on the units.
std::string describe(const Statistics& s) {
    std::ostringstream o;
    o << s.combatTime << " " << s.lastScannedTime << " " << s.statusText << "\n";
    for (const tGlobalNode& g : s.groups)
        for (const GroupStat& st : g.stats)
            o << st.inSum << " " << st.outSum << " " << st.total << " " << st.largestMerged << " "
              << st.share << "\n";
    for (const UnitStats& u : s.units) {
        o << u.instance << " " << u.activity << " " << u.mergedActivity << " " << u.healthEstimate
          << " " << int(u.unitClass) << " " << u.mergedCount << " " << int(u.flags) << " "
          << int(u.group) << " " << int(u.role) << " " << u.row << " " << u.groupRow << " "
          << u.representative;
        for (int st = 1; st <= Stat::count; ++st)
            o << " " << u.own[size_t(st)].in << "/" << u.own[size_t(st)].out << "/"
              << u.merged[size_t(st)].in << "/" << u.merged[size_t(st)].out;
        o << "\n";
    }
    for (const StatRow& r : s.rows)
        o << int(r.kind) << " " << r.instance << " " << r.parent << " " << r.firstChild << " "
          << r.childCount << "\n";
    return o.str();
}

std::string describeUnits(const LoadedLog& log) {
    std::ostringstream o;
    for (const tUnitInfo* e : log.analysis.allUnits) {
        o << e->name << " " << e->params.registeredHealth << ":";
        for (const auto& u : e->instances)
            o << " " << int(u->unitClass) << "/" << int(u->lastClass) << "/" << u->healthEstimate
              << "/" << u->mergedCount;
        o << "\n";
    }
    return o.str();
}

TEST_F(SampleStats, ABuildThatIsNotPublishedChangesNothingTheFirstShows) {
    const LoadedLog& log = *sample.log;
    ASSERT_GE(log.analysis.combatBlocks.size(), 2u);
    auto shown = std::make_unique<Statistics>();
    auto other = std::make_unique<Statistics>();
    const int32_t a = int32_t(log.analysis.combatBlocks.size()) - 1; // the Shannox kill
    build(*shown, a);
    publishStatistics(*shown, *sample.log);
    const std::string statsA = describe(*shown);
    const std::string unitsA = describeUnits(log);

    // The trash block (other NPCs die there) and the whole log, for a hint
    // or a compare line.
    for (const int32_t b : {1, -1}) {
        SCOPED_TRACE(b);
        build(*other, b);
        EXPECT_EQ(describeUnits(log), unitsA);
        build(*shown, a);
        EXPECT_EQ(describe(*shown), statsA);
        publishStatistics(*shown, *sample.log);
        EXPECT_EQ(describeUnits(log), unitsA);
    }

    // Published, the other block's build would have changed what the units
    // show, and the registered health it sets what the first build finds.
    build(*other, 1);
    publishStatistics(*other, *sample.log);
    EXPECT_NE(describeUnits(log), unitsA);
    build(*shown, a);
    EXPECT_NE(describe(*shown), statsA);
}

// The cell texts of the edge cases, on a small log.
struct StatCells : ::testing::Test {
    LineLog b;
    FilterState filters;
    Statistics stats;
    rSelection selection;
    StatOptions options;

    StatCells() { options.onlyCombat = false; }

    void build() {
        b.analyse();
        buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    }
    int32_t rowOf(std::string_view name, size_t instance = 0, bool mergedRow = false) {
        for (tUnitInfo* e : b.log->analysis.allUnits)
            if (e->name == name && instance < e->instances.size()) {
                const UnitStats* u = stats.of(e->instances[instance].get());
                if (u) return mergedRow ? u->groupRow : u->row;
            }
        ADD_FAILURE() << "no row for " << name;
        return 0;
    }
    std::string text(int32_t row, int column) { return statCellText(stats, row, column); }
    // The names of the raid's rows in their order.
    std::vector<std::string> raidOrder() {
        std::vector<std::string> names;
        for (uint32_t n = 0; n < stats.childCount(StatGroup::raid); ++n)
            names.push_back(text(stats.child(StatGroup::raid, n), StatColumn::name));
        return names;
    }
};

TEST_F(StatCells, TextsOfUnitAndGroupRows) {
    const LogUnit add2{"0xF13000CCBA001299", "Son of Flame", "0xa48"};
    const LogUnit add3{"0xF13000CCBA00129A", "Son of Flame", "0xa48"};
    b.add(0, "SPELL_SUMMON", kMage, kWolf, fields(883, quoted("Call Pet"), 1));
    b.add(100, "SWING_DAMAGE", kMage, kAdd, swingSuffix(300, 0));
    b.add(200, "SWING_DAMAGE", kPriest, kAdd, swingSuffix(900, 0));
    b.add(300, "SWING_DAMAGE", kWolf, add2, swingSuffix(100, 0));
    b.add(400, "SWING_DAMAGE", kMage, add3, swingSuffix(200, 0));
    b.add(2000, "SWING_DAMAGE", kTank, kAdd, swingSuffix(400, 0));
    build();
    const int32_t mage = rowOf("Cael");
    const int32_t priest = rowOf("Aria");
    // The mage has his wolf under him: merged view, the wolf's damage in.
    EXPECT_EQ(statRowView(stats, mage), StatView::merged);
    EXPECT_EQ(statRowView(stats, priest), StatView::own);
    EXPECT_EQ(text(mage, Stat::damageDone), "(31.6%)  600");
    EXPECT_EQ(text(priest, Stat::damageDone), "(47.4%)  900");
    EXPECT_EQ(text(priest, Stat::mitigation), "-");
    EXPECT_EQ(text(rowOf("Wolf"), StatColumn::name), "Wolf");
    // Three adds merged into the first: its count and "*".
    const int32_t adds = rowOf("Son of Flame", 0, true);
    EXPECT_EQ(text(adds, StatColumn::name), "Son of Flame (3)");
    EXPECT_EQ(text(adds, StatColumn::activity), "*");
    EXPECT_EQ(text(rowOf("Son of Flame", 1), StatColumn::name), "Son of Flame");
    EXPECT_EQ(text(StatGroup::raid, StatColumn::name), "Raid");
    EXPECT_EQ(text(StatGroup::raid, Stat::damageDone), "1900");
    EXPECT_EQ(text(StatGroup::raid, StatColumn::activity), "");
    EXPECT_EQ(text(StatGroup::raid, StatColumn::rate), "95"); // 1900 over 20 s
    EXPECT_EQ(text(StatGroup::friendly, Stat::damageDone), "-");
    // The rate over the activity (6 s, the minimum) or over the combat time.
    EXPECT_EQ(text(priest, StatColumn::activity), "30%");
    EXPECT_EQ(text(priest, StatColumn::rate), "150");
    EXPECT_EQ(statCellText(stats, priest, StatColumn::rate, {.actDps = false}), "45");
}

TEST_F(StatCells, FilteredTotalsShowTheInPartAndSortByIt) {
    b.add(0, "SWING_DAMAGE", kMage, kAdd, swingSuffix(30, 0));
    b.add(100, "SPELL_DAMAGE", kMage, kAdd, spellDamageSuffix(133, "Fireball", 4, 90, 0));
    b.add(200, "SPELL_DAMAGE", kPriest, kAdd, spellDamageSuffix(133, "Fireball", 4, 200, 0));
    b.add(300, "SWING_DAMAGE", kTank, kAdd, swingSuffix(31, 0));
    filters.addCustomFilterText("melee|0|0|1000006|"); // only the melee pseudo-spell
    b.analyse();
    filters.setRowChecked(filterScopeOf(*b.log, b.app), 1, true);
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    ASSERT_TRUE(stats.filtering);
    EXPECT_EQ(text(rowOf("Cael"), Stat::damageDone), "(25.0%)  30");
    EXPECT_EQ(text(rowOf("Aria"), Stat::damageDone), "-");
    EXPECT_EQ(text(StatGroup::raid, Stat::damageDone), "(17.4%)  61");
    // By the in-part first: Brom (31 of 31), Cael (30 of 120), Aria (0 of
    // 200); the other way round descending.
    sortStatRows(stats, Stat::damageDone, true);
    EXPECT_EQ(raidOrder(), (std::vector<std::string>{"Brom", "Cael", "Aria"}));
    sortStatRows(stats, Stat::damageDone, false);
    EXPECT_EQ(raidOrder(), (std::vector<std::string>{"Aria", "Cael", "Brom"}));
    sortStatRows(stats, StatColumn::name, true);
    EXPECT_EQ(raidOrder(), (std::vector<std::string>{"Aria", "Brom", "Cael"}));
}

TEST_F(StatCells, APlayerWithAPetGetsItsOwnRowBesideThePet) {
    b.add(0, "SPELL_SUMMON", kMage, kWolf, fields(883, quoted("Call Pet"), 1));
    b.add(100, "SWING_DAMAGE", kMage, kAdd, swingSuffix(300, 0));
    b.add(200, "SWING_DAMAGE", kWolf, kAdd, swingSuffix(100, 0));
    b.add(300, "SWING_DAMAGE", kAdd, kWolf, swingSuffix(40, 0));
    build();
    const int32_t mage = rowOf("Cael");
    ASSERT_EQ(stats.childCount(mage), 2u);
    const StatRow& pet = stats.rows[size_t(stats.child(mage, 0))];
    const int32_t ownRow = stats.child(mage, 1);
    EXPECT_EQ(pet.kind, StatRow::Kind::Merged);
    EXPECT_EQ(pet.instance->entry->name, "Wolf");
    EXPECT_EQ(stats.rows[size_t(ownRow)].kind, StatRow::Kind::Own);
    EXPECT_EQ(stats.rows[size_t(ownRow)].instance, stats.rows[size_t(mage)].instance);
    // The player's row with its pet's damage done, not its damage taken;
    // the own row the player's numbers alone.
    EXPECT_EQ(statRowView(stats, mage), StatView::merged);
    EXPECT_EQ(statRowView(stats, ownRow), StatView::own);
    EXPECT_EQ(statCellValue(stats, mage, Stat::damageDone), 400);
    EXPECT_EQ(statCellValue(stats, ownRow, Stat::damageDone), 300);
    EXPECT_EQ(text(mage, Stat::damageTaken), "-");
    // The instance keeps its own row; the group counts it once.
    EXPECT_EQ(stats.of(stats.rows[size_t(mage)].instance)->row, mage);
    EXPECT_EQ(stats.groups[StatGroup::raid].stats[Stat::damageDone].total, 400);
    // Without assigned affiliates the row keeps the player's damage alone.
    options.assignAffiliates = false;
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    EXPECT_EQ(statCellValue(stats, rowOf("Cael"), Stat::damageDone), 300);
}

// The texts and styles of the Part's edge cases, one table.
TEST_F(StatCells, TextsAndStylesOfTheEdgeCases) {
    const LogUnit boss{"0xF13000CCB9001299", "Ragnaros", "0xa48"};
    b.add(0, "SWING_DAMAGE", kPriest, kAdd, swingSuffix(300, 0));
    b.add(100, "SWING_DAMAGE", kTank, kAdd, swingSuffix(900, 0));
    b.add(200, "SPELL_DAMAGE", kAdd, kPriest, spellDamageSuffix(1, "Flame", 4, 200, 50));
    b.add(300, "SWING_DAMAGE", boss, kTank, swingSuffix(100, 0));
    b.add(1000, "SWING_DAMAGE", kTank, boss, swingSuffix(1, 0));
    build();
    const int32_t priest = rowOf("Aria");
    const int32_t adds = rowOf("Son of Flame", 0, true);
    const int32_t ragnaros = rowOf("Ragnaros");
    // Both NPCs fought the raid: engaged, so their totals are plain counts.
    ASSERT_TRUE(stats.rows[size_t(adds)].instance->instanceFlags & kInstEngaged);
    struct Case {
        int32_t row;
        int column;
        const char* text;
        bool grey;
    };
    const Case cases[] = {
        {priest, Stat::damageDone, "(25.0%)  300", false}, // 300 of the raid's 1200
        {priest, Stat::effectiveHealDone, "-", true},
        {priest, Stat::mitigation, "50", false}, // "Mitig." counts
        {adds, Stat::damageDone, "200", false},  // an engaged opponent: its total
        {adds, StatColumn::name, "Son of Flame (1)", false},
        {adds, StatColumn::activity, "60%", false}, // one instance: a percentage
        {ragnaros, Stat::damageTaken, "1", false},
        {StatGroup::raid, Stat::damageDone, "1201", false},
        {StatGroup::raid, Stat::healingTaken, "-", true},
        {StatGroup::friendly, StatColumn::rate, "0", false}, // no damage: "0", not empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.column));
        EXPECT_EQ(text(c.row, c.column), c.text);
        EXPECT_EQ(statCellStyle(stats, c.row, c.column, false).grey, c.grey);
    }
    // A unit that never acted: "0%" and a rate of "0".
    stats.of(stats.rows[size_t(ragnaros)].instance)->activity = 0;
    EXPECT_EQ(text(ragnaros, StatColumn::activity), "0%");
    EXPECT_EQ(statCellText(stats, ragnaros, StatColumn::rate, {.actDps = true}), "0");
    // Styles: group names bold, column 7 italic while absorbs count as heal,
    // the role image.
    EXPECT_TRUE(statCellStyle(stats, StatGroup::raid, StatColumn::name, false).bold);
    EXPECT_FALSE(statCellStyle(stats, priest, StatColumn::name, false).bold);
    EXPECT_TRUE(statCellStyle(stats, priest, Stat::absorbDone, true).italic);
    EXPECT_FALSE(statCellStyle(stats, priest, Stat::absorbDone, false).italic);
    const uint8_t role = stats.of(stats.rows[size_t(priest)].instance)->role;
    EXPECT_EQ(statCellStyle(stats, priest, StatColumn::name, false).roleImage,
              role == Role::none ? -1 : role - 1);
}

TEST_F(StatCells, GroupRateStopsAtTheLimitOfThe32BitCounters) {
    // Two raid members whose in-parts sum to the limit, or one less.
    for (const int64_t second : {int64_t(1073741823), int64_t(1073741824)}) {
        SCOPED_TRACE(second);
        b = LineLog();
        b.add(0, "SWING_DAMAGE", kPriest, kAdd, swingSuffix(1073741823, 0));
        b.add(100, "SWING_DAMAGE", kTank, kAdd, swingSuffix(int32_t(second), 0));
        build();
        const std::string rate = text(StatGroup::raid, StatColumn::rate);
        if (1073741823 + second < 2147483647)
            EXPECT_FALSE(rate.empty());
        else
            EXPECT_EQ(rate, "");
    }
}

TEST_F(StatCells, SortsNumbersNearThe32BitLimitsBothWays) {
    // Totals of 2147483647, 7 and a wrapped -2: a 32-bit difference of the
    // first and the last overflows.
    b.add(0, "SWING_DAMAGE", kPriest, kAdd, swingSuffix(2147483647, 0));
    b.add(100, "SWING_DAMAGE", kTank, kAdd, swingSuffix(2147483647, 0));
    b.add(200, "SWING_DAMAGE", kTank, kAdd, swingSuffix(2147483647, 0));
    b.add(300, "SWING_DAMAGE", kMage, kAdd, swingSuffix(7, 0));
    build();
    sortStatRows(stats, Stat::damageDone, true);
    EXPECT_EQ(raidOrder(), (std::vector<std::string>{"Aria", "Cael", "Brom"}));
    sortStatRows(stats, Stat::damageDone, false);
    EXPECT_EQ(raidOrder(), (std::vector<std::string>{"Brom", "Cael", "Aria"}));
}

TEST_F(StatCells, BarsFillTheCellForTheLargestRowAndNothingForNoTotal) {
    b.add(0, "SWING_DAMAGE", kPriest, kAdd, swingSuffix(300, 0));
    b.add(100, "SWING_DAMAGE", kTank, kAdd, swingSuffix(900, 0));
    build();
    constexpr int32_t W = 101;
    const StatCellFills tank = statCellFills(stats, rowOf("Brom"), Stat::damageDone, W, false);
    ASSERT_EQ(tank.count, 1); // no out-part: no second bar
    EXPECT_EQ(tank.fills[0].from, 0);
    EXPECT_EQ(tank.fills[0].to, W);
    EXPECT_EQ(tank.fills[0].colour, 0x8888DDu);
    const StatCellFills priest = statCellFills(stats, rowOf("Aria"), Stat::damageDone, W, false);
    ASSERT_EQ(priest.count, 1);
    EXPECT_EQ(priest.fills[0].to, 34); // round(101 x 300 / 900)
    // A total nobody has: no bar; the group row all colour B.
    EXPECT_EQ(statCellFills(stats, rowOf("Aria"), Stat::healingTaken, W, false).count, 0);
    const StatCellFills none = statCellFills(stats, StatGroup::raid, Stat::healingTaken, W, false);
    ASSERT_EQ(none.count, 1);
    EXPECT_EQ(none.fills[0].colour, StatColour::outBar);
    EXPECT_EQ(none.fills[0].to, W);
    const StatCellFills name = statCellFills(stats, StatGroup::raid, StatColumn::name, W, false);
    ASSERT_EQ(name.count, 1);
    EXPECT_EQ(name.fills[0].colour, 0xFEEAC0u);
}

TEST_F(StatCells, FilteredOutPartsAreGreyBarsAfterTheInBar) {
    b.add(0, "SWING_DAMAGE", kMage, kAdd, swingSuffix(30, 0));
    b.add(100, "SPELL_DAMAGE", kMage, kAdd, spellDamageSuffix(133, "Fireball", 4, 90, 0));
    b.add(200, "SPELL_DAMAGE", kPriest, kAdd, spellDamageSuffix(133, "Fireball", 4, 30, 0));
    filters.addCustomFilterText("melee|0|0|1000006|");
    b.analyse();
    filters.setRowChecked(filterScopeOf(*b.log, b.app), 1, true);
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    // The mage: 30 in, 90 out, the largest total: the cell's width.
    const StatCellFills mage = statCellFills(stats, rowOf("Cael"), Stat::damageDone, 120, false);
    ASSERT_EQ(mage.count, 2);
    EXPECT_EQ(mage.fills[0].to, 30);
    EXPECT_EQ(mage.fills[1].from, 30);
    EXPECT_EQ(mage.fills[1].to, 120);
    EXPECT_EQ(mage.fills[1].colour, StatColour::outBar);
    // The priest's in-part is 0: a grey "-" and only the out-bar.
    const int32_t priest = rowOf("Aria");
    EXPECT_EQ(text(priest, Stat::damageDone), "-");
    EXPECT_TRUE(statCellStyle(stats, priest, Stat::damageDone, false).grey);
    const StatCellFills p = statCellFills(stats, priest, Stat::damageDone, 120, false);
    ASSERT_EQ(p.count, 1);
    EXPECT_EQ(p.fills[0].from, 0);
    EXPECT_EQ(p.fills[0].colour, StatColour::outBar);
    // The group row splits at the in-sum's share.
    const StatCellFills g = statCellFills(stats, StatGroup::raid, Stat::damageDone, 150, false);
    ASSERT_EQ(g.count, 2);
    EXPECT_EQ(g.fills[0].to, 30); // 30 of 150
}

TEST_F(StatCells, FocusOfRowsAndItsToggle) {
    b.add(0, "SPELL_SUMMON", kMage, kWolf, fields(883, quoted("Call Pet"), 1));
    b.add(100, "SWING_DAMAGE", kMage, kAdd, swingSuffix(300, 0));
    b.add(200, "SWING_DAMAGE", kWolf, kAdd, swingSuffix(100, 0));
    b.add(300, "SWING_DAMAGE", kPriest, kAdd, swingSuffix(100, 0));
    build();
    const int32_t mage = rowOf("Cael");
    const int32_t priest = rowOf("Aria");
    const auto highlight = [&](int32_t row, bool both) -> int64_t {
        const StatCellFills f = statCellFills(stats, row, StatColumn::name, 60, both);
        return f.count == 2 ? int64_t(f.fills[1].colour) : -1;
    };
    EXPECT_EQ(statRowFocus(stats, mage), StatFocus::none);
    EXPECT_EQ(highlight(mage, false), -1);
    // The priest's row: no children, its own flag.
    EXPECT_TRUE(toggleStatRowFocus(stats, priest));
    EXPECT_EQ(statRowFocus(stats, priest), StatFocus::full);
    EXPECT_EQ(highlight(priest, false), int64_t(StatColour::focusUp));
    EXPECT_EQ(highlight(priest, true), int64_t(StatColour::focusDown));
    // One leaf under the mage in focus: partial; the toggle then clears all.
    stats.rows[size_t(stats.child(mage, 0))].instance->instanceFlags |= kInstFocus;
    EXPECT_EQ(statRowFocus(stats, mage), StatFocus::partial);
    EXPECT_EQ(highlight(mage, false), int64_t(StatColour::partialUp));
    EXPECT_EQ(highlight(mage, true), int64_t(StatColour::partialDown));
    EXPECT_TRUE(toggleStatRowFocus(stats, mage));
    EXPECT_EQ(statRowFocus(stats, mage), StatFocus::none);
    // None in focus: the toggle sets every unit beneath.
    EXPECT_TRUE(toggleStatRowFocus(stats, mage));
    EXPECT_EQ(statRowFocus(stats, mage), StatFocus::full);
    // The class strip comes first, from 1 to 6.
    const StatCellFills f = statCellFills(stats, mage, StatColumn::name, 60, false);
    EXPECT_EQ(f.fills[0].from, 1);
    EXPECT_EQ(f.fills[0].to, 6);
    EXPECT_EQ(f.fills[1].from, 6);
    // A group row is not a unit: nothing to toggle.
    EXPECT_FALSE(toggleStatRowFocus(stats, StatGroup::raid));
}

TEST_F(StatCells, ExpansionLastsOnTheGroupsAndTheInstances) {
    b.add(0, "SPELL_SUMMON", kMage, kWolf, fields(883, quoted("Call Pet"), 1));
    b.add(100, "SWING_DAMAGE", kWolf, kAdd, swingSuffix(100, 0));
    b.add(200, "SWING_DAMAGE", kMage, kAdd, swingSuffix(100, 0));
    build();
    EXPECT_TRUE(statRowExpanded(stats, StatGroup::raid)); // "Raid" starts expanded
    EXPECT_FALSE(statRowExpanded(stats, StatGroup::opponents));
    EXPECT_FALSE(statRowExpanded(stats, rowOf("Cael")));
    setStatRowExpanded(stats, rowOf("Cael"), true);
    setStatRowExpanded(stats, StatGroup::raid, false);
    build(); // a new build keeps them
    EXPECT_TRUE(statRowExpanded(stats, rowOf("Cael")));
    EXPECT_FALSE(statRowExpanded(stats, StatGroup::raid));
    setAllStatRowsExpanded(stats, true);
    EXPECT_TRUE(statRowExpanded(stats, StatGroup::raid));
    EXPECT_TRUE(statRowExpanded(stats, StatGroup::opponents));
}

TEST(StatColumns, CaptionsWidthsPositionsAndTheFit) {
    EXPECT_EQ(statColumnCaption(3, {true, true}), "Eff.H+Abs Done");
    EXPECT_EQ(statColumnCaption(4, {false, true}), "Raw.H Done");
    EXPECT_EQ(statColumnCaption(9, {true, true}), "Act.dps");
    EXPECT_EQ(statColumnCaption(9, {true, false}), "Dps");
    EXPECT_EQ(statColumnCaption(6), "Mitig.");
    const int positions[StatColumn::count] = {0, 3, 4, 8, 7, 9, 5, 6, 1, 2};
    const int widths[StatColumn::count] = {123, 100, 100, 100, 100, 100, 100, 100, 40, 60};
    for (int c = 0; c < StatColumn::count; ++c) {
        EXPECT_EQ(statColumnPosition(c), positions[c]) << c;
        EXPECT_EQ(statColumnWidth(c, 123), widths[c]) << c;
    }
    // (W - w0 - w8 - w9 - 12) / 7 - 1, never below the header's minimum.
    EXPECT_EQ(fittedStatColumnWidth(1000, 140, 40, 60, 20), 105);
    EXPECT_EQ(fittedStatColumnWidth(200, 140, 40, 60, 20), 20);
    EXPECT_EQ(fittedStatColumnWidth(0, 140, 40, 60, 2), 2);
}

} // namespace
} // namespace osk::test
