// Pet and guardian affiliation: gives unit instances an owner so that the
// numbers of pets, totems and summons can be credited to their player.
// After clean owners, every instance's owner is absent or a player.
#pragma once

#include "model/Event.h"

#include <span>

namespace osk {

class SpellRegistry;
class tUnitInfo;

// Called by finalisation for every event in list order. Summon and create
// events and "Spell Is Affiliation" spells make the destination belong to
// the source (or to the source's owner); "Spell Is ReverseAffiliation"
// spells make the source belong to the destination.
void affiliateByEvent(const pEvent& e, const SpellRegistry& spells);

// Called once after combat-block detection over the all-units list: pets
// take their remembered owner, units that fought the raid lose a friendly
// owner, "DontAffiliate" units lose their player owner, and every owner that
// is not a player is removed.
void cleanOwners(std::span<tUnitInfo* const> allUnits);

} // namespace osk
