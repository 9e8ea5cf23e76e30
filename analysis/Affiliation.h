// Pet and guardian affiliation: gives unit instances an owner so that the
// numbers of pets, totems and summons can be credited to their player.
// After clean owners, every instance's owner is absent or a player.
#pragma once

#include "model/Event.h"

#include <span>

namespace osk {

class tUnitInfo;

// Called by finalisation for every event in list order. Summon and create
// events and "Spell Is Affiliation" spells make the destination belong to
// the source (or to the source's owner); "Spell Is ReverseAffiliation"
// spells make the source belong to the destination. options: the option
// bits of the event's spell, 0 when it has no registry entry.
void affiliateByEvent(const pEvent& e, uint16_t options);

// Called once after combat-block detection over the all-units list: pets
// take their remembered owner, units that fought the raid lose a friendly
// owner, "DontAffiliate" units lose their player owner, and every owner that
// is not a player is removed.
void cleanOwners(std::span<tUnitInfo* const> allUnits);

} // namespace osk
