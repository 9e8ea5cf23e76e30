// The 64 event tags: the labels every event carries in its EventTagSet and
// that filters, statistics and the graph test.
#pragma once

#include "model/EventTagSet.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace osk {

// Tag numbers, named after the tag table below (punctuation and the
// bracketed remarks dropped from the names).
struct EventTag {
    static constexpr uint8_t eventIsSelf = 0;
    static constexpr uint8_t eventAsBothSide = 1;
    static constexpr uint8_t eventIsFriendlyVsOther = 2;
    static constexpr uint8_t eventIsFriendlyVsFriendly = 3;
    static constexpr uint8_t eventIsInitbyValidUnit = 4;
    static constexpr uint8_t eventIsReceivedbyValidUnit = 5;
    static constexpr uint8_t eventIsInitbyPlayer = 6;
    static constexpr uint8_t eventIsReceivedbyPlayer = 7;
    static constexpr uint8_t eventIsInitbyRaidUnit = 8;
    static constexpr uint8_t eventIsReceivedbyRaidUnit = 9;
    static constexpr uint8_t eventIsCombat = 10;
    static constexpr uint8_t eventIsDamage = 11;
    static constexpr uint8_t eventIsOverDamage = 12;
    static constexpr uint8_t eventIsSchoolPhysical = 13;
    static constexpr uint8_t eventIsSchoolHoly = 14;
    static constexpr uint8_t eventIsSchoolFire = 15;
    static constexpr uint8_t eventIsSchoolNature = 16;
    static constexpr uint8_t eventIsSchoolFrost = 17;
    static constexpr uint8_t eventIsSchoolShadow = 18;
    static constexpr uint8_t eventIsSchoolArcane = 19;
    static constexpr uint8_t eventIsFullMiss = 20;
    static constexpr uint8_t eventIsAbsorb = 21;
    static constexpr uint8_t eventIsBlock = 22;
    static constexpr uint8_t eventIsDeflect = 23;
    static constexpr uint8_t eventIsDodge = 24;
    static constexpr uint8_t eventIsEvade = 25;
    static constexpr uint8_t eventIsImmune = 26;
    static constexpr uint8_t eventIsMiss = 27;
    static constexpr uint8_t eventIsParry = 28;
    static constexpr uint8_t eventIsReflect = 29;
    static constexpr uint8_t eventIsResist = 30;
    static constexpr uint8_t eventIsAutoAttack = 31;
    static constexpr uint8_t eventIsSpecialCrit = 32;
    static constexpr uint8_t eventIsSpecialCrush = 33;
    static constexpr uint8_t eventIsSpecialGlance = 34;
    static constexpr uint8_t eventIsHeal = 35;
    static constexpr uint8_t eventIsOverHeal = 36;
    static constexpr uint8_t eventIsEnergize = 37;
    static constexpr uint8_t eventIsPeriodic = 38;
    static constexpr uint8_t eventIsAura = 39;
    static constexpr uint8_t eventIsAuraApply = 40;
    static constexpr uint8_t eventIsAuraRefresh = 41;
    static constexpr uint8_t eventIsAuraRemove = 42;
    static constexpr uint8_t eventIsAuraBroken = 43;
    static constexpr uint8_t eventIsBuff = 44;
    static constexpr uint8_t eventIsDebuff = 45;
    static constexpr uint8_t eventIsInvocation = 46;
    static constexpr uint8_t eventIsInterrupt = 47;
    static constexpr uint8_t eventIsBuffDispelled = 48;
    static constexpr uint8_t eventIsDebuffDispelled = 49;
    static constexpr uint8_t eventIsDeath = 50;
    static constexpr uint8_t eventObsolete1 = 51;
    static constexpr uint8_t eventObsolete2 = 52;
    static constexpr uint8_t eventObsolete3 = 53;
    static constexpr uint8_t eventSourceIsFriend = 54;
    static constexpr uint8_t eventDestIsFriend = 55;
    static constexpr uint8_t eventIsFriendlyGoal = 56;
    static constexpr uint8_t eventIsFalseDeath = 57;
    static constexpr uint8_t eventIsAbsorbNotHandled = 58;
    static constexpr uint8_t eventIsEstimatedAbsorb = 59;
    static constexpr uint8_t eventIsAbsorbWithDamageSplit = 60;
    static constexpr uint8_t eventIsCriticalBlock = 61;
    static constexpr uint8_t eventdummy2 = 62;
    static constexpr uint8_t eventdummy1 = 63;
};

// One row of the tag table. Tags with shown = 1 get a check box in the Tags
// tree of the filter panel; the others are set and tested in code only.
struct rEventParamsData {
    std::string_view name;
    int32_t shown;
};

inline constexpr int kEventTagCount = 64;

