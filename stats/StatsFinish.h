// The steps of a statistics build after the scan: the per-entry finish
// (health estimates, roles, groups, activity, listing) and the rows with
// merging and the group totals.
#pragma once

namespace osk {

class Statistics;
struct LoadedLog;

// Finishes every registry entry of the all-units list, in order, and lists
// the instances that took part (with their owners).
void finishEntries(Statistics& s, LoadedLog& log);

// Merges the listed non-players into their representatives, adds the rows
// (instances without owner first) and sums the group totals.
void buildRows(Statistics& s);

} // namespace osk
