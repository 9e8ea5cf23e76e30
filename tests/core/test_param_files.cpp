// The spell and NPC parameter files: record layout, loading and saving
// through the registries, damaged files, the shipped data and its generator.
#include "tests/support/PersistFixtures.h"

#include "analysis/AnalysisDriver.h"
#include "ingest/DungeonList.h"

#include "model/AppContext.h"
#include "model/EventKinds.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/SpellRegistry.h"
#include "model/Tokenizer.h"
#include "model/UnitRegistry.h"
#include "persist/ParamFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace osk;
using osk::test::readFile;
using osk::test::ScratchDir;
using osk::test::writeFile;

constexpr int kHunter = 2;

// Records are joined with no header and no separator, so the byte size of a parameter file is the
// record count times the record size.
std::string recordsAsFile(const std::vector<ParamRecordBytes>& records) {
    std::string out;
    for (const ParamRecordBytes& r : records) out.append(r.begin(), r.end());
    return out;
}

// The slot is passed through without a range check, so tests can build records the loader has to
// refuse, such as slot -1.
ParamRecordBytes spellRecord(int32_t slot, std::string name, uint16_t options = 0x0001) {
    SpellParamRecord r{slot, std::move(name), {}};
    r.params.optionBits = options;
    return encodeSpellRecord(r);
}

ParamRecordBytes npcRecord(int32_t id, std::string name, uint16_t options = NpcOption::IsBoss) {
    NpcParamRecord r{id, std::move(name), {}};
    r.params.options = options;
    return encodeNpcRecord(r);
}

