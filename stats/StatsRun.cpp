/*
 * Runs one complete statistics build for a chosen block and, on request, collects the lines of one
 * unit. The selection is made before the build that takes it, and the name lookup follows the
 * build because it prefers units the build has listed.
 */
#include "stats/StatsRun.h"

#include "model/LoadedLog.h"
#include "model/UnitOps.h"

namespace osk {

tUnitData* findUnitByName(const LoadedLog& log, const Statistics& stats, std::string_view name) {
    tUnitData* first = nullptr;
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances) {
            if (entry->name != name && displayName(u.get(), DisplayName::withMerged) != name)
                continue;
            const UnitStats* s = stats.of(u.get());
            if (s && s->has(StatFlag::listed)) return u.get();
            if (!first) first = u.get();
        }
    return first;
}

std::string runStats(LoadedLog& log, AppContext& app, Host& host, const StatOptions& options,
                     int32_t block, const std::string* unitName, StatsRun& run) {
    // Clears the results of an earlier run, so an early return leaves no old unit or lines behind.
    run.selection = rSelection{};
    run.unit = nullptr;
    run.lines = UnitLines{};
    selectCombatBlock(run.selection, log, block);
    buildStatistics(run.stats, log, run.filters, app, run.selection, options, host);
    publishStatistics(run.stats, log);
    if (!unitName) return {};
    run.unit = findUnitByName(log, run.stats, *unitName);
    // The statistics are already built and published when this error is returned.
    if (!run.unit) return "no unit named '" + *unitName + "'";
    run.lines = buildUnitLines(log, run.filters, app, run.stats, *run.unit,
                               unitRowHasChildren(run.stats, *run.unit));
    sortByName(run.lines.outgoing, log);
    sortByName(run.lines.incoming, log);
    return {};
}

} // namespace osk
