// What the command line prints of a statistics build: the JSON members of
// `osk analyze --json` and the readable table and spell lines.
#pragma once

#include "stats/Statistics.h"
#include "stats/StatsRun.h"

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

class JsonWriter;
class tUnitData;
struct LoadedLog;

// "maxAbsorbRow", "selection", "combatTime", "groups", "units" and, with a
// unit, "unitLines": members of the object open in w.
void writeStatsMembers(JsonWriter& w, const LoadedLog& log, const StatsRun& run);
// Those members as one JSON object of their own.
std::string statsJson(const LoadedLog& log, const StatsRun& run);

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

// "selection": {"state", "start", "end", "firstIndex", "name"}, the value
// written at the writer's position; and its readable line.
void writeSelection(JsonWriter& w, const rSelection& s);
void appendSelectionText(std::string& out, const LoadedLog& log, const rSelection& s);
// "tank", "healer", "damage", "-".
const char* roleText(uint8_t role);

} // namespace osk
