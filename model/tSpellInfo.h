// A spell registry entry.
#pragma once

#include "model/rSpellParams.h"
#include "model/tEventType.h"

#include <cstdint>
#include <string>
#include <utility>

namespace osk {

// Bits of tSpellInfo::usage, filled by finalisation from the events that
// use the spell.
struct SpellUsage {
    static constexpr uint16_t Damage = 0x0001;
    static constexpr uint16_t Heal = 0x0002;
    static constexpr uint16_t Buff = 0x0004;
    static constexpr uint16_t Debuff = 0x0008;
    static constexpr uint16_t Periodic = 0x0010;
    static constexpr uint16_t NoSource = 0x0100;   // seen in an event without source
    static constexpr uint16_t AuraAmount = 0x0200; // on an aura event with an aura amount
    static constexpr uint16_t CastSuccess = 0x0400;
    // In an event that is neither a cast success, a cast start nor a full miss.
    static constexpr uint16_t Effective = 0x0800;
};

class tSpellInfo : public tEventType {
public:
    tSpellInfo(int32_t slot_, std::string name_, int32_t spellId_, const rSpellParams& params_,
               int32_t count_)
        : tEventType(slot_), name(std::move(name_)), spellId(spellId_), params(params_) {
        count = count_;
    }

    // Cleaned name (no double quotes, no backslashes). Entries held by a
    // SpellRegistry are renamed through SpellRegistry::setName, which keeps
    // its overflow index right.
    std::string name;
    // The game's spell id; -1 for name-keyed pseudo-spells; the slot for
    // built-in entries and those read from the parameter file.
    int32_t spellId;
    rSpellParams params;
    // OR of every school mask registered with the spell.
    uint16_t schools = 0;
    // SpellUsage bits.
    uint16_t usage = 0;
};

} // namespace osk