// Reads four bytes, lowest first. The first three shifts fit in an int after promotion, but a top
// byte of 0x80 or more shifted by 24 would not, hence the cast to uint32_t on that byte alone. The
// caller keeps at + 3 inside the record.
uint32_t le32(const ParamRecordBytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// ---------------------------------------------------------------- layout

TEST(ParamRecords, SpellRecordLayout) {
    SpellParamRecord r{49001, "Serpent Sting", {}};
    // The low byte 0x09 and the high byte 0x12 differ, so writing them in the wrong order would
    // show in the check of bytes 48 and 49.
    r.params.optionBits = 0x1209;
    r.params.classIndex = kHunter;
    r.params.absorbPriority = 3;
    r.params.absorbSchool = 9;
    r.params.absorbDurationMax = 30;
    r.params.absorbMaxAmount = 20000;
    r.params.absorbPerHit = -1;
    r.params.eventTypeId = 47;
    const ParamRecordBytes b = encodeSpellRecord(r);

    EXPECT_EQ(le32(b, 0), 49001u);
    // Byte 4 holds the name length and the text starts at byte 5. "Serpent Sting" has 13 bytes, so
    // it ends before byte 18 and zeros follow up to the options at byte 48.
    EXPECT_EQ(b[4], 13);
    EXPECT_EQ(std::string(b.begin() + 5, b.begin() + 18), "Serpent Sting");
    for (size_t i = 18; i < 48; ++i) EXPECT_EQ(b[i], 0) << "name padding and reserved " << i;
    EXPECT_EQ(b[48] | b[49] << 8, 0x1209);
    EXPECT_EQ(b[50], kHunter);
    EXPECT_EQ(b[51], 3);
    EXPECT_EQ(b[52], 9);
    EXPECT_EQ(le32(b, 56), 30u);
    EXPECT_EQ(le32(b, 60), 20000u);
    // A negative amount is stored in two's complement, so -1 reads back as 32 set bits.
    EXPECT_EQ(le32(b, 64), 0xFFFFFFFFu);
    EXPECT_EQ(b[68], 47);
    // Bytes 53 to 55 fill the gap between the one-byte school and the next 32-bit field at 56. The
    // others are samples from the tail after the event type, the last byte of the record among
    // them.
    for (size_t i : {53, 54, 55, 69, 70, 75, 79}) EXPECT_EQ(b[i], 0) << "reserved " << i;

    // The offsets above pin the encoder; comparing the whole struct pins the decoder against the
    // same bytes.
    EXPECT_EQ(decodeSpellRecord(b), r);
}

TEST(ParamRecords, NpcRecordLayout) {
    NpcParamRecord r{36597, "The Lich King", {}};
    r.params.options = 0x0242;
    r.params.dungeon = 8;
    r.params.deathCount = 4;
    // 131070 does not fit in 16 bits, so this value also proves that the boss id is stored in a
    // wider field.
    r.params.affiliatedBoss = 131070;
    r.params.registeredHealth = 27890000;
    r.params.timeout = -1;
    r.params.reserved[0] = 0x77; // never written: reserved bytes are 0
    const ParamRecordBytes b = encodeNpcRecord(r);

    EXPECT_EQ(le32(b, 0), 36597u);
    EXPECT_EQ(b[4], 13);
    EXPECT_EQ(std::string(b.begin() + 5, b.begin() + 18), "The Lich King");
    // The NPC name may take 50 bytes, 5 to 54, which leaves byte 55 as a gap before the options at
    // 56.
    for (size_t i = 18; i < 56; ++i) EXPECT_EQ(b[i], 0) << "name padding and reserved " << i;
    EXPECT_EQ(b[56] | b[57] << 8, 0x0242);
    EXPECT_EQ(b[58], 8);
    EXPECT_EQ(b[59], 4);
    EXPECT_EQ(le32(b, 60), 131070u);
    EXPECT_EQ(le32(b, 64), 27890000u);
    EXPECT_EQ(le32(b, 68), 0xFFFFFFFFu);
    for (size_t i = 72; i < 80; ++i) EXPECT_EQ(b[i], 0) << "reserved " << i;

    // Fields are compared one by one because the two records differ on purpose: the source has
    // 0x77 in its first reserved byte and the decoded copy has 0.
    const NpcParamRecord back = decodeNpcRecord(b);
    EXPECT_EQ(back.npcId, 36597);
    EXPECT_EQ(back.name, "The Lich King");
    EXPECT_EQ(back.params.options, 0x0242);
    EXPECT_EQ(back.params.dungeon, 8);
    EXPECT_EQ(back.params.deathCount, 4);
    EXPECT_EQ(back.params.affiliatedBoss, 131070);
    EXPECT_EQ(back.params.registeredHealth, 27890000);
    EXPECT_EQ(back.params.timeout, -1);
    EXPECT_EQ(back.params.reserved[0], 0);
}

// Runs each name through encoding and decoding, once per record type, since the two types have
// different capacities. The cut counts bytes, but it must not leave part of a UTF-8 character
// behind.
TEST(ParamRecords, NamesAreCutToTheirCapacityOnACharacterBoundary) {
    const std::string forty(40, 'a');
    struct Case {
        const char* what;
        std::string name;
        std::string spellWant; // capacity 40
        std::string npcWant;   // capacity 50
    };
    // With 39 letters and a two-byte "é", a cut at 40 would keep half of the "é", so the spell
    // name falls back to 39 bytes while the NPC name keeps all 41. With 48 letters and a
    // three-byte "€", 50 bytes would hold two of its three bytes, so the NPC name falls back to
    // 48.
    const Case cases[] = {
        {"fits", "Icehowl", "Icehowl", "Icehowl"},
        {"exactly 40", forty, forty, forty},
        {"41 bytes", forty + "b", forty, forty + "b"},
        {"two-byte letter across byte 40", std::string(39, 'a') + "é", std::string(39, 'a'),
         std::string(39, 'a') + "é"},
        {"three-byte letter across byte 50", std::string(48, 'a') + "€", std::string(40, 'a'),
         std::string(48, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeSpellRecord(encodeSpellRecord({100, c.name, {}})).name, c.spellWant);
        EXPECT_EQ(decodeNpcRecord(encodeNpcRecord({100, c.name, {}})).name, c.npcWant);
    }
}

// The two kinds of bad value are handled differently: a class or school above its limit becomes 0,
// while a priority above 6 is lowered to 6.
TEST(ParamRecords, DecodingKeepsFieldsThatIndexTablesInRange) {
    struct Case {
        uint8_t classIndex, school, priority;
        uint8_t wantClass, wantSchool, wantPriority;
    };
    const Case cases[] = {
        {10, 9, 6, 10, 9, 6},    // the last valid values stay
        {11, 10, 7, 0, 0, 6},    // one above
        {255, 255, 255, 0, 0, 6} // hostile
    };
    for (const Case& c : cases) {
        // The cast makes the trace print a number; a uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.classIndex));
        // The values are patched into the finished bytes, so the decoder meets them as it would in
        // a damaged file. Priority is at byte 51 and school at 52, the reverse of their order in
        // the struct.
        ParamRecordBytes b = spellRecord(100, "x");
        b[50] = c.classIndex;
        b[52] = c.school;
        b[51] = c.priority;
        const rSpellParams p = decodeSpellRecord(b).params;
        EXPECT_EQ(p.classIndex, c.wantClass);
        EXPECT_EQ(p.absorbSchool, c.wantSchool);
        EXPECT_EQ(p.absorbPriority, c.wantPriority);
    }
}

// ---------------------------------------------------------------- loading and saving

class ParamFilesTest : public ::testing::Test {
protected:
    // Must stay above the two paths, which are built from it: members are initialised in the order
    // of their declaration.
    ScratchDir dir;
    std::string spellFile = dir / "SpellParams.bin";
    std::string npcFile = dir / "NPCParams.bin";
    AppContext app;
    // Shared by loaders and savers. A load records here that the registry is filled, and a save is
    // skipped without that mark, so a test that expects a save has to load first.
    ParamFileState state;
    std::unique_ptr<SpellRegistry> spells = std::make_unique<SpellRegistry>();
    std::unique_ptr<UnitRegistry> units = std::make_unique<UnitRegistry>();

    // Can be called again on a registry in use: the built-in entries and the records of the file
    // then replace what it held.
    void loadSpells() { LoadSpellParams(*spells, spellFile, state, app); }
    void loadNpcs() { LoadNPCParams(*units, npcFile, state, app); }
    int spellEntries() const {
        int n = 0;
        spells->forEachEntry([&](const tSpellInfo&) { ++n; });
        return n;
    }
    int npcEntries() const {
        int n = 0;
        // Unused ids are null pointers in the registry; the comparison adds 1 for a filled place
        // and 0 for an empty one.
        for (const auto& e : units->npcRegistry()) n += e != nullptr;
        return n;
    }
};

TEST_F(ParamFilesTest, MissingFilesGiveTheBuiltInEntriesOnly) {
    // A value that differs from the expected one, so the check after the load proves that the
    // loader set the checkpoint.
    app.checkpoint = 99;
    loadNpcs();
    EXPECT_EQ(app.checkpoint, kCheckpointNpcParams);
    loadSpells();
    EXPECT_EQ(app.checkpoint, kCheckpointSpellParams);
    EXPECT_TRUE(state.spellEditingAllowed);
    // A missing file still counts as loaded. Saving is therefore possible afterwards, which lets
    // the first save create the file.
    EXPECT_TRUE(state.spellParamsLoaded && state.npcParamsLoaded);
    EXPECT_EQ(state.lastSpellSlotRead, 0);

    // The built-in entries are slots 0 and 6, and they exist without any file.
    EXPECT_EQ(spellEntries(), 2);
    ASSERT_TRUE(spells->at(0) && spells->at(6));
    EXPECT_EQ(spells->at(0)->name, "!NoSpellAction");
    EXPECT_EQ(spells->at(6)->name, "!Melee");
    EXPECT_EQ(spells->at(6)->usage, SpellUsage::Damage);
    EXPECT_EQ(spells->at(6)->schools, 0x01);

    EXPECT_EQ(npcEntries(), 1);
    const tUnitInfo* nil = units->npcEntry(0);
    ASSERT_TRUE(nil);
    EXPECT_EQ(nil->name, "Nil");
    EXPECT_EQ(nil->kind, UnitKind::none);
    EXPECT_EQ(nil->seen, 1);
}

TEST_F(ParamFilesTest, SpellParametersRoundTrip) {
    // Without this load the save below would return Skipped.
    loadSpells();
    rSpellParams hunter;
    hunter.classIndex = kHunter;
    rSpellParams shield;
    shield.optionBits = SpellOption::IsAbsorb | SpellOption::OneHitOnly;
    shield.classIndex = 9;
    shield.absorbPriority = 2;
    shield.absorbSchool = 8;
    shield.absorbDurationMax = 30;
    shield.absorbMaxAmount = 9000;
    shield.absorbPerHit = 500;
    rSpellParams eventIdOnly;
    // An event type alone does not get an entry written. The entries that are written here have
    // option bits or a class.
    eventIdOnly.eventTypeId = 3;
    rSpellParams edge;
    edge.optionBits = SpellOption::UsedInHardMode;

    spells->put(75, "Auto Shot", 75, hunter, 12);
    spells->put(17, "Power Word: Shield", 17, shield, 3);
    spells->put(100, "Only an event id", 100, eventIdOnly, 1); // not written
    spells->registerSpell(133, "Fireball", true, 0x04);        // not written
    spells->put(SpellRegistry::kLastSlot, "Last slot", SpellRegistry::kLastSlot, edge, 1);
    spells->setSpellParams(6, edge); // the built-in melee entry, edited

    ASSERT_EQ(SaveSpellParams(*spells, spellFile, state), ParamSaveResult::Written);
    // The four records are slots 6, 17, 75 and the last slot. Slots 100 and 133 have neither
    // options nor a class.
    EXPECT_EQ(readFile(spellFile).size(), 4 * kParamRecordSize);

    loadSpells();
    // This field keeps the slot of the last record accepted. The last slot therefore stands at the
    // end of the file, although slot 6 was edited after it.
    EXPECT_EQ(state.lastSpellSlotRead, SpellRegistry::kLastSlot);
    EXPECT_EQ(spellEntries(), 5); // "!NoSpellAction" and the four records
    for (const auto& [slot, name, params] :
         {std::tuple{6, "!Melee", edge}, std::tuple{17, "Power Word: Shield", shield},
          std::tuple{75, "Auto Shot", hunter},
          std::tuple{SpellRegistry::kLastSlot, "Last slot", edge}}) {
        SCOPED_TRACE(slot);
        const tSpellInfo* e = spells->at(slot);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->name, name);
        EXPECT_EQ(e->params, params);
        EXPECT_EQ(e->spellId, slot);
        // The record holds slot, name and parameters but no count, so a loaded entry starts at 0.
        EXPECT_EQ(e->count, 0);
    }
    // The record for slot 6 replaced "!Melee": its built-in usage and school are gone.
    EXPECT_EQ(spells->at(6)->usage, 0);
    EXPECT_EQ(spells->at(6)->schools, 0);
    // Both were in the registry before the reload, so their absence also shows that loading drops
    // old entries.
    EXPECT_FALSE(spells->at(100));
    EXPECT_FALSE(spells->at(133));
}

TEST_F(ParamFilesTest, SpellRecordsOutsideTheRegistryAndAShortLastRecordAreSkipped) {
    std::string bytes = recordsAsFile({
        spellRecord(-1, "negative"),
        spellRecord(SpellRegistry::kSlotCount, "one past the last slot"),
        spellRecord(SpellRegistry::kLastSlot, "last slot"),
        spellRecord(0, "replaces no spell"),
        spellRecord(5, "five"),
    });
    const ParamRecordBytes partial = spellRecord(42, "cut short");
    // One missing byte is enough to drop the record; the complete records before it still load.
    bytes.append(partial.begin(), partial.end() - 1);
    writeFile(spellFile, bytes);

    loadSpells();
    EXPECT_EQ(spellEntries(), 4); // 0, 5, "!Melee" and the last slot
    ASSERT_TRUE(spells->at(0));
    // Slot 0 is inside the valid range, so a record for it replaces the built-in "!NoSpellAction".
    EXPECT_EQ(spells->at(0)->name, "replaces no spell");
    EXPECT_TRUE(spells->at(5));
    EXPECT_TRUE(spells->at(SpellRegistry::kLastSlot));
    EXPECT_FALSE(spells->at(42));
    // The last record accepted, in file order.
    EXPECT_EQ(state.lastSpellSlotRead, 5);
}

TEST_F(ParamFilesTest, NpcParametersRoundTrip) {
    loadNpcs();
    // Gives each entry the same non-zero dungeon, death count, boss and timeout. What differs is
    // the options and the health, the two values that decide what reaches the file.
    auto put = [&](int32_t id, const char* name, uint16_t options, int32_t health) {
        auto e =
            std::make_unique<tUnitInfo>(name, UnitKind::npc, id, 0u, uint16_t{0x08}, uint8_t{1});
        e->params.options = options;
        e->params.dungeon = 3;
        e->params.deathCount = 2;
        e->params.affiliatedBoss = 15928;
        e->params.registeredHealth = health;
        e->params.timeout = 200;
        units->setNpcEntry(id, std::move(e));
    };
    put(36597, "The Lich King", NpcOption::IsBoss | NpcOption::CheckForDeath, 27000000);
    put(15928, "Thaddius", NpcOption::IsBoss | NpcOption::SaveHealth, 5000);
    put(kNpcRegistryLimit, "Last id", NpcOption::HeuristicWipe, 0);
    // Its other parameters are set as well, but with no option bits the entry gets no record.
    put(29304, "Renamed but no options", 0, 0); // not written

    ASSERT_EQ(SaveNPCParams(*units, npcFile, state), ParamSaveResult::Written);
    EXPECT_EQ(readFile(npcFile).size(), 3 * kParamRecordSize);

    loadNpcs();
    EXPECT_EQ(npcEntries(), 4); // "Nil" and the three records
    EXPECT_FALSE(units->npcEntry(29304));
    const tUnitInfo* lk = units->npcEntry(36597);
    ASSERT_TRUE(lk);
    EXPECT_EQ(lk->name, "The Lich King");
    EXPECT_EQ(lk->kind, UnitKind::npc);
    EXPECT_EQ(lk->npcId, 36597);
    // The record has no place for seen or registryFlags, so both are 0 after loading.
    EXPECT_EQ(lk->seen, 0);
    EXPECT_EQ(lk->registryFlags, 0);
    EXPECT_EQ(lk->params.options, NpcOption::IsBoss | NpcOption::CheckForDeath);
    EXPECT_EQ(lk->params.dungeon, 3);
    EXPECT_EQ(lk->params.deathCount, 2);
    EXPECT_EQ(lk->params.affiliatedBoss, 15928);
    EXPECT_EQ(lk->params.timeout, 200);
    // Registered health survives only with "Save estimated NPC HP".
    EXPECT_EQ(lk->params.registeredHealth, 0);
    ASSERT_TRUE(units->npcEntry(15928));
    EXPECT_EQ(units->npcEntry(15928)->params.registeredHealth, 5000);
    EXPECT_TRUE(units->npcEntry(kNpcRegistryLimit));
}

// Ids from 0 to kNpcRegistryLimit are accepted, both ends included. A negative id and
// kNpcRegistrySize, one past the end, are passed over without stopping the records that follow.
TEST_F(ParamFilesTest, NpcRecordsOutsideTheRegistryAreSkipped) {
    writeFile(npcFile, recordsAsFile({npcRecord(-5, "negative"), npcRecord(0, "replaces Nil"),
                                      npcRecord(kNpcRegistrySize, "one past the last id"),
                                      npcRecord(kNpcRegistryLimit, "last id")}));
    loadNpcs();
    EXPECT_EQ(npcEntries(), 2);
    ASSERT_TRUE(units->npcEntry(0));
    EXPECT_EQ(units->npcEntry(0)->name, "replaces Nil");
    // The built-in "Nil" has kind none, so kind npc shows that the whole entry was replaced and
    // not just its name.
    EXPECT_EQ(units->npcEntry(0)->kind, UnitKind::npc);
    EXPECT_TRUE(units->npcEntry(kNpcRegistryLimit));
}

TEST_F(ParamFilesTest, DamagedFilesNeverCrashAndKeepWhatWasRead) {
    ParamRecordBytes longName = npcRecord(7, "x");
    longName[4] = 255; // a length byte far beyond the capacity
    // Fills bytes 5 to 55, which is 51 bytes: the 50 of the name and the gap byte before the
    // options. A reader that trusted the length byte would run on past the name, so the expected
    // result is exactly 50 letters.
    std::fill(longName.begin() + 5, longName.begin() + 56, 'A');
    ParamRecordBytes allOnes;
    allOnes.fill(0xFF); // id -1

    struct Case {
        const char* what;
        std::string bytes;
        int wantEntries; // besides "Nil"
    };
    // The order matters. The registry keeps the result of the last case after the loop, and the
    // check on id 9 reads it.
    const Case cases[] = {
        {"empty file", "", 0},
        {"shorter than one record", std::string(79, '\x01'), 0},
        {"all bits set", recordsAsFile({allOnes}), 0},
        {"length byte above the capacity", recordsAsFile({longName}), 1},
        {"a good record then noise", recordsAsFile({npcRecord(8, "ok")}) + "noise", 1},
        {"the same id twice: the later one wins",
         recordsAsFile({npcRecord(9, "first"), npcRecord(9, "second")}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(npcFile, c.bytes);
        loadNpcs();
        // Subtracts the built-in "Nil", which is there after each load, however bad the file is.
        EXPECT_EQ(npcEntries() - 1, c.wantEntries);
    }
    EXPECT_EQ(units->npcEntry(9)->name, "second");

    // The loop checked just the number of entries for this file; it is loaded again to check the
    // name itself.
    writeFile(npcFile, recordsAsFile({longName}));
    loadNpcs();
    EXPECT_EQ(units->npcEntry(7)->name, std::string(kNpcNameCapacity, 'A'));

    // A directory where the file should be reads as no file.
    std::filesystem::remove(npcFile);
    // The regular file had to be removed first, because a directory cannot be created under a name
    // that a file already has.
    std::filesystem::create_directory(npcFile);
    loadNpcs();
    EXPECT_EQ(npcEntries(), 1);
}

TEST_F(ParamFilesTest, SaversLeaveTheFileAloneUnlessTheRegistryWasLoaded) {
    const std::string shipped = recordsAsFile({npcRecord(36597, "The Lich King")});
    const std::string shippedSpells = recordsAsFile({spellRecord(75, "Auto Shot")});
    writeFile(npcFile, shipped);
    writeFile(spellFile, shippedSpells);

    // Before the first load the registries are empty: saving must not wipe
    // the database.
    EXPECT_EQ(SaveNPCParams(*units, npcFile, state), ParamSaveResult::Skipped);
    EXPECT_EQ(SaveSpellParams(*spells, spellFile, state), ParamSaveResult::Skipped);

    // The same after the registries were emptied between logs.
    loadNpcs();
    loadSpells();
    // Emptying takes the state too, because the loaded mark has to go together with the entries.
    // If it stayed, the next save would write an empty registry over the file.
    emptyNpcParams(*units, state);
    emptySpellParams(*spells, state);
    EXPECT_EQ(SaveNPCParams(*units, npcFile, state), ParamSaveResult::Skipped);
    EXPECT_EQ(SaveSpellParams(*spells, spellFile, state), ParamSaveResult::Skipped);
    // Compares whole contents, so a skipped save that rewrote or shortened the file would fail
    // here.
    EXPECT_EQ(readFile(npcFile), shipped);
    EXPECT_EQ(readFile(spellFile), shippedSpells);
}

// Compares the highest slots of the old numbering with the last slot read from the file. A spell
// file that goes beyond 131070 can be edited with a log of numbering 1, but not with one of
// numbering 0 or 2.
TEST_F(ParamFilesTest, SpellEditingLockFollowsTheSavedLogNumbering) {
    struct Case {
        int32_t lastSlot;
        int numbering;
        bool allowed;
    };
    const Case cases[] = {
        {131070, 0, true},  // the highest slot of the old numbering
        {131071, 0, false}, // one above
        {131071, 1, true},  // a log with the new numbering
        {196000, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSlot);
        writeFile(spellFile, recordsAsFile({spellRecord(c.lastSlot, "s")}));
        // The same state passes through all the cases. The third expects editing to be allowed
        // right after the second forbade it, so a lock must not outlast the next load and check.
        loadSpells();
        ASSERT_EQ(state.lastSpellSlotRead, c.lastSlot);
        forbidSpellEditingForOldNumbering(state, c.numbering);
        EXPECT_EQ(state.spellEditingAllowed, c.allowed);
        const std::string before = readFile(spellFile);
        // Changes the registry, so a save that ignored the lock would change the file as well. The
        // class is what earns this entry a record, since its option bits are 0.
        spells->put(75, "Auto Shot", 75, {.optionBits = 0, .classIndex = kHunter}, 1);
        EXPECT_EQ(SaveSpellParams(*spells, spellFile, state),
                  c.allowed ? ParamSaveResult::Written : ParamSaveResult::Skipped);
        if (!c.allowed) {
            EXPECT_EQ(readFile(spellFile), before);
        }
    }
}

TEST_F(ParamFilesTest, SavingReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    loadNpcs();
    // The junk is written after the load, so the registry holds just "Nil", which has no options.
    // The save then has no record to write.
    writeFile(npcFile, std::string(800, 'x'));
    // No entry with options: the file becomes empty, not left as it was.
    ASSERT_EQ(SaveNPCParams(*units, npcFile, state), ParamSaveResult::Written);
    EXPECT_EQ(readFile(npcFile), "");
    // Counts what is left in the directory; a temporary file that survived the save would make it
    // 2.
    size_t files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);

    // A directory that cannot take the file: reported, nothing written.
    EXPECT_EQ(SaveNPCParams(*units, dir / "missing/NPCParams.bin", state), ParamSaveResult::Failed);
}

TEST_F(ParamFilesTest, ReloadSavesTheOldLogThenLoadsTheFiles) {
    writeFile(npcFile, recordsAsFile({npcRecord(36597, "The Lich King")}));
    writeFile(spellFile, recordsAsFile({spellRecord(75, "Auto Shot")}));
    auto log = std::make_unique<LoadedLog>();

    // The first load of the run: nothing was loaded, so nothing is saved.
    ParamReloadResult r = reloadParameterFiles(*log, dir.path(), state, app);
    EXPECT_EQ(r.npcSave, ParamSaveResult::Skipped);
    EXPECT_EQ(r.spellSave, ParamSaveResult::Skipped);
    // The spell checkpoint is the one left standing, so the spell file is loaded after the NPC
    // file.
    EXPECT_EQ(app.checkpoint, kCheckpointSpellParams);
    ASSERT_TRUE(log->units.npcEntry(36597));
    ASSERT_TRUE(log->spells.at(75));

    // What the previous log taught reaches the next one through the files.
    log->units.npcEntry(36597)->params.deathCount = 7;
    log->spells.put(34477, "Misdirection", 34477, {.optionBits = 0, .classIndex = kHunter}, 1);
    // Saving has to come before loading inside this call. In the other order the load would
    // replace the registries and lose the death count of 7 and the new spell.
    r = reloadParameterFiles(*log, dir.path(), state, app);
    EXPECT_EQ(r.npcSave, ParamSaveResult::Written);
    EXPECT_EQ(r.spellSave, ParamSaveResult::Written);
    ASSERT_TRUE(log->units.npcEntry(36597));
    EXPECT_EQ(log->units.npcEntry(36597)->params.deathCount, 7);
    EXPECT_EQ(log->units.npcEntry(36597)->seen, 0);
    ASSERT_TRUE(log->spells.at(34477));
    EXPECT_EQ(log->spells.at(34477)->params.classIndex, kHunter);
}

// ---------------------------------------------------------------- shipped data

const std::string kShippedDir = std::string(OSK_BIN_DIR) + "/datas/";

// Returns the lines that carry data: a trailing carriage return is removed first, so a blank line
// with Windows ending is dropped too, as are lines that start with '#'. A file that cannot be
// opened gives an empty list, which callers have to check for.
std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty() && l.front() != '#') out.push_back(l);
    }
    return out;
}

