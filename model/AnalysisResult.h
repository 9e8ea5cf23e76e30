// What the analysis passes derive from the events of one loaded log. Held by
// the LoadedLog; the encounter, block, unit tree and all-units lists are
// rebuilt by every analysis run, the spell, event-kind and tag rows only
// grow (a live update keeps them).
#pragma once

#include "model/AnalysisTiming.h"
#include "model/BossEncounter.h"
#include "model/UnitTree.h"
#include "model/tcombatBlock.h"

#include <cstdint>
#include <vector>

namespace osk {

class tUnitInfo;

struct AnalysisResult {
    // Time of the last event when the analysis started; the event list
    // never shows events after it.
    int32_t listEndTime = 0;

    // Every NPC registry entry in ascending NPC id, then every entry of the
    // unit info list in creation order.
    std::vector<tUnitInfo*> allUnits;
    UnitTree unitTree;

    // Rows of the Spells, Events and Tags trees: spell registry slots, event
    // kinds and tag numbers, in the order they were added. A spell entry's
    // and a kind descriptor's treeNode is its row here.
    std::vector<int32_t> spellRows;
    std::vector<uint8_t> kindRows;
    std::vector<uint8_t> tagRows;

    // The time tree: boss encounters in time order.
    std::vector<BossEncounter> encounters;
    // Combat blocks in time order.
    std::vector<tcombatBlock> combatBlocks;

    // Largest number of shields active at once (absorb estimation).
    int32_t maxAbsorbRow = 0;

    // Block chosen by the select code for the first view; -1 for none.
    int32_t selectedBlock = -1;
    // Some instance is in focus.
    bool focusActive = false;

    // Seconds of each pass of the last run.
    AnalysisTiming timing;
};

} // namespace osk
