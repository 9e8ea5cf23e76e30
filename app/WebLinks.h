// The web lookups of a spell and of a unit (player or NPC): the address is
// the user's pattern from the preferences with the spell id, the NPC id or
// the player's name and server put in, each percent-encoded. A missing
// pattern (or default server) is asked for once and kept.
#pragma once

#include "persist/Prefs.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

class Host;
class SpellRegistry;
class tUnitInfo;
class UnitRegistry;

inline constexpr const char* kWebLinkCaption = "Enter WebLink";
inline constexpr const char* kSpellLinkPrompt = "Spell base Web Link (use %s for spellID)";
inline constexpr const char* kPlayerLinkPrompt = "Armory Link (%s=server %n=playerName)";
inline constexpr const char* kNpcLinkPrompt = "NPC Base Web link (use%u as UnitID)";
inline constexpr const char* kDefaultServerPrompt = "Enter your default server name";

// The address of a lookup, or why there is none.
struct WebLink {
    std::string address; // empty when there is nothing to open
    std::string refusal; // then: why
};

// Bytes outside the unreserved set A-Z a-z 0-9 - . _ ~ as %XX.
std::string percentEncoded(std::string_view text);
// The pattern with every `placeholder` ("%s" ...) replaced by `value`.
std::string filledPattern(std::string_view pattern, std::string_view placeholder,
                          std::string_view value);

// A player's name ("Name-Server"): the part before the first "-" and the
// part after the last one, both trimmed.
struct PlayerName {
    std::string name;
    std::string server;
};
PlayerName splitPlayerName(std::string_view unitName);

// The address's scheme is http or https and a host follows "//".
bool isWebAddress(std::string_view address);

// The spell lookup: only for a slot above 6 whose spell id is positive.
WebLink spellWebLink(const SpellRegistry& spells, int32_t slot, rPrefs& prefs, Host& host);
// The unit lookup: players through the armory pattern (the default server
// when the name has none, or the server part is empty or the name itself),
// NPCs through the NPC pattern; other kinds have none.
WebLink unitWebLink(const tUnitInfo& entry, rPrefs& prefs, Host& host);

// The unit entry of the loaded log with that name: the unit info list
// first (players, pets, objects), then the NPCs met in the log; null when
// there is none.
const tUnitInfo* entryNamed(const UnitRegistry& units, std::string_view name);

// The lookups of the menus: the address goes to the default browser when it
// is a web address. True when an address was opened.
bool openSpellLink(const SpellRegistry& spells, int32_t slot, rPrefs& prefs, Host& host);
bool openUnitLink(const tUnitInfo& entry, rPrefs& prefs, Host& host);

} // namespace osk
