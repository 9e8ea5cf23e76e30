// The spell registry, the event-kind descriptors and the spell tables.
#include "model/EventTypeList.h"
#include "model/Schools.h"
#include "model/SpellRegistry.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace osk;
using Reg = SpellRegistry;

// GoogleTest builds a new fixture object for each TEST_F, so the counts, school masks and highest
// spell id that one test leaves behind cannot reach the next.
class SpellRegistryTest : public ::testing::Test {
protected:
    // One per test: a registry is a load's worth of slots.
    std::unique_ptr<SpellRegistry> reg = std::make_unique<SpellRegistry>();
};

TEST_F(SpellRegistryTest, StartsWithTheTwoBuiltInEntries) {
    const tSpellInfo* none = reg->at(Reg::kNoSpellSlot);
    const tSpellInfo* melee = reg->at(Reg::kMeleeSlot);
    // Stops the test on a null pointer, because the lines below dereference both entries.
    ASSERT_TRUE(none && melee);
    EXPECT_EQ(none->name, "!NoSpellAction");
    EXPECT_EQ(melee->name, "!Melee");
    EXPECT_EQ(melee->schools, 0x01);
    EXPECT_EQ(melee->usage, SpellUsage::Damage);
    EXPECT_EQ(none->count, 1);
    EXPECT_EQ(melee->spellId, 6);
    // The melee entry carries spell id 6, yet the highest id is still 0: built-in entries do not
    // raise it, only registrations do.
    EXPECT_EQ(reg->highestSpellId(), 0);
    int entries = 0;
    // The walk visits occupied slots only, so a fresh registry yields the two built-ins and none
    // of the empty slots.
    reg->forEachEntry([&](const tSpellInfo&) { ++entries; });
    EXPECT_EQ(entries, 2);
}

TEST_F(SpellRegistryTest, GameSpellsUseTheirIdAsSlot) {
    // The same spell with and without quotes around its name: one entry.
    EXPECT_EQ(reg->registerSpell(133, "\"Fireball\"", true, 0x04), 133);
    EXPECT_EQ(reg->registerSpell(133, "Fireball", true, 0x04), 133);
    const tSpellInfo* e = reg->at(133);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "Fireball");
    EXPECT_EQ(e->count, 2);
    EXPECT_EQ(e->spellId, 133);
    // Registering from a log line fills in name, count and id, while the parameters keep their
    // default values.
    EXPECT_EQ(e->params, rSpellParams{});

    // The melee merge: id 6 in a line is "!Melee", which keeps its name.
    EXPECT_EQ(reg->registerSpell(6, "\"Auto Attack\"", true, 1), 6);
    EXPECT_EQ(reg->at(6)->name, "!Melee");
    EXPECT_EQ(reg->at(6)->count, 2);

    // The largest id that serves as its own slot. From 196607 on, slots belong to the overflow
    // area, where an entry's position no longer tells its spell id.
    EXPECT_EQ(reg->registerSpell(196606, "Last", false, 0), 196606);
    EXPECT_EQ(reg->highestSpellId(), 196606);
}

TEST_F(SpellRegistryTest, SchoolsAddUpOnlyWhenAskedAndInRange) {
    // The first meeting creates the entry; later ones find it. Both add the
    // mask the same way.
    struct Case {
        bool withSchools;
        int32_t mask;
        uint16_t want;
    };
    // The rows share one entry, so their order matters: 0x04 then 0x10 gives 0x14, the row without
    // schools leaves it alone, 32768 and -1 are out of range and add nothing, and 32767 sets all
    // fifteen bits, 0x7FFF.
    const Case cases[] = {
        {true, 0x04, 0x04},  {true, 0x10, 0x14}, {false, 0x20, 0x14},
        {true, 32768, 0x14}, {true, -1, 0x14},   {true, 32767, 0x7FFF},
    };
    int32_t count = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(reg->registerSpell(133, "Fireball", c.withSchools, c.mask), 133);
        EXPECT_EQ(reg->schools(133), c.want) << c.withSchools << " " << c.mask;
        // Each meeting counts, including those whose mask was left out or refused.
        EXPECT_EQ(reg->at(133)->count, ++count);
    }
    EXPECT_EQ(reg->highestSpellId(), 133);
}

