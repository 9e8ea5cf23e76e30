// Speed of the statistics build and the unit-lines build over a generated
// raid log of about two million events. A benchmark, not a test: it is
// disabled by default and checks no time; run it with
//
//   build/bin/osk_tests --gtest_also_run_disabled_tests
//       --gtest_filter='*StatisticsBenchmark*'
#include "analysis/Absorbs.h"
#include "analysis/AnalysisDriver.h"
#include "analysis/NpcOptions.h"
#include "model/AppContext.h"
#include "model/filter/FilterState.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"
#include "stats/Selection.h"
#include "stats/Statistics.h"
#include "stats/UnitLines.h"
#include "stats/VisibleEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace osk {
namespace {

// Generates a raid log in memory, parses and analyses it once, then times several stages of the
// statistics code over the result. raidSecond writes the lines of one second, and the benchmark
// alternates five minutes of boss with five minutes of trash. The timed steps share one Statistics
// and one FilterState, and later steps use what earlier ones left there, so their order matters:
// the unfiltered builds come first, then the filtered ones, then the build that reuses the
// verdicts, and the single block comes last, once the filter is off.
constexpr int kPlayers = 25;
// 52409 is CCB9 in hexadecimal, the digits that follow F130 in kBoss. Change both together, or the
// boss entry registered under this number no longer belongs to the unit in the lines.
constexpr int32_t kBossId = 52409;

// The number goes into both the GUID and the name, so each player is a unit of its own. The result
// is the four-field block that can stand as source or as destination of a line; with two-digit
// players it takes 39 characters.
std::string player(int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "0x0380000003A1B%03X,\"Player%d\",0x514,0x0", i, i);
    return buf;
}
const char* const kBoss = "0xF130CCB900001234,\"Ragnaros\",0x10a48,0x0";
const char* const kTrash = "0xF130CCBA00005678,\"Son of Flame\",0xa48,0x0";

