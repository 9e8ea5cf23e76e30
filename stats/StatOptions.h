// The options of one statistics build: the buttons of the statistics tool
// bar and the focus mode of the main window.
#pragma once

#include <cstdint>

namespace osk {

struct StatOptions {
    // Stats_UseFilter: only events that pass the active filters count as
    // "in"; without effect while no filter is active.
    bool useFilter = true;
    // Stat_UseUnitRef: only events in focus count as "in"; without effect
    // while no unit is in focus.
    bool useUnitRef = true;
    // btnFocusMode: an event is in focus only when both its units are;
    // otherwise focusType says source (1), destination (2) or either.
    bool focusBoth = false;
    int focusType = 0;
    // Stat_absorb: absorbed damage counts as damage for events initiated by
    // raid units.
    bool showAbsorbs = false;
    // Stat_MergeAbsorb: estimated absorbs count as healing.
    bool mergeAbsorbs = true;
    // Stat_NoFriendDamage: damage between friendly units is not credited.
    bool noFriendDamage = true;
    // Stat_assignAff: an affiliated unit's numbers go to its owner's row too.
    bool assignAffiliates = true;
    // Stat_NoEnemyHeal: healing by a friendly unit on a non-friendly unit is
    // not credited.
    bool noEnemyHeal = true;
    // Stat_OnlyCombat: only events inside combat blocks count.
    bool onlyCombat = true;
};

} // namespace osk
