// The user's parameters of one spell: the 32-byte block kept on every
// spell registry entry and stored as such in the spell parameter file.
#pragma once

#include <cstdint>

namespace osk {

// Option bits of rSpellParams::optionBits, with their check box captions.
struct SpellOption {
    static constexpr uint16_t IsAffiliation = 0x0001;        // "Spell Is Affiliation"
    static constexpr uint16_t IsReverseAffiliation = 0x0002; // "Spell Is ReverseAffiliation"
    static constexpr uint16_t SingleAuraLine = 0x0004;       // "SingleAura Line"
    static constexpr uint16_t IsAbsorb = 0x0008;             // "Spell Is Absorb"
    static constexpr uint16_t NoAbsorbAffiliation = 0x0010;  // "Don't affiliate Absorb to eff.Heal"
    static constexpr uint16_t OneHitOnly = 0x0020;           // "One Hit only"
    static constexpr uint16_t ForceGuessing = 0x0040;        // "ForceGuessing"
    static constexpr uint16_t UsedForTanking = 0x0080;       // "Spell Is Used for tanking"
    static constexpr uint16_t UsedInHardMode = 0x0100;       // "Spell is used in HardMode"
    static constexpr uint16_t ClosesBossEvent = 0x0200;      // "Spell closes Boss event"
    static constexpr uint16_t ExcludeRoleDetection = 0x0400; // "Exclude for role detection"
    static constexpr uint16_t ExcludeBossDetection =
        0x0800;                                          // "Spell is excluded for Boss detection"
    static constexpr uint16_t CheckDamageSplit = 0x1000; // "Check DmgSplit"
};

// Little-endian 32-byte layout: u16 option bits @0, u8 class index @2, u8
// absorb priority @3, u8 absorb school index @4, i32 absorb duration max @8,
// i32 absorb max amount @12, i32 absorb amount per hit @16, u8 event type id
// @20; the other bytes are reserved and 0.
struct rSpellParams {
    static constexpr int kSize = 32;

    uint16_t optionBits = 0;
    uint8_t classIndex = 0;     // 0 "Not Defined", 1 "Shaman" .. 10 "Rogue"
    uint8_t absorbPriority = 0; // 0..6
    uint8_t absorbSchool = 0;   // index into AbsorbSchoolNames
    int32_t absorbDurationMax = 0;
    int32_t absorbMaxAmount = 0;
    int32_t absorbPerHit = 0;
    uint8_t eventTypeId = 0; // used with "Spell closes Boss event"

    void toBytes(uint8_t out[kSize]) const;
    static rSpellParams fromBytes(const uint8_t in[kSize]);

    friend bool operator==(const rSpellParams&, const rSpellParams&) = default;
};

} // namespace osk
