/*
 * Constructs a registry entry that starts with zeroed NPC parameters and no instances.
 */
#include "model/UnitInfo.h"

#include <utility>

namespace osk {

// The initializers follow the members' declaration order, not the parameter order.
tUnitInfo::tUnitInfo(std::string entryName, uint8_t entryKind, int32_t entryNpcId,
                     uint32_t entryGuidLow, uint16_t entryRegistryFlags, uint8_t entrySeen)
    : seen(entrySeen), name(std::move(entryName)), npcId(entryNpcId), guidLow(entryGuidLow),
      kind(entryKind), registryFlags(entryRegistryFlags) {}

} // namespace osk
