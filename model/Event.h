// One parsed combat event. There are millions of them in one contiguous
// vector, so the record is compact and trivially copyable; texts are never
// stored per event.
#pragma once

#include "model/EventTagSet.h"

#include <cstdint>
#include <type_traits>

namespace osk {

class tUnitData;

// Bits of the event flag word.
namespace EventFlag {
inline constexpr uint16_t filterPass = 0x01;     // cached filter result, valid for filterStamp
inline constexpr uint16_t activity = 0x04;       // counts toward the source's active time
inline constexpr uint16_t registryCombat = 0x08; // combat-block detection
inline constexpr uint16_t aliveSign = 0x10;      // proves that its unit is alive
inline constexpr uint16_t inCombatBlock = 0x20;  // combat-block detection
inline constexpr uint16_t auraAmount = 0x40;     // aura event with a first amount > 0
inline constexpr uint16_t hasSpell = 0x80;       // analysis
} // namespace EventFlag

struct pEvent {
    int32_t time = 0;            // centiseconds since the time base of the load
    int32_t spell = 0;           // spell registry slot; 0 none, 6 "!Melee"
    tUnitData* source = nullptr; // source instance, nullptr for none
    tUnitData* dest = nullptr;   // destination instance, nullptr for none
    // Kind-dependent numbers; what each holds is fixed per field family
    // (see model/Tokenizer.h) and read through the event values record.
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    uint16_t flags = 0;      // EventFlag bits
    uint8_t kind = 0;        // event kind 0..50
    uint8_t filterStamp = 0; // filter generation for which filterPass is valid
    EventTagSet tags;        // the event's tags
};

// The spell slot sits beside the time and the three small fields before the
// tags, so the record has no hole: 56 bytes instead of the 64 that the
// listed order (time, units, spell, values, tags, flags, kind, stamp) pads
// to. Millions of events: 12% less memory and memory traffic in every pass.
static_assert(sizeof(pEvent) == 56, "pEvent must stay free of padding");
static_assert(std::is_trivially_copyable_v<pEvent>);

} // namespace osk
