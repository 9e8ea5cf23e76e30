#include "model/UnitOps.h"

#include "model/ClassTable.h"
#include "model/SpellRegistry.h"
#include "model/UnitInfo.h"

#include <algorithm>

namespace osk {

std::string displayName(const tUnitData* instance, int options, std::string_view def) {
    if (!instance || !instance->entry) return std::string(def);
    std::string text = instance->entry->name;
    if ((options & DisplayName::withMerged) && instance->mergedCount > 0)
        text += " (" + std::to_string(instance->mergedCount) + ")";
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
    if (both) return focused(e.source) && focused(e.dest);
    if (side == 1) return focused(e.source);
    if (side == 2) return focused(e.dest);
    return focused(e.source) || focused(e.dest);
}

void classFromSpell(tUnitData& instance, const SpellRegistry& spells, int32_t spellSlot) {
    if (instance.unitClass != 0) return;
    const tSpellInfo* spell = spells.at(spellSlot);
    if (!spell) return;
    const uint8_t cls = spell->params.classIndex;
    // A class index outside the table counts as not defined.
    if (cls == 0 || cls >= kClassCount) return;
    instance.unitClass = cls;
    instance.lastClass = cls;
    instance.healthEstimate = rClasseStat[cls].baseHealth;
}

void updateHealthEstimate(tUnitData& instance, int32_t v, int32_t floor) {
    if (v == kDeadMarker) return;
    if (instance.kind == UnitKind::player) {
        const int32_t candidate = std::max(v, floor);
        if (candidate > instance.healthEstimate) instance.healthEstimate = candidate;
    } else if (instance.kind == UnitKind::pet) {
        if (v > kPetStartHealth) instance.healthEstimate = v;
    } else if (v > kOtherStartHealth) {
        instance.healthEstimate = v;
    }
}

} // namespace osk