// The comment of each row says who sets the tag: construction (the kind's
// default tags, the field family or the unit flags) or the analysis passes.
inline constexpr std::array<rEventParamsData, kEventTagCount> EventTags = {{
    {"eventIsSelf", 1},                   // 0: analysis
    {"eventAsBothSide", 1},               // 1: construction: both sides resolved
    {"eventIsFriendlyVsOther", 1},        // 2: construction: exactly one side friendly
    {"eventIsFriendlyVsFriendly", 1},     // 3: construction: both sides friendly
    {"eventIsInitbyValidUnit", 0},        // 4: analysis
    {"eventIsReceivedbyValidUnit", 0},    // 5: analysis
    {"eventIsInitbyPlayer", 1},           // 6: analysis
    {"eventIsReceivedbyPlayer", 1},       // 7: analysis
    {"eventIsInitbyRaidUnit", 1},         // 8: construction; analysis may clear
    {"eventIsReceivedbyRaidUnit", 1},     // 9: construction; analysis may clear
    {"eventIsCombat", 1},                 // 10: kind default
    {"eventIsDamage", 1},                 // 11: kind default; also analysis
    {"eventIsOverDamage (deathblow)", 1}, // 12: construction: overkill > 0
    {"eventIsSchool:Physical", 1},        // 13: construction: school bit 0x01
    {"eventIsSchool:Holy", 1},            // 14: construction: school bit 0x02
    {"eventIsSchool:Fire", 1},            // 15: construction: school bit 0x04
    {"eventIsSchool:Nature", 1},          // 16: construction: school bit 0x08
    {"eventIsSchool:Frost", 1},           // 17: construction: school bit 0x10
    {"eventIsSchool:Shadow", 1},          // 18: construction: school bit 0x20
    {"eventIsSchool:Arcane", 1},          // 19: construction: school bit 0x40
    {"eventIsFullMiss", 1},               // 20: kind default
    {"eventIsAbsorb", 1},                 // 21: construction: absorbed > 0, or miss type ABSORB
    {"eventIsBlock", 1},                  // 22: construction: blocked > 0, or miss type BLOCK
    {"eventIsDeflect", 1},                // 23: construction: miss type DEFLECT
    {"eventIsDodge", 1},                  // 24: construction: miss type DODGE
    {"eventIsEvade", 1},                  // 25: construction: miss type EVADE
    {"eventIsImmune", 1},                 // 26: construction: miss type IMMUNE
    {"eventIsMiss", 1},                   // 27: construction: miss type MISS
    {"eventIsParry", 1},                  // 28: construction: miss type PARRY
    {"eventIsReflect", 1},                // 29: construction: miss type REFLECT
    {"eventIsResist", 1},                 // 30: construction: resisted > 0, or miss type RESIST
    {"eventIsAutoAttack (swing)", 1},     // 31: kind default
    {"eventIsSpecial:Crit", 1},           // 32: construction: critical field "1"
    {"eventIsSpecial:Crush", 1},          // 33: construction: crushing field "1"
    {"eventIsSpecial:Glance", 1},         // 34: construction: glancing field "1"
    {"eventIsHeal", 1},                   // 35: kind default; energize of power type health
    {"eventIsOverHeal", 1},               // 36: construction: overheal > 0
    {"eventIsEnergize", 1},               // 37: kind default
    {"eventIsPeriodic", 1},               // 38: kind default
    {"eventIsAura", 1},                   // 39: kind default
    {"eventIsAuraApply", 0},              // 40: kind default
    {"eventIsAuraRefresh", 0},            // 41: kind default
    {"eventIsAuraRemove", 0},             // 42: kind default
    {"eventIsAuraBroken (ccbreak)", 1},   // 43: kind default
    {"eventIsBuff", 1},                   // 44: construction: aura type "BUFF"
    {"eventIsDebuff", 1},                 // 45: construction: aura type other than "BUFF"
    {"eventIsInvocation", 1},             // 46: kind default
    {"eventIsInterrupt", 1},              // 47: kind default
    {"eventIsBuffDispelled", 1},          // 48: construction: aura type "BUFF"
    {"eventIsDebuffDispelled", 1},        // 49: construction: aura type other than "BUFF"
    {"eventIsDeath", 1},                  // 50: kind default; cleared by analysis on false deaths
    {"eventObsolete1", 0},                // 51: never set
    {"eventObsolete2", 0},                // 52: never set
    {"eventObsolete3", 0},                // 53: never set
    {"eventSourceIsFriend", 0},           // 54: construction: source reaction friendly
    {"eventDestIsFriend", 0},             // 55: construction: destination reaction friendly
    {"eventIsFriendlyGoal", 0},           // 56: analysis
    {"eventIsFalseDeath", 1},             // 57: analysis
    {"eventIsAbsorbNotHandled(Dev)", 0},  // 58: analysis
    {"eventIsEstimatedAbsorb(Dev)", 0},   // 59: analysis
    {"eventIsAbsorbWithDamageSplit(dev)", 0}, // 60: analysis
    {"eventIsCriticalBlock", 1},              // 61: analysis
    {"eventdummy2", 0},                       // 62: never set
    {"eventdummy1", 0},                       // 63: never set
}};

// School tags run in the order of the school bits 0x01 .. 0x40.
static_assert(EventTag::eventIsSchoolArcane - EventTag::eventIsSchoolPhysical == 6);
// Miss type i (1..10) has tag eventIsFullMiss + i.
static_assert(EventTag::eventIsResist == EventTag::eventIsFullMiss + 10);

} // namespace osk
