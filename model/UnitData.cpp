/*
 * Constructs a unit instance from a decoded GUID, with a starting health estimate chosen by kind.
 */
#include "model/UnitData.h"

namespace osk {

namespace {

int32_t startHealth(uint8_t kind) {
    if (kind == UnitKind::player) return kPlayerStartHealth;
    if (kind == UnitKind::pet) return kPetStartHealth;
    return kOtherStartHealth;
}

} // namespace

// Stores only the back pointer; the entry's instance list is not touched here.
tUnitData::tUnitData(const DecodedGuid& guid, tUnitInfo* owningEntry)
    : id(guid.id), guidLow(guid.guidLow), index(guid.index), kind(guid.kind),
      healthEstimate(startHealth(guid.kind)), entry(owningEntry) {}

} // namespace osk