// Empty fields in the middle are kept, but one at the very end is lost: "a||b" gives three fields
// and "a|b|" gives two.
std::vector<std::string> fields(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, sep);) out.push_back(f);
    return out;
}

// The position in this list is the number stored as an NPC's dungeon, so the order must stay as
// loaded.
std::vector<std::string> shippedDungeonNames() {
    std::vector<std::string> names;
    for (const rdonjonitem& d : loadDungeonList(kShippedDir + "Dungeondatas.txt"))
        names.push_back(d.name);
    return names;
}

class ShippedParams : public ::testing::Test {
protected:
    AppContext app;
    ParamFileState state;
    std::unique_ptr<LoadedLog> log = std::make_unique<LoadedLog>();
    // Calls the loaders alone and never a saver, so the tests leave the shipped files as they are.
    void SetUp() override {
        LoadNPCParams(log->units, kShippedDir + "NPCParams.bin", state, app);
        LoadSpellParams(log->spells, kShippedDir + "SpellParams.bin", state, app);
    }
};

TEST_F(ShippedParams, RaidBossesCarryTheirEncounterRules) {
    const std::vector<std::string> dungeons = shippedDungeonNames();
    auto dungeonIndex = [&](const std::string& name) {
        // A name that is not in the list gives dungeons.size(), one past the last valid index, so
        // a misspelt name does not match a valid dungeon.
        return int(std::find(dungeons.begin(), dungeons.end(), name) - dungeons.begin());
    };
    struct Case {
        int32_t id;
        const char* name;
        uint16_t options;
        int deaths;
        const char* dungeon;
        int timeout;
    };
    constexpr uint16_t boss = NpcOption::IsBoss, death = NpcOption::CheckForDeath;
    const Case cases[] = {
        {36597, "The Lich King", boss | death, 1, "Icecrown Citadel", 200},
        {16063, "Sir Zeliek", boss | death, 4, "Naxxramas", 0}, // a council of four
        {36789, "Valithria Dreamwalker", boss | NpcOption::SpecialEvent, 0, "Icecrown Citadel", 0},
        {32845, "Hodir", boss | NpcOption::HeuristicWipe, 0, "Ulduar", 0},
        {55265, "Morchok", boss | death, 1, "Dragon Soul", 0},
        {23954, "Ingvar the Plunderer", boss | death, 2, "Utgarde Keep", 0}, // dies twice
        {29306, "Gal'darah", boss | death, 1, "Gundrak", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tUnitInfo* e = log->units.npcEntry(c.id);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->name, c.name);
        // Compares the full option set, so an extra option fails as much as a missing one.
        EXPECT_EQ(e->params.options, c.options);
        EXPECT_EQ(e->params.deathCount, c.deaths);
        EXPECT_EQ(e->params.dungeon, dungeonIndex(c.dungeon));
        EXPECT_EQ(e->params.timeout, c.timeout);
    }
    // A council member: affiliated to the boss and counted for its kill.
    const tUnitInfo* korthazz = log->units.npcEntry(16064);
    ASSERT_TRUE(korthazz);
    EXPECT_EQ(korthazz->params.options, NpcOption::AffiliateToBoss | death);
    EXPECT_EQ(korthazz->params.affiliatedBoss, 16063);
}

