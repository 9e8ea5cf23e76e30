// Saving a loaded log and loading it back: what is kept, the saved range of
// a selection, the header summary, and the files of older versions.
#include "tests/support/SavedLogFixture.h"

#include "model/EventTags.h"
#include "model/TextCodec.h"
#include "model/TimeText.h"
#include "persist/LogCache.h"
#include "persist/savedlog/SavedLogDeflater.h"
#include "persist/savedlog/SavedLogFormat.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace osk;
using namespace osk::test;

namespace {

// The log as the save keeps it: events of unknown kind and what only they
// use are left out.
std::string describeSaved(const LoadedLog& log) {
    std::string text = describeLog(log);
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("UNKNOWN") == std::string::npos) kept += line + "\n";
    return kept;
}

const tUnitInfo* listEntryNamed(const LoadedLog& log, std::string_view name) {
    for (const auto& e : log.units.unitInfoList())
        if (e->name == name) return e.get();
    return nullptr;
}

} // namespace

TEST(SavedLog, FullSaveLoadsBackTheSameLog) {
    ScratchDir dir;
    auto original = sampleLog();
    ASSERT_TRUE(saveLog(*original, dir / "full.osk", "Firelands \xE2\x9C\x93 first kill"));

    const auto loaded = loadLog(dir / "full.osk");
    ASSERT_TRUE(loaded->ok) << (loaded->host.messages.empty() ? "" : loaded->host.messages[0]);
    EXPECT_TRUE(loaded->host.messages.empty());
    const LoadedLog& log = *loaded->log;
    EXPECT_EQ(describeLog(log), describeSaved(*original));
    EXPECT_EQ(log.comment, "Firelands \xE2\x9C\x93 first kill");
    EXPECT_EQ(log.utf8, 1);
    EXPECT_EQ(log.spellNumbering, 1);

    // Event counts per kind, the unknown kind left out.
    EXPECT_EQ(log.eventTypes.count(EventKind::SWING_DAMAGE), 2);
    EXPECT_EQ(log.eventTypes.count(EventKind::UNKNOWN), 0);
    // Display ids are given to every saved instance and stay unique; the
    // counter starts above them.
    std::set<int32_t> ids;
    for (const pEvent& e : log.events)
        for (const tUnitData* u : {e.source, e.dest})
            if (u) ids.insert(u->displayId);
    EXPECT_EQ(ids.size(), 5u); // Aria, Bram, two Ragnaros, the wolf; not Zed
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(log.units.displayIdCounter, *ids.rbegin());
    // A pet's owner is also remembered by its entry.
    const tUnitInfo* wolf = listEntryNamed(log, "Wolf");
    ASSERT_NE(wolf, nullptr);
    ASSERT_NE(wolf->rememberedOwner, nullptr);
    EXPECT_EQ(wolf->rememberedOwner->entry->name, "Aria");
    EXPECT_EQ(listEntryNamed(log, "Zed"), nullptr);
}

TEST(SavedLog, LoadRestoresTheFlagWordAndTheMeleeSlot) {
    ScratchDir dir;
    auto original = sampleLog();
    // Flags the analysis set are not saved; tags of absorb estimation neither.
    for (pEvent& e : original->events) {
        e.flags |= EventFlag::inCombatBlock | EventFlag::hasSpell;
        e.tags.set(EventTag::eventIsEstimatedAbsorb);
    }
    // A melee event saved without its slot gets slot 6 back.
    original->events[2].spell = 0;
    ASSERT_TRUE(saveLog(*original, dir / "f.osk"));
    const auto loaded = loadLog(dir / "f.osk");
    ASSERT_TRUE(loaded->ok);
    const auto& events = loaded->log->events;
    EXPECT_EQ(events[0].flags, EventFlag::auraAmount); // shield with an amount
    EXPECT_EQ(events[1].flags, EventKinds[EventKind::SPELL_DAMAGE].initialFlags);
    EXPECT_EQ(events[2].spell, SpellRegistry::kMeleeSlot);
    // Overkill 10 on the last swing: no alive sign.
    EXPECT_EQ(events[9].flags, EventFlag::activity);
    for (const pEvent& e : events) EXPECT_FALSE(e.tags.has(EventTag::eventIsEstimatedAbsorb));
}

TEST(SavedLog, EmptyLogWritesNoFile) {
    ScratchDir dir;
    LoadedLog log;
    EXPECT_FALSE(saveLog(log, dir / "none.osk"));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.osk"));
}

