// One boss encounter: a stretch of events in which the raid fought an NPC
// marked as a boss (or affiliated to one). The list of encounters of a log
// is what the time tree shows; boss detection rebuilds it at every run.
#pragma once

#include <cstdint>

namespace osk {

// Bits of BossEncounter::flags and tcombatBlock::flags.
namespace EncounterFlag {
inline constexpr uint8_t hardMode = 0x01; // "HM"
inline constexpr uint8_t raid25 = 0x02;   // more than 10 active players: "25"
} // namespace EncounterFlag

struct BossEncounter {
    int32_t bossId = 0;     // NPC id of the boss, never 0
    int32_t firstIndex = 0; // event index of the first counted event
    int32_t lastIndex = 0;  // event index of the latest counted event
    int32_t count = 1;      // events counted
    int32_t startTime = 0;  // centiseconds
    int32_t lastTime = 0;   // centiseconds
    // The encounter can end in kill or wipe; set at creation to
    // remainingDeaths > 0, cleared by an undecided heuristic outcome.
    bool outcomeKnown = false;
    bool specialMode = false;    // the boss has "CheckForSpecialEvent"
    bool heuristicMode = false;  // the boss has "Heuristic Wipe Detection"
    int32_t remainingDeaths = 0; // deaths still needed for a kill; <= 0 is a kill
    int32_t timeout = 7000;      // silence (cs) after which the encounter ends
    // Tags the units counted for this encounter; unique among the
    // encounters of one run and never 0.
    int32_t marker = 0;
    int32_t activePlayers = 0; // distinct players that initiated a non-aura event
    int32_t netDeaths = 0;     // distinct player deaths minus their resurrections
    uint8_t flags = 0;         // EncounterFlag bits

    bool kill() const { return remainingDeaths <= 0; }
};

} // namespace osk
