// The captions, show and enable rules of the graph's context menu
// (`ImagePopUp`), written when it opens from the unit of the row under the
// pointer (hoverUnit) and the event of the last hover hint (hintEvent), as
// the last mouse move left them. The window applies them to its actions
// and runs the commands.
#pragma once

#include "app/TreeMenus.h"

#include <cstdint>

namespace osk {

class FilterState;
class SpellRegistry;
class tUnitData;
class tUnitInfo;
struct pEvent;

struct GraphMenu {
    MenuItemState detailsOnUnit;    // DetailsOnUnit1
    MenuItemState showOnlyUnit;     // ShowOnlyUnit1
    MenuItemState showOnlyAllUnit;  // ShowOnlyAllUnit1
    MenuItemState showOnlySpell;    // ShowOnlySpell1
    MenuItemState setAuraWatch;     // SetAuraWatch1
    MenuItemState setAuraWatchUnit; // SetAuraWatchUnit2
    MenuItemState removeAuraWatch;  // RemoveAuraWatch1
    MenuItemState resetFilter;      // ResetSel2 "Spell/Event selection"
    MenuItemState resetFocus;       // ResetSel1 "Unit(s) Focus"
    MenuItemState resetTime;        // ResetSel3 "TimePeriod"
    MenuItemState resetMarker;      // ResetSel4 "Marker"
    MenuItemState viewEventInList;  // ViewEventInList1
    MenuItemState updateUnit;       // UpdateUnit2
    MenuItemState updateUnitAff;    // UpdateUnitAff2
    MenuItemState editSpell;        // EditSpell1
    MenuItemState checkUnitOnWeb;   // CheckUnitOnWeb1
    MenuItemState checkSpell;       // CheckSpell2
};

struct GraphMenuContext {
    const tUnitData* hoverUnit = nullptr;
    const pEvent* hintEvent = nullptr;
    bool detailModeShown = false;     // a detail mode is active
    bool focusActive = false;
    bool selectionExists = false;     // a selection state other than 0
    bool markerSet = false;
    bool filterSelectionSet = false;  // filterSelectionChanged
    int32_t watchedSpell = 0;         // the aura watch's spell slot, 0 none
    // The registry entry of hoverUnit's affiliated boss (a boss id above 0
    // naming an entry), or none.
    const tUnitInfo* affiliatedBoss = nullptr;
};

GraphMenu graphMenu(const SpellRegistry& spells, const GraphMenuContext& context);

// "Spell/Event selection" has something to reset: a spell or event-kind
// row in a state other than 3, or include or exclude tags in the default
// filter.
bool filterSelectionChanged(const FilterState& filters);

} // namespace osk
