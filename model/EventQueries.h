// Questions the lists, hints, filters and exports ask about one event.
#pragma once

#include "model/Event.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

// 0xRRGGBB: a buff applied or refreshed #AABBFF, else a false death
// #D97B64, else the kind's colour.
uint32_t eventColour(const pEvent& e);

// 1 critical, 2 glancing, 3 crushing, 0 none; indexes HitTypeNames.
int hitType(const pEvent& e);

// "BUFF", "DEBUFF" or "" from the event's buff and debuff tags.
std::string_view auraTypeText(const pEvent& e);

// The second spell of dispels, interrupts and broken auras (value1 of kinds
// 16, 19, 20, 29 and 43); 0 for every other kind.
int32_t extraSpell(const pEvent& e);

// The event's school tags as markup for the text export:
// " [<font color=N>Fire</font> <font color=N>Shadow</font>]", "" without
// school tags.
std::string schoolMarkup(const pEvent& e);

} // namespace osk
