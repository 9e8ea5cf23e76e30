// The statistics engine: the events of the time selection turned into
// per-instance totals, activity, health estimates and roles, the three group
// totals and the rows of the statistics tree. Every build starts from
// scratch.
#pragma once

#include "stats/StatOptions.h"
#include "stats/UnitStats.h"
#include "stats/WatchedEvents.h"
#include "stats/tGlobalNode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace osk {

class FilterState;
class Host;
class tUnitData;
class tUnitInfo;
struct AppContext;
struct LoadedLog;
struct pEvent;
struct rSelection;

// The event range of a build: from an event index while the event time is
// at most `end`.
struct StatRange {
    int32_t firstIndex = 0;
    int32_t end = 0;
    // The selection is a combat block (or time-tree entry): NPC health
    // estimates are kept in the NPC parameters.
    bool blockBuild = false;
};
// None: the whole log; start only: from the selection to the end of the
// list; a range: from the selection's first event to its end.
StatRange statRange(const rSelection& selection, const LoadedLog& log);

// One row of the statistics tree. Group rows head the three groups; a
// merged row holds the instances of one registry entry (its representative
// gives the numbers); unit rows show one instance. An own row repeats, under
// a first-level row, the instance whose own row has children (an owner's
// pets and summons), so that its own numbers stand beside theirs. Parents
// are row indexes and always come before their children; the group rows
// are rows 0..2, the children of the root.
struct StatRow {
    enum class Kind : uint8_t { Group, Merged, Unit, Own };
    Kind kind = Kind::Unit;
    uint8_t group = 0;
    uint8_t level = 0;             // 0 group rows, 1 the rows under them, ...
    tUnitData* instance = nullptr; // the representative for merged rows
    int32_t parent = -1;
    // Its children are Statistics::childRows[firstChild, + childCount), in
    // display order; rowInParent is its own place among its parent's.
    uint32_t firstChild = 0;
    uint32_t childCount = 0;
    uint32_t rowInParent = 0;
};

class Statistics {
public:
    Statistics();

    // The three group totals; kept across builds, reset by each.
    std::array<tGlobalNode, StatGroup::count> groups;

    // --- results of the last build
    bool built = false;
    StatRange range;
    StatOptions options;
    // Filtering applies: the filter or the unit reference option is in
    // effect, so totals split into in and out.
    bool filtering = false;
    int32_t combatTime = 0;      // cs
    int32_t lastScannedTime = 0; // time of the last event the scan visited; 0 none
    // Instances that took part, in the order they were listed.
    std::vector<tUnitData*> listed;
    std::vector<StatRow> rows;
    // The children of every row, row after row (see StatRow::firstChild).
    std::vector<uint32_t> childRows;
    // Block builds: the registered health each NPC entry whose largest
    // deficit died gets in its parameters when the build is published.
    std::vector<std::pair<tUnitInfo*, int32_t>> registeredHealth;
    // The status text of the build ("Time selection: ..." with the combat
    // time).
    std::string statusText;

    // The block of an instance, nullptr for an instance the build does not
    // know (none, or not in the all-units list).
    UnitStats* of(const tUnitData* u);
    const UnitStats* of(const tUnitData* u) const;
    // The colour (0xRRGGBB) the views give an instance's class: the class
    // this build learnt, else the last one it had; "Not Defined" for none.
    uint32_t classColourOf(const tUnitData* u) const;

    // --- the rows as a tree, O(1); `row` -1 is the root, whose children are
    // the group rows.
    uint32_t childCount(int32_t row) const {
        if (row >= 0) return rows[size_t(row)].childCount;
        return rows.empty() ? 0 : uint32_t(StatGroup::count);
    }
    // The n-th child in display order, n < childCount(row).
    int32_t child(int32_t row, uint32_t n) const {
        return row < 0 ? int32_t(n) : int32_t(childRows[rows[size_t(row)].firstChild + n]);
    }

    // The watched events of the build (dispels, interrupts, ...), for the
    // dispel overview; the group counters are in `groups`.
    WatchedEvents watched;
    // Also told of every watched event, with its column 1..5, once it is
    // counted.
    std::function<void(const pEvent&, int column)> onWatchedEvent;

    // Indexed by the instances' display ids (index 0 unused).
    std::vector<UnitStats> units;
};

// Builds the statistics of the selection's range with these options into
// `out`, and shows the status text in panel 2. Does nothing while the log is
// not ready or has no events. Writes nothing on the log's units and
// entries (events only cache their filter verdicts), so that a build for a
// hint or a comparison leaves what the window shows as it was.
void buildStatistics(Statistics& out, LoadedLog& log, const FilterState& filters, AppContext& app,
                     const rSelection& selection, const StatOptions& options, Host& host);

// Makes `stats` the statistics the log's units show: copies the fields the
// build owns onto every instance of the all-units list (class and health
// estimate as learnt over the range, 0 without a block; merged count) and
// sets the registered health of the NPC entries of a block build. Run it
// after the build the window shows (and `osk analyze` prints), with
// statistics built on this log's current analysis.
void publishStatistics(const Statistics& stats, LoadedLog& log);

// The column of a watched event (5 crowd-control break, 4 stolen, 3
// interrupt, 2 debuff dispelled, 1 buff dispelled), 0 for any other event.
int watchedColumn(const pEvent& e);

} // namespace osk
