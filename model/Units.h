// Decoded units of a combat-log line, the game's unit flag word, and the
// small records the unit registry keeps beside its entries.
#pragma once

#include <cstdint>

namespace osk {

class tUnitData;

// Unit kind of a decoded GUID; also the kind of a registry entry.
// Event lines name them "Nil", "Player", "Pet", "Npc", "Object".
namespace UnitKind {
inline constexpr uint8_t none = 0;
inline constexpr uint8_t player = 1;
inline constexpr uint8_t pet = 2;
inline constexpr uint8_t npc = 3;
inline constexpr uint8_t object = 4;
} // namespace UnitKind

// One unit of a line (GUID, flags and name fields) after decoding.
struct DecodedGuid {
    // NPC id for NPCs, otherwise the same bits (24..51) of the GUID.
    int32_t id = 0;
    // Low 32 bits of the GUID; 0 means "no unit".
    uint32_t guidLow = 0;
    // Position of the entry in the unit info list (players, pets, objects,
    // NPCs outside the NPC registry); unused for registry NPCs.
    int32_t index = 0;
    uint8_t kind = UnitKind::none;
    // The unit flags field of the line.
    int32_t flags = 0;
};

// The game's unit flag word.
inline constexpr int32_t kUnitReactionMask = 0xF0;
inline constexpr int32_t kUnitAffiliationMask = 0x0F;
inline constexpr int32_t kUnitTypeMask = 0xFC00;
inline constexpr int32_t kUnitRaidTargetMask = 0x0FF00000;

constexpr bool isFriendly(int32_t flags) {
    return (flags & kUnitReactionMask) == 0x10;
}
constexpr bool isRaidAffiliated(int32_t flags) {
    const int32_t a = flags & kUnitAffiliationMask;
    return a >= 1 && a <= 4;
}
constexpr bool isObjectUnit(int32_t flags) {
    return (flags & kUnitTypeMask) == 0x4000;
}

// Icon 1..8 when exactly one of the eight bits is set, else 0.
constexpr int raidIconOfSingleBit(uint32_t bits) {
    for (int i = 0; i < 8; ++i)
        if (bits == (1u << i)) return i + 1;
    return 0;
}
// Raid target icon carried in the unit flags (the format without raid flags).
constexpr int raidIconFromUnitFlags(int32_t flags) {
    return raidIconOfSingleBit(static_cast<uint32_t>(flags & kUnitRaidTargetMask) >> 20);
}
// Raid target icon of a raid flags field (4.2 format): its low byte.
constexpr int raidIconFromRaidFlags(int32_t raidFlags) {
    return raidIconOfSingleBit(static_cast<uint32_t>(raidFlags) & 0xFF);
}

// NPC registry: slots 0..131070, slot 0 holds the "Nil" entry. Units decoded
// from the log go there only for 0 < id < kNpcRegistryLimit.
inline constexpr int32_t kNpcRegistrySize = 131071;
inline constexpr int32_t kNpcRegistryLimit = 131070;

// Health estimates given to a new instance, by kind.
inline constexpr int32_t kPlayerStartHealth = 140000; // base health of class row 0
inline constexpr int32_t kPetStartHealth = 6000;
inline constexpr int32_t kOtherStartHealth = 28;
// Health deficit value that marks a dead unit; never becomes an estimate.
inline constexpr int32_t kDeadMarker = 0x3AD0ACB8;

// Registry flags of a unit info entry.
inline constexpr uint16_t kEntryRaidMember = 0x03; // set together from the unit flags
inline constexpr uint16_t kEntryRegisteredNpc = 0x08;

// Instance flags of a tUnitData.
inline constexpr uint16_t kInstRaidMember = 0x01;
inline constexpr uint16_t kInstEntryRaidMember = 0x02;
inline constexpr uint16_t kInstFriendlyIdle = 0x04;
inline constexpr uint16_t kInstRegisteredNpc = 0x08; // display name marks it "*"
inline constexpr uint16_t kInstEngaged = 0x10;       // display name marks it "+"
inline constexpr uint16_t kInstNeverAffiliate = 0x20;
inline constexpr uint16_t kInstFocus = 0x40;
// The views' expansion of the instance's rows, kept across statistics
// builds: its row in the statistics tree, its row in the dispel overview.
inline constexpr uint16_t kInstStatExpanded = 0x80;
inline constexpr uint16_t kInstWatchedExpanded = 0x200;

// NPC option bit "DontAffiliate this unit to player".
inline constexpr uint16_t kNpcOptNeverAffiliate = 0x0008;

// One run of consecutive lines on which a unit carried one raid target icon.
struct RaidMarkInterval {
    tUnitData* instance = nullptr;
    int32_t firstTime = 0; // centiseconds
    int32_t lastTime = 0;
};

} // namespace osk
