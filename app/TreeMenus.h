// The captions and show rules of the context menus of the unit tree
// (`UnitTreePopup`) and of the spells (`SpellPopup`), written when a menu
// opens from what is under the pointer. The window applies them to its
// actions and runs the commands; an item whose command the window does not
// offer yet stays disabled there.
#pragma once

#include "model/UnitTree.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace osk {

class SpellRegistry;
class tUnitData;

struct MenuItemState {
    std::string caption;
    bool visible = true;
    bool enabled = true;
};

struct UnitTreeMenu {
    MenuItemState unit;              // Unit1
    MenuItemState toggleFocus;       // ToggleFocus1
    MenuItemState uncheckAllPlayers; // UncheckAllPlayers1
    MenuItemState resetPlayerStates; // ResetPlayerStates1
    MenuItemState editUnitParams;    // EditUnitParams1
    MenuItemState checkOnWeb;        // CheckOnWeb1
    MenuItemState registeredUnits;   // RegisteredUnits1
    MenuItemState registeredSpells;  // RegisteredSpells1
};

// The caption of ToggleFocus1 before the menu first opened on a node.
inline constexpr std::string_view kToggleFocusCaption = "Toggle Focus";

// The bracketed name " [" name "] ".
std::string bracketed(std::string_view name);

// popupNode: the node under the pointer, none outside the nodes. The name
// is the entry's name, an instance's display name, "Nil" for a group; with
// no node ToggleFocus1 keeps `toggleCaption`, its caption so far.
// registriesExist: a log was loaded (the registered lists are offered only
// before).
UnitTreeMenu unitTreeMenu(const UnitTree& tree, std::optional<UnitTreeNode> popupNode,
                          std::string_view toggleCaption, bool registriesExist);

struct SpellMenu {
    MenuItemState checkAll;         // CheckAll1
    MenuItemState resetFullFilter;  // Resetfullfilter2
    MenuItemState setAuraWatch;     // SetAuraWatch2
    MenuItemState setAuraWatchUnit; // SetAuraWatchUnit1
    MenuItemState removeAuraWatch;  // RemoveAuraWatch2
    MenuItemState editSpell;        // EditSpell2
    MenuItemState spellInfo;        // SpellInfo1
};

struct SpellMenuContext {
    std::optional<int32_t> popupSpell; // the spell slot under the pointer
    bool inSpellTree = true;           // opened on SpellTree (not the unit panel)
    bool resetFilterEnabled = false;   // gfx_ResetFilter is enabled
    const tUnitData* detailUnit = nullptr;
    int32_t watchedSpell = 0; // the aura watch's spell slot, 0 for none
};

SpellMenu spellMenu(const SpellRegistry& spells, const SpellMenuContext& context);

} // namespace osk
