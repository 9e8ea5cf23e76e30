// A small fixed raid fight for the targets whose input is a table or a
// parameter file rather than a log: its lines are parsed onto a loaded log
// whose registries the target filled, then the analysis runs and the
// statistics of the first block are built, so the fuzzed values reach every
// pass that reads them.
#pragma once

#include "analysis/Absorbs.h"
#include "analysis/AnalysisDriver.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"
#include "report/StatsReport.h"
#include "stats/StatsRun.h"

#include <memory>
#include <span>
#include <string_view>

namespace osk::fuzz {

// Two players, a death knight whose Army of the Dead ghouls no SPELL_SUMMON
// announces, a hunter's wolf, Ragnaros (NPC 52409) and a Son of Flame
// (53140); a shield that absorbs, heals, a dispel, an interrupt, deaths.
inline constexpr std::string_view kSmallRaidLines[] = {
    "7/30 20:59:59.000  COMBAT_LOG_VERSION,1",
    "7/30 21:00:00.000  "
    "SPELL_AURA_APPLIED,0x0400000004941D08,\"Aria\",0x514,0x0,0x0400000004941D09,\"Brom\",0x514,"
    "0x0,17,\"Power Word: Shield\",0x2,BUFF,8000",
    "7/30 21:00:01.000  "
    "SPELL_CAST_SUCCESS,0x0400000004941D0B,\"Dusk\",0x514,0x0,0x0000000000000000,nil,0x80000000,"
    "0x80000000,42650,\"Army of the Dead\",0x20",
    "7/30 21:00:01.500  "
    "SPELL_SUMMON,0x0400000004941D0A,\"Cael\",0x514,0x0,0xF140000D2B000789,\"Wolf\",0x1114,0x0,883,"
    "\"Call Pet 1\",0x1",
    "7/30 21:00:02.000  "
    "SWING_DAMAGE,0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0,0x0400000004941D09,\"Brom\",0x514,0x0,"
    "12000,-1,1,0,0,4000,nil,nil,nil",
    "7/30 21:00:02.500  SWING_DAMAGE,0xF130005E8F000101,\"Army of the Dead "
    "Ghoul\",0x2114,0x0,0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0,800,-1,1,0,0,0,nil,nil,nil",
    "7/30 21:00:03.000  "
    "SPELL_DAMAGE,0x0400000004941D08,\"Aria\",0x514,0x0,0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0,"
    "589,\"Shadow Word: Pain\",0x20,3000,-1,32,0,0,0,nil,nil,nil",
    "7/30 21:00:03.500  "
    "SWING_DAMAGE,0xF140000D2B000789,\"Wolf\",0x1114,0x0,0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0,"
    "900,-1,1,0,0,0,1,nil,nil",
    "7/30 21:00:04.000  "
    "SPELL_HEAL,0x0400000004941D08,\"Aria\",0x514,0x0,0x0400000004941D09,\"Brom\",0x514,0x0,2061,"
    "\"Flash Heal\",0x2,9000,1000,0,nil",
    "7/30 21:00:04.500  "
    "SPELL_ABSORBED,0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0,0x0400000004941D09,\"Brom\",0x514,"
    "0x0,17,\"Power Word: Shield\",0x2,4000",
    "7/30 21:00:05.000  SPELL_DAMAGE,0xF13000CCBA001235,\"Son of "
    "Flame\",0xa48,0x0,0x0400000004941D08,\"Aria\",0x514,0x0,98518,\"Burning "
    "Speed\",0x4,5000,-1,4,0,0,2000,1,nil,nil",
    "7/30 21:00:05.500  "
    "SPELL_INTERRUPT,0x0400000004941D0A,\"Cael\",0x514,0x0,0xF13000CCBA001235,\"Son of "
    "Flame\",0xa48,0x0,2139,\"Counterspell\",0x40,98518,\"Burning Speed\",4",
    "7/30 21:00:06.000  "
    "SPELL_DISPEL,0x0400000004941D08,\"Aria\",0x514,0x0,0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0,"
    "527,\"Dispel Magic\",0x2,99399,\"Burning Wound\",4,BUFF",
    "7/30 21:00:06.500  "
    "SPELL_PERIODIC_DAMAGE,0x0400000004941D08,\"Aria\",0x514,0x0,0xF13000CCBA001235,\"Son of "
    "Flame\",0xa48,0x0,589,\"Shadow Word: Pain\",0x20,300000,250000,32,0,0,0,nil,nil,nil",
    "7/30 21:00:07.000  "
    "UNIT_DIED,0x0000000000000000,nil,0x80000000,0x80000000,0xF13000CCBA001235,\"Son of "
    "Flame\",0xa48,0x0",
    "7/30 21:00:08.000  "
    "SPELL_ENERGIZE,0x0400000004941D09,\"Brom\",0x514,0x0,0x0400000004941D09,\"Brom\",0x514,0x0,"
    "29131,\"Bloodrage\",0x1,20,1",
    "7/30 21:00:09.000  "
    "SPELL_AURA_REMOVED,0x0400000004941D08,\"Aria\",0x514,0x0,0x0400000004941D09,\"Brom\",0x514,"
    "0x0,17,\"Power Word: Shield\",0x2,BUFF,0",
    "7/30 21:00:10.000  "
    "SPELL_DAMAGE,0x0400000004941D0B,\"Dusk\",0x514,0x0,0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0,"
    "49020,\"Obliterate\",0x1,5000000,4000000,1,0,0,0,1,nil,nil",
    "7/30 21:00:10.500  "
    "UNIT_DIED,0x0000000000000000,nil,0x80000000,0x80000000,0xF13000CCB9001234,\"Ragnaros\",0xa48,"
    "0x0",
    "7/30 21:01:30.000  "
    "SPELL_HEAL,0x0400000004941D08,\"Aria\",0x514,0x0,0x0400000004941D08,\"Aria\",0x514,0x0,2061,"
    "\"Flash Heal\",0x2,1000,500,0,1",
};

// Parses the lines onto `log` (whose registries the caller filled), runs the
// analysis with `rules` and builds the statistics of the first block.
inline void analyseSmallRaid(LoadedLog& log, std::span<const SummonRule> rules = {}) {
    AppContext app;
    app.year = 2011;
    log.load.skipFirstLine = false;
    LineParser parser;
    for (std::string_view line : kSmallRaidLines) (void)parser.parseLine(line, log, app);
    if (log.events.empty()) return;
    SilentHost host;
    AnalysisInputs in;
    in.summonRules = rules;
    in.estimateAbsorbs = estimateAbsorbs;
    runAnalysis(log, app, host, in);
    auto run = std::make_unique<StatsRun>();
    (void)runStats(log, app, host, StatOptions{}, log.analysis.selectedBlock, nullptr, *run);
    std::string out = statsJson(log, *run);
    appendStatsText(out, log, *run);
}

} // namespace osk::fuzz