TEST_F(ShippedParams, EveryEntryIsConsistent) {
    const size_t dungeonCount = shippedDungeonNames().size();
    int bosses = 0;
    for (const auto& e : log->units.npcRegistry()) {
        // Skips unused ids and the built-in "Nil", which has no encounter rules.
        if (!e || e->kind == UnitKind::none) continue;
        SCOPED_TRACE(e->npcId);
        const tNpcParams& p = e->params;
        const bool isBoss = p.options & NpcOption::IsBoss;
        bosses += isBoss;
        // Both sides are bool, so this demands exactly one of the two: an entry is a boss or
        // belongs to one, never both and never neither.
        EXPECT_NE(isBoss, bool(p.options & NpcOption::AffiliateToBoss));
        EXPECT_LT(size_t(p.dungeon), dungeonCount);
        EXPECT_EQ(p.registeredHealth, 0);
        if (!isBoss) {
            const tUnitInfo* b = log->units.npcEntry(p.affiliatedBoss);
            // Stops the test here, because the next line reads through the pointer.
            ASSERT_TRUE(b) << "affiliated to a missing boss";
            EXPECT_TRUE(b->params.options & NpcOption::IsBoss);
        }
    }
    // A missing file loads as the built-in entry alone, and the loop above would then pass without
    // checking anything. This lower bound catches that.
    EXPECT_GT(bosses, 100);

    log->spells.forEachEntry([&](const tSpellInfo& s) {
        // The built-in entries have no parameters of their own and would fail the next check.
        if (s.slot == 0 || s.slot == 6) return;
        SCOPED_TRACE(s.slot);
        // The saver gives no record to an entry with neither options nor a class, so such a record
        // would vanish at the next save.
        EXPECT_TRUE(s.params.optionBits || s.params.classIndex);
        if (s.params.optionBits & SpellOption::ClosesBossEvent) {
            EXPECT_NE(s.params.eventTypeId, EventKind::SPELL_DAMAGE);
            EXPECT_LT(s.params.eventTypeId, EventKind::UNKNOWN);
        }
        if (!(s.params.optionBits & SpellOption::IsAbsorb)) {
            EXPECT_EQ(s.params.absorbDurationMax, 0);
        }
    });
}

