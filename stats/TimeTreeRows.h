// What a row of the time tree (the boss encounters) shows: its text, the
// fills of its two columns and the frame of the selected row, and its hover
// hint.
#pragma once

#include <cstdint>
#include <string>

namespace osk {

struct BossEncounter;
struct LoadedLog;

// The boss's registry name, "Nil" when it has none.
std::string bossName(const LoadedLog& log, int32_t bossId);

// "MM/DD  hh:mm" of the start, ": ", the boss name and " (" duration ") ".
std::string encounterText(const LoadedLog& log, const BossEncounter& e);

struct EncounterColours {
    uint32_t outcome = 0;  // column 0: unknown grey, wipe orange, kill green (0xRRGGBB)
    uint32_t hardMode = 0; // column 1, and the frame of the selected row
};
EncounterColours encounterColours(const BossEncounter& e);

// Plain-text hover hint: the text, the outcome, the players and the mode.
std::string encounterHint(const LoadedLog& log, const BossEncounter& e);

} // namespace osk
