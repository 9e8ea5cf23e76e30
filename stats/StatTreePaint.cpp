/*
 * Works out a cell's look from the statistics at paint time, in two independent calls: one gives
 * the text style, the other the coloured pixel runs behind the text. Both branch first on the
 * row's kind, then on the column. Group rows read the group's sums, unit rows the totals
 * statRowTotals picks, so bars and grey text follow one view.
 */
#include "stats/StatTreePaint.h"

#include "stats/StatTreeCells.h"
#include "stats/StatTreeRows.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <cmath>

namespace osk {
namespace {

// The bar colours of the seven totals: strong (level 1 and group rows) and
// pale (deeper rows); filtered-out parts are always StatColour::outBar.
constexpr uint32_t kStrong[Stat::count + 1] = {0,        0x8888DD, 0xD76C39, 0xAAFF99,
                                               0xC4FE86, 0xAAFFCC, 0xDAA044, 0xCCE5FF};
// Both tables are indexed by the column itself; entry 0 only fills the place of the name column.
constexpr uint32_t kPale[Stat::count + 1] = {0,        0xB8B8EB, 0xE7A788, 0xCCFFC2,
                                             0xDCFEB6, 0xCCFFE0, 0xE9C68F, 0xE0EFFF};

const StatRow& rowAt(const Statistics& stats, int32_t row) {
    return stats.rows[size_t(row)];
}

int32_t rounded(double x) {
    return int32_t(std::nearbyint(x));
}

// Clips a run to the cell and drops it when nothing is left, so an empty run takes up no place. In
// a cell 50 wide, 40 to 70 becomes 40 to 50. The width must not be negative, as std::clamp needs
// ordered bounds.
void push(StatCellFills& f, int32_t from, int32_t to, uint32_t colour, int32_t width) {
    from = std::clamp(from, 0, width);
    to = std::clamp(to, from, width);
    if (to > from && f.count < int(f.fills.size())) f.fills[size_t(f.count++)] = {from, to, colour};
}

StatCellFills groupFills(const Statistics& stats, const StatRow& r, int column, int32_t width) {
    StatCellFills f;
    const tGlobalNode& g = stats.groups[r.group];
    if (column == StatColumn::name) {
        push(f, 0, width, g.colour, width);
    } else if (isStatTotalColumn(column)) {
        const GroupStat& s = g.stats[size_t(column)];
        const double sum = double(s.inSum) + double(s.outSum);
        // With 300 in, 100 out and a width of 80 the split is at 60. A sum of 0 skips the division
        // and paints the whole cell grey.
        const int32_t split = sum != 0 ? rounded(double(s.inSum) / sum * width) : 0;
        push(f, 0, split, kStrong[column], width);
        push(f, split, width, StatColour::outBar, width);
    }
    return f;
}

StatCellFills nameFills(const Statistics& stats, int32_t row, int32_t width, bool focusBoth) {
    StatCellFills f;
    push(f, 1, 6, stats.classColourOf(rowAt(stats, row).instance), width);
    const StatFocus focus = statRowFocus(stats, row);
    if (focus == StatFocus::full)
        push(f, 6, width, focusBoth ? StatColour::focusDown : StatColour::focusUp, width);
    else if (focus == StatFocus::partial)
        push(f, 6, width, focusBoth ? StatColour::partialDown : StatColour::partialUp, width);
    return f;
}

// x as pixels of a cell whose full width stands for the group's largest
// merged total.
double barLength(int64_t x, const GroupStat& g, int32_t width) {
    // Total 2000, share 25, width 100: x = 500 is 25 percent of the total and fills the cell, x =
    // 250 fills 50 pixels.
    if (g.total == 0 || g.share == 0) return 0;
    return double(width) * (double(x) / double(g.total) * 100.0) / g.share;
}

StatCellFills totalFills(const Statistics& stats, int32_t row, int column, int32_t width) {
    StatCellFills f;
    const StatRow& r = rowAt(stats, row);
    const GroupStat& g = stats.groups[r.group].stats[size_t(column)];
    const StatPair& p = statRowTotals(stats, row)[size_t(column)];
    const bool firstLevel = r.level == 1;
    const int32_t inEnd = rounded(barLength(p.in, g, width));
    // Adds to the rounded inEnd, so 33.4 and 10.3 end at 33 and 43, not at 44.
    const int32_t outEnd = rounded(inEnd + barLength(p.out, g, width));
    push(f, 0, inEnd, firstLevel ? kStrong[column] : kPale[column], width);
    push(f, inEnd, outEnd, StatColour::outBar, width);
    return f;
}

} // namespace

StatCellStyle statCellStyle(const Statistics& stats, int32_t row, int column, bool mergeAbsorbs) {
    StatCellStyle s;
    const StatRow& r = rowAt(stats, row);
    s.italic = mergeAbsorbs && column == Stat::absorbDone;
    if (r.kind == StatRow::Kind::Group) {
        s.bold = column == StatColumn::name;
        s.grey =
            isStatTotalColumn(column) && stats.groups[r.group].stats[size_t(column)].inSum == 0;
        return s;
    }
    if (isStatTotalColumn(column)) s.grey = statRowTotals(stats, row)[size_t(column)].in == 0;
    if (column == StatColumn::name) {
        const uint8_t role = stats.of(r.instance)->role;
        // Image numbers are one below the role numbers. The row's instance must have a block in
        // these statistics.
        s.roleImage = role >= Role::tank && role <= Role::damageDealer ? role - 1 : -1;
    }
    return s;
}

StatCellFills statCellFills(const Statistics& stats, int32_t row, int column, int32_t width,
                            bool focusBoth) {
    const StatRow& r = rowAt(stats, row);
    if (r.kind == StatRow::Kind::Group) return groupFills(stats, r, column, width);
    if (column == StatColumn::name) return nameFills(stats, row, width, focusBoth);
    if (isStatTotalColumn(column)) return totalFills(stats, row, column, width);
    return {};
}

} // namespace osk
