/*
 * Runs the analysis passes over a loaded log in a fixed order, each one leaving its results in the
 * log for those after it. A full run goes from summon tracking to the first view, while the two
 * partial runs repeat only the passes that an edit of spell or NPC parameters calls for. Each run
 * clears the timing record first, so the record describes the latest run alone. An empty event
 * list ends a run before it touches anything.
 */
#include "analysis/AnalysisDriver.h"

#include "analysis/Affiliation.h"
#include "analysis/BossDetection.h"
#include "analysis/CombatBlocks.h"
#include "analysis/Finalisation.h"
#include "analysis/UnitTree.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace osk {
namespace {

using Clock = std::chrono::steady_clock;

// Dividing by 1000.0 keeps the fraction: 1234 ms gives "Total: 1.23s".
std::string totalText(uint32_t ms) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Total: %.2fs", ms / 1000.0);
    return buf;
}

// Runs one pass and appends its seconds to the timing record: two clock
// reads per pass, nothing per event.
template <class Pass> void timed(LoadedLog& log, std::string_view name, Pass&& pass) {
    // The entry is added only after the pass returns, so a pass that throws leaves no timing.
    const Clock::time_point start = Clock::now();
    pass();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    log.analysis.timing.passes.push_back({name, seconds});
}

void runAbsorbs(LoadedLog& log, Host& host, const AnalysisInputs& in) {
    host.setStatus(StatusPanel::step, "Guessing Absorbs...");
    // Without an estimator the row count is set to 0, so no value from an earlier run stays
    // behind.
    log.analysis.maxAbsorbRow = in.estimateAbsorbs ? in.estimateAbsorbs(log) : 0;
    host.setStatus(StatusPanel::step, "");
}

void prepareFirstView(LoadedLog& log, AppContext& app, const AnalysisInputs& in) {
    AnalysisResult& r = log.analysis;
    // Needs the groups made by the unit tree pass: front() on an empty list is undefined.
    r.unitTree.groups.front().expanded = true;
    r.focusActive = recomputeFocus(r.allUnits);
    app.notReady = false;
    // The blocks must be found by now. An unknown code gives -1, and the callback then runs with
    // no block selected.
    r.selectedBlock = blockIndexOfCode(log, in.selectCode);
    if (in.prepareView) in.prepareView(log);
}

} // namespace

void runAnalysis(LoadedLog& log, AppContext& app, Host& host, const AnalysisInputs& in) {
    if (log.events.empty()) return;
    AnalysisResult& r = log.analysis;
    // Shows the time spent before this run, since the run adds its own share only at the end.
    host.setStatus(StatusPanel::times, totalText(in.totalTimeMs ? *in.totalTimeMs : 0));
    app.checkpoint = 11;
    const Clock::time_point started = Clock::now();
    host.setStatus(StatusPanel::step, "Analysing events...");

    r.listEndTime = log.events.back().time;
    // The old index refers to blocks about to be replaced. In batch mode the driver chooses no new
    // one.
    r.selectedBlock = -1;
    r.timing.passes.clear();
    timed(log, "summon tracking", [&] { trackSummons(log.events, in.summonRules); });
    timed(log, "unit tree", [&] { createUnitTreeGroups(r.unitTree); });
    std::vector<uint32_t> deaths;
    // The deaths are indexes into log.events, so nothing may insert, remove or reorder events
    // before the classification has used them.
    timed(log, "finalisation", [&] { deaths = finalise(log, app, host, in.hideExternalPlayers); });
    // From the indexes finalisation collected: no scan of its own (about
    // 0.008 s on the 420 MB generated log).
    timed(log, "death classification", [&] { classifyDeaths(log.events, deaths); });
    timed(log, "bosses", [&] { findBosses(log, app, host); });
    timed(log, "combat blocks", [&] { findCombatBlocks(log, app, host); });
    timed(log, "owner cleanup", [&] { cleanOwners(r.allUnits); });
    if (!in.batch) {
        timed(log, "absorbs", [&] { runAbsorbs(log, host, in); });
        timed(log, "first view", [&] { prepareFirstView(log, app, in); });
    }
    host.setStatus(StatusPanel::step, "");

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    if (in.totalTimeMs) *in.totalTimeMs += uint32_t(elapsed.count());
}

void reanalyseAfterSpellEdit(LoadedLog& log, AppContext& app, Host& host,
                             const AnalysisInputs& in) {
    if (log.events.empty()) return;
    log.analysis.timing.passes.clear();
    timed(log, "bosses", [&] { findBosses(log, app, host); });
    timed(log, "combat blocks", [&] { findCombatBlocks(log, app, host); });
    timed(log, "absorbs", [&] { runAbsorbs(log, host, in); });
}

void reanalyseAfterUnitEdit(LoadedLog& log, AppContext& app, Host& host) {
    if (log.events.empty()) return;
    log.analysis.timing.passes.clear();
    timed(log, "bosses", [&] { findBosses(log, app, host); });
    timed(log, "combat blocks", [&] { findCombatBlocks(log, app, host); });
}

int32_t blockIndexOfCode(const LoadedLog& log, std::string_view code) {
    const auto& blocks = log.analysis.combatBlocks;
    // Comes before the test for the special code, so index 0 is never returned for an empty list.
    if (blocks.empty()) return -1;
    if (code == kTrashBlockCode) return 0;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].code == code) return int32_t(i);
    return -1;
}

} // namespace osk
