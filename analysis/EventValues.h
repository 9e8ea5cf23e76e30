// The event values record: an event's kind-dependent integers spread into
// named fields. Every reader of event numbers (analysis, statistics, graph,
// lists, exports) goes through eventValues(); the record is computed on the
// fly by one switch on the kind and never stored.
#pragma once

#include "model/Event.h"
#include "model/EventKinds.h"

#include <algorithm>
#include <cstdint>

namespace osk {

// Where absorb estimation writes its estimate on the aura events of a
// shield (kinds SPELL_AURA_APPLIED, _REFRESH, _REMOVED). The aura family
// leaves value1 and value5 unused, so the effective estimate is added to
// value1 (the event's amount slot) and the raw estimate kept in value5.
inline int32_t& auraAbsorbEffective(pEvent& e) {
    return e.value1;
}
inline int32_t& auraAbsorbRaw(pEvent& e) {
    return e.value5;
}

struct EventValues {
    int32_t amount = 0;
    int32_t overkill = 0;
    int32_t heal = 0;
    int32_t drained = 0;
    int32_t overheal = 0;
    int32_t auraAmount = 0;
    int32_t absorbEffective = 0;
    int32_t absorbRaw = 0;  // the larger of the raw and the effective estimate
    uint8_t missType = 0;   // 1 ABSORB .. 10 RESIST, 0 unknown
    uint8_t powerType = 0;  // 1 health, 0 unknown
    int32_t extraSpell = 0; // spell registry slot of the dispelled/stolen/interrupted spell
    int32_t resisted = 0;
    int32_t blocked = 0;
    int32_t absorbed = 0;
};

namespace detail {

constexpr uint8_t missTypeOf(int32_t v) {
    return v >= 1 && v <= 10 ? uint8_t(v) : uint8_t(0);
}
constexpr uint8_t powerTypeOf(int32_t v) {
    return v >= 0 && v <= 255 ? uint8_t(v) : uint8_t(0);
}

inline void spreadDamage(const pEvent& e, EventValues& v) {
    v.amount = e.value1;
    v.overkill = e.value5;
    v.resisted = e.value2;
    v.blocked = e.value3;
    v.absorbed = e.value4;
}

inline void spreadMiss(const pEvent& e, EventValues& v) {
    v.missType = missTypeOf(e.value1);
    switch (v.missType) {
    case 1:
        v.absorbed = e.value2;
        break; // ABSORB
    case 2:
        v.blocked = e.value2;
        break; // BLOCK
    case 10:
        v.resisted = e.value2;
        break; // RESIST
    default:
        break;
    }
}

} // namespace detail

// The aura amount of eventValues() alone, for the passes that read nothing
// else: the whole record costs a jump through the kind switch per event.
inline int32_t auraAmountOf(const pEvent& e) {
    using K = EventKind;
    const bool aura = e.kind == K::SPELL_AURA_APPLIED || e.kind == K::SPELL_AURA_REFRESH ||
                      e.kind == K::SPELL_AURA_REMOVED;
    return aura ? e.value2 : 0;
}

inline EventValues eventValues(const pEvent& e) {
    using K = EventKind;
    EventValues v;
    switch (e.kind) {
    case K::SPELL_DAMAGE:
    case K::RANGE_DAMAGE:
    case K::SPELL_PERIODIC_DAMAGE:
    case K::DAMAGE_SHIELD:
    case K::DAMAGE_SPLIT:
    case K::SPELL_BUILDING_DAMAGE:
    case K::SWING_DAMAGE:
        detail::spreadDamage(e, v);
        break;
    case K::SPELL_HEAL:
    case K::SPELL_PERIODIC_HEAL:
        v.amount = e.value1;
        v.heal = e.value1;
        v.overheal = e.value2;
        break;
    case K::SPELL_ENERGIZE:
    case K::SPELL_PERIODIC_ENERGIZE:
        v.amount = e.value1;
        v.powerType = detail::powerTypeOf(e.value2);
        if (v.powerType == 1) v.heal = e.value1;
        break;
    case K::SPELL_DRAIN:
    case K::SPELL_PERIODIC_DRAIN:
    case K::SPELL_LEECH:
    case K::SPELL_PERIODIC_LEECH:
        v.amount = e.value1;
        v.powerType = detail::powerTypeOf(e.value2);
        v.drained = e.value3;
        break;
    case K::SPELL_AURA_APPLIED_DOSE:
    case K::SPELL_AURA_REMOVED_DOSE:
    case K::ENVIRONMENTAL_DAMAGE:
        v.amount = e.value1;
        break;
    case K::SPELL_AURA_APPLIED:
    case K::SPELL_AURA_REFRESH:
    case K::SPELL_AURA_REMOVED:
        v.auraAmount = e.value2;
        v.absorbEffective = e.value1;
        v.absorbRaw = std::max(e.value5, e.value1);
        break;
    case K::SWING_MISSED:
    case K::SPELL_MISSED:
    case K::RANGE_MISSED:
    case K::SPELL_PERIODIC_MISSED:
    case K::DAMAGE_SHIELD_MISSED:
        detail::spreadMiss(e, v);
        break;
    case K::SPELL_DISPEL:
    case K::SPELL_AURA_DISPELLED:
    case K::SPELL_AURA_STOLEN:
    case K::SPELL_STOLEN:
    case K::SPELL_AURA_BROKEN:
    case K::SPELL_AURA_BROKEN_SPELL:
    case K::SPELL_INTERRUPT:
    case K::SPELL_DISPEL_FAILED:
        v.extraSpell = e.value1;
        break;
    default:
        break;
    }
    return v;
}

} // namespace osk
