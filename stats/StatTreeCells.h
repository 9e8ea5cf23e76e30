// The cells of the statistics tree over the rows of a build: which numbers
// a row shows, each cell's text and the number its column sorts by, and the
// sort itself, done on the rows' child lists. Nothing is stored per cell.
#pragma once

#include "stats/UnitStats.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

class Statistics;

// The ten columns: the name, the seven totals (column k shows total k,
// numbered as Stat::), the activity percentage and the damage rate.
namespace StatColumn {
inline constexpr int name = 0;
inline constexpr int activity = 8;
inline constexpr int rate = 9;
inline constexpr int count = 10;
} // namespace StatColumn

inline bool isStatTotalColumn(int column) {
    return column >= 1 && column <= Stat::count;
}

// The numbers a unit row shows: the merged totals and activity on rows of
// levels 1 and 2 that have children, the instance's own ones otherwise.
// The values are the view numbers the stats hint template takes.
enum class StatView : uint8_t { own = 1, merged = 2 };
StatView statRowView(const Statistics& stats, int32_t row);
// The totals of that view on a unit row.
const StatTotals& statRowTotals(const Statistics& stats, int32_t row);

// What the view's toolbar changes in the cells without a rebuild:
// Stat_ShowActDps down divides a unit's rate by its activity instead of the
// combat time.
struct StatCellOptions {
    bool actDps = true;
};

// The text of a cell of a group or unit row.
std::string statCellText(const Statistics& stats, int32_t row, int column,
                         const StatCellOptions& o = {});

// The number a unit row's cell is sorted by, largest first: totals in + out
// (with filtering, in x 1000 + the total: the in-part first, the total
// breaking near ties), the rounded activity percentage, the rounded rate of
// the whole damage done. For group rows the number their text shows; 0 for
// the name column, which sorts by text.
int64_t statCellValue(const Statistics& stats, int32_t row, int column,
                      const StatCellOptions& o = {});

// Sorts the children of every row (the group rows themselves keep their
// places) on a column, stably: ascending puts the largest numbers first and
// names from A to Z without case; descending the reverse, ties keeping
// their order both ways. Updates the rows' rowInParent.
//
// The numbers are compared, never subtracted (a 32-bit difference would
// overflow). With filtering the order by in x 1000 + total agrees with the
// comparison "(t2 - t1) / 100 + (in2 - in1) x 10" wherever that is not 0,
// and breaks its ties by the total, so that the order is a strict one.
void sortStatRows(Statistics& stats, int column, bool ascending, const StatCellOptions& o = {});

// --- the columns of the tree

// What the tool bar changes in the captions: Stat_MergeAbsorb down names
// the heal columns "+Abs", Stat_ShowActDps down names the rate "Act.dps".
struct StatCaptionOptions {
    bool mergeAbsorbs = true;
    bool actDps = true;
};
std::string_view statColumnCaption(int column, const StatCaptionOptions& o = {});
// The column's place in the header when the window starts (the name first,
// then "Act.", the rate, damage done ...).
int statColumnPosition(int column);
// The width a column starts with; the name column's comes from the
// preferences ("SNCL=").
inline constexpr int kStatNameWidth = 140;
int statColumnWidth(int column, int nameWidth = kStatNameWidth);
// The numbers are right-aligned; the name column is left-aligned and stays
// first (the others can be moved).
inline bool statColumnRightAligned(int column) {
    return column != StatColumn::name;
}

// The width every total column (1 to 7) gets from a fit: the viewport's
// width less the name, activity and rate columns and 12 pixels, shared by
// seven, less one; never below `minimum` (the header's minimum section
// size), which a narrow window would otherwise give.
int fittedStatColumnWidth(int viewportWidth, int nameWidth, int activityWidth, int rateWidth,
                          int minimum);

} // namespace osk
