/*
 * Builds the captions and the enabled and visible states of a context menu as a plain value, from
 * the unit and event the caller passes in. graphMenu changes nothing in the program: it reads the
 * context, looks up spell names in the registry and returns the result for the caller to apply.
 * Either pointer may be null, so unit items depend on hoverUnit and spell items on hintEvent,
 * independently. filterSelectionChanged tells whether the filters hold anything to reset, which
 * the context carries as filterSelectionSet.
 */
#include "app/GraphMenu.h"

#include "analysis/NpcOptions.h"
#include "model/Event.h"
#include "model/SpellRegistry.h"
#include "model/UnitOps.h"
#include "model/filter/FilterState.h"

#include <algorithm>
#include <optional>

namespace osk {
namespace {

bool isKind(const tUnitData* u, uint8_t kind) {
    return u && u->kind == kind;
}

// An NPC's options count only when its entry is a registered NPC.
uint16_t registeredOptions(const tUnitData* u) {
    // An entry without the registered flag counts as having no options, so a NeverShow bit on it
    // does not disable the options item.
    const tUnitInfo* e = u ? u->entry : nullptr;
    return e && (e->registryFlags & kEntryRegisteredNpc) ? e->params.options : 0;
}

} // namespace

GraphMenu graphMenu(const SpellRegistry& spells, const GraphMenuContext& c) {
    GraphMenu m;
    const tUnitData* u = c.hoverUnit;
    const std::string withOwner = displayName(u, DisplayName::withOwner);
    const std::string plain = displayName(u, 0);

    m.detailsOnUnit.caption = c.detailModeShown ? "Go back to list" : "Details for : " + withOwner;
    // Stays enabled with no unit under the pointer while a detail mode is shown, because the item
    // is then the way back to the list.
    m.detailsOnUnit.enabled = u || c.detailModeShown;
    m.showOnlyUnit.caption = "Toggle focus on: : " + withOwner;
    m.showOnlyUnit.enabled = u != nullptr;
    m.showOnlyAllUnit.caption = "Toggle focus on all instances of: " + withOwner;
    m.showOnlyAllUnit.enabled = u != nullptr;

    // The optional keeps "no event" apart from an event whose spell is 0: the latter still enables
    // showOnlySpell, the former leaves the name empty.
    const std::optional<int32_t> spell =
        c.hintEvent ? std::optional<int32_t>(c.hintEvent->spell) : std::nullopt;
    const std::string spellName = spell ? spells.spellName(*spell, false) : std::string();
    const bool gameSpell = spell && spells.isGameSpell(*spell);
    m.showOnlySpell.caption = "ShowOnlySpell: " + spellName;
    m.showOnlySpell.enabled = spell.has_value();

    const AuraWatchItems watch = auraWatchItems(spells, spell, c.hintEvent ? c.hintEvent->source
                                                                          : nullptr,
                                                c.watchedSpell);
    m.setAuraWatch = watch.set;
    m.setAuraWatchUnit = watch.setForSource;
    m.removeAuraWatch = watch.remove;

    m.resetFilter.caption = "Spell/Event selection";
    m.resetFilter.enabled = c.filterSelectionSet;
    m.resetFocus.caption = "Unit(s) Focus";
    m.resetFocus.enabled = c.focusActive;
    m.resetTime.caption = "TimePeriod";
    m.resetTime.enabled = c.selectionExists;
    m.resetMarker.caption = "Marker";
    m.resetMarker.enabled = c.markerSet;

    m.viewEventInList.caption = "ViewEventInList";
    m.viewEventInList.enabled = c.hintEvent != nullptr;

    m.updateUnit.caption = "Options for: " + plain;
    m.updateUnit.enabled =
        isKind(u, UnitKind::npc) && !(registeredOptions(u) & NpcOption::NeverShow);
    m.updateUnitAff.caption =
        "Options for (boss aff): " + (c.affiliatedBoss ? c.affiliatedBoss->name : std::string());
    m.updateUnitAff.visible = c.affiliatedBoss != nullptr;

    m.editSpell.caption = "EditSpellParams [" + spellName + "]";
    m.editSpell.visible = gameSpell;
    m.checkUnitOnWeb.caption = "Check [" + plain + "] on Web";
    m.checkUnitOnWeb.enabled = isKind(u, UnitKind::player) || isKind(u, UnitKind::npc);
    m.checkSpell.caption = c.hintEvent ? "Check [" + spellName + "] on Web" : "Check [Spell] on Web";
    m.checkSpell.enabled = gameSpell;
    return m;
}

// True as soon as one row of either tree is not neutralOn or a tag list has an entry; empty trees
// without tags give false.
bool filterSelectionChanged(const FilterState& filters) {
    const auto notNeutral = [](const FilterTree& t) {
        return std::any_of(t.rows().begin(), t.rows().end(), [](const FilterTreeRow& r) {
            return r.state != FilterCheck::neutralOn;
        });
    };
    const tfilterdata& d = filters.defaultFilter();
    return notNeutral(filters.spellTree) || notNeutral(filters.kindTree) || !d.includeTags.empty() ||
           !d.excludeTags.empty();
}

} // namespace osk
