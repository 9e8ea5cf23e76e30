// Event kinds, tags, the keyword hash and the keyword index.
#include "model/EventKinds.h"
#include "model/EventNameHash.h"
#include "model/EventTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace osk;
using K = EventKind;

// The hash written plainly over UTF-16 code units.
uint16_t referenceHash(std::u16string_view units) {
    // Each step rotates all 32 bits left by 5 and mixes in one unit. The result is bits 8 to 23:
    // the shift drops the low eight and the cast the high eight. For " A" the steps give 0x20,
    // then 0x400 ^ 0x41 = 0x441, and the result is 4.
    uint32_t h = 0;
    for (char16_t c : units) h = std::rotl(h, 5) ^ c;
    return static_cast<uint16_t>(h >> 8);
}

TEST(EventNameHash, WorkedValuesAndUtf16Units) {
    // The blank is 0x20, which is bit 5. Twelve more characters rotate it by 60, that is 28 modulo
    // 32, so it ends on bit 1 and the shift by 8 removes it. With fewer or more characters it can
    // land on a bit that is kept.
    EXPECT_EQ(EventNameHash(" SPELL_DAMAGE"), 0xFF62);
    // Twelve characters after the blank rotate its bits out of the kept 16.
    EXPECT_EQ(EventNameHash("SPELL_DAMAGE"), 0xFF62);
    // With no characters the loop never runs and the hash stays 0. That is also an ordinary slot
    // number, so the lookup of an empty keyword depends on slot 0 being free.
    EXPECT_EQ(EventNameHash(""), 0);
    // Upper and lower case letters differ in one bit, and nothing folds them before hashing.
    EXPECT_NE(EventNameHash(" spell_damage"), EventNameHash(" SPELL_DAMAGE"));

    struct Case {
        const char* utf8;
        // The units the UTF-8 text must decode to before it is hashed. The byte count would give
        // another result: "Zoë" has four bytes but three units, so hashing bytes would rotate once
        // too often.
        std::u16string_view utf16;
    };
    const Case cases[] = {
        {" SPELL_AURA_APPLIED", u" SPELL_AURA_APPLIED"},
        {"Zoë", u"Zoë"},                           // two-byte sequence, one unit
        {"€uro", u"€uro"},                         // three-byte sequence
        {"clef \U0001D11E!", u"clef \U0001D11E!"}, // four bytes, a surrogate pair
        {"bad\xFFtail", u"bad\uFFFDtail"},         // a stray byte stands for U+FFFD
        {"cut\xC3", u"cut\uFFFD"},                 // sequence cut at the end
    };
    // The surrogate pair enters the reference as two units with a rotation for each, so hashing
    // the whole code point in one step would fail here.
    for (const Case& c : cases) EXPECT_EQ(EventNameHash(c.utf8), referenceHash(c.utf16)) << c.utf8;
}

// The lookup goes by hash alone, so it works only while no two names share a slot. The test checks
// this through the table's own duplicate counter and, separately, through a set of the hashes.
TEST(KindByHash, EveryKindNameFindsItsOwnKind) {
    const KindByHashTable& t = KindByHash();
    EXPECT_EQ(t.duplicates, 0);
    std::set<uint16_t> hashes;
    for (const rEventValue& row : EventKinds) {
        hashes.insert(EventNameHash(row.name));
        EXPECT_EQ(kindOfKeyword(row.name), row.id) << row.name;
    }
    // A set keeps equal values once, so two names with the same hash would bring the size below
    // 51.
    EXPECT_EQ(hashes.size(), 51u);
    // There is one slot for each 16-bit hash. The 51 names take one each, and the other 65485 must
    // say that there is no kind.
    EXPECT_EQ(std::count(t.kinds.begin(), t.kinds.end(), kNoKind), 65536 - 51);
    EXPECT_EQ(duplicateHashMessage(0), "");
}

// A keyword gets whatever kind its slot holds. One that is not in the table has no kind only as
// long as its hash meets an empty slot.
TEST(KindByHash, KeywordsOutsideTheTable) {
    struct Case {
        const char* keyword;
        uint8_t kind;
    };
    const Case cases[] = {
        {" UNKNOWN", EventKind::UNKNOWN},          // in the table like any other name
        {"SPELL_DAMAGE", EventKind::SPELL_DAMAGE}, // same slot: no string comparison
        {" SPELL_CAST_FAILED", EventKind::SPELL_CAST_FAILED},
        {" SPELL_ABSORBED", kNoKind},
        {" spell_damage", kNoKind},
        {"", kNoKind},
    };
    for (const Case& c : cases) EXPECT_EQ(kindOfKeyword(c.keyword), c.kind) << c.keyword;
}

// The position of a name in the list is its kind. " SPELL_HEAL" stands at 0, 2 and 3: the second
// and third find the slot taken, which makes two duplicates, and each overwrites it, so 3 remains.
TEST(KindByHash, DuplicatesAreCountedAndTheLaterKindWins) {
    const std::vector<std::string_view> names = {" SPELL_HEAL", " SPELL_DAMAGE", " SPELL_HEAL",
                                                 " SPELL_HEAL"};
    KindIndex index;
    EXPECT_EQ(buildKindIndex(names, index), 2);
    EXPECT_EQ(index[EventNameHash(" SPELL_HEAL")], 3);
    EXPECT_EQ(index[EventNameHash(" SPELL_DAMAGE")], 1);
    EXPECT_EQ(duplicateHashMessage(2), "Warning: [2] DuplicateHash(s) ");
}

