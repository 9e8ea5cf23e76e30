#include "analysis/Affiliation.h"

#include "model/EventTags.h"
#include "model/UnitInfo.h"
#include "model/rSpellParams.h"

namespace osk {
namespace {

bool isPlayer(const tUnitData* u) {
    return u && u->kind == UnitKind::player;
}

// `owned` now belongs to `owner`. A unit never becomes its own owner, which
// would make every walk up the owner chain endless.
void setOwner(tUnitData& owned, tUnitData* owner) {
    if (owner != &owned) owned.owner = owner;
}

void rememberOwner(tUnitData& pet, tUnitData* owner) {
    if (pet.kind == UnitKind::pet && pet.entry) pet.entry->rememberedOwner = owner;
}

} // namespace

void affiliateByEvent(const pEvent& e, uint16_t options) {
    if (!e.tags.has(EventTag::eventAsBothSide) || !e.source || !e.dest) return;
    if (e.source == e.dest) return;
    if (e.tags.has(EventTag::eventIsInvocation) || (options & SpellOption::IsAffiliation)) {
        // One level of resolution: a summon made by a pet belongs to the
        // pet's owner.
        setOwner(*e.dest, e.source->owner ? e.source->owner : e.source);
        rememberOwner(*e.dest, e.source);
    } else if (options & SpellOption::IsReverseAffiliation) {
        setOwner(*e.source, e.dest);
        rememberOwner(*e.source, e.dest);
    }
}

void cleanOwners(std::span<tUnitInfo* const> allUnits) {
    for (tUnitInfo* entry : allUnits) {
        if (entry->kind == UnitKind::pet && entry->rememberedOwner)
            for (auto& u : entry->instances) u->owner = entry->rememberedOwner;
        // A unit that fought the raid as an enemy is nobody's pet.
        for (auto& u : entry->instances)
            if (u->owner && (u->owner->instanceFlags & kInstFriendlyIdle) &&
                (u->instanceFlags & kInstEngaged))
                u->owner = nullptr;
        if (entry->params.options & kNpcOptNeverAffiliate)
            for (auto& u : entry->instances)
                if (isPlayer(u->owner)) u->owner = nullptr;
        for (auto& u : entry->instances)
            if (!isPlayer(u->owner)) u->owner = nullptr;
    }
}

} // namespace osk
