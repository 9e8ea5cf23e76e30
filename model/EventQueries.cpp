/*
 * Derives colours, hit types and texts for one event from its tags, kind and value1, leaving the
 * event unchanged.
 */
#include "model/EventQueries.h"

#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/Schools.h"

namespace osk {

using T = EventTag;

uint32_t eventColour(const pEvent& e) {
    // Tested first, so an applied buff keeps this colour even with the false-death tag.
    if (e.tags.has(T::eventIsBuff) &&
        (e.tags.has(T::eventIsAuraApply) || e.tags.has(T::eventIsAuraRefresh)))
        return 0xAABBFF;
    if (e.tags.has(T::eventIsFalseDeath)) return 0xD97B64;
    return e.kind < kEventKindCount ? EventKinds[e.kind].colour
                                    : EventKinds[EventKind::UNKNOWN].colour;
}

int hitType(const pEvent& e) {
    // Results follow HitTypeNames, not tag order: glance is tag 34 but 2, crush is tag 33 but 3.
    // Critical wins if several are set.
    if (e.tags.has(T::eventIsSpecialCrit)) return 1;
    if (e.tags.has(T::eventIsSpecialGlance)) return 2;
    if (e.tags.has(T::eventIsSpecialCrush)) return 3;
    return 0;
}

std::string_view auraTypeText(const pEvent& e) {
    if (e.tags.has(T::eventIsBuff)) return "BUFF";
    if (e.tags.has(T::eventIsDebuff)) return "DEBUFF";
    return {};
}

int32_t extraSpell(const pEvent& e) {
    switch (e.kind) {
    case EventKind::SPELL_DISPEL:
    case EventKind::SPELL_AURA_BROKEN:
    case EventKind::SPELL_AURA_BROKEN_SPELL:
    case EventKind::SPELL_INTERRUPT:
    case EventKind::SPELL_STOLEN:
        return e.value1;
    // SPELL_AURA_DISPELLED and SPELL_DISPEL_FAILED also land here.
    default:
        return 0;
    }
}

std::string schoolMarkup(const pEvent& e) {
    uint16_t mask = 0;
    // Rebuilds the school mask from consecutive tags: Fire (15) sets 0x04 and Shadow (18) 0x20,
    // together 0x24.
    for (int bit = 0; bit < 7; ++bit)
        if (e.tags.has(T::eventIsSchoolPhysical + bit)) mask |= static_cast<uint16_t>(1u << bit);
    return schoolMarkupOfMask(mask);
}

} // namespace osk