// One second of a raid: every player hits, the healers heal and shield,
// the target hits the tank.
void raidSecond(int second, bool boss, std::vector<std::string>& out) {
    const char* target = boss ? kBoss : kTrash;
    char stamp[40];
    const int t = 20 * 3600 + second;
    // 22 rounds of 25 players make 550 lines a second. The last round is stamped 21 * 45 = 945 ms,
    // so the milliseconds keep three digits and the lines stay in time order.
    for (int k = 0; k < 22; ++k) {
        std::snprintf(stamp, sizeof stamp, "7/14 %02d:%02d:%02d.%03d  ", t / 3600 % 24, t / 60 % 60,
                      t % 60, k * 45);
        for (int p = 0; p < kPlayers; ++p) {
            std::string line = stamp;
            // The order of the branches decides who does what. Players 0 to 4 heal in even rounds
            // and refresh a shield in round 1; in the later odd rounds they fall through to the
            // damage line. Player 5 is the tank, and in every fourth round the target's swing at
            // it replaces its own hit.
            if (p < 5 && k % 2 == 0) {
                line += "SPELL_HEAL," + player(p) + "," + player((p + k) % kPlayers) +
                        ",2061,\"Flash Heal\",0x2,9000,1200,0,nil";
            } else if (p < 5 && k == 1) {
                line += "SPELL_AURA_REFRESH," + player(p) + "," + player(5) +
                        ",17,\"Power Word: Shield\",0x2,BUFF," + std::to_string(20000 - k * 100);
            } else if (p == 5 && k % 4 == 0) {
                line += "SWING_DAMAGE," + std::string(target) + "," + player(5) +
                        ",12000,-1,1,0,0,900,nil,nil,nil";
            } else {
                line += "SPELL_DAMAGE," + player(p) + "," + target +
                        ",133,\"Fireball\",0x4,4123,-1,4,0,0,0,nil,nil,nil";
            }
            out.push_back(std::move(line));
        }
    }
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

TEST(StatisticsBenchmark, DISABLED_TwoMillionEvents) {
    AppContext app;
    app.year = 2011;
    SilentHost host;
    LoadedLog log;
    auto boss = std::make_unique<tUnitInfo>("Ragnaros", UnitKind::npc, kBossId, 0, 0, 0);
    boss->params.options = NpcOption::IsBoss | NpcOption::CheckForDeath;
    boss->params.deathCount = 1; // never dies in this log: every pull times out
    log.units.setNpcEntry(kBossId, std::move(boss));

    std::vector<std::string> lines;
    // 3700 seconds of 550 lines come to 2,035,000, which fits the reserved size.
    lines.reserve(2'100'000);
    for (int s = 0; s < 3700; ++s) raidSecond(s, s % 600 < 300, lines);
    log.events.reserve(lines.size());
    LineParser parser;
    // Parsing and analysis run outside best, so no printed time includes them.
    for (const std::string& l : lines) (void)parser.parseLine(l, log, app);
    AnalysisInputs inputs;
    inputs.estimateAbsorbs = estimateAbsorbs;
    runAnalysis(log, app, host, inputs);
    std::printf("events: %zu, combat blocks: %zu, MaxAbsorbRow %d\n", log.events.size(),
                log.analysis.combatBlocks.size(), log.analysis.maxAbsorbRow);

    FilterState filters;
    Statistics stats;
    // Keeps the shortest of five runs, which is the one least disturbed by other load; 1e9 is only
    // a start value that a real run undercuts. State that f changes stays for the next run, so f
    // itself must renew whatever each run has to do again.
    const auto best = [](auto&& f) {
        double b = 1e9;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            f();
            b = std::min(b, seconds(std::chrono::steady_clock::now() - start));
        }
        return b;
    };
    rSelection whole;
    const double wholeLog =
        best([&] { buildStatistics(stats, log, filters, app, whole, StatOptions{}, host); });
    std::printf("build statistics, whole log: %.3f s (combat time %d cs, %zu listed)\n", wholeLog,
                stats.combatTime, stats.listed.size());
    // Kept for the filtered lines further down, so that both timings of buildUnitLines are for the
    // same unit. front() needs at least one listed unit.
    const tUnitData* top = stats.listed.front();
    const double lines1 = best([&] {
        const UnitLines u = buildUnitLines(log, filters, app, stats, *top, false);
        EXPECT_FALSE(u.outgoing.empty());
    });
    std::printf("build unit lines, whole log: %.3f s\n", lines1);

    filters.addCustomFilterText("fire|0|0|1000085|");
    filters.setRowChecked(filterScopeOf(log, app), 1, true);
    const double filtered = best([&] {
        // A new generation each time, so every event is tested again.
        filters.applyFilters(filterScopeOf(log, app), false, false);
        buildStatistics(stats, log, filters, app, whole, StatOptions{}, host);
    });
    std::printf("build statistics, whole log, one filter active: %.3f s\n", filtered);
    // Times the filter part of the previous step alone. It also leaves verdicts for the current
    // filter generation, which the build after it reuses.
    const double pass = best([&] {
        filters.applyFilters(filterScopeOf(log, app), false, false);
        evaluateFilters(stats.range, log, filters, app);
    });
    std::printf("  of which applying the filter and its verdict pass: %.3f s\n", pass);
    const double cached =
        best([&] { buildStatistics(stats, log, filters, app, whole, StatOptions{}, host); });
    std::printf("build statistics again, same filter generation (no pass): %.3f s\n", cached);
    const double filteredLines = best([&] {
        const UnitLines u = buildUnitLines(log, filters, app, stats, *top, false);
        EXPECT_FALSE(u.outgoing.empty());
    });
    std::printf("build unit lines, whole log, one filter active: %.3f s\n", filteredLines);
    // Switched off here so that the block below is built without the custom filter.
    filters.uncheckCustomFilters(filterScopeOf(log, app), true);

    rSelection block;
    ASSERT_TRUE(selectCombatBlock(block, log, 0));
    const double blockBuild =
        best([&] { buildStatistics(stats, log, filters, app, block, StatOptions{}, host); });
    std::printf("build statistics, first block: %.3f s\n", blockBuild);
}

} // namespace
} // namespace osk
