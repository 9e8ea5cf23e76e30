// The two outside forms of a filter: the text kept in the preferences file
// (one value of a FILT= line) and the HTML description shown in hints and
// in the statistics panel.
#pragma once

#include "model/filter/FilterData.h"

#include <string>
#include <string_view>

namespace osk {

class SpellRegistry;

// name (every "|" made "_") | include tags | exclude tags as 16 upper-case
// hex digits each, then "|1" + spell id per included spell, "|2" per
// excluded spell, "|3" + kind per included kind, "|4" per excluded kind
// (at least 6 hex digits each), and a final "|".
// "a_b|0000000000000801|0000000000000000|3000000|".
std::string filterToText(const tfilterdata& f);

// Reads the text form. Only pieces followed by a "|" count; a bad hex
// number reads as 0; a spell gets slot = spell id. The result may be empty
// (the caller discards it then). Never throws.
tfilterdata filterFromText(std::string_view text);

// "<b>name</b>" followed by the tag, spell and event parts joined by
// " <b>AND</b> ", or "<i>filter empty</i>". With links: a reset link after
// the name and, per spell, a link that makes it neutral (included spells)
// or includes it (excluded spells). The filter's and the spells' names are
// HTML-escaped.
std::string filterToHtml(const tfilterdata& f, bool withLinks, const SpellRegistry& spells);

} // namespace osk
