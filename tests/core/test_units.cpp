/*
 * Feeds GUID, flag and name texts to a unit registry and checks the entries, instances and names
 * that come out. decodeUnit reads the texts and makes or finds the entry, and resolveInstance then
 * turns the decoded GUID into one lasting instance, so the two are called in that order. NPCs
 * below the registry limit are kept by id; players, pets, objects and NPCs with higher ids share
 * one list that is addressed by index. The later tests set flags on such instances by hand and
 * pass them to the functions for display names, options, focus, class and health. No registry is
 * shared between tests.
 */
#include "model/ClassTable.h"
#include "model/SpellRegistry.h"
#include "model/UnitOps.h"
#include "model/UnitRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

using namespace osk;

namespace {


// GUID text of an NPC with the given id (ids above 0xFFFF are stored 8 bits
// higher, as the decoder expects) and spawn counter.
std::string npcGuid(int32_t npcId, uint32_t spawn) {
    // For example, 29305 is 0x7279 and with spawn 1 gives 0xF130007279000001, while 131070 is
    // 0x1FFFE and gives 0xF131FFFE00000001. The parts are joined with OR, so a spawn counter must
    // stay below 0x1000000 or it would run into the id.
    const uint64_t idBits = npcId > 0xFFFF ? uint64_t(npcId) << 8 : uint64_t(npcId);
    const uint64_t guid = 0xF130000000000000ull | (idBits << 24) | spawn;
    char buf[32];
    // The cast matches the format on platforms where the 64-bit type is not unsigned long long.
    // The text takes 18 characters and its terminator, well within the buffer.
    std::snprintf(buf, sizeof buf, "0x%016llX", static_cast<unsigned long long>(guid));
    return buf;
}

} // namespace

TEST(Units, DecodeGivesKindIdAndLowWord) {
    struct Case {
        const char* guid;
        const char* flags;
        uint8_t kind;
        int32_t id;
        uint32_t guidLow;
    };
    // The id comes from bits 24 to 51 and the low word is the last 32 bits, so the two overlap:
    // for 0xF1300072790000B2 the id is 0x7279 and the low word 0x790000B2 starts with the 79 of
    // the id. Players get an id from the same bits, 4 in the first player row, and it means
    // nothing as an NPC id.
    const Case cases[] = {
        {"0x0000000000000000", "0x80000000", UnitKind::none, 0, 0},
        {"nil", "0x511", UnitKind::none, 0, 0},
        // High bits set but low word 0: still no unit.
        {"0xF130007200000000", "0xa48", UnitKind::none, 0, 0},
        {"0x0400000004941D08", "0x514", UnitKind::player, 4, 0x04941D08},
        // Private-server players have all-zero high bits.
        {"0x000000000014EABC", "0x512", UnitKind::player, 0, 0x0014EABC},
        {"0xF1300072790000B2", "0x10a48", UnitKind::npc, 29305, 0x790000B2},
        // Bits 24..51 above 0xFFFF: the NPC id sits 8 bits higher.
        {"0xF13098030000160B", "0xa18", UnitKind::npc, 0x9803, 0x160B},
        // Fifth character "4": a pet; its id is never shifted.
        {"0xF140CDC019000001", "0x1228", UnitKind::pet, 0x0CDC019, 0x19000001},
        // The object type bits win over the GUID.
        {"0xF130007279000001", "0x4111", UnitKind::object, 29305, 0x79000001},
        {"0x0400000004941D09", "0x4118", UnitKind::object, 4, 0x04941D09},
        {"0xF", "0x0", UnitKind::player, 0, 0xF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guid);
        // A new registry for each row, so that no entry from an earlier GUID can affect the
        // result.
        UnitRegistry reg;
        const DecodedGuid g = reg.decodeUnit(c.guid, c.flags, "\"X\"");
        EXPECT_EQ(g.kind, c.kind);
        EXPECT_EQ(g.id, c.id);
        EXPECT_EQ(g.guidLow, c.guidLow);
    }
}

