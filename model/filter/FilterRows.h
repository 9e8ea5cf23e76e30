// What the rows of the Tags, Spells and Events trees and of CustomFilterTree
// show: texts, styles, the spell tree's usage bars, the display order and
// the hover hints. Nothing is stored per row; a view asks these for the row
// it draws.
#pragma once

#include "model/filter/FilterTree.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace osk {

class SpellRegistry;
class EventTypeList;
struct tfilterdata;

// The spell name, then " (" class name ")" when its parameters give a class,
// " (pet affiliation)" for the affiliation options and " (single auraline)"
// for the single aura line option.
std::string spellRowText(const SpellRegistry& spells, int32_t slot);

struct SpellRowStyle {
    bool bold = false;   // the parameters give a class or options
    bool italic = false; // a pseudo-spell (negative id)
};
SpellRowStyle spellRowStyle(const SpellRegistry& spells, int32_t slot);

// The four usage bars of the second column, in place order (damage, heal,
// buff, debuff): the colour as 0xRRGGBB, 0 where the usage bit is missing.
std::array<uint32_t, 4> spellUsageBars(uint16_t usage);

// The kind name without its leading blank; the tag name.
std::string kindRowText(int32_t kind);
std::string tagRowText(int32_t tag);

// The name a row is sorted by and searched in, by tree kind.
using RowName = std::function<std::string(int32_t id)>;

// Every row of `tree` ordered by name without regard to case (stable: equal
// names keep the order they were added in).
std::vector<uint32_t> rowsByName(const FilterTree& tree, const RowName& nameOf);
// The visible rows of `order`, in that order.
std::vector<uint32_t> visibleRows(const FilterTree& tree, const std::vector<uint32_t>& order);

// What a row's state means, for its hover hint: the pressed states 1 and 3
// are set by the tree itself, not by the user.
std::string filterStateText(FilterTree::Kind kind, uint8_t state);

// Plain-text hover hints (the caller escapes them for rich text).
std::string spellRowHint(const SpellRegistry& spells, int32_t slot, uint8_t state);
std::string kindRowHint(const EventTypeList& kinds, int32_t kind, uint8_t state);
std::string tagRowHint(int32_t tag, uint8_t state);

} // namespace osk
