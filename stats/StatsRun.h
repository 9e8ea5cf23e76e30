// One statistics build as the command line asks for it: a chosen combat
// block, the statistics over it and, for a named unit, that unit's spell
// lines.
#pragma once

#include "model/filter/FilterState.h"
#include "stats/Selection.h"
#include "stats/StatOptions.h"
#include "stats/Statistics.h"
#include "stats/UnitLines.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

class Host;
class tUnitData;
struct AppContext;
struct LoadedLog;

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

// The instance whose entry name (or display name with its merge count) is
// `name`: a listed one first, else the first one met in the all-units list.
// nullptr when no unit has that name.
tUnitData* findUnitByName(const LoadedLog& log, const Statistics& stats, std::string_view name);

} // namespace osk