TEST(Units, NpcRegistryKeepsFirstNameAndOneEntryPerId) {
    UnitRegistry reg;
    const DecodedGuid a = reg.decodeUnit(npcGuid(29305, 1), "0xa48", "\"Moorabi\"");
    // A different spawn of the same NPC finds the entry already there, so its name, with the
    // escaped quotes, is not taken over.
    const DecodedGuid b = reg.decodeUnit(npcGuid(29305, 2), "0xa48", "\"Other \\\"Name\\\"\"");
    ASSERT_NE(reg.npcEntry(29305), nullptr);
    EXPECT_EQ(reg.npcEntry(29305)->name, "Moorabi");
    EXPECT_EQ(reg.npcEntry(29305)->registryFlags, kEntryRegisteredNpc);
    EXPECT_TRUE(reg.unitInfoList().empty());

    // Decoding makes the entry; the instance comes with this call. Spawns 1 and 2 give two
    // instances, and asking for spawn 1 again returns the same pointer, so three calls leave two
    // instances in the entry.
    tUnitData* ia = reg.resolveInstance(a);
    tUnitData* ib = reg.resolveInstance(b);
    ASSERT_NE(ia, nullptr);
    EXPECT_NE(ia, ib);
    EXPECT_EQ(reg.resolveInstance(a), ia);
    EXPECT_EQ(reg.npcEntry(29305)->instances.size(), 2u);
    EXPECT_EQ(ia->entry, reg.npcEntry(29305));
    EXPECT_EQ(ia->healthEstimate, kOtherStartHealth);
    EXPECT_EQ(reg.highestNpcId, 29305);
}

TEST(Units, ParameterFileEntryIsClaimedByTheLogOnce) {
    UnitRegistry reg;
    auto fromFile = std::make_unique<tUnitInfo>("Old name", UnitKind::npc, 29305, 0, 0, 0);
    // The options have to be set before the entry is moved into the registry, since the local
    // pointer is null afterwards.
    fromFile->params.options = kNpcOptNeverAffiliate;
    reg.setNpcEntry(29305, std::move(fromFile));

    const DecodedGuid g = reg.decodeUnit(npcGuid(29305, 7), "0xa48", "\"Moorabi\"");
    // The first decode has already replaced the name from the file and set the seen mark, so this
    // second name is ignored. The options from the file survive both.
    reg.decodeUnit(npcGuid(29305, 8), "0xa48", "\"Later\"");
    const tUnitInfo* e = reg.npcEntry(29305);
    EXPECT_EQ(e->name, "Moorabi");
    EXPECT_EQ(e->seen, 1);
    EXPECT_EQ(e->registryFlags, kEntryRegisteredNpc);
    EXPECT_EQ(e->params.options, kNpcOptNeverAffiliate);
    // The never-affiliate option reaches new instances.
    EXPECT_TRUE(reg.resolveInstance(g)->instanceFlags & kInstNeverAffiliate);
}

TEST(Units, NpcIdsFromTheRegistryLimitOnLiveInTheList) {
    UnitRegistry reg;
    // The ids lie on both sides of the limit: 131070 is the first that goes to the list, and
    // 131069 is the last kept by id. Both spawns of 131070 share list position 0.
    const DecodedGuid a = reg.decodeUnit(npcGuid(131070, 1), "0xa48", "\"Big\"");
    const DecodedGuid b = reg.decodeUnit(npcGuid(131070, 2), "0xa48", "\"Bigger\"");
    const DecodedGuid c = reg.decodeUnit(npcGuid(131069, 1), "0xa48", "\"InRange\"");
    EXPECT_EQ(a.id, 131070);
    EXPECT_EQ(reg.npcEntry(131070), nullptr);
    ASSERT_EQ(reg.unitInfoList().size(), 1u);
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(b.index, 0);
    EXPECT_EQ(reg.unitInfoList()[0]->name, "Big");
    EXPECT_EQ(reg.unitInfoList()[0]->npcId, 131070);
    EXPECT_NE(reg.npcEntry(131069), nullptr);
    // An index of 0 can therefore be a real list position, as for the first two, or say nothing,
    // as here. The kind and id tell which.
    EXPECT_EQ(c.index, 0); // registry NPCs leave the index alone
    EXPECT_EQ(reg.findEntry(a), reg.unitInfoList()[0].get());
    EXPECT_EQ(reg.highestNpcId, 131070);
}