TEST_F(SpellRegistryTest, ParameterEntryTakesTheLogsFirstName) {
    rSpellParams p;
    p.optionBits = SpellOption::IsAbsorb;
    // An entry that is only placed has a count of 0. That is what lets the first registration
    // replace its name; by the second the count is 1 and "Renamed Later" is ignored. The
    // parameters outlast both.
    reg->put(17, "Power Word: Shield (old)", 17, p, 0);
    reg->registerSpell(17, "\"Power Word: Shield\"", true, 0x02);
    reg->registerSpell(17, "Renamed Later", true, 0x02);
    EXPECT_EQ(reg->at(17)->name, "Power Word: Shield");
    EXPECT_EQ(reg->at(17)->count, 2);
    EXPECT_EQ(reg->spellParams(17), p);
}

// A negative id is shared by many pseudo-spells, so the key is the id together with the cleaned
// name. Slots are handed out in order of first meeting: FALLING gets the first overflow slot, LAVA
// the next, and the quoted "FALLING" finds the first again.
TEST_F(SpellRegistryTest, PseudoSpellsAreKeptOncePerIdAndName) {
    const int32_t falling = reg->registerSpell(-1, "FALLING", true, 1);
    const int32_t lava = reg->registerSpell(-1, "LAVA", true, 4);
    EXPECT_EQ(reg->registerSpell(-1, "\"FALLING\"", true, 1), falling);
    EXPECT_EQ(falling, Reg::kFirstOverflowSlot);
    EXPECT_EQ(lava, Reg::kFirstOverflowSlot + 1);
    EXPECT_EQ(reg->at(falling)->count, 2);
    EXPECT_EQ(reg->at(lava)->count, 1);
    // The entry keeps the raw id from the line, not the number of the slot it landed in.
    EXPECT_EQ(reg->at(lava)->spellId, -1);
    // Another negative id is another pseudo-spell, even under the same name.
    EXPECT_EQ(reg->registerSpell(-2, "FALLING", false, 0), Reg::kFirstOverflowSlot + 2);
    // Negative ids never raise the highest spell id.
    EXPECT_EQ(reg->highestSpellId(), 0);
}

TEST_F(SpellRegistryTest, LargeIdsAreKeptOncePerIdWhateverTheName) {
    const int32_t slot = reg->registerSpell(200000, "First", true, 0x10);
    EXPECT_EQ(slot, Reg::kFirstOverflowSlot);
    // For a large positive id the id alone is the key, so "Second" lands on the entry named
    // "First" and adds its mask: 0x10 and 0x20 make 0x30.
    EXPECT_EQ(reg->registerSpell(200000, "Second", true, 0x20), slot);
    EXPECT_EQ(reg->at(slot)->name, "First");
    EXPECT_EQ(reg->at(slot)->count, 2);
    EXPECT_EQ(reg->schools(slot), 0x30);
    // The highest id follows the raw spell id, not the slot, so it can lie beyond the last slot
    // number.
    EXPECT_EQ(reg->highestSpellId(), 200000);
    EXPECT_FALSE(reg->isGameSpell(slot));
}