TEST_F(ShippedParams, SpellsForBossesClassesAndAbsorbs) {
    struct Case {
        int32_t slot;
        uint16_t options;
        int classIndex;
        int eventTypeId;
    };
    // Spells that are tied to no class have class 0, and those that close no event have event type
    // 0.
    const Case cases[] = {
        {71189, SpellOption::ClosesBossEvent, 0, EventKind::SPELL_CAST_START}, // Valithria
        {110063, SpellOption::ClosesBossEvent, 0, EventKind::SPELL_CAST_SUCCESS},
        {73529, SpellOption::UsedInHardMode, 0, 0},
        {75, 0, kHunter, 0},                           // Auto Shot
        {5384, 0, kHunter, 0},                         // Feign Death
        {136, SpellOption::IsAffiliation, kHunter, 0}, // Mend Pet
        {355, SpellOption::UsedForTanking, 6, 0},      // Taunt
        {17, SpellOption::IsAbsorb, 9, 0},             // Power Word: Shield
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const tSpellInfo* s = log->spells.at(c.slot);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->params.optionBits, c.options);
        EXPECT_EQ(s->params.classIndex, c.classIndex);
        EXPECT_EQ(s->params.eventTypeId, c.eventTypeId);
    }
    EXPECT_EQ(log->spells.at(17)->params.absorbDurationMax, 30);
}