// Kinds 0 to 50 give the table's name without its leading blank. Numbers on either side of that
// range must not index the table and come back as "event:" with the number.
TEST(EventKinds, KindNames) {
    struct Case {
        int kind;
        const char* want;
    };
    const Case cases[] = {
        {0, "SPELL_DAMAGE"}, {34, "SPELL_DURABILITY_DAMAGE_ALL"},
        {50, "UNKNOWN"},     {51, "event:51"},
        {-1, "event:-1"},    {255, "event:255"},
    };
    for (const Case& c : cases) EXPECT_EQ(kindName(c.kind), c.want) << c.kind;
}

// Both functions return an empty text when the condition is false, for index 0 and for an index
// outside the names. Names run to 3 for hits and 10 for misses, so 4 and 11 are the first ones
// past the end.
TEST(EventKinds, HitAndMissTexts) {
    struct Case {
        bool miss;
        bool condition;
        int index;
        const char* suffix;
        const char* want;
    };
    const Case cases[] = {
        {false, true, 1, " ", "CRIT "}, {false, true, 3, "", "CRUSH"},
        {false, true, 0, " ", ""}, // the empty name gets no suffix
        {false, false, 1, " ", ""},     {false, true, 4, " ", ""},
        {false, true, -1, " ", ""},     {true, true, 1, ":", "ABSORB:"},
        {true, true, 10, "", "RESIST"}, {true, true, 0, ":", ""},
        {true, true, 11, ":", ""},      {true, false, 7, ":", ""},
    };
    for (const Case& c : cases) {
        const std::string got = c.miss ? missText(c.condition, c.index, c.suffix)
                                       : hitText(c.condition, c.index, c.suffix);
        EXPECT_EQ(got, c.want) << c.miss << " " << c.index;
    }
}

// Each family with the kinds that use it, as the tokenizer's family table
// lists them: a second view of the same fact guards the kind table.
TEST(EventKinds, FamiliesMatchTheTokenizersTable) {
    struct Case {
        FieldFamily family;
        std::vector<uint8_t> kinds;
    };
    const Case cases[] = {
        {FieldFamily::Damage,
         {K::SPELL_DAMAGE, K::RANGE_DAMAGE, K::SPELL_PERIODIC_DAMAGE, K::DAMAGE_SHIELD,
          K::DAMAGE_SPLIT, K::SPELL_BUILDING_DAMAGE}},
        {FieldFamily::SwingDamage, {K::SWING_DAMAGE}},
        {FieldFamily::SwingMissed, {K::SWING_MISSED}},
        {FieldFamily::Missed,
         {K::SPELL_MISSED, K::RANGE_MISSED, K::SPELL_PERIODIC_MISSED, K::DAMAGE_SHIELD_MISSED}},
        {FieldFamily::Heal, {K::SPELL_HEAL, K::SPELL_PERIODIC_HEAL}},
        {FieldFamily::Aura, {K::SPELL_AURA_APPLIED, K::SPELL_AURA_REFRESH, K::SPELL_AURA_REMOVED}},
        {FieldFamily::AuraDose, {K::SPELL_AURA_REMOVED_DOSE, K::SPELL_AURA_APPLIED_DOSE}},
        {FieldFamily::Energize, {K::SPELL_PERIODIC_ENERGIZE, K::SPELL_ENERGIZE}},
        {FieldFamily::Drain,
         {K::SPELL_DRAIN, K::SPELL_PERIODIC_DRAIN, K::SPELL_LEECH, K::SPELL_PERIODIC_LEECH}},
        {FieldFamily::Dispel,
         {K::SPELL_DISPEL, K::SPELL_AURA_DISPELLED, K::SPELL_AURA_STOLEN, K::SPELL_STOLEN}},
        {FieldFamily::Interrupt, {K::SPELL_INTERRUPT, K::SPELL_DISPEL_FAILED}},
        {FieldFamily::AuraBroken, {K::SPELL_AURA_BROKEN}},
        {FieldFamily::AuraBrokenSpell, {K::SPELL_AURA_BROKEN_SPELL}},
        {FieldFamily::ExtraAttacks, {K::SPELL_EXTRA_ATTACKS}},
        {FieldFamily::SpellOnly,
         {K::SPELL_CAST_SUCCESS, K::SPELL_DURABILITY_DAMAGE, K::SPELL_DURABILITY_DAMAGE_ALL,
          K::SPELL_CREATE, K::SPELL_SUMMON, K::SPELL_INSTAKILL, K::SPELL_RESURRECT,
          K::SPELL_CAST_START, K::SPELL_CAST_FAILED}},
        {FieldFamily::Environmental, {K::ENVIRONMENTAL_DAMAGE}},
        {FieldFamily::Enchant, {K::ENCHANT_APPLIED, K::ENCHANT_REMOVED}},
        {FieldFamily::UnitOnly,
         {K::UNIT_DIED, K::UNIT_DESTROYED, K::PARTY_KILL, K::UNIT_DISSIPATES}},
        {FieldFamily::None, {K::UNKNOWN}},
    };
    // The loop checks only the kinds listed above, so one left out would pass unseen. The sum
    // guards against that: a row has one handler, so a kind cannot pass under two families, and 51
    // entries are needed to cover the table.
    size_t total = 0;
    for (const Case& c : cases) {
        for (uint8_t k : c.kinds) EXPECT_EQ(EventKinds[k].handler, c.family) << "kind " << int(k);
        total += c.kinds.size();
    }
    EXPECT_EQ(total, 51u);
}

