// The statistics tree over a build: the rows' child lists and parents
// against the parent links they come from, the sort on every column both
// ways, the cell texts of the edge cases, and a build that is not published
// leaving the first one's results and the units as they were.
#include "tests/support/LineLogFixture.h"
#include "tests/support/SampleLog.h"

#include "model/Text.h"
#include "model/filter/FilterState.h"
#include "report/StatsReport.h"
#include "stats/Selection.h"
#include "stats/StatTreeCells.h"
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
    const auto order = [&] {
        std::vector<std::string> names;
        for (uint32_t n = 0; n < stats.childCount(StatGroup::raid); ++n)
            names.push_back(text(stats.child(StatGroup::raid, n), StatColumn::name));
        return names;
    };
    sortStatRows(stats, Stat::damageDone, true);
    EXPECT_EQ(order(), (std::vector<std::string>{"Brom", "Cael", "Aria"}));
    sortStatRows(stats, Stat::damageDone, false);
    EXPECT_EQ(order(), (std::vector<std::string>{"Aria", "Cael", "Brom"}));
    sortStatRows(stats, StatColumn::name, true);
    EXPECT_EQ(order(), (std::vector<std::string>{"Aria", "Brom", "Cael"}));
}

} // namespace
} // namespace osk::test
