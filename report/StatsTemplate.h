// The statistics placeholders: a unit's numbers of the last statistics
// build in hintstats.tpl (the hint of a statistics tree row) and
// Html_Stats_Template.tpl (the "{GLOBAL_STATS}" block of the statistics
// page).
#pragma once

#include <string>
#include <string_view>

namespace osk {

class Statistics;
class tUnitData;

// Statistics modes of FillStatsTemplate.
namespace StatsMode {
inline constexpr int unitAlone = 1;  // the unit's own totals and activity
inline constexpr int withMerged = 2; // its row's totals: merged units and assigned pets
} // namespace StatsMode

// `text` with the "%STATS_...%" placeholders replaced by the numbers of
// `unit` in `mode` (any mode but 2 counts as 1). Shares of the unit's
// group totals and the overheal percent are "%.1f%%" and empty for units
// that are not players; rates are rounded to the nearest integer, halves to
// even; every zero divisor gives 0. A unit the build does not know has
// every number 0.
std::string FillStatsTemplate(std::string_view text, const Statistics& stats,
                              const tUnitData* unit, int mode);

} // namespace osk
