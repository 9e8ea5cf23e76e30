/*
 * Copies stored preferences into the option structs the graph and the statistics read, and answers
 * questions about a scene whose pointers may be null. The values are copied, so a later change to
 * the preferences does not reach a struct built earlier.
 */
#include "graph/GraphScene.h"

#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "model/filter/FilterState.h"
#include "persist/Prefs.h"
#include "stats/StatOptions.h"
#include "stats/Statistics.h"

namespace osk {

// focusBoth and focusType are not set from the preferences and keep the struct's defaults, false
// and 0 (either side).
GraphOptions graphOptions(const rPrefs& prefs) {
    GraphOptions o;
    o.raidDpsOut = prefs.GfxRaidDpsOut;
    o.raidHpsOut = prefs.GfxRaidHpsOut;
    o.raidDpsIn = prefs.GfxRaidDpsIn;
    o.raidEffHpsOut = prefs.GfxRaidEffHpsOut;
    o.useFilterInArray = prefs.useFilterInArray;
    o.relativeRatio = prefs.relativeRatio;
    o.lineOnBG = prefs.LineOnBG;
    o.drawMarks = prefs.GfxDrawMarks;
    o.drawStatsWidget = prefs.GfxDrawStatsWidget;
    o.showAbsorbs = prefs.Stat_absorb;
    o.noFriendDamage = prefs.Stat_NoFriendDamage;
    o.noEnemyHeal = prefs.Stat_NoEnemyHeal;
    o.capOverkill = prefs.capOverkill;
    return o;
}

StatOptions statOptions(const rPrefs& prefs) {
    StatOptions o;
    o.showAbsorbs = prefs.Stat_absorb;
    o.mergeAbsorbs = prefs.Stat_MergeAbsorb;
    o.noFriendDamage = prefs.Stat_NoFriendDamage;
    o.noEnemyHeal = prefs.Stat_NoEnemyHeal;
    return o;
}

// A load in progress shows as no log (the window reads none while the log
// is in flux); a live update keeps the picture.
bool GraphScene::ready() const {
    return log && !log->events.empty();
}

const UnitStats* GraphScene::statsOf(const tUnitData* u) const {
    return stats ? stats->of(u) : nullptr;
}

// A scene without a filter state counts as unfiltered, so callers need no null check of their own.
bool GraphScene::filterActive() const {
    return filters && filters->resetEnabled();
}

} // namespace osk
