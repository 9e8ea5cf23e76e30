// The analysis driver: the fixed sequence of passes that runs over the
// event list after every load and live update, and the partial re-runs
// after parameter edits. Results go to log.analysis (AnalysisResult).
#pragma once

#include "analysis/SummonTracking.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace osk {

struct AppContext;
class Host;
struct LoadedLog;

struct AnalysisInputs {
    // Code of the combat block to select for the first view; "0000000"
    // selects the first block.
    std::string selectCode = "0000000";
    // Batch loading for the log index: encounters and blocks, no absorbs
    // and no view.
    bool batch = false;
    // The rules of "SummonTracking.cfg", read at start-up.
    std::span<const SummonRule> summonRules;
    // The unit tree option "Hide external player".
    bool hideExternalPlayers = false;
    // Milliseconds spent on this log so far (reading, earlier analyses);
    // the driver adds its own time. May be null.
    uint32_t* totalTimeMs = nullptr;
    // Absorb estimation; returns "MaxAbsorbRow". Not run when empty.
    std::function<int32_t(LoadedLog&)> estimateAbsorbs;
    // The window's share of the first view (scroll gauges, unit tree
    // expansion, filters, chat overlay, showing the selected block), run
    // after the driver has prepared the graph range, the focus and the
    // selected block. Not run when empty or in batch mode.
    std::function<void(LoadedLog&)> prepareView;
};

// Runs every pass in order over log.events, which must not be empty:
// summon tracking, unit tree groups, finalisation with affiliation, death
// classification, boss detection, combat blocks, owner cleanup, then (not
// in batch mode) absorb estimation and the first view. Status texts go to
// panels 1 and 2 of the host. The Log Stats text is made from the results
// (report/LogStatsText.h).
void runAnalysis(LoadedLog& log, AppContext& app, Host& host, const AnalysisInputs& in);

// After the spell parameters were edited: bosses, combat blocks and absorbs
// again.
void reanalyseAfterSpellEdit(LoadedLog& log, AppContext& app, Host& host, const AnalysisInputs& in);
// After the NPC parameters were edited: bosses and combat blocks again.
void reanalyseAfterUnitEdit(LoadedLog& log, AppContext& app, Host& host);

// The index of the first combat block with that code; "0000000" names the
// first block whatever its code. -1 when there is none.
int32_t blockIndexOfCode(const LoadedLog& log, std::string_view code);


} // namespace osk