TEST(ShippedTables, DungeonAndSummonTablesAreWellFormed) {
    const std::vector<std::string> dungeons = lines(kShippedDir + "Dungeondatas.txt");
    ASSERT_FALSE(dungeons.empty());
    for (const std::string& l : dungeons) {
        SCOPED_TRACE(l);
        const std::vector<std::string> f = fields(l, '|');
        ASSERT_EQ(f.size(), 3u);
        // Throws when the column does not start with a number; text after the digits would still
        // pass.
        EXPECT_NO_THROW(std::stoi(f[0]));
        EXPECT_FALSE(f[1].empty());
    }
    const std::vector<std::string> rules = lines(kShippedDir + "SummonTracking.cfg");
    ASSERT_FALSE(rules.empty());
    for (const std::string& l : rules) {
        SCOPED_TRACE(l);
        const std::vector<std::string> f = fields(l, ',');
        // Six numbers and the closing "eol". A line cut short fails on the field count, before the
        // indexing below reads past the end.
        ASSERT_EQ(f.size(), 7u);
        EXPECT_EQ(f[6], "eol");
        // Converting back to text rejects what std::stoi would let through, such as "07", "+3" or
        // "5x".
        for (int i = 0; i < 6; ++i) EXPECT_EQ(std::to_string(std::stoi(f[i])), f[i]);
        EXPECT_LT(std::stoi(f[3]), std::stoi(f[4])) << "window start before its end";
        EXPECT_LT(std::stoi(f[5]), kEventKindCount);
    }
}

