// The unit panel's per-spell table: which columns a mode shows for the
// lines of a small log (melee only, heals without overheal), the texts of
// the value tags, the sort and its header clicks, the filter marker before
// and after its spell joins the default filter, and the links of the pages.
#include "tests/support/LineLogFixture.h"

#include "model/filter/FilterState.h"
#include "stats/Selection.h"
#include "stats/Statistics.h"
#include "stats/UnitTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace osk::test {
namespace {

// One pixel per byte: the widths follow the texts.
int32_t byteWidth(std::string_view text, bool) {
    return int32_t(text.size());
}

struct UnitTable : ::testing::Test {
    LineLog b;
    FilterState filters;
    Statistics stats;
    rSelection selection;
    StatOptions options;
    UnitLines lines;

    UnitTable() { options.onlyCombat = false; }

    UnitCellContext context() { return {b.log->spells, b.log->units, filters}; }
    tUnitData& unit(std::string_view name) {
        for (tUnitInfo* e : b.log->analysis.allUnits)
            if (e->name == name) return *e->instances.front();
        throw std::runtime_error("no unit");
    }
    void build(std::string_view name) {
        b.analyse();
        filters.addTreeRows(b.log->analysis);
        filters.applyFilters(filterScopeOf(*b.log, b.app), true, false);
        buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
        lines = buildUnitLines(*b.log, filters, b.app, stats, unit(name), false);
        sortByName(lines.outgoing, *b.log);
    }
    UnitTableFill fill(int mode, int remembered = 0) {
        return fillUnitTable(lines, mode, remembered, context(), byteWidth, 4);
    }
    static std::vector<std::string> shownCaptions(const UnitTableFill& f) {
        std::vector<std::string> captions;
        for (const UnitTableColumn& c : f.columns)
            if (c.visible) captions.emplace_back(c.spec->tag == 0 ? "|" : c.spec->caption);
        return captions;
    }
    std::vector<std::string> rowNames(const UnitTableFill& f) {
        std::vector<std::string> names;
        for (uint32_t r = 0; r < f.rows.size(); ++r)
            names.push_back(unitTagCell(f.line(r), 14, context()).text);
        return names;
    }
};

TEST_F(UnitTable, MeleeOnlyDamageShowsItsColumnsWithoutAdjacentSeparators) {
    for (int t = 0; t < 3; ++t)
        b.add(t * 100, "SWING_DAMAGE", kMage, kAdd, swingSuffix(100 + t * 50, 0));
    build("Cael");
    const UnitTableFill f = fill(0);
    ASSERT_EQ(f.columns.size(), 25u);
    // marker, name, separator, total, separator, #normal, avg, separator.
    EXPECT_EQ(shownCaptions(f),
              (std::vector<std::string>{"", "spell", "|", "total", "|", "#normal", "avg", "|"}));
    EXPECT_EQ(f.columns[3].spec->caption, "total");
    EXPECT_EQ(f.sortColumn, 3); // the default sort column
    ASSERT_EQ(f.rows.size(), 1u);
    const UnitCellContext c = context();
    EXPECT_EQ(unitTagCell(*f.total, 14, c).text, "Total");
    EXPECT_EQ(unitTagCell(*f.total, 15, c).text, "");
    EXPECT_EQ(unitTagCell(*f.total, 19, c).text, "450");
    EXPECT_EQ(unitTagCell(f.line(0), 22, c).text, "(100.0%)  3");
    EXPECT_EQ(unitTagCell(f.line(0), 21, c).text, "150");
    EXPECT_EQ(unitTagCell(f.line(0), 23, c).text, "-"); // no crit: "-", number 0
    EXPECT_EQ(unitTagCell(f.line(0), 23, c).number, 0);
    // Widened to the text: "(100.0%)  3" is 11 bytes + 4 + 10.
    EXPECT_EQ(f.columns[6].width, 55);
    EXPECT_EQ(f.columns[9].width, 30); // "avg": "150" + 14 is narrower than 30
    // The incoming lines of the add: the same table.
    lines = buildUnitLines(*b.log, filters, b.app, stats, unit("Son of Flame"), false);
    EXPECT_EQ(fill(1).rows.size(), 1u);
    EXPECT_EQ(fill(0).rows.size(), 0u);
}

TEST_F(UnitTable, HealModeShowsOverhealAtZero) {
    b.add(0, "SPELL_HEAL", kPriest, kTank, fields(2061, quoted("Flash Heal"), 2, 1000, 0, 0, "nil"));
    b.add(100, "SPELL_HEAL", kPriest, kTank, fields(2061, quoted("Flash Heal"), 2, 500, 0, 0, "1"));
    build("Aria");
    const UnitTableFill f = fill(2);
    ASSERT_EQ(f.columns.size(), 19u);
    ASSERT_EQ(f.rows.size(), 1u);
    const UnitCellContext c = context();
    const std::vector<std::string> shown = shownCaptions(f);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "OH"), shown.end());
    EXPECT_EQ(unitTagCell(f.line(0), 55, c).text, "0%");
    EXPECT_EQ(unitTagCell(f.line(0), 45, c).text, "1500");
    EXPECT_EQ(unitTagCell(f.line(0), 49, c).text, "(50.0%)  1");
    EXPECT_EQ(unitTagCell(f.line(0), 48, c).text, "750");
    EXPECT_EQ(shown[1], "Spell"); // "spell" only in the damage table
    // The damage mode of a healer: no lines, the totals line alone.
    EXPECT_TRUE(fill(0).rows.empty());
}