TEST(Units, PlayerGainsRaidFlagsFromTheFirstAffiliatedLine) {
    UnitRegistry reg;
    const char* guid = "0x0400000004941D08";
    // The last digit of the flags makes the difference: 8 here is a player outside the raid, and
    // the 4 of the later line is a raid member.
    const DecodedGuid outside = reg.decodeUnit(guid, "0x548", "\"Aria\"");
    tUnitData* u = reg.resolveInstance(outside);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->entry->registryFlags, 0);
    EXPECT_EQ(u->instanceFlags & kInstRaidMember, 0);
    EXPECT_EQ(u->healthEstimate, kPlayerStartHealth);

    const DecodedGuid inRaid = reg.decodeUnit(guid, "0x514", "\"Aria\"");
    EXPECT_EQ(inRaid.index, outside.index);
    // The pointer handed out earlier stays good and sees the new flags, because the existing entry
    // and instance are updated in place and the list keeps its single entry.
    EXPECT_EQ(reg.resolveInstance(inRaid), u);
    EXPECT_EQ(u->entry->registryFlags, kEntryRaidMember);
    EXPECT_TRUE(u->instanceFlags & kInstRaidMember);
    EXPECT_EQ(reg.unitInfoList().size(), 1u);
}

TEST(Units, FindEntryOfOddIndexes) {
    UnitRegistry reg;
    // A GUID that stands for no unit still has an entry, named Nil. The null results below are for
    // units that should have one but cannot be found, and callers must expect them.
    EXPECT_EQ(reg.findEntry(DecodedGuid{})->name, "Nil");

    DecodedGuid player{0, 5, 0, UnitKind::player, 0};
    EXPECT_EQ(reg.findEntry(player), nullptr); // empty list
    reg.decodeUnit(npcGuid(131075, 1), "0xa48", "\"Big\"");
    reg.decodeUnit("0x0400000000000005", "0x511", "\"Aria\"");
    // The list now holds the big NPC at 0 and Aria at 1. With -1 the search goes by kind and
    // passes over the NPC. Position 2 is one past the end and gives null.
    player.index = -1;
    EXPECT_EQ(reg.findEntry(player)->name, "Aria"); // first entry of that kind
    player.index = 2;
    EXPECT_EQ(reg.findEntry(player), nullptr);
    DecodedGuid pet{0, 9, -1, UnitKind::pet, 0};
    EXPECT_EQ(reg.findEntry(pet), nullptr);
}

