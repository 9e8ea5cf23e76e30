// The per-spell lines of one selected unit: what it (and, in group mode,
// the instances merged with it and its pets) did, and what was done to it,
// over the range of the last statistics build.
#pragma once

#include "stats/tRotationLine.h"

#include <string>
#include <vector>

namespace osk {

class FilterState;
class Statistics;
class tUnitData;
struct AppContext;
struct LoadedLog;

struct UnitLines {
    std::vector<tRotationLine> outgoing; // in order of creation
    std::vector<tRotationLine> incoming;
    tRotationLine outgoingTotal{0, 0, 1, true};
    tRotationLine incomingTotal{0, 0, 1, true};
};

// The lines of `unit` over stats.range with stats.options (the last build's
// range and options; its representatives give group mode its members).
// groupMode: the unit's row in the statistics tree has children. Incoming
// lines credit friendly damage and enemy healing whatever the options say.
UnitLines buildUnitLines(LoadedLog& log, const FilterState& filters, AppContext& app,
                         const Statistics& stats, const tUnitData& unit, bool groupMode);

// Sums of every counter but the min and max ones; smallest positive of each
// min counter, largest of each max counter.
tRotationLine totalsLine(const std::vector<tRotationLine>& lines);

// Sorts lines by their name, without regard to case, as the unit panel
// shows them.
void sortByName(std::vector<tRotationLine>& lines, const LoadedLog& log);

// Whether the unit's row has children: a merged row, or a unit with pets or
// summons listed under it.
bool unitRowHasChildren(const Statistics& stats, const tUnitData& unit);

} // namespace osk