TEST(SavedLog, SaveIntoAMissingDirectoryFailsWithoutLeavingFiles) {
    ScratchDir dir;
    auto log = sampleLog();
    EXPECT_FALSE(saveLog(*log, dir / "no/such/dir/x.osk"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SavedLog, SelectionRangeReachesNinetySecondsAround) {
    std::vector<std::string> lines;
    for (int minute = 0; minute < 10; ++minute)
        lines.push_back(logLine("21:0" + std::to_string(minute) + ":00.000", "SPELL_DAMAGE", kAria,
                                kRag, "133,\"Fireball\",0x4,10,0,4,0,0,0,nil,nil,nil"));
    const auto log = logFromLines(lines);
    const int32_t last = log->events.back().time; // 54000
    struct Case {
        const char* what;
        rSelection chosen;
        bool fullLog;
        SavedRange want;
    };
    const Case cases[] = {
        {"full log", selection(2, 12000, 18000), true, {0, last, 0}},
        {"no selection", selection(0, 12000, 18000), false, {0, last, 0}},
        {"start only", selection(1, 30000, 0), false, {21000, last, 4}},
        {"start and end", selection(2, 30000, 36000), false, {21000, 45000, 4}},
        {"within the first 90 s", selection(2, 6000, 6000), false, {0, 15000, 0}},
        {"start on an event", selection(1, 33000, 0), false, {24000, last, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SavedRange r = savedRange(*log, c.fullLog, c.chosen);
        EXPECT_EQ(r.start, c.want.start);
        EXPECT_EQ(r.end, c.want.end);
        EXPECT_EQ(r.firstEvent, c.want.firstEvent);
    }
}

TEST(SavedLog, SelectionSaveKeepsWhatLiesOnTheBounds) {
    std::vector<std::string> lines;
    for (int minute = 0; minute < 6; ++minute)
        lines.push_back(logLine("21:0" + std::to_string(minute) + ":00.000", "SPELL_DAMAGE",
                                minute == 0 ? kZed : kAria, kRag,
                                "133,\"Fireball\",0x4,10,0,4,0,0,0,nil,nil,nil"));
    auto log = logFromLines(lines);
    // Events at 0, 6000, ..., 30000. Selection 15000..15000 saves 6000..24000.
    log->chatLines = {{5999, "before"}, {6000, "first"}, {24000, "last"}, {24001, "after"}};
    ScratchDir dir;
    ASSERT_TRUE(saveLog(*log, dir / "sel.osk", "", false, selection(2, 15000, 15000, "Trash")));
    const auto loaded = loadLog(dir / "sel.osk");
    ASSERT_TRUE(loaded->ok);
    const LoadedLog& back = *loaded->log;
    ASSERT_EQ(back.events.size(), 4u);
    EXPECT_EQ(back.events.front().time, 6000);
    EXPECT_EQ(back.events.back().time, 24000);
    ASSERT_EQ(back.chatLines.size(), 2u);
    EXPECT_EQ(back.chatLines[0].text, "first");
    EXPECT_EQ(back.chatLines[1].text, "last");
    // Zed only acts before the range.
    EXPECT_EQ(listEntryNamed(back, "Zed"), nullptr);
    // Ragnaros carried icon 8 on all six lines: one interval from 0 to
    // 30000, which does not lie inside the range.
    EXPECT_TRUE(back.units.raidMarks[7].empty());
}

TEST(SavedLog, RaidMarksInsideTheRangeAreSaved) {
    auto log = sampleLog();
    ScratchDir dir;
    ASSERT_TRUE(saveLog(*log, dir / "m.osk"));
    const auto loaded = loadLog(dir / "m.osk");
    ASSERT_TRUE(loaded->ok);
    const auto& marks = loaded->log->units.raidMarks;
    ASSERT_EQ(marks[0].size(), 1u);
    EXPECT_EQ(marks[0][0].instance->entry->name, "Aria");
    ASSERT_EQ(marks[7].size(), 1u);
    EXPECT_EQ(marks[7][0].instance->entry->name, "Ragnaros");
    EXPECT_EQ(marks[7][0].firstTime, log->units.raidMarks[7][0].firstTime);
    EXPECT_EQ(marks[7][0].lastTime, log->units.raidMarks[7][0].lastTime);
}

TEST(SavedLog, OwnersOfSavedInstancesAreSavedEvenWithoutEvents) {
    auto log = logFromLines(
        {logLine("21:00:00.000", "SPELL_CAST_SUCCESS", kWolf, kRag, "16827,\"Claw\",0x1"),
         logLine("21:00:01.000", "SPELL_CAST_SUCCESS", kZed, kNobody, "1,\"x\",0x1"),
         logLine("22:00:00.000", "SPELL_CAST_SUCCESS", kBram, kNobody, "1,\"x\",0x1")});
    // The wolf belongs to Zed, and Zed (in a cycle) to the wolf; Bram acts
    // only after the selection.
    tUnitData* wolf = log->events[0].source;
    tUnitData* zed = log->events[1].source;
    wolf->owner = zed;
    zed->owner = wolf;
    log->events.erase(log->events.begin() + 1);
    ScratchDir dir;
    ASSERT_TRUE(saveLog(*log, dir / "o.osk", "", false, selection(2, 0, 0)));
    const auto loaded = loadLog(dir / "o.osk");
    ASSERT_TRUE(loaded->ok);
    const tUnitInfo* zedEntry = listEntryNamed(*loaded->log, "Zed");
    ASSERT_NE(zedEntry, nullptr);
    ASSERT_EQ(zedEntry->instances.size(), 1u);
    EXPECT_EQ(loaded->log->events[0].source->owner, zedEntry->instances[0].get());
    EXPECT_EQ(zedEntry->instances[0]->owner, loaded->log->events[0].source);
    EXPECT_EQ(listEntryNamed(*loaded->log, "Bram"), nullptr);
}

TEST(SavedLog, SpellsOfUnknownEventsAndUnusedSlotsAreNotSaved) {
    auto log = sampleLog();
    ScratchDir dir;
    ASSERT_TRUE(saveLog(*log, dir / "s.osk"));
    const auto loaded = loadLog(dir / "s.osk");
    ASSERT_TRUE(loaded->ok);
    const SpellRegistry& spells = loaded->log->spells;
    // The dispelled spell of SPELL_DISPEL is kept as a second spell.
    ASSERT_NE(spells.at(20000), nullptr);
    EXPECT_EQ(spells.at(20000)->name, "Burning");
    ASSERT_NE(spells.at(133), nullptr);
    EXPECT_EQ(spells.at(133)->schools, 0x04);
    EXPECT_EQ(spells.at(SpellRegistry::kMeleeSlot)->schools, 0x01);
    // The environment pseudo-spell keeps its overflow slot and id.
    const int32_t falling = loaded->log->events[7].spell;
    EXPECT_GE(falling, SpellRegistry::kFirstOverflowSlot);
    EXPECT_EQ(spells.at(falling)->spellId, -1);
    EXPECT_EQ(spells.at(falling)->name, "FALLING");
    EXPECT_EQ(spells.highestSpellId(), 20000);
}

TEST(SavedLog, HeaderSummarisesBossesPlayersCommentAndDate) {
    auto log = sampleLog();
    // Range 0 .. 4500 (the last event). Encounters on either bound are left
    // out; equal boss and flags merge, a kill marks the entry.
    log->analysis.encounters = {
        encounter(52409, 0, 500, 0x02, true),    // starts on the range start
        encounter(52409, 100, 4500, 0x02, true), // ends on the range end
        encounter(52409, 100, 200, 0x02, false), // wipe
        encounter(52409, 300, 400, 0x02, true),  // kill, same boss and flags
        encounter(52409, 300, 400, 0x03, false), // hard mode: its own entry
        encounter(53691, 300, 400, 0x00, false),
    };
    ScratchDir dir;
    ASSERT_TRUE(saveLog(*log, dir / "h.osk", "a comment"));
    const LogFileHead head = ReadLogHeader(dir / "h.osk");
    const rlogHeader& h = head.header;
    EXPECT_EQ(head.magic, oskMagic(3));
    EXPECT_EQ(h.bosses[0], (rlogBossEntry{52409, 2, 0x02, 1}));
    EXPECT_EQ(h.bosses[1], (rlogBossEntry{52409, 1, 0x03, 0}));
    EXPECT_EQ(h.bosses[2], (rlogBossEntry{53691, 1, 0x00, 0}));
    EXPECT_TRUE(h.bosses[3].empty());
    // Raid players in the order they were met.
    EXPECT_EQ(h.players[0], "Bram");
    EXPECT_EQ(h.players[1], "Aria");
    EXPECT_EQ(h.players[2], "");
    EXPECT_EQ(h.comment, "a comment");
    EXPECT_EQ(h.utf8, 1);
    // Dated by the first event: 30 July, 21:04:35.12.
    const auto when = headerDateTime(h);
    ASSERT_TRUE(when.has_value());
    EXPECT_EQ(when->month, 7);
    EXPECT_EQ(when->day, 30);
    EXPECT_EQ(h.timeOfDayMs, (21 * 3600 + 4 * 60 + 35) * 1000 + 120);
}

TEST(SavedLog, HeaderKeepsThirtyOneBossEntriesAndThirtyOneRaidPlayers) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        char guid[32];
        std::snprintf(guid, sizeof guid, "0x04000000049420%02X", i);
        const std::string name = i == 0 ? "Averyveryverylongname" : "P" + std::to_string(i);
        lines.push_back(logLine("21:00:00.000", "SPELL_CAST_SUCCESS",
                                std::string(guid) + ",\"" + name + "\",0x514,0x0", kNobody,
                                "1,\"x\",0x1"));
    }
    lines.push_back(logLine("21:10:00.000", "UNIT_DIED", kNobody, kRag));
    auto log = logFromLines(lines);
    auto& encounters = log->analysis.encounters;
    for (int i = 0; i < 40; ++i) encounters.push_back(encounter(1000 + i, 100, 200, 0, false));
    // The 31 entries are full: a repeat of the first boss is not counted.
    encounters.push_back(encounter(1000, 100, 200, 0, true));
    ScratchDir dir;
    ASSERT_TRUE(saveLog(*log, dir / "many.osk"));
    const rlogHeader h = ReadLogHeader(dir / "many.osk").header;
    EXPECT_EQ(h.bosses[30].bossId, 1030);
    EXPECT_EQ(h.bosses[0], (rlogBossEntry{1000, 1, 0, 0}));
    EXPECT_EQ(h.players[0], "Averyveryverylon"); // cut to 16 bytes
    EXPECT_EQ(h.players[30], "P30");
}

TEST(SavedLog, LongTextsAreCutToTheirCapacity) {
    auto log = sampleLog();
    // 300 bytes of two-byte characters: the cut at 255 falls inside one.
    std::string chat;
    for (int i = 0; i < 150; ++i) chat += "\xC3\xA9";
    log->chatLines = {{100, chat}};
    const std::string comment(120, 'c');
    ScratchDir dir;
    ASSERT_TRUE(saveLog(*log, dir / "cut.osk", comment));
    const auto loaded = loadLog(dir / "cut.osk");
    ASSERT_TRUE(loaded->ok);
    ASSERT_EQ(loaded->log->chatLines.size(), 1u);
    // 127 whole characters; the dangling half is dropped when decoding.
    EXPECT_EQ(loaded->log->chatLines[0].text, chat.substr(0, 254));
    EXPECT_EQ(loaded->log->comment, comment.substr(0, 92));
}

namespace {

// A payload by hand: time base, one spell, one player with one instance,
// one event, no chat line, no raid mark list.
std::vector<uint8_t> handPayload(std::string_view spellName, std::string_view unitName) {
    std::vector<uint8_t> p;
    ByteWriter w(p);
    w.i32(21 * 3600000 + 4 * 60000);
    w.i32(dayNumber(2011, 7, 30));
    w.i32(1);
    writeSpellRecord(w, {std::string(spellName), 133, 133, 4, 1});
    w.i32(1);
    writeUnitEntryRecord(w, {std::string(unitName), 0, 77, UnitKind::player, 0x03});
    w.i32(1);
    writeInstanceRecord(w, {0, 77, 0, 1, 1, 0x01, 0});
    w.i32(1);
    writeEventRecord(w, {3512,
                         1,
                         0,
                         133,
                         EventTagSet{EventTag::eventIsCombat, EventTag::eventIsDamage}.bits,
                         EventKind::SPELL_DAMAGE,
                         5,
                         {1000, 0, 0, 0, 0, 0}});
    w.i32(0);
    w.i32(0);
    return p;
}

std::vector<uint8_t> fileOf(int version, const rlogHeader& header,
                            const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> f = savedLogBytes(version, header);
    f.resize(f.size() - 4); // the placeholder stream
    const std::vector<uint8_t> z = deflatePayload(payload);
    f.insert(f.end(), z.begin(), z.end());
    return f;
}

} // namespace

TEST(SavedLog, OldVersionsLoadWithTheirTextEncoding) {
    ScratchDir dir;
    // Version 1: no header, single-byte text, no comment.
    writeFile(dir / "v1.osk", fileOf(1, {}, handPayload("Boule de feu \xE9", "Aria\xE9")));
    // Version 2 with the UTF-8 flag set.
    rlogHeader h2;
    h2.utf8 = 1;
    h2.spellNumbering = 0;
    h2.comment = "\xC3\xA9t\xC3\xA9";
    writeFile(dir / "v2.osk", fileOf(2, h2, handPayload("Feu \xC3\xA9", "Aria")));

    const auto v1 = loadLog(dir / "v1.osk");
    ASSERT_TRUE(v1->ok);
    EXPECT_EQ(v1->log->comment, "");
    EXPECT_EQ(v1->log->utf8, 0);
    EXPECT_EQ(v1->log->spells.at(133)->name, "Boule de feu \xC3\xA9");
    EXPECT_EQ(v1->log->events[0].source->entry->name, "Aria\xC3\xA9");
    EXPECT_EQ(v1->log->spellNumbering, 0);

    const auto v2 = loadLog(dir / "v2.osk");
    ASSERT_TRUE(v2->ok);
    EXPECT_EQ(v2->log->comment, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(v2->log->spells.at(133)->name, "Feu \xC3\xA9");
    EXPECT_EQ(v2->log->spellNumbering, 0);
    // A payload without chat lines and raid marks loads with none.
    EXPECT_TRUE(v2->log->chatLines.empty());
}

TEST(SavedLog, SpellRecordsMergeWithTheParameterFileEntries) {
    ScratchDir dir;
    std::vector<uint8_t> p = handPayload("Fireball", "Aria");
    writeFile(dir / "p.osk", fileOf(3, datedHeader(734000, 0, ""), p));
    auto r = std::make_unique<LoadResult>();
    // The parameter file knew slot 133 under another name, unused so far.
    r->log->spells.put(133, "Old name", 133, {}, 0);
    AppContext app;
    ASSERT_TRUE(LoadSavedLog(dir / "p.osk", *r->log, app, r->host));
    EXPECT_EQ(r->log->spells.at(133)->name, "Fireball");
    EXPECT_EQ(r->log->spells.at(133)->count, 1);
    EXPECT_EQ(r->log->spells.at(133)->usage, 1);
}

TEST(SavedLog, SpellRecordsOutsideTheRegistryAreSkipped) {
    std::vector<uint8_t> p;
    ByteWriter w(p);
    w.i32(0);
    w.i32(734000);
    w.i32(2);
    writeSpellRecord(w, {"far", SpellRegistry::kSlotCount, 5, 0, 0});
    writeSpellRecord(w, {"below", -1, 5, 0, 0});
    for (int i = 0; i < 4; ++i) w.i32(0); // units, events, chat lines, raid mark lists
    UnpackedSavedLog u{3, datedHeader(734000, 0, ""), p};
    LoadedLog log;
    AppContext app;
    EXPECT_EQ(loadSavedPayload(u, log), std::nullopt);
    int entries = 0;
    log.spells.forEachEntry([&entries](const tSpellInfo&) { ++entries; });
    EXPECT_EQ(entries, 2); // the two built-in ones
}

TEST(SavedLog, NilEntryInstancesLoadUnderNil) {
    // An NPC whose GUID carries NPC id 0 lands on the registry's "Nil"
    // entry; a save writes that entry with kind 0.
    auto log = logFromLines(
        {logLine("21:00:00.000", "SPELL_DAMAGE", kAria, "0xF130000000000007,\"Odd\",0xa48,0x0",
                 "133,\"Fireball\",0x4,10,0,4,0,0,0,nil,nil,nil")});
    ASSERT_EQ(log->events[0].dest->entry, log->units.npcEntry(0));
    ScratchDir dir;
    ASSERT_TRUE(saveLog(*log, dir / "nil.osk"));
    const auto loaded = loadLog(dir / "nil.osk");
    ASSERT_TRUE(loaded->ok);
    EXPECT_EQ(describeLog(*loaded->log), describeLog(*log));
    EXPECT_EQ(loaded->log->events[0].dest->entry, loaded->log->units.npcEntry(0));
}