TEST_F(SpellRegistryTest, OverflowEntriesBeyondAHoleAreNotFound) {
    // Entries placed from files can leave holes; the first empty slot is
    // taken before a matching entry further on.
    reg->put(196700, "LAVA", -1, {}, 0);
    reg->put(196701, "Large", 250000, {}, 0);
    // The search starts at the first overflow slot and finds it empty, so it creates a new LAVA
    // there and never reaches the one at 196700, whose count stays 0.
    EXPECT_EQ(reg->registerSpell(-1, "LAVA", false, 0), Reg::kFirstOverflowSlot);
    // The first slot now holds LAVA, which does not match, and the second is empty: the new entry
    // goes there although 196701 has the same id.
    EXPECT_EQ(reg->registerSpell(250000, "Large", false, 0), Reg::kFirstOverflowSlot + 1);
    EXPECT_EQ(reg->at(196700)->count, 0);
    // A placed entry in the first empty slot is found and skipped over.
    reg->put(Reg::kFirstOverflowSlot + 2, "FALLING", -1, {}, 0);
    // The two slots before this one are filled by now, so the search reaches the placed FALLING
    // and reuses it. DROWNING then passes all three entries and takes the fourth slot.
    EXPECT_EQ(reg->registerSpell(-1, "FALLING", false, 0), Reg::kFirstOverflowSlot + 2);
    EXPECT_EQ(reg->registerSpell(-1, "DROWNING", false, 0), Reg::kFirstOverflowSlot + 3);
}

TEST_F(SpellRegistryTest, FullOverflowAreaGivesSlotZero) {
    // Fills the whole area of 1023 slots, "Enchant 0" to "Enchant 1022", each in the slot after
    // the last. The ASSERT ends the test at the first misplaced entry, since the ones after it
    // would be off as well.
    for (int i = 0; i < Reg::kLastSlot - Reg::kFirstOverflowSlot + 1; ++i)
        ASSERT_EQ(reg->registerSpell(-1, "Enchant " + std::to_string(i), false, 0),
                  Reg::kFirstOverflowSlot + i);
    // With no match and no empty slot left, the result is slot 0, which callers can tell from a
    // real overflow slot. Large ids are refused in the same way as pseudo-spells.
    EXPECT_EQ(reg->registerSpell(-1, "One Too Many", true, 0x08), Reg::kNoSpellSlot);
    EXPECT_EQ(reg->registerSpell(250000, "Large", false, 0), Reg::kNoSpellSlot);
    // Known names still find their slots.
    EXPECT_EQ(reg->registerSpell(-1, "Enchant 5", false, 0), Reg::kFirstOverflowSlot + 5);
    EXPECT_EQ(reg->registerSpell(-1, "Enchant 1022", false, 0), Reg::kLastSlot);
    // The mask of the refused spell went to "!NoSpellAction".
    EXPECT_EQ(reg->schools(Reg::kNoSpellSlot), 0x08);
    EXPECT_EQ(reg->at(0)->name, "!NoSpellAction");
}

TEST_F(SpellRegistryTest, SchoolMasks) {
    struct Case {
        int32_t rawId;
        bool withSchools;
        int32_t mask;
        uint16_t want;
    };
    // Each case has its own id, so the masks cannot add up and the result shows what a single
    // registration stores.
    const Case cases[] = {
        {500, true, 0x24, 0x24},   // Fire and Shadow
        {501, false, 0x24, 0},     // without schools
        {502, true, 32767, 32767}, // the largest mask taken
        {503, true, 32768, 0},     // beyond: taken as 0
        {504, true, -1, 0},        // negative: nothing either
    };
    for (const Case& c : cases) {
        const int32_t slot = reg->registerSpell(c.rawId, "S", c.withSchools, c.mask);
        EXPECT_EQ(reg->schools(slot), c.want) << c.rawId;
    }
    // Id 0 is no spell; the mask still reaches slot 0.
    EXPECT_EQ(reg->registerSpell(0, "Nothing", true, 0x40), Reg::kNoSpellSlot);
    EXPECT_EQ(reg->schools(Reg::kNoSpellSlot), 0x40);
    // Schools are listed from the lowest bit up, so in 0x24 Fire (0x04) comes before Shadow
    // (0x20). The text brings its own leading space and can be appended straight to a name.
    EXPECT_EQ(reg->schoolMarkup(500),
              " [<font color=33023>Fire</font> <font color=16744576>Shadow</font>]");
    EXPECT_EQ(reg->schoolMarkup(6), " [<font color=6782593>Physical</font>]");
    // An entry without schools and a slot without an entry both give an empty text, with no stray
    // brackets.
    EXPECT_EQ(reg->schoolMarkup(501), "");
    EXPECT_EQ(reg->schoolMarkup(9999), "");
}

