/*
 * Works out captions, visibility and enabling for the unit tree's and the spells' context menus.
 * Both builders only read their arguments and return a fresh menu, so the caller must pass in
 * whatever has to survive between openings, such as the toggle caption.
 */
#include "app/TreeMenus.h"

#include "model/SpellRegistry.h"
#include "model/UnitInfo.h"
#include "model/UnitOps.h"

namespace osk {
namespace {

using L = UnitTreeNode::Level;

// The level decides which array node.index points into, entries or instances, so the two must
// never be mixed.
std::string nodeName(const UnitTree& tree, UnitTreeNode node) {
    switch (node.level) {
    case L::entry:
        return tree.entries[node.index].entry->name;
    case L::instance:
        return displayName(tree.instances[node.index].instance, 0);
    default:
        return "Nil";
    }
}

bool usedAsAura(uint16_t usage) {
    return usage & (SpellUsage::Buff | SpellUsage::Debuff);
}

} // namespace

// The outer blanks join the parts of a caption: "Check" + " [Onyxia] " + "on Web" reads "Check
// [Onyxia] on Web".
std::string bracketed(std::string_view name) {
    std::string s = " [";
    s += name;
    s += "] ";
    return s;
}

UnitTreeMenu unitTreeMenu(const UnitTree& tree, std::optional<UnitTreeNode> popupNode,
                          std::string_view toggleCaption, bool registriesExist) {
    UnitTreeMenu m;
    const std::string name = popupNode ? nodeName(tree, *popupNode) : "Nil";
    m.unit.caption = "Unit:" + bracketed(name);
    m.toggleFocus.caption =
        popupNode ? std::string(kToggleFocusCaption) + bracketed(name) : std::string(toggleCaption);
    m.uncheckAllPlayers.caption = "Uncheck All Players";
    m.resetPlayerStates.caption = "Reset Player States";

    // Stays null on instance and group nodes, which hides the edit and web items there.
    const tUnitInfo* entry =
        popupNode && popupNode->level == L::entry ? tree.entries[popupNode->index].entry : nullptr;
    const bool npcEntry = entry && entry->kind == UnitKind::npc;
    m.editUnitParams.caption = "Edit Params for: " + (entry ? entry->name : std::string());
    m.editUnitParams.visible = npcEntry;
    // An NPC entry without the registered flag still shows the item, but greyed.
    m.editUnitParams.enabled = npcEntry && (entry->registryFlags & kEntryRegisteredNpc);
    m.checkOnWeb.caption = "CheckUnitOnWeb";
    m.checkOnWeb.visible = npcEntry || (entry && entry->kind == UnitKind::player);

    m.registeredUnits.caption = "Registered Units";
    m.registeredSpells.caption = "Registered Spells";
    m.registeredUnits.visible = m.registeredSpells.visible = !registriesExist;
    return m;
}

SpellMenu spellMenu(const SpellRegistry& spells, const SpellMenuContext& c) {
    SpellMenu m;
    m.checkAll.caption = "Reset SpellDefaultSelection";
    m.checkAll.visible = c.inSpellTree;
    m.resetFullFilter.caption = "Reset FullDefaultFilter";
    m.resetFullFilter.enabled = c.resetFilterEnabled;

    const bool has = c.popupSpell.has_value();
    // Slot 0 only stands in while there is no spell; each use that matters is guarded by `has`.
    const int32_t slot = has ? *c.popupSpell : 0;
    const std::string name = has ? spells.spellName(slot, false) : std::string();
    const bool aura = has && usedAsAura(spells.usage(slot));
    const bool game = has && spells.isGameSpell(slot);

    m.setAuraWatch.caption =
        aura ? "Set AuraWatch for [" + name + "][All Sources]" : "Set AuraWatch [All Sources]";
    m.setAuraWatch.visible = has;
    m.setAuraWatch.enabled = aura;

    m.setAuraWatchUnit.caption =
        aura ? "Set AuraWatch for [" + name + "][Source:" + displayName(c.detailUnit, 0) + "]"
             : "Set AuraWatch [Source: Nil]";
    m.setAuraWatchUnit.enabled = aura;
    // A spell that is no aura shows the item greyed with "Source: Nil"; an aura without a detail
    // unit hides it, as there is no source to name.
    m.setAuraWatchUnit.visible = has && (!aura || c.detailUnit);

    m.removeAuraWatch.caption =
        c.watchedSpell > 0
            ? "Remove auraWatch [actual: " + spells.spellName(c.watchedSpell, false) + "]"
            : "Remove auraWatch";
    m.removeAuraWatch.enabled = c.watchedSpell > 0;

    m.editSpell.caption = "EditSpellParams: " + name;
    m.editSpell.visible = game;

    const tSpellInfo* s = has ? spells.at(slot) : nullptr;
    // Slot 12 with spellId 133 and name "Fireball" gives "Check [Fireball (12:133)] on web"; a
    // null record prints 0 as the id.
    m.spellInfo.caption = "Check [" + name + " (" + std::to_string(slot) + ":" +
                          std::to_string(s ? s->spellId : 0) + ")] on web";
    m.spellInfo.visible = has;
    m.spellInfo.enabled = game;
    return m;
}

} // namespace osk