// The indexes must give exactly the first match of a linear search from the
// start of the unit info list, whatever order units come in.
TEST(Units, ListIndexesAgreeWithALinearSearch) {
    // The fixed seed makes every run draw the same units, so a failure can be repeated.
    std::mt19937 rng(42);
    UnitRegistry reg;
    for (int i = 0; i < 3000; ++i) {
        const int pick = int(rng() % 4);
        std::string guid;
        std::string flags = "0x1148";
        if (pick == 0) {
            char buf[32];
            // The 1 added keeps the low word from being 0, which would decode as no unit. Just 200
            // players for several hundred draws means that most of them are met again.
            std::snprintf(buf, sizeof buf, "0x04000000%08X", unsigned(rng() % 200 + 1));
            guid = buf;
            flags = (rng() % 2) ? "0x514" : "0x548";
        } else if (pick == 1) {
            // Three digits of type, six drawn for the id and seven for the spawn make up the
            // sixteen of a GUID. The id field is seven digits wide and takes the first, always 0
            // here, of the spawn digits, so a draw of 3 decodes as id 0x30.
            char buf[32];
            // Pets share ids with objects and big NPCs on purpose.
            std::snprintf(buf, sizeof buf, "0xF14%06X%07X", unsigned(rng() % 40),
                          unsigned(rng() % 50 + 1));
            guid = buf;
        } else if (pick == 2) {
            // All these ids are at or above the limit, so the NPCs go to the list and have an
            // index to compare.
            guid = npcGuid(131070 + int32_t(rng() % 40), rng() % 50 + 1);
        } else {
            char buf[32];
            std::snprintf(buf, sizeof buf, "0xF13%06X%07X", unsigned(rng() % 40),
                          unsigned(rng() % 50 + 1));
            guid = buf;
            // The digits are those of an NPC, but the object type in the flags decides the kind.
            flags = "0x4148"; // object
        }
        const DecodedGuid g = reg.decodeUnit(guid, flags, "\"U\"");
        if (g.kind == UnitKind::npc && g.id > 0 && g.id < kNpcRegistryLimit) continue;
        const auto& list = reg.unitInfoList();
        int32_t want = -1;
        for (size_t k = 0; k < list.size() && want < 0; ++k) {
            // Other kinds are compared by id alone, not by kind, so a pet and an object with the
            // same id share the entry that came first. Players go by the low word.
            const bool match =
                g.kind == UnitKind::player ? list[k]->guidLow == g.guidLow : list[k]->npcId == g.id;
            if (match) want = int32_t(k);
        }
        // Compared after each decode while the list is still growing, so an index that goes wrong
        // is caught at the unit that caused it.
        ASSERT_EQ(g.index, want) << guid;
        ASSERT_NE(reg.resolveInstance(g), nullptr);
    }
}

TEST(Units, RaidMarkIntervals) {
    UnitRegistry reg;
    tUnitData* a =
        reg.resolveInstance(reg.decodeUnit("0x0400000000000001", "0x511", "A"));
    tUnitData* b =
        reg.resolveInstance(reg.decodeUnit("0x0400000000000002", "0x511", "B"));
    reg.recordRaidMark(100, a, 8);
    reg.recordRaidMark(150, a, 8);
    reg.recordRaidMark(200, a, 8);
    reg.recordRaidMark(250, b, 8);
    reg.recordRaidMark(300, a, 8);
    reg.recordRaidMark(300, a, 0);       // no icon
    reg.recordRaidMark(300, nullptr, 1); // no unit
    // Icons count from 1 and the lists from 0, so icon 8 is in list 7. The marks on A at 100, 150
    // and 200 make one interval from 100 to 200. B takes the icon at 250, so A at 300 starts a
    // third interval instead of extending its first.
    const auto& marks = reg.raidMarks[7];
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].instance, a);
    EXPECT_EQ(marks[0].firstTime, 100);
    EXPECT_EQ(marks[0].lastTime, 200);
    EXPECT_EQ(marks[1].instance, b);
    EXPECT_EQ(marks[2].firstTime, 300);
    EXPECT_TRUE(reg.raidMarks[0].empty());
}

TEST(Units, RaidIconsFromFlags) {
    // One bit stands for each icon, from bit 20 for icon 1 to bit 27 for icon 8. In the separate
    // raid flags they start at bit 0, so 0x80 is icon 8 and 3, with two bits set, gives 0.
    EXPECT_EQ(raidIconFromUnitFlags(0x00100548), 1);
    EXPECT_EQ(raidIconFromUnitFlags(0x08000548), 8);
    EXPECT_EQ(raidIconFromUnitFlags(0x00300548), 0); // two icons
    EXPECT_EQ(raidIconFromRaidFlags(0x80), 8);
    EXPECT_EQ(raidIconFromRaidFlags(0x101), 1); // the low byte only
    EXPECT_EQ(raidIconFromRaidFlags(3), 0);
}

