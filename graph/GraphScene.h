// What the graph reads besides its own state: the loaded log, the filters,
// the statistics the window shows (classes, health estimates, roles, the
// statistics widget), the tool-bar buttons and the icons.
#pragma once

#include <cstdint>

namespace osk {

class FilterState;
class Statistics;
class tUnitData;
struct AppContext;
struct GraphIcons;
struct LoadedLog;
struct StatOptions;
struct UnitStats;
struct rPrefs;

// The graph's tool-bar buttons (down = true) and the settings it follows.
struct GraphOptions {
    bool raidDpsOut = false;       // GfxRaidDpsOut
    bool raidHpsOut = false;       // GfxRaidHpsOut
    bool raidDpsIn = false;        // GfxRaidDpsIn
    bool raidEffHpsOut = false;    // GfxRaidEffHpsOut
    bool useFilterInArray = false; // curves of the passing events only
    bool relativeRatio = false;    // damage and healing curves share one scale
    bool lineOnBG = false;         // curves over the event marks
    bool drawMarks = true;         // GfxDrawMarks: raid target marks
    bool drawStatsWidget = true;   // GfxDrawStatsWidget
    bool showAbsorbs = false;      // Stat_absorb: absorbed damage counts for raid units
    bool noFriendDamage = true;    // Stat_NoFriendDamage
    bool noEnemyHeal = true;       // Stat_NoEnemyHeal
    bool capOverkill = true;       // CAPO
    bool focusBoth = false;        // btnFocusMode
    int focusType = 0;             // 0 either side, 1 source, 2 destination
};

// The buttons as the preferences set them when the window starts.
GraphOptions graphOptions(const rPrefs& prefs);
// The statistics tool bar likewise (the buttons the preferences do not keep
// start down).
StatOptions statOptions(const rPrefs& prefs);

struct GraphScene {
    LoadedLog* log = nullptr; // null while none can be read
    const FilterState* filters = nullptr;
    AppContext* app = nullptr;
    const Statistics* stats = nullptr; // the statistics the window shows
    const GraphIcons* icons = nullptr;
    GraphOptions options;

    // A log with events can be read: the graph can be drawn.
    bool ready() const;
    // The statistics block of a unit, null when the statistics do not know it.
    const UnitStats* statsOf(const tUnitData* u) const;
    // The filter reset button is enabled: some active filter is not empty.
    bool filterActive() const;
};

} // namespace osk