TEST_F(UnitTable, SortsByNumbersOrNamesAndHeaderClicksTurnTheDirection) {
    b.add(0, "SPELL_DAMAGE", kMage, kAdd, spellDamageSuffix(133, "Fireball", 4, 300, 0));
    b.add(100, "SPELL_DAMAGE", kMage, kAdd, spellDamageSuffix(116, "Frostbolt", 16, 900, 0));
    b.add(200, "SPELL_DAMAGE", kMage, kAdd, spellDamageSuffix(30451, "arcane Blast", 64, 300, 0));
    build("Cael");
    UnitTableFill f = fill(0);
    const UnitCellContext c = context();
    // "total" ascending: the largest first; the two 300s keep the name order.
    EXPECT_EQ(rowNames(f), (std::vector<std::string>{"Frostbolt", "arcane Blast", "Fireball"}));
    EXPECT_EQ(clickUnitTableHeader(f, 3, c), 3);
    EXPECT_FALSE(f.ascending);
    EXPECT_EQ(rowNames(f), (std::vector<std::string>{"arcane Blast", "Fireball", "Frostbolt"}));
    // The name column: A to Z without case, then the other way.
    EXPECT_EQ(clickUnitTableHeader(f, 1, c), 1);
    EXPECT_TRUE(f.ascending);
    EXPECT_EQ(rowNames(f), (std::vector<std::string>{"arcane Blast", "Fireball", "Frostbolt"}));
    clickUnitTableHeader(f, 1, c);
    EXPECT_EQ(rowNames(f), (std::vector<std::string>{"Frostbolt", "Fireball", "arcane Blast"}));
    // A remembered column sorts the next fill, ascending again.
    const UnitTableFill again = fill(0, 1);
    EXPECT_EQ(again.sortColumn, 1);
    EXPECT_TRUE(again.ascending);
    EXPECT_EQ(fill(0, 99).sortColumn, 3); // none such: the default
}

TEST_F(UnitTable, TheMarkerFollowsTheDefaultFilter) {
    b.add(0, "SPELL_DAMAGE", kMage, kAdd, spellDamageSuffix(133, "Fireball", 4, 300, 0));
    b.add(100, "SWING_DAMAGE", kMage, kAdd, swingSuffix(100, 0));
    build("Cael");
    const FilterScope scope = filterScopeOf(*b.log, b.app);
    const UnitCellContext c = context();
    const tRotationLine* fireball = nullptr;
    for (const tRotationLine& l : lines.outgoing)
        if (l.name(b.log->spells, b.log->units) == "Fireball") fireball = &l;
    ASSERT_NE(fireball, nullptr);
    EXPECT_EQ(filterMarker(*fireball, c), "+");
    EXPECT_EQ(filterMarker(lines.outgoingTotal, c), "");
    const int32_t spell = fireball->spell; // the lines are built again below
    // A click on "+" includes the spell: after the refresh "-".
    ASSERT_TRUE(filters.setSpellState(scope, spell, FilterCheck::include));
    lines = buildUnitLines(*b.log, filters, b.app, stats, unit("Cael"), false);
    for (const tRotationLine& l : lines.outgoing)
        EXPECT_EQ(filterMarker(l, c), l.spell == spell ? "-" : "+");
    // A click on "-" puts it back.
    ASSERT_TRUE(filters.setSpellState(scope, spell, FilterCheck::neutralOff));
    for (const tRotationLine& l : lines.outgoing) EXPECT_EQ(filterMarker(l, c), "+");
}

TEST(UnitPanelLinks, ModesFiltersResetsAndTheRest) {
    using K = UnitPanelLink::Kind;
    struct Case {
        const char* href;
        K kind;
        int value;
    };
    const Case cases[] = {
        {"#mode7", K::mode, 7},     {"#mode0", K::mode, 0},    {"#modeX", K::mode, 0},
        {"#mode", K::mode, 0},      {"#mode12", K::mode, 1},   {"#+ft:42", K::filter, 0},
        {"#-ft:abc", K::filter, 0}, {"#rfi", K::filter, 0},    {"#rfo", K::resetFocus, 0},
        {"#rau", K::removeWatch, 0}, {"#top", K::none, 0},     {"http://x", K::none, 0},
        {"#rfox", K::none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        const UnitPanelLink l = parseUnitPanelLink(c.href);
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.value, c.value);
    }
}

TEST(UnitPanelModes, TablesAndDirections) {
    const UnitTableKind tables[kPanelModes] = {
        UnitTableKind::damage, UnitTableKind::damage, UnitTableKind::heal,   UnitTableKind::heal,
        UnitTableKind::buff,   UnitTableKind::buff,   UnitTableKind::debuff, UnitTableKind::debuff,
        UnitTableKind::energize, UnitTableKind::others};
    const size_t sizes[] = {25, 25, 19, 19, 4, 4, 4, 4, 17, 9};
    for (int m = 0; m < kPanelModes; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(panelMode(m).table, tables[m]);
        EXPECT_EQ(unitTableColumns(panelMode(m).table).size(), sizes[m]);
        EXPECT_EQ(incomingPanelMode(m), m == 1 || m == 3 || m == 5 || m == 7 || m == 8);
        // Every table: marker, name, then a fixed separator.
        const auto cols = unitTableColumns(panelMode(m).table);
        EXPECT_EQ(cols[0].tag, 15);
        EXPECT_EQ(cols[1].tag, 14);
        EXPECT_EQ(cols[2].tag, 0);
        EXPECT_TRUE(cols[2].fixed);
    }
    EXPECT_EQ(panelMode(42).table, UnitTableKind::damage);
}

} // namespace
} // namespace osk::test
