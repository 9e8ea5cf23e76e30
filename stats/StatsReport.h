// What the command line prints of a statistics build: the rows of the
// per-group table, rates over the combat time, and finding a unit by name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace osk {

class Statistics;
class tUnitData;
struct LoadedLog;

// One row of the table: a player or the representative of merged
// instances, with its row totals (merged, in + out).
struct StatsTableRow {
    tUnitData* unit = nullptr;
    uint8_t group = 0;
    uint8_t role = 0;
    int64_t damageDone = 0;
    int64_t effectiveHeal = 0;
    int64_t rawHeal = 0;
    int64_t damageTaken = 0;
    int64_t absorbs = 0;
    int32_t activity = 0; // merged activity, cs
};

// The rows of the statistics tree's first level below each group (players
// and merged rows), by group, then by damage done, largest first.
std::vector<StatsTableRow> statsTable(const Statistics& stats);

// amount per second of `timeCs` centiseconds; 0 for no time.
double perSecond(int64_t amount, int32_t timeCs);
// activity as a percentage of the combat time; 0 for no combat time.
double activityPercent(int32_t activity, int32_t combatTime);

// The instance whose entry name (or display name with its merge count) is
// `name`: a listed one first, else the first one met in the all-units list.
// nullptr when no unit has that name.
tUnitData* findUnitByName(const LoadedLog& log, const Statistics& stats, std::string_view name);

} // namespace osk
