/*
 * Works out the text, sort value and layout of the statistics tree's cells, and sorts the tree.
 * statCellText and statCellValue split on group or unit rows; for a unit, numbersOf first settles
 * whether the row shows the unit's own numbers or the merged ones, and its number columns then
 * read from that choice. sortStatRows collects the values as keys and reorders only the child
 * index ranges, so row indexes held elsewhere stay good. Except for the sort, nothing here changes
 * the statistics.
 */
#include "stats/StatTreeCells.h"

#include "model/Text.h"
#include "model/UnitInfo.h"
#include "model/UnitOps.h"
#include "stats/Statistics.h"
#include "stats/tRotationLine.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace osk {
namespace {

// The numbers a unit row shows.
struct RowNumbers {
    const UnitStats& unit;
    const StatTotals& totals;
    int32_t activity;
};

RowNumbers numbersOf(const Statistics& stats, int32_t row) {
    const UnitStats& u = *stats.of(stats.rows[size_t(row)].instance);
    if (statRowView(stats, row) == StatView::merged) return {u, u.merged, u.mergedActivity};
    return {u, u.own, u.activity};
}

// amount per second of `time` centiseconds, rounded; 0 for no time.
int64_t ratePerSecond(int64_t amount, int32_t time) {
    // Dividing by 100.0 keeps the fraction of a second: 5000 over 250 centiseconds is 5000 / 2.5,
    // so 2000.
    return roundedRatio(double(amount), time / 100.0);
}

int64_t activityPercentRounded(int32_t activity, int32_t combatTime) {
    // Halves go to the even number in the default rounding mode: 1 of 8 is 12.5 and gives 12, 3 of
    // 8 is 37.5 and gives 38.
    return combatTime != 0 ? int64_t(std::nearbyint(double(activity) / combatTime * 100.0)) : 0;
}

int32_t rateTime(const RowNumbers& n, const StatCellOptions& o) {
    return o.actDps ? n.activity : n.unit.combatTime;
}

// Group rows sum damage done in 64 bits; a rate is shown only while the
// sum still fits the counters' 32 bits.
constexpr int64_t kLargestGroupRateSum = 2147483647;

std::string groupText(const Statistics& stats, int32_t row, int column) {
    const tGlobalNode& g = stats.groups[stats.rows[size_t(row)].group];
    if (column == StatColumn::name) return std::string(g.name);
    if (isStatTotalColumn(column)) {
        const GroupStat& s = g.stats[size_t(column)];
        return g.filtering ? shareText(s.inSum, s.total) : countText(s.total);
    }
    if (column == StatColumn::rate && g.stats[Stat::damageDone].inSum < kLargestGroupRateSum)
        return std::to_string(ratePerSecond(g.stats[Stat::damageDone].inSum, g.combatTime));
    return {};
}

int64_t groupValue(const Statistics& stats, int32_t row, int column) {
    const tGlobalNode& g = stats.groups[stats.rows[size_t(row)].group];
    if (isStatTotalColumn(column)) {
        const GroupStat& s = g.stats[size_t(column)];
        return g.filtering ? s.inSum : s.total;
    }
    if (column == StatColumn::rate)
        return ratePerSecond(g.stats[Stat::damageDone].inSum, g.combatTime);
    return 0;
}

std::string_view plainName(const StatRow& r) {
    return r.instance && r.instance->entry ? std::string_view(r.instance->entry->name) : "Nil";
}

std::string unitText(const Statistics& stats, int32_t row, int column, const StatCellOptions& o) {
    const StatRow& r = stats.rows[size_t(row)];
    const RowNumbers n = numbersOf(stats, row);
    if (column == StatColumn::name) {
        std::string text(plainName(r));
        if (statRowView(stats, row) == StatView::merged && n.unit.mergedCount > 0)
            text += " (" + std::to_string(n.unit.mergedCount) + ")";
        return text;
    }
    if (isStatTotalColumn(column)) {
        const StatPair& p = n.totals[size_t(column)];
        // A filtered unit shows its in part against its own total; this test comes first because
        // such a unit may be engaged too. Engaged units and the mitigation column show the bare
        // count, and the rest their share of the group's total.
        if (n.unit.has(StatFlag::filtering)) return shareText(p.in, p.total());
        if ((r.instance->instanceFlags & kInstEngaged) || column == Stat::mitigation)
            return countText(p.total());
        return shareText(p.total(), stats.groups[r.group].stats[size_t(column)].total);
    }
    if (column == StatColumn::activity) {
        // A merged row has a percentage to show only when mergedCount is 1; with 0 or 2 the cell
        // is a star.
        if (r.kind == StatRow::Kind::Merged && n.unit.mergedCount != 1) return "*";
        const int32_t c = n.unit.combatTime;
        // Rounded down: 299 of 300 shows 99%, so 100% appears only once activity has reached the
        // whole combat time.
        const int64_t percent = c != 0 ? int64_t(std::floor(double(n.activity) / c * 100.0)) : 0;
        return std::to_string(percent) + "%";
    }
    if (column == StatColumn::rate)
        return std::to_string(ratePerSecond(n.totals[Stat::damageDone].in, rateTime(n, o)));
    return {};
}

int64_t unitValue(const Statistics& stats, int32_t row, int column, const StatCellOptions& o) {
    const RowNumbers n = numbersOf(stats, row);
    if (isStatTotalColumn(column)) {
        // Filtered rows compare by in x 10 + total / 100; in x 1000 + total
        // is that order scaled by 100, without the ties the integer
        // division of the total would make.
        const StatPair& p = n.totals[size_t(column)];
        // In 50 with total 200 gives 50200, in 49 with total 1300 gives 50300 and ranks higher.
        // The cast comes before the product, which could exceed 32 bits.
        return n.unit.has(StatFlag::filtering) ? int64_t(p.in) * 1000 + p.total() : p.total();
    }
    if (column == StatColumn::activity)
        return activityPercentRounded(n.activity, n.unit.combatTime);
    if (column == StatColumn::rate)
        return ratePerSecond(n.totals[Stat::damageDone].total(), rateTime(n, o));
    return 0;
}

struct ColumnLayout {
    std::string_view caption;
    int position;
    int width; // 0: the name column, from the preferences
};
// Indexed by column id, so the entries must stay in id order; position is a separate display
// order, which puts Act. and Act.Dps right after the name.
constexpr ColumnLayout kColumns[StatColumn::count] = {
    {"Name", 0, 0},          {"Damages Done", 3, 100},  {"Damages Taken", 4, 100},
    {"Eff.H Done", 8, 100},  {"Raw.H Done", 7, 100},    {"Healing Taken", 9, 100},
    {"Mitig.", 5, 100},      {"Est.Absorb Done", 6, 100}, {"Act.", 1, 40},
    {"Act.Dps", 2, 60},
};

const ColumnLayout& layoutOf(int column) {
    // An unknown column falls back to the name's entry instead of reading past the table.
    return kColumns[column >= 0 && column < StatColumn::count ? column : 0];
}

} // namespace

