// The watched events of a statistics build: who dispelled, interrupted,
// stole or broke what, and on whom. The scan counts every event of the five
// categories per credited unit (a pet's owner for the pet), per group of
// units and per (spell, target, acting pet); the dispel overview shows
// them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace osk {

class Statistics;
class tUnitData;
class tUnitInfo;
struct pEvent;

// The five categories, by column 1..5 (see watchedColumn).
inline constexpr int kWatchedColumns = 5;
inline constexpr std::array<std::string_view, kWatchedColumns> kWatchedCaptions = {
    "Dispels (buff)", "Dispels (debuff)", "Interrupts", "Spells Stolen", "Aura/CC break"};

struct twatchedSpell {
    int32_t count = 1;
    const tUnitInfo* pet = nullptr;    // the pet or guardian that acted for the unit
    const tUnitInfo* target = nullptr; // the event's destination
    int32_t spell = 0; // the dispelled, interrupted, stolen or broken spell (slot)
};

struct twatchedEvent {
    tUnitData* unit = nullptr; // the credited unit
    int32_t count = 0;
    uint8_t group = 0; // StatGroup
    std::vector<twatchedSpell> spells; // in order of first use
};

class WatchedEvents {
public:
    // Index column - 1: the units of that category in order of first use.
    std::array<std::vector<twatchedEvent>, kWatchedColumns> lists;

    // A new build: the lists go.
    void clear();
    // One event of category `column` with a source: credits the source, or
    // its owner with the source as acting pet; counts it in the credited
    // unit's group (stats.groups[].watched), its entry of the category and
    // the entry's spell line.
    void count(const pEvent& e, int column, Statistics& stats);
};

// The group a credited unit counts in: raid members (instance flag 0x01)
// "Raid", else friendly idle units "Npc/Friendly", else "Npc/Opponents".
uint8_t watchedGroup(const tUnitData& unit);

} // namespace osk