// The 5-player dungeons of the real logs, analysed with the shipped
// parameters: every boss of the dungeon is found and killed once.
TEST(ShippedTables, RealDungeonRunsKillEveryBossOnce) {
    const std::string logs = std::string(OSK_SHARED_LOGS_DIR) + "/lordsentox-wow_log_parse/";
    struct Case {
        const char* file;
        std::vector<int32_t> bosses; // in the order they are killed
    };
    const Case cases[] = {
        // Slad'ran, Drakkari Colossus, Moorabi, Eck the Ferocious, Gal'darah
        {"gundrak_log_test.txt", {29304, 29307, 29305, 29932, 29306}},
        // Prince Keleseth, Skarvald and Dalronn, Ingvar (dies twice)
        {"utgarde_keep.txt", {23953, 24200, 23954}},
        {"turm_utgarde.txt", {23953, 24200, 23954}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(logs + c.file, std::ios::binary);
        // Leaves the whole test, not just this round of the loop, so the logs after a missing one
        // are not run either.
        if (!in) GTEST_SKIP() << "real logs not available";
        AppContext app;
        app.year = 2010;
        ParamFileState state;
        auto log = std::make_unique<LoadedLog>();
        // Parameters go in before the first line is parsed, because loading into a registry
        // discards what it held.
        loadParameterFiles(*log, kShippedDir, state, app);
        LineParser parser;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            (void)parser.parseLine(line, *log, app);
        }
        // Without events the analysis would have nothing to work on, and the comparison below
        // would fail with a less useful message.
        ASSERT_FALSE(log->events.empty());
        SilentHost host;
        runAnalysis(*log, app, host, AnalysisInputs{});

        std::vector<int32_t> killed;
        for (const BossEncounter& e : log->analysis.encounters) {
            EXPECT_TRUE(e.outcomeKnown) << e.bossId;
            if (e.kill()) killed.push_back(e.bossId);
        }
        // Compares order and number as well as ids. In Utgarde Keep, Ingvar dies twice but must
        // appear once, because his death count is 2.
        EXPECT_EQ(killed, c.bosses);
    }
}

// ---------------------------------------------------------------- generator

struct GenRun {
    // The exit code of the program, or -1 when the pipe could not be opened or the process did not
    // exit normally. A program the shell cannot find gives the shell's own 127.
    int status;
    std::string out;
};