std::string_view statColumnCaption(int column, const StatCaptionOptions& o) {
    if (column == Stat::effectiveHealDone && o.mergeAbsorbs) return "Eff.H+Abs Done";
    if (column == Stat::rawHealDone && o.mergeAbsorbs) return "Raw.H+Abs Done";
    if (column == StatColumn::rate) return o.actDps ? "Act.dps" : "Dps";
    return layoutOf(column).caption;
}

int statColumnPosition(int column) {
    return layoutOf(column).position;
}

int statColumnWidth(int column, int nameWidth) {
    return column == StatColumn::name ? nameWidth : layoutOf(column).width;
}

int fittedStatColumnWidth(int viewportWidth, int nameWidth, int activityWidth, int rateWidth,
                          int minimum) {
    // The cast comes first so that the subtractions run in 64 bits. In a narrow view the share can
    // turn negative, and the minimum then takes over.
    const int64_t share =
        (int64_t(viewportWidth) - nameWidth - activityWidth - rateWidth - 12) / Stat::count - 1;
    return int(std::max<int64_t>(share, minimum));
}

StatView statRowView(const Statistics& stats, int32_t row) {
    const StatRow& r = stats.rows[size_t(row)];
    // Levels 1 and 2 switch to merged numbers only while they have children; a row without any
    // shows its own.
    const bool merged = (r.level == 1 || r.level == 2) && r.childCount > 0;
    return merged ? StatView::merged : StatView::own;
}

const StatTotals& statRowTotals(const Statistics& stats, int32_t row) {
    return numbersOf(stats, row).totals;
}

std::string statCellText(const Statistics& stats, int32_t row, int column,
                         const StatCellOptions& o) {
    if (stats.rows[size_t(row)].kind == StatRow::Kind::Group) return groupText(stats, row, column);
    return unitText(stats, row, column, o);
}

int64_t statCellValue(const Statistics& stats, int32_t row, int column, const StatCellOptions& o) {
    if (stats.rows[size_t(row)].kind == StatRow::Kind::Group) return groupValue(stats, row, column);
    return unitValue(stats, row, column, o);
}

void sortStatRows(Statistics& stats, int column, bool ascending, const StatCellOptions& o) {
    std::vector<int64_t> key;
    if (column != StatColumn::name) {
        key.resize(stats.rows.size());
        for (size_t i = 0; i < key.size(); ++i)
            key[i] = statCellValue(stats, int32_t(i), column, o);
    }
    // Whether row a comes before row b in the ascending direction; keys are
    // compared, never subtracted.
    const auto before = [&](uint32_t a, uint32_t b) {
        if (column == StatColumn::name)
            return compareNoCase(plainName(stats.rows[a]), plainName(stats.rows[b])) < 0;
        // For numbers, ascending puts the largest first: keys 10, 30, 20 come out as 30, 20, 10.
        return key[a] > key[b];
    };
    // Each row's children are sorted within their own range, so no row changes its parent.
    // Descending swaps the arguments rather than negating the result, which keeps the comparison
    // strict and leaves ties in their present order.
    for (const StatRow& r : stats.rows) {
        const auto first = stats.childRows.begin() + r.firstChild;
        const auto last = first + r.childCount;
        if (ascending)
            std::stable_sort(first, last, before);
        else
            std::stable_sort(first, last, [&](uint32_t a, uint32_t b) { return before(b, a); });
        // The sort moved the children, so their places are written again to match their positions
        // in childRows.
        for (uint32_t k = 0; k < r.childCount; ++k) stats.rows[*(first + k)].rowInParent = k;
    }
}

} // namespace osk
