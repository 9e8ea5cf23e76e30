/*
 * Builds the display text of unit instances, tests their focus flag and keeps class and health
 * estimates up to date. Nothing is stored here: the functions work on the instance or on fields
 * passed by reference. classFromSpell hands an instance's fields to learnClass, which writes class
 * and estimate together or neither.
 */
#include "model/UnitOps.h"

#include "model/ClassTable.h"
#include "model/LoadedLog.h"
#include "model/SpellRegistry.h"
#include "model/UnitInfo.h"

#include <algorithm>

namespace osk {

std::string displayName(const tUnitData* instance, int options, std::string_view def) {
    if (!instance || !instance->entry) return std::string(def);
    std::string text = instance->entry->name;
    if ((options & DisplayName::withMerged) && instance->mergedCount > 0)
        text += " (" + std::to_string(instance->mergedCount) + ")";
    // The owner is named with options 0, so the recursion ends after one level and an owner's own
    // owner is not shown.
    if ((options & DisplayName::withOwner) && instance->owner)
        text += " (" + displayName(instance->owner, 0, def) + ") ";
    if (options & DisplayName::withMarks) {
        if (instance->instanceFlags & kInstRegisteredNpc) text += '*';
        if (instance->instanceFlags & kInstEngaged) text += '+';
    }
    if (options & DisplayName::withHealth)
        text += " (hp: " + std::to_string(instance->healthEstimate) + ")";
    return text;
}

namespace {
bool focused(const tUnitData* u) {
    return u && (u->instanceFlags & kInstFocus);
}
} // namespace

bool inFocus(const pEvent& e, bool both, int side) {
    // With `both` set, `side` is not looked at.
    if (both) return focused(e.source) && focused(e.dest);
    if (side == 1) return focused(e.source);
    if (side == 2) return focused(e.dest);
    return focused(e.source) || focused(e.dest);
}

bool anyInstanceInFocus(const LoadedLog& log) {
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances)
            if (focused(u.get())) return true;
    return false;
}

bool learnClass(uint8_t& unitClass, int32_t& healthEstimate, const SpellRegistry& spells,
                int32_t spellSlot) {
    // The first class learnt stays; a later spell of another class changes neither class nor
    // estimate.
    if (unitClass != 0) return false;
    const tSpellInfo* spell = spells.at(spellSlot);
    if (!spell) return false;
    const uint8_t cls = spell->params.classIndex;
    // A class index outside the table counts as not defined.
    if (cls == 0 || cls >= kClassCount) return false;
    unitClass = cls;
    healthEstimate = rClasseStat[cls].baseHealth;
    return true;
}

void classFromSpell(tUnitData& instance, const SpellRegistry& spells, int32_t spellSlot) {
    if (learnClass(instance.unitClass, instance.healthEstimate, spells, spellSlot))
        instance.lastClass = instance.unitClass;
}

void updateHealthEstimate(int32_t& estimate, uint8_t kind, int32_t v, int32_t floor) {
    // Tested first, so that the marker is not compared as a health value below.
    if (v == kDeadMarker) return;
    if (kind == UnitKind::player) {
        // A player's estimate never falls: with estimate 5000, v 4000 and floor 6000 it becomes
        // 6000.
        estimate = std::max(estimate, std::max(v, floor));
    } else if (kind == UnitKind::pet) {
        // Here the newest value above the start health replaces the estimate, even when it is
        // smaller.
        if (v > kPetStartHealth) estimate = v;
    } else if (v > kOtherStartHealth) {
        estimate = v;
    }
}

} // namespace osk
