// A unit registry entry: one NPC id, one player, one pet or one object.
// It owns its instances (one per GUID seen).
#pragma once

#include "model/UnitData.h"
#include "model/Units.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace osk {

// The NPC parameters kept with an entry; the same 24 bytes are stored in the
// NPC parameter file. All 0 for entries created from the log.
struct tNpcParams {
    uint16_t options = 0;         // NPC option bits (kNpcOpt* and the dialog's)
    uint8_t dungeon = 0;          // index of the boss's dungeon in the dungeon list
    uint8_t deathCount = 0;       // boss deaths needed for a kill
    int32_t affiliatedBoss = 0;   // NPC id of the boss this unit is affiliated to
    int32_t registeredHealth = 0; // estimated NPC health
    int32_t timeout = 0;          // encounter timeout in seconds
    uint8_t reserved[8] = {};
};
static_assert(sizeof(tNpcParams) == 24, "the NPC parameter block is 24 bytes on disk");

class tUnitInfo {
public:
    tUnitInfo() = default;
    tUnitInfo(std::string name, uint8_t kind, int32_t npcId, uint32_t guidLow,
              uint16_t registryFlags, uint8_t seen);
    ~tUnitInfo() = default;
    tUnitInfo(const tUnitInfo&) = delete;
    tUnitInfo& operator=(const tUnitInfo&) = delete;

    // 1 when created or claimed by a log line; 0 for an NPC entry read from
    // the parameter file and not met yet.
    uint8_t seen = 0;
    int32_t savedCount = 0; // bookkeeping of the saved-log writer
    std::string name;       // cleaned name
    int32_t npcId = 0;      // NPC id (NPCs), decoded id (pets, objects), 0 for players
    uint32_t guidLow = 0;   // GUID low word of a player; 0 for others
    uint8_t kind = UnitKind::none;
    uint16_t registryFlags = 0; // kEntry* bits of model/Units.h and the analysis
    tNpcParams params;
    // Instances in order of creation. Append only through
    // UnitRegistry::addInstance so its GUID index stays exact.
    std::vector<std::unique_ptr<tUnitData>> instances;
    uint8_t anyFocused = 0; // some instance carries kInstFocus
    // Pets: the instance that last summoned the pet; empty when created.
    tUnitData* rememberedOwner = nullptr;

    // --- analysis, statistics and graph fields: each pass that owns one
    // adds it below and resets it itself.
};

} // namespace osk
