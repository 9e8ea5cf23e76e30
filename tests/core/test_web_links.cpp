// The web lookups: patterns filled with percent-encoded values, the
// player's name and server, the questions for a missing pattern or default
// server, and the schemes that may be opened.
#include "app/WebLinks.h"
#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

namespace osk {
namespace {

using test::RecordingHost;

// The third argument is the NPC id, which stays 0 for a player: a player's page is found by name
// and server.
tUnitInfo player(std::string name) {
    return tUnitInfo(std::move(name), UnitKind::player, 0, 7, 0, 1);
}

TEST(WebLinks, EncodesValuesAndFillsEveryPlaceholder) {
    // Encoding works on bytes, not characters: the two UTF-8 bytes C3 and A9 of one letter become
    // two escapes, with upper-case hex digits.
    EXPECT_EQ(percentEncoded("Ys\xC3\xA9ra"), "Ys%C3%A9ra");
    EXPECT_EQ(percentEncoded("a b/c?d&e#f"), "a%20b%2Fc%3Fd%26e%23f");
    EXPECT_EQ(percentEncoded("A-z_0.9~"), "A-z_0.9~");
    EXPECT_EQ(filledPattern("x/%s/y/%s", "%s", "12"), "x/12/y/12");
    EXPECT_EQ(filledPattern("no placeholder", "%u", "12"), "no placeholder");
}

// The name ends at the first "-" and the server starts after the last one, so "Aria-Two-Parts"
// loses its middle part. Blanks around either part are trimmed, and a trailing "-" gives an empty
// server rather than the name.
TEST(WebLinks, SplitsAPlayerNameFromItsServer) {
    const struct {
        const char* unit;
        const char* name;
        const char* server;
    } cases[] = {
        {"Aria-Hyjal", "Aria", "Hyjal"},
        {"Aria", "Aria", "Aria"}, // no "-": both parts are the name
        {" Aria - Les Sentinelles ", "Aria", "Les Sentinelles"},
        {"Aria-Two-Parts", "Aria", "Parts"},
        {"Aria-", "Aria", ""},
    };
    for (const auto& c : cases) {
        const PlayerName p = splitPlayerName(c.unit);
        EXPECT_EQ(p.name, c.name) << c.unit;
        EXPECT_EQ(p.server, c.server) << c.unit;
    }
}

TEST(WebLinks, OpensOnlyWebAddresses) {
    for (const char* ok : {"http://example.org", "https://example.org/spell=1", "HTTPS://x.y"})
        EXPECT_TRUE(isWebAddress(ok)) << ok;
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "mailto:a@b",
                            "example.org/http://", "http:/x", "https:///x", ""})
        EXPECT_FALSE(isWebAddress(bad)) << bad;
}

TEST(WebLinks, APlayerUsesItsServerOrTheDefaultAskedOnce) {
    rPrefs prefs;
    prefs.playerWebLink = "https://armory.example/%s/%n";
    RecordingHost host;
    // The pattern puts %s, the server, before %n, the name, so the two values must be matched by
    // placeholder and not by their order in the unit's name.
    tUnitInfo withServer = player("Ys\xC3\xA9ra-Les Sentinelles");
    EXPECT_EQ(unitWebLink(withServer, prefs, host).address,
              "https://armory.example/Les%20Sentinelles/Ys%C3%A9ra");
    // The server came from the unit's own name, so the empty default server raised no question.
    EXPECT_TRUE(host.inputPrompts.empty());

    tUnitInfo alone = player("Aria");
    host.inputs = {std::nullopt}; // Cancel
    const WebLink cancelled = unitWebLink(alone, prefs, host);
    EXPECT_TRUE(cancelled.address.empty());
    EXPECT_EQ(cancelled.refusal, "cancelled");
    // Cancelling stores nothing, which is why the next lookup asks again.
    EXPECT_EQ(prefs.defaultServer, "");

    host.inputs = {std::string("Hyjal")};
    EXPECT_EQ(unitWebLink(alone, prefs, host).address, "https://armory.example/Hyjal/Aria");
    EXPECT_EQ(prefs.defaultServer, "Hyjal");
    EXPECT_EQ(unitWebLink(alone, prefs, host).address, "https://armory.example/Hyjal/Aria");
    // Three lookups but two questions: the cancelled one and the answered one. The third took
    // "Hyjal" from the preferences.
    EXPECT_EQ(host.inputPrompts,
              (std::vector<std::string>{kDefaultServerPrompt, kDefaultServerPrompt}));
}

TEST(WebLinks, AMissingPatternIsAskedForAndKept) {
    rPrefs prefs;
    RecordingHost host;
    SpellRegistry spells;
    spells.put(133, "Fireball", 133, {}, 1);
    host.inputs = {std::nullopt};
    EXPECT_FALSE(openSpellLink(spells, 133, prefs, host));
    EXPECT_EQ(prefs.spellWebLink, "");
    host.inputs = {std::string("https://db.example/spell=%s")};
    EXPECT_TRUE(openSpellLink(spells, 133, prefs, host));
    EXPECT_EQ(host.openedAddresses, (std::vector<std::string>{"https://db.example/spell=133"}));
    // The pattern is stored with its placeholder, not as the filled address, so it serves other
    // spells too.
    EXPECT_EQ(prefs.spellWebLink, "https://db.example/spell=%s");
    EXPECT_EQ(host.inputPrompts, (std::vector<std::string>{kSpellLinkPrompt, kSpellLinkPrompt}));

    // "!Melee" and empty slots have no page; a pattern that is no web
    // address opens nothing.
    EXPECT_EQ(spellWebLink(spells, 6, prefs, host).refusal, "not a game spell");
    EXPECT_EQ(spellWebLink(spells, 134, prefs, host).refusal, "not a game spell");
    // This pattern isn't empty, so no question is asked; the address it yields is refused for its
    // scheme.
    prefs.spellWebLink = "javascript:run(%s)";
    EXPECT_FALSE(openSpellLink(spells, 133, prefs, host));
    // The one address is still that of the earlier successful lookup.
    EXPECT_EQ(host.openedAddresses.size(), 1u);
}

TEST(WebLinks, AnNpcUsesItsIdAndOtherKindsHaveNoPage) {
    rPrefs prefs;
    prefs.npcWebLink = "https://db.example/npc=%u";
    RecordingHost host;
    const tUnitInfo npc("Shannox", UnitKind::npc, 53691, 0, 0, 1);
    EXPECT_EQ(unitWebLink(npc, prefs, host).address, "https://db.example/npc=53691");
    // The pet has a nonzero id as well, so it is the kind, not the id, that decides whether there
    // is a page.
    const tUnitInfo pet("Wolf", UnitKind::pet, 1234, 0, 0, 1);
    EXPECT_FALSE(openUnitLink(pet, prefs, host));
    EXPECT_TRUE(host.openedAddresses.empty());
    EXPECT_TRUE(host.inputPrompts.empty());

    UnitRegistry units;
    units.setNpcEntry(53691, std::make_unique<tUnitInfo>("Shannox", UnitKind::npc, 53691, 0, 0, 1));
    units.appendEntry(std::make_unique<tUnitInfo>("Aria", UnitKind::player, 0, 7, 0, 1));
    EXPECT_EQ(entryNamed(units, "Shannox")->npcId, 53691);
    EXPECT_EQ(entryNamed(units, "Aria")->kind, UnitKind::player);
    EXPECT_EQ(entryNamed(units, "Nobody"), nullptr);
}

} // namespace
} // namespace osk
