// What a row of the unit tree shows: its text, its box, the class bar and
// focus fill painted behind the text, the text colour and the role image,
// and its hover hint. Computed for the row being drawn, from the tree, the
// units and the last statistics build (the roles); nothing is stored.
#pragma once

#include "analysis/UnitTree.h"

#include <cstdint>
#include <string>

namespace osk {

class Statistics;
class tUnitData;

// Fill colours of focused rows, by focus mode (btnFocusMode up / down).
namespace FocusFill {
inline constexpr uint32_t entryUp = 0xFEEAC0;
inline constexpr uint32_t entryDown = 0xC0EAFE;
inline constexpr uint32_t instanceUp = 0xFCC860;
inline constexpr uint32_t instanceDown = 0x60C8FC;
} // namespace FocusFill

struct UnitNodeCell {
    std::string text;
    bool hasBox = false;   // player entries and every instance
    uint8_t checkState = 0;
    // A 5-pixel bar at the left edge in this colour (0xRRGGBB); -1 for none.
    int32_t classBar = -1;
    // Filled behind the text in this colour; -1 for none. An instance's
    // fill starts after the tree's indent, an entry's after its bar.
    int32_t fill = -1;
    // 0xRRGGBB; -1 for the tree's own text colour.
    int32_t textColour = -1;
    bool bold = false;
    uint8_t role = 0; // role image: 1 tank, 2 healer, 3 damage dealer, 0 none
};

// "Player", "Pet", "Npc", "Object"; an entry's name (a pet's followed by
// " (" its remembered owner's name ") "); an instance's name with its
// owner's.
std::string unitNodeText(const UnitTree& tree, UnitTreeNode node);

// The cell of a node; `focusBoth` is the focus mode button down; `stats`
// gives the roles (null: none).
UnitNodeCell unitNodeCell(const UnitTree& tree, UnitTreeNode node, bool focusBoth,
                          const Statistics* stats);

// Plain-text hover hint: the full name, class, role, focus and what the
// box's state means (1 and 3 are set by the window update, not the user).
std::string unitNodeHint(const UnitTree& tree, UnitTreeNode node, const Statistics* stats);

// The role the build gave an instance (0 when the build does not list it).
uint8_t roleOf(const Statistics& stats, const tUnitData* u);
// Role and rate for the role sort of the players: the in-part of the
// merged statistic the role is judged by (damage taken for tanks, effective
// heal for healers, damage done otherwise) per second of the build's combat
// time, rounded; 0 without combat time.
PlayerRank playerRank(const Statistics& stats, const tUnitData& u);

} // namespace osk
