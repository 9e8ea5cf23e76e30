// What the command line prints of a statistics build: the stat option
// flags, the build over a chosen block with one unit's lines, the JSON
// members of `osk analyze --json` and the readable table and spell lines.
#pragma once

#include "model/filter/FilterState.h"
#include "stats/Selection.h"
#include "stats/StatOptions.h"
#include "stats/Statistics.h"
#include "stats/UnitLines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class Host;
class tUnitData;
struct AppContext;
struct LoadedLog;

// Sets the option of a stat flag ("--only-combat", "--no-only-combat", ...,
// "--friend-damage" releasing "no friend damage"). False for any other
// argument.
bool applyStatOptionFlag(std::string_view arg, StatOptions& o);

// One statistics build of the command line.
struct StatsRun {
    FilterState filters; // none active: the command line sets no filter
    rSelection selection;
    Statistics stats;
    tUnitData* unit = nullptr; // the unit whose lines were built
    UnitLines lines;
};

// Selects combat block `block` (none when -1), builds the statistics and,
// with a unit name, that unit's lines sorted by name. An error text for a
// unit name no unit has, else "".
std::string runStats(LoadedLog& log, AppContext& app, Host& host, const StatOptions& options,
                     int32_t block, const std::string* unitName, StatsRun& run);

// ,"maxAbsorbRow":n,"selection":{...},"combatTime":t,"groups":[...],
// "units":[...] and, with a unit, ,"unitLines":{...}: members to append
// inside the JSON document's object.
void appendStatsJson(std::string& out, const LoadedLog& log, const StatsRun& run);

// The selection and combat time, a table per group (damage done, DPS over
// the combat time, healing done effective and raw, damage taken, absorbs,
// activity %, role), and the unit's outgoing and incoming spell lines.
void appendStatsText(std::string& out, const LoadedLog& log, const StatsRun& run);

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
