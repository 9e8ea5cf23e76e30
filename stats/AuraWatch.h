// The aura watch: one aura spell (optionally from one caster) followed
// through the range selection, one line per unit that received it, each
// caster with a colour of its own. The graph draws the lines on the rows of
// their units; the menus of the graph and of the unit panel set and remove
// the watch.
#pragma once

#include "stats/AuraLines.h"

#include <array>
#include <cstdint>
#include <vector>

namespace osk {

class tUnitData;
struct LoadedLog;
struct rSelection;

// The watched aura: a spell slot (0 no watch) and, when set, the one caster
// whose applications count.
struct AuraWatch {
    int32_t spell = 0;
    tUnitData* source = nullptr;

    bool active() const { return spell != 0; }
};

// "Set AuraWatch" (any caster), "Set AuraWatchUnit" (that caster) and
// "Remove AuraWatch".
inline void setAuraWatch(AuraWatch& w, int32_t spell, tUnitData* source = nullptr) {
    w = {spell, source};
}
inline void removeAuraWatch(AuraWatch& w) {
    w = {};
}

// The first six caster colours (ARGB); later casters get random ones with
// alpha 0x77 and each channel in 50..249.
inline constexpr std::array<uint32_t, 6> kWatchPalette = {0x779999FF, 0x77FF9999, 0x7799FF99,
                                                          0x77FFFF99, 0x77FF99FF, 0x7799FFFF};

// The lines of the aura watch: at most one per unit instance, with the
// swatch colour of each caster.
struct WatchLines {
    std::vector<tauraLine> lines;   // in order of first event
    std::vector<int32_t> lineOf;    // by display id; -1 none
    std::vector<uint32_t> colourOf; // by display id; 0 none

    const tauraLine* lineOfUnit(const tUnitData* u) const;
    uint32_t colourOfUnit(const tUnitData* u) const;
};

// Rebuilds `out` for the watch over a range selection: nothing without a
// watched spell or a range. Walks the events from the selection's first
// index to the first one at or after its end rounded down to a second plus
// a second; an application that changes a stack amount is skipped; open
// segments are closed at the selection's end. graphStart is where a line
// that starts with a removal or refresh begins (the graph's curve start).
// The random colours come from a generator seeded anew each time: one
// state gives one picture. Aura-watch lines carry no uptime.
void buildWatchLines(WatchLines& out, const AuraWatch& watch, const rSelection& selection,
                     int32_t graphStart, const LoadedLog& log);

} // namespace osk