TEST(EventKinds, RowsKeepEveryColumn) {
    const rEventValue& swing = EventKinds[EventKind::SWING_DAMAGE];
    // The names in the table keep the leading blank, which kindName leaves out.
    EXPECT_EQ(swing.name, " SWING_DAMAGE");
    // Whole sets are compared, so an additional default tag fails as well as a missing one.
    EXPECT_EQ(swing.tags, (EventTagSet{EventTag::eventIsCombat, EventTag::eventIsDamage,
                                       EventTag::eventIsAutoAttack}));
    EXPECT_EQ(swing.colour, 0xFFFBF0u);
    EXPECT_EQ(swing.initialFlags, 0x14);

    const rEventValue& cast = EventKinds[EventKind::SPELL_CAST_SUCCESS];
    EXPECT_EQ(cast.overviewLane, -2);
    EXPECT_EQ(cast.detailShow, 3);
    // Put into one vector so that a failure prints all four positions together.
    EXPECT_EQ(std::vector<int>({cast.outRow, cast.outLane, cast.inRow, cast.inLane}),
              std::vector<int>({5, 2, 1, 4}));
    EXPECT_TRUE(cast.tags.empty());

    EXPECT_EQ(EventKinds[EventKind::SPELL_CAST_START].initialFlags, 0x10);
    EXPECT_EQ(EventKinds[EventKind::DAMAGE_SPLIT].outLane, 7);
    EXPECT_EQ(EventKinds[EventKind::UNKNOWN].colour, 0xFF0000u);
}

TEST(EventTags, TableAndNeverSetTags) {
    EXPECT_EQ(EventTags[12].name, "eventIsOverDamage (deathblow)");
    EXPECT_EQ(EventTags[EventTag::eventIsSchoolArcane].name, "eventIsSchool:Arcane");
    EXPECT_EQ(EventTags[60].name, "eventIsAbsorbWithDamageSplit(dev)");
    EXPECT_EQ(EventTags[63].name, "eventdummy1");
    const int shown = std::count_if(EventTags.begin(), EventTags.end(),
                                    [](const rEventParamsData& t) { return t.shown == 1; });
    EXPECT_EQ(shown, 48);
    // Miss type i goes with tag 20 + i.
    for (int i = 1; i <= 10; ++i) {
        // For i = 1 the miss type is ABSORB and the tag's name in capitals must be EVENTISABSORB.
        // A shift of either table by one entry breaks the match, and with it the rule that a miss
        // type can be turned into its tag by adding.
        std::string tagName(EventTags[EventTag::eventIsFullMiss + i].name);
        std::string miss(MissTypeNames[i]);
        std::transform(tagName.begin(), tagName.end(), tagName.begin(), ::toupper);
        EXPECT_EQ(tagName, "EVENTIS" + miss);
    }
    // Tags that exist only as names are no kind's default.
    for (const rEventValue& row : EventKinds)
        for (int t : {51, 52, 53, 62, 63}) EXPECT_FALSE(row.tags.has(t)) << row.name;
}

TEST(EventTagSet, ByteLayoutAndBounds) {
    EventTagSet s{0, 9, 63};
    uint8_t bytes[8];
    s.toBytes(bytes);
    // Tag t is bit t % 8 of byte t / 8. Tag 0 gives 0x01 in byte 0, tag 9 gives 0x02 in byte 1,
    // and tag 63 gives 0x80 in byte 7.
    const uint8_t want[8] = {0x01, 0x02, 0, 0, 0, 0, 0, 0x80};
    EXPECT_TRUE(std::equal(bytes, bytes + 8, want));
    EXPECT_EQ(EventTagSet::fromBytes(bytes), s);

    // Numbers outside 0 to 63 are ignored, so the set still equals the bytes written before these
    // calls.
    s.set(64);
    s.set(-1);
    EXPECT_EQ(EventTagSet::fromBytes(bytes), s);
    // Tag 0 is set at this point, so a number that wrapped round at 64 would be reported as
    // present.
    EXPECT_FALSE(s.has(64));
    s.clear(9);
    EXPECT_FALSE(s.has(9));
    EXPECT_TRUE(s.hasAll(EventTagSet{0, 63}));
    // Tag 9 has just been cleared and 10 was never set, so neither may be found.
    EXPECT_FALSE(s.hasAny(EventTagSet{9, 10}));
}

} // namespace
