/*
 * Flattens the finished row tree into a sorted table, computes rates for it and looks units up by
 * name. It only reads the statistics, so the rows must already be built when the table is asked
 * for.
 */
#include "stats/StatsReport.h"

#include "model/LoadedLog.h"
#include "model/UnitOps.h"
#include "stats/Statistics.h"

#include <algorithm>

namespace osk {

std::vector<StatsTableRow> statsTable(const Statistics& stats) {
    std::vector<StatsTableRow> rows;
    for (const StatRow& r : stats.rows) {
        const bool top = r.parent >= 0 && stats.rows[size_t(r.parent)].kind == StatRow::Kind::Group;
        if (!top) continue;
        // Group rows have no parent and were skipped above, so this row belongs to an instance.
        const UnitStats& u = *stats.of(r.instance);
        const auto total = [&u](int st) { return u.merged[size_t(st)].total(); };
        rows.push_back({r.instance, r.group, u.role, total(Stat::damageDone),
                        total(Stat::effectiveHealDone), total(Stat::rawHealDone),
                        total(Stat::damageTaken), total(Stat::absorbDone), u.mergedActivity});
    }
    // Stable, so rows with equal group and damage keep their order in the tree.
    std::stable_sort(rows.begin(), rows.end(), [](const StatsTableRow& a, const StatsTableRow& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.damageDone > b.damageDone;
    });
    return rows;
}

// The factor 100 converts centiseconds: 50000 over 2000 cs is 2500 per second.
double perSecond(int64_t amount, int32_t timeCs) {
    return timeCs > 0 ? double(amount) * 100.0 / timeCs : 0.0;
}

// 900 of 1200 gives 75.
double activityPercent(int32_t activity, int32_t combatTime) {
    return combatTime > 0 ? double(activity) * 100.0 / combatTime : 0.0;
}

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

} // namespace osk