TEST_F(SpellRegistryTest, TextsAndFlags) {
    reg->registerSpell(774, "Rejuvenation", true, 0x08);
    reg->put(196607, "Param entry", 196607, {}, 0);
    // Slot 900 holds spell id 12. Because the two differ, the slot does not count as a game spell
    // below, though its name is still shown.
    reg->put(900, "Saved under another id", 12, {}, 1);

    struct Case {
        int32_t slot;
        const char* plain;
        const char* bracketed;
        bool game;
    };
    // An empty or out-of-range slot is named "spell:" and its number, so there is always something
    // to display. Only 774 is a game spell here: 0 and 6 are built-ins, 775, -3 and 197630 have no
    // entry, 900 holds another id, and 196607 lies in the overflow area.
    const Case cases[] = {
        {774, "Rejuvenation", " [Rejuvenation] ", true},
        {6, "!Melee", " [!Melee] ", false},
        {0, "!NoSpellAction", " [!NoSpellAction] ", false},
        {775, "spell:775", " [spell:775] ", false},
        {900, "Saved under another id", " [Saved under another id] ", false},
        {196607, "Param entry", " [Param entry] ", false},
        {-3, "spell:-3", " [spell:-3] ", false},
        {197630, "spell:197630", " [spell:197630] ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reg->spellName(c.slot, false), c.plain);
        EXPECT_EQ(reg->spellName(c.slot, true), c.bracketed);
        EXPECT_EQ(reg->isGameSpell(c.slot), c.game) << c.slot;
    }
    reg->put(7, "Seventh", 7, {}, 0);
    // Being placed is enough: the entry has never been registered, its slot just has to match its
    // id.
    EXPECT_TRUE(reg->isGameSpell(7));

    EXPECT_FALSE(reg->hasAuraLine(774));
    // Either of two things gives a spell an aura line: the NoSource usage, as here, or the
    // SingleAuraLine option, as for 900 below.
    reg->setUsage(774, SpellUsage::NoSource);
    EXPECT_TRUE(reg->hasAuraLine(774));
    rSpellParams single;
    single.optionBits = SpellOption::SingleAuraLine;
    reg->setSpellParams(900, single);
    EXPECT_TRUE(reg->hasAuraLine(900));
    EXPECT_FALSE(reg->hasAuraLine(775));

    // Absent entries read as zero and ignore writes.
    reg->setUsage(775, 0xFFFF);
    reg->setSpellParams(775, single);
    EXPECT_EQ(reg->usage(775), 0);
    EXPECT_EQ(reg->spellParams(775), rSpellParams{});
    EXPECT_EQ(reg->usage(-1), 0);

    reg->setFilterFlag(774, 2, 0);
    reg->setFilterFlag(774, 6, 0); // no such filter slot
    // A filter has six flags per entry, indexed 0 to 5 and all starting at 1. Index 2 is cleared,
    // and index 6 must leave the neighbours untouched.
    EXPECT_EQ(reg->at(774)->passes, (std::array<uint8_t, 6>{1, 1, 0, 1, 1, 1}));
}

// The overflow area as a plain walk from its first slot: the choice the
// registry's index must reproduce.
class OverflowWalk {
public:
    struct Entry {
        bool used = false;
        int32_t id = 0;
        std::string name;
        int32_t count = 0;
    };
    std::vector<Entry> slots = std::vector<Entry>(Reg::kLastSlot - Reg::kFirstOverflowSlot + 1);

    // Returns the first slot that matches or is empty, whichever comes first, and 0 when neither
    // exists. An empty slot ends the search even if a match lies further on.
    int32_t registerSpell(int32_t rawId, std::string_view rawName) {
        const std::string clean = cleanedName(rawName);
        for (size_t i = 0; i < slots.size(); ++i) {
            Entry& e = slots[i];
            if (!e.used) {
                e = {true, rawId, clean, 1};
                return Reg::kFirstOverflowSlot + static_cast<int32_t>(i);
            }
            // A non-negative id matches whatever the name; a negative one needs the same cleaned
            // name too.
            if (e.id == rawId && (rawId >= 0 || e.name == clean)) {
                ++e.count;
                return Reg::kFirstOverflowSlot + static_cast<int32_t>(i);
            }
        }
        return 0;
    }
    // Overwrites whatever the slot held and resets its count to 0, so it can create duplicates of
    // an entry elsewhere. The slot must lie in the overflow area, as the index is not checked.
    void put(int32_t slot, int32_t id, const std::string& name) {
        slots[slot - Reg::kFirstOverflowSlot] = {true, id, name, 0};
    }
};

// Random registrations over a small alphabet of ids and names, with entries
// placed in the middle of the area (parameter file, saved log) that leave
// holes and duplicates the walk must step over or stop at, until the area
// is full.
TEST_F(SpellRegistryTest, OverflowIndexMakesTheWalksChoice) {
    OverflowWalk walk;
    // The fixed seed, with plain remainders instead of a library distribution, gives the same
    // sequence on each run, so a failing step can be reproduced from its number.
    std::mt19937 rng(20110628);
    const char* names[] = {"FALLING", "\"FALLING\"", "LAVA", "Lava", "DROWNING", "Fi\\re"};
    auto pick = [&](size_t n) { return static_cast<int>(rng() % n); };
    std::vector<std::string> placed;
    auto randomId = [&]() {
        // The two negative ids are told apart by name as well, the others by id alone. 196607 and
        // 196700 are also slot numbers inside the area, so an id may equal the slot of an
        // unrelated entry.
        const int32_t ids[] = {-1, -2, 196607, 196700, 200000, 200001, 300000};
        return ids[pick(7)];
    };
    for (int step = 0; step < 9000; ++step) {
        SCOPED_TRACE(step);
        if (pick(20) == 0) {
            const int32_t slot = Reg::kFirstOverflowSlot + pick(1023);
            const int32_t id = pick(2) ? randomId() : slot;
            // Half of the placed entries carry a name seen nowhere else yet.
            const std::string name =
                pick(2) ? cleanedName(names[pick(6)]) : "Placed " + std::to_string(step);
            // Remembered so that later steps can ask for names that were placed, including ones
            // lying behind a hole.
            placed.push_back(name);
            walk.put(slot, id, name);
            reg->put(slot, name, id, {}, 0);
            continue;
        }
        const int32_t id = randomId();
        const char* name = pick(3) ? names[pick(6)] : "";
        const std::string unique = "Enchant " + std::to_string(step); // fills the area
        const int choice = pick(3);
        // One of three sources: a name from the small alphabet or an empty one, a name unique to
        // this step, or a placed name once there is one. The view stays valid because nothing is
        // added to the list before it is used.
        const std::string_view used = choice == 0   ? std::string_view(name)
                                      : choice == 1 ? std::string_view(unique)
                                      : placed.empty()
                                          ? std::string_view(name)
                                          : std::string_view(placed[pick(placed.size())]);
        const int32_t want = walk.registerSpell(id, used);
        // Stops at the first difference: from there on the two sides would hold different entries,
        // and later mismatches would say nothing.
        ASSERT_EQ(reg->registerSpell(id, used, false, 0), want) << id << " " << used;
    }
    // The walk returns 0 only if no slot is empty, so this shows that the run also covered a full
    // area.
    EXPECT_EQ(walk.registerSpell(-1, "never seen"), 0) << "the walk should end in a full area";
    for (size_t i = 0; i < walk.slots.size(); ++i) {
        const tSpellInfo* e = reg->at(Reg::kFirstOverflowSlot + static_cast<int32_t>(i));
        ASSERT_EQ(e != nullptr, walk.slots[i].used);
        if (e) {
            EXPECT_EQ(e->count, walk.slots[i].count) << i;
        }
    }
}

TEST(SpellParams, BlockLayout) {
    rSpellParams p;
    p.optionBits = 0x1208;
    p.classIndex = 9;
    p.absorbPriority = 3;
    p.absorbSchool = 8;
    p.absorbDurationMax = 30;
    p.absorbMaxAmount = -2;
    p.absorbPerHit = 0x01020304;
    p.eventTypeId = 255;
    uint8_t bytes[rSpellParams::kSize];
    // A non-zero pattern beforehand, so that a byte toBytes leaves unwritten shows up where a zero
    // is expected.
    std::fill(bytes, bytes + sizeof bytes, 0xAA);
    p.toBytes(bytes);
    // Numbers are stored lowest byte first: 0x1208 becomes 08 12, and -2 becomes FE FF FF FF. The
    // absorb school starts at offset 4, the duration at 8, and the unused tail is zero.
    const uint8_t want[rSpellParams::kSize] = {
        0x08, 0x12, 9,    3,    8,   0, 0, 0, 30, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
        0x04, 0x03, 0x02, 0x01, 255, 0, 0, 0, 0,  0, 0, 0, 0,    0,    0,    0};
    EXPECT_TRUE(std::equal(bytes, bytes + sizeof bytes, want));
    EXPECT_EQ(rSpellParams::fromBytes(bytes), p);
}

TEST(EventTypeList, FreshDescriptorsAndCounting) {
    EventTypeList types;
    types.countEvent(EventKind::SPELL_DAMAGE);
    types.countEvent(EventKind::SPELL_DAMAGE);
    // 51 is one past the last kind and -1 is below the first; both are ignored. The sum over all
    // descriptors further down shows that they were not counted under another kind either.
    types.countEvent(51);
    types.countEvent(-1);
    types.setKindFilterFlag(EventKind::UNKNOWN, 5, 0);
    EXPECT_EQ(types.count(0), 2);
    EXPECT_EQ(types.count(51), 0);
    int total = 0;
    for (const tEventType& t : types) total += t.count;
    EXPECT_EQ(total, 2);
    EXPECT_EQ(types[50].slot, 50);
    EXPECT_EQ(types[50].passes, (std::array<uint8_t, 6>{1, 1, 1, 1, 1, 0}));
    // The flag was cleared on descriptor 50 only; its neighbour still passes all six filters.
    EXPECT_EQ(types[49].passes, (std::array<uint8_t, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(types[0].treeNode, -1);
}

TEST(SpellTables, NamesAndPowerTypes) {
    EXPECT_EQ(SchoolParams[0].displayName, "NoSchool");
    EXPECT_EQ(SchoolParams[0].name, "");
    EXPECT_EQ(SchoolParams[5].colourDecimal, 16755801u);
    EXPECT_EQ(AbsorbSchoolNames[9], "AllMagics");
    // Power types run from 1 to 12; anything outside, 0 and negatives included, has an empty name.
    EXPECT_EQ(powerTypeName(1), "health");
    EXPECT_EQ(powerTypeName(12), "sound");
    EXPECT_EQ(powerTypeName(0), "");
    EXPECT_EQ(powerTypeName(13), "");
    EXPECT_EQ(powerTypeName(-1), "");
    // Position 2 is right after the opening " [", so Physical, the lowest bit, comes first. 0x80
    // lies above the seven schools and gives no text at all.
    EXPECT_EQ(schoolMarkupOfMask(0x7F).find("<font color=6782593>Physical</font> "), 2u);
    EXPECT_EQ(schoolMarkupOfMask(0x80), "");
}

} // namespace
