// The text of the "Log Stats" tab: counts that describe the loaded log.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace osk::ui {

struct LogStatsNumbers {
    int64_t events = 0;
    int64_t spellIdMax = 0;
    int64_t npcIdMax = 0;
    int64_t spellCount = 0; // rows of the spell tree
    int64_t npcCount = 0;   // display ids handed out by the analysis
    int64_t combatBlocks = 0;
    int64_t timeMin = 0; // centiseconds
    int64_t timeMax = 0; // centiseconds
    int64_t maxAbsorbRow = 0;
    std::array<int64_t, 8> raidMarkIntervals{}; // per raid target icon 1..8
    int64_t chatLines = 0;
};

// One "label value" line per number, joined by '\n'. The chat line count is
// left out when there are no chat lines.
std::string formatLogStats(const LogStatsNumbers& n);

} // namespace osk::ui
