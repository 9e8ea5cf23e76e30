// The filter test written straight from the filters' lists, without the
// admission bytes or the verdict cache: the reference the verdict pass is
// checked against.
#pragma once

#include "model/EventKinds.h"
#include "model/EventQueries.h"
#include "model/SpellRegistry.h"
#include "model/filter/FilterState.h"

#include <algorithm>

namespace osk::test {

inline bool listAdmits(const filterArrayEvent& include, const filterArrayEvent& exclude,
                       int32_t kind) {
    const auto has = [kind](const filterArrayEvent& l) {
        return std::find(l.begin(), l.end(), kind) != l.end();
    };
    return (include.empty() || has(include)) && !has(exclude);
}

// A spell passes a filter when it is registered, included (or nothing is)
// and not excluded.
inline bool spellAdmits(const tfilterdata& f, const SpellRegistry& spells, int32_t slot) {
    const auto has = [slot](const filterArraySpell& l) {
        return std::any_of(l.begin(), l.end(),
                           [slot](const FilterSpell& s) { return s.slot == slot; });
    };
    return spells.at(slot) && (f.includeSpells.empty() || has(f.includeSpells)) &&
           !has(f.excludeSpells);
}

// The event passes some active filter: by its kind, by its spell or its
// second spell, and by its tags.
inline bool referenceVerdict(const pEvent& e, const FilterState& filters,
                             const SpellRegistry& spells) {
    const std::vector<const tfilterdata*>& active = filters.active();
    if (active.empty()) return true;
    return std::any_of(active.begin(), active.end(), [&](const tfilterdata* f) {
        const int32_t extra = extraSpell(e);
        return e.kind < kEventKindCount && listAdmits(f->includeEvents, f->excludeEvents, e.kind) &&
               (spellAdmits(*f, spells, e.spell) ||
                (extra > 0 && spellAdmits(*f, spells, extra))) &&
               tagsMatch(e.tags, f->includeTags, f->excludeTags);
    });
}

} // namespace osk::test