GenRun runParamGen(const std::string& args) {
    // The quotes keep a program path with spaces in one piece, while args is left for the shell to
    // split into separate arguments. Error output is merged into the same pipe, so the tests can
    // search it for messages.
    const std::string cmd = "'" + std::string(OSK_BIN_DIR) + "/osk_paramgen' " + args + " 2>&1";
    GenRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    // Reads to the end before pclose, which waits for the process: with the pipe full and nobody
    // reading, the generator could not finish.
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
    const int raw = pclose(p);
    // The raw value is a wait status, and the exit code can be taken from it only after a normal
    // exit.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class ParamGenerator : public ::testing::Test {
protected:
    ScratchDir dir;
    // The columns are id, name, options, dungeon, deaths and affiliated boss, then one more. A "-"
    // leaves a column without a value.
    const std::string goodNpc = "41570 | Magmaw | boss death | Blackwing Descent | 1 | - | -\n";
    const std::string goodSpell = "75 | Auto Shot | Hunter | - | - | -\n";

    // Writes the three source files and runs the generator with "out" in the same directory as its
    // target. The two source texts are passed in whole, so a test decides how many lines each has.
    GenRun generate(const std::string& npcs, const std::string& spells) {
        writeFile(dir / "Dungeondatas.txt",
                  std::string("# comment\n255|Other|-\n21|Blackwing Descent|BWD\n"));
        writeFile(dir / "npc.txt", "# id | name | ...\n" + npcs);
        writeFile(dir / "spell.txt", spells);
        return runParamGen(dir / "Dungeondatas.txt" + " " + dir / "npc.txt" + " " +
                           dir / "spell.txt" + " " + dir / "out");
    }
};

TEST_F(ParamGenerator, WritesWhatTheSourcesSay) {
    const GenRun r =
        generate(goodNpc + "42347 | Exposed Head of Magmaw | affiliate | - | - | 41570 | -\n",
                 goodSpell + "62606 | Savage Defense | Druid | absorb onehit | - | dur=10 "
                             "school=Physical max=5000\n");
    ASSERT_EQ(r.status, 0) << r.out;

    AppContext app;
    ParamFileState state;
    auto log = std::make_unique<LoadedLog>();
    // The state is new, so the save part of the reload is skipped and the generated files are read
    // as they were written.
    reloadParameterFiles(*log, dir / "out", state, app);
    const tUnitInfo* magmaw = log->units.npcEntry(41570);
    ASSERT_TRUE(magmaw);
    // The index is the position in the list, counted from 0, and not the 21 at the start of the
    // row: "Other" is 0 and "Blackwing Descent" is 1.
    EXPECT_EQ(magmaw->params.dungeon, 1); // the comment line does not count
    EXPECT_EQ(magmaw->params.options, NpcOption::IsBoss | NpcOption::CheckForDeath);
    ASSERT_TRUE(log->units.npcEntry(42347));
    EXPECT_EQ(log->units.npcEntry(42347)->params.affiliatedBoss, 41570);
    const tSpellInfo* sd = log->spells.at(62606);
    ASSERT_TRUE(sd);
    EXPECT_EQ(sd->params.optionBits, SpellOption::IsAbsorb | SpellOption::OneHitOnly);
    EXPECT_EQ(sd->params.classIndex, 5);
    EXPECT_EQ(sd->params.absorbDurationMax, 10);
    EXPECT_EQ(sd->params.absorbMaxAmount, 5000);
    // The word Physical in the source line becomes school number 1.
    EXPECT_EQ(sd->params.absorbSchool, 1);
}

TEST_F(ParamGenerator, RejectsLinesTheDialogsCouldNotHaveStored) {
    struct Case {
        const char* what;
        std::string npcLine;
        std::string spellLine;
        const char* message;
    };
    // Each case fills one of the two lines and leaves the other empty. The wrong line is valid
    // apart from the rule under test: the boss that is also affiliated names 41570, which does
    // exist in the good line, so a missing boss cannot be the cause of the failure.
    const Case cases[] = {
        {"boss and affiliated", "5 | X | boss affiliate | Other | 1 | 41570 | -", "", "not both"},
        {"affiliated to a non-boss", "5 | X | affiliate | - | - | 6 | -", "",
         "boss 6 has no \"boss\" line"},
        {"NPC id out of range", "131071 | X | boss | Other | 1 | - | -", "",
         "not between 1 and 131070"},
        {"unknown dungeon", "5 | X | boss | Nowhere | 1 | - | -", "", "not in Dungeondatas.txt"},
        {"deaths without boss", "5 | X | hide | - | 2 | - | -", "", "belong to bosses"},
        {"same NPC twice", "41570 | Again | hide | - | - | - | -", "", "already on line 2"},
        {"unknown option", "5 | X | bos | Other | 1 | - | -", "", "unknown option \"bos\""},
        {"built-in spell slot", "", "6 | Melee | Hunter | - | - | -", "not between 7 and 196606"},
        {"closes without event", "", "100 | X | - | closes | - | -", "goes with \"closes\""},
        {"unknown event kind", "", "100 | X | - | closes | SPELL_BOOM | -", "unknown event kind"},
        {"nothing to save", "", "100 | X | - | - | - | -", "would not be saved"},
        {"absorb detail without absorb", "", "100 | X | Hunter | onehit | - | -", "absorb details"},
        {"missing column", "", "100 | X | Hunter | - | -", "expected 6 columns, found 5"},
        {"name with a quote", "", "100 | X\"Y | Hunter | - | - | -", "double quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool npc = !c.npcLine.empty();
        // The good line comes first, which gives the wrong line a fixed number and gives the
        // duplicate case its first 41570.
        const GenRun r = generate(goodNpc + c.npcLine + "\n", goodSpell + c.spellLine + "\n");
        EXPECT_EQ(r.status, 1);
        const std::string where = (npc ? dir / "npc.txt:3: " : dir / "spell.txt:2: ");
        EXPECT_NE(r.out.find(where), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

} // namespace
