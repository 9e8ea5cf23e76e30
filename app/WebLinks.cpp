/*
 * Builds the address of a spell or unit lookup from the user's pattern and hands it to the Host to
 * open. spellWebLink and unitWebLink turn down a subject without a lookup, let ensureSetting ask
 * for an empty pattern, fill in the values and pass the result through addressOf. A refusal
 * travels as a WebLink with an empty address, which is what open tests. Answers are written into
 * the caller's rPrefs, so later lookups find them there.
 */
#include "app/WebLinks.h"

#include "app/HomeLinks.h"
#include "model/Host.h"
#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"

#include <cctype>

namespace osk {
namespace {

std::string trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// The setting, asked for when empty; false when the question was cancelled.
bool ensureSetting(std::string& setting, const char* prompt, Host& host) {
    if (!setting.empty()) return true;
    const auto answer = host.inputBox(kWebLinkCaption, prompt, "");
    if (!answer) return false;
    // An empty answer is accepted too: the setting then stays empty and the next lookup asks
    // again.
    setting = *answer;
    return true;
}

WebLink refused(std::string why) {
    return {{}, std::move(why)};
}

WebLink addressOf(std::string address) {
    if (!isWebAddress(address)) return refused("not a web address: " + address);
    return {std::move(address), {}};
}

bool open(const WebLink& link, Host& host) {
    if (link.address.empty()) return false;
    host.openAddress(link.address);
    return true;
}

} // namespace

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The unsigned value keeps both table indices within 0 to 15: byte 0xC3 gives 12 and 3,
        // hence "%C3".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0x0F]);
        }
    }
    return out;
}

std::string filledPattern(std::string_view pattern, std::string_view placeholder,
                          std::string_view value) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        if (pattern.substr(i, placeholder.size()) == placeholder) {
            out += value;
            // Steps past the placeholder, so the inserted value is not searched again. The
            // placeholder must not be empty, or i would stand still here.
            i += placeholder.size();
        } else {
            out.push_back(pattern[i++]);
        }
    }
    return out;
}

// Without a "-" both parts are the whole name: "Anna" gives "Anna" twice, which unitWebLink takes
// as a missing server.
PlayerName splitPlayerName(std::string_view unitName) {
    const size_t first = unitName.find('-');
    const size_t last = unitName.rfind('-');
    return {trimmed(unitName.substr(0, first)), last == std::string_view::npos
                                                    ? trimmed(unitName)
                                                    : trimmed(unitName.substr(last + 1))};
}

bool isWebAddress(std::string_view address) {
    const std::string scheme = linkScheme(address);
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = address.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
}

WebLink spellWebLink(const SpellRegistry& spells, int32_t slot, rPrefs& prefs, Host& host) {
    const tSpellInfo* spell = spells.at(slot);
    // Tested before ensureSetting, so that nobody is asked for a pattern that this slot could not
    // use.
    if (slot <= SpellRegistry::kMeleeSlot || !spell || spell->spellId <= 0)
        return refused("not a game spell");
    if (!ensureSetting(prefs.spellWebLink, kSpellLinkPrompt, host)) return refused("cancelled");
    return addressOf(filledPattern(prefs.spellWebLink, "%s", std::to_string(spell->spellId)));
}

WebLink unitWebLink(const tUnitInfo& entry, rPrefs& prefs, Host& host) {
    if (entry.kind == UnitKind::npc) {
        if (!ensureSetting(prefs.npcWebLink, kNpcLinkPrompt, host)) return refused("cancelled");
        return addressOf(filledPattern(prefs.npcWebLink, "%u", std::to_string(entry.npcId)));
    }
    if (entry.kind != UnitKind::player) return refused("neither a player nor an NPC");
    if (!ensureSetting(prefs.playerWebLink, kPlayerLinkPrompt, host)) return refused("cancelled");
    PlayerName player = splitPlayerName(entry.name);
    if (player.server.empty() || player.server == player.name) {
        if (!ensureSetting(prefs.defaultServer, kDefaultServerPrompt, host))
            return refused("cancelled");
        player.server = prefs.defaultServer;
    }
    // The server goes in first. Its encoded text cannot contain a "%n" for the second pass to
    // replace, because percentEncoded follows every "%" with a digit or a capital letter.
    const std::string withServer =
        filledPattern(prefs.playerWebLink, "%s", percentEncoded(player.server));
    return addressOf(filledPattern(withServer, "%n", percentEncoded(player.name)));
}

const tUnitInfo* entryNamed(const UnitRegistry& units, std::string_view name) {
    for (const auto& e : units.unitInfoList())
        if (e->name == name) return e.get();
    // Entries here can be null, and those not marked seen are passed over even when the name
    // matches.
    for (const auto& e : units.npcRegistry())
        if (e && e->seen && e->name == name) return e.get();
    return nullptr;
}

bool openSpellLink(const SpellRegistry& spells, int32_t slot, rPrefs& prefs, Host& host) {
    return open(spellWebLink(spells, slot, prefs, host), host);
}

bool openUnitLink(const tUnitInfo& entry, rPrefs& prefs, Host& host) {
    return open(unitWebLink(entry, prefs, host), host);
}

} // namespace osk