TEST(Units, NameOfNpcId) {
    UnitRegistry reg;
    reg.decodeUnit(npcGuid(29305, 1), "0xa48", "\"Moorabi\"");
    reg.decodeUnit("0xF1400000640000A1", "0x1148", "\"Wolf\"");
    reg.decodeUnit("0xF1400000640000A2", "0x4148", "\"Totem\""); // object, same id: merged
    EXPECT_EQ(reg.nameOfNpcId(29305, "?"), "Moorabi");
    EXPECT_EQ(reg.nameOfNpcId(0x64, "?"), "Wolf");
    EXPECT_EQ(reg.nameOfNpcId(0, "?"), "?");
    EXPECT_EQ(reg.nameOfNpcId(-3, "?"), "?");
    EXPECT_EQ(reg.nameOfNpcId(555, "?"), "?");
    // An id far above the table falls back to the given text, just like zero, a negative id or one
    // that was not met.
    EXPECT_EQ(reg.nameOfNpcId(200000, "?"), "?");
    // Among list entries with one id, the last one names it.
    reg.appendEntry(std::make_unique<tUnitInfo>("Later", UnitKind::pet, 0x64, 0, 0, 1));
    // This is the reverse of decoding, where the first entry with an id is the one used.
    EXPECT_EQ(reg.nameOfNpcId(0x64, "?"), "Later");
}

TEST(Units, DisplayNameOptions) {
    UnitRegistry reg;
    tUnitData* owner =
        reg.resolveInstance(reg.decodeUnit("0x0400000000000001", "0x511", "Hunter"));
    tUnitData* pet =
        reg.resolveInstance(reg.decodeUnit("0xF140000064000001", "0x1111", "\"Wolf\""));
    // The owner, marks and merged count are set by hand so that each option has something to show.
    // The health is the estimate the pet started with.
    pet->owner = owner;
    pet->instanceFlags |= kInstRegisteredNpc | kInstEngaged;
    pet->mergedCount = 3;
    EXPECT_EQ(displayName(nullptr, 0), "Nil");
    EXPECT_EQ(displayName(nullptr, 1, "-"), "-");
    EXPECT_EQ(displayName(pet, 0), "Wolf");
    EXPECT_EQ(displayName(pet, DisplayName::withOwner), "Wolf (Hunter) ");
    EXPECT_EQ(displayName(pet, DisplayName::withMarks), "Wolf*+");
    EXPECT_EQ(displayName(pet, DisplayName::withHealth), "Wolf (hp: 6000)");
    EXPECT_EQ(displayName(pet, DisplayName::withMerged), "Wolf (3)");
    // 15 turns on all four options. The parts come in a fixed order: merged count, owner, marks,
    // health. An option with nothing to show adds no text, as for the hunter in the next check.
    EXPECT_EQ(displayName(pet, 15), "Wolf (3) (Hunter) *+ (hp: 6000)");
    EXPECT_EQ(displayName(owner, DisplayName::withOwner | DisplayName::withMerged), "Hunter");
    // Renaming the entry renames every instance.
    pet->entry->name = "Fang";
    EXPECT_EQ(displayName(pet, 0), "Fang");
}

TEST(Units, NpcOptionsAndFocus) {
    UnitRegistry reg;
    auto entry = std::make_unique<tUnitInfo>("Boss", UnitKind::npc, 100, 0, 0, 0);
    entry->params.options = 0x0002;
    reg.setNpcEntry(100, std::move(entry));
    tUnitData* boss =
        reg.resolveInstance(reg.decodeUnit(npcGuid(100, 1), "0xa48", "Boss"));
    tUnitData* other =
        reg.resolveInstance(reg.decodeUnit("0x0400000000000001", "0x511", "A"));
    EXPECT_EQ(npcOptions(boss, false), 0); // not marked registered yet
    // Passing true reads the entry's options without asking for the registered mark on the
    // instance. A null unit gives 0 either way.
    EXPECT_EQ(npcOptions(boss, true), 0x0002);
    boss->instanceFlags |= kInstRegisteredNpc;
    EXPECT_EQ(npcOptions(boss, false), 0x0002);
    EXPECT_EQ(npcOptions(nullptr, true), 0);

    pEvent e;
    e.source = boss;
    e.dest = other;
    boss->instanceFlags |= kInstFocus;
    // The last argument picks the side: 1 the source, 2 the target, 0 either. With true before it
    // both units must be in focus, so the event fails until the target is marked too, and fails
    // again once it has no target.
    EXPECT_TRUE(inFocus(e, false, 1));
    EXPECT_FALSE(inFocus(e, false, 2));
    EXPECT_TRUE(inFocus(e, false, 0));
    EXPECT_FALSE(inFocus(e, true, 0));
    other->instanceFlags |= kInstFocus;
    EXPECT_TRUE(inFocus(e, true, 1));
    e.dest = nullptr;
    EXPECT_FALSE(inFocus(e, true, 0));
    EXPECT_FALSE(inFocus(e, false, 2));
}

TEST(Units, ClassFromSpellAndHealthEstimate) {
    SpellRegistry spells;
    rSpellParams warrior;
    warrior.classIndex = 6;
    spells.put(100, "Charge", 100, warrior, 0);
    rSpellParams bogus;
    bogus.classIndex = 11;
    spells.put(101, "Odd", 101, bogus, 0);

    UnitRegistry reg;
    tUnitData* p =
        reg.resolveInstance(reg.decodeUnit("0x0400000000000001", "0x511", "A"));
    // A low value set by hand shows whether a spell had an effect: the two refused ones leave the
    // 5, and the valid one replaces it with the base health of its class.
    p->healthEstimate = 5;
    classFromSpell(*p, spells, 101); // index outside the table: not defined
    classFromSpell(*p, spells, 555); // no entry
    EXPECT_EQ(p->unitClass, 0);
    EXPECT_EQ(p->healthEstimate, 5);
    classFromSpell(*p, spells, 100);
    EXPECT_EQ(p->unitClass, 6);
    EXPECT_EQ(p->lastClass, 6);
    EXPECT_EQ(p->healthEstimate, rClasseStat[6].baseHealth);

    // The reported 100 is far below the tank health passed with it, so the result comes from that
    // floor. The marker for a dead unit is not a health value and changes nothing for players or
    // pets.
    updateHealthEstimate(p->healthEstimate, p->kind, 100, rClasseStat[3].tankHealth);
    EXPECT_EQ(p->healthEstimate, 1900000); // the Death Knight tank floor
    updateHealthEstimate(p->healthEstimate, p->kind, 150000, 0);
    EXPECT_EQ(p->healthEstimate, 1900000); // players only grow
    updateHealthEstimate(p->healthEstimate, p->kind, kDeadMarker, 0);
    EXPECT_EQ(p->healthEstimate, 1900000);

    tUnitData* pet =
        reg.resolveInstance(reg.decodeUnit("0xF140000064000001", "0x1111", "W"));
    updateHealthEstimate(pet->healthEstimate, pet->kind, 6000, 0);
    EXPECT_EQ(pet->healthEstimate, 6000);
    updateHealthEstimate(pet->healthEstimate, pet->kind, 9000, 0);
    // Pets take the value, not the maximum.
    updateHealthEstimate(pet->healthEstimate, pet->kind, 7000, 0);
    EXPECT_EQ(pet->healthEstimate, 7000);
    updateHealthEstimate(pet->healthEstimate, pet->kind, kDeadMarker, 0);
    EXPECT_EQ(pet->healthEstimate, 7000);

    tUnitData* npc =
        reg.resolveInstance(reg.decodeUnit(npcGuid(77, 1), "0xa48", "N"));
    // NPCs take the value as reported, like pets, and numbers as small as 28 and 29 count as
    // health.
    updateHealthEstimate(npc->healthEstimate, npc->kind, 28, 0);
    EXPECT_EQ(npc->healthEstimate, 28);
    updateHealthEstimate(npc->healthEstimate, npc->kind, 29, 0);
    EXPECT_EQ(npc->healthEstimate, 29);
}
