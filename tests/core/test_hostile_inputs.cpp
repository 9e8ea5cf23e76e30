// Inputs found by fuzzing the readers of outside bytes (tests/fuzz/), each
// cut down to what shows the fault, kept here so the normal suite (which
// also runs under the sanitizers) keeps them fixed.
#include "tests/support/AnalysisFixture.h"

#include "persist/Prefs.h"
#include "analysis/SummonTracking.h"
#include "tests/support/PersistFixtures.h"

#include <gtest/gtest.h>

#include <climits>

namespace osk::test {
namespace {

// A Windows-1252 preferences file whose text, converted, is "Ã©": written
// back in that code page it would be the bytes C3 A9, which read as the
// UTF-8 "é". What was read must come back unchanged.
TEST(HostileInputs, PrefsWhoseSingleByteFormReadsAsUtf8KeepTheirText) {
    ScratchDir dir;
    const std::string user = dir / "Prefs.ini";
    writeFile(user, "PAT1=/home/r\xC3\xA9mi\r\nDEFS=\xE1\r\n"); // 0xE1: not UTF-8
    AppContext app;
    rPrefs read = initialPrefs("/prog/");
    LoadPrefs(read, dir / "none.ini", user, app);
    ASSERT_EQ(read.logDirectory, "/home/r\xC3\x83\xC2\xA9mi"); // "Ã©" in UTF-8

    ASSERT_TRUE(SavePrefs(read, user));
    rPrefs again = initialPrefs("/prog/");
    LoadPrefs(again, dir / "none.ini", user, app);
    EXPECT_EQ(again.logDirectory, read.logDirectory);
    EXPECT_EQ(again, read);
}

// A preferences file of 100000 distinct blacklist entries took 20 s to read
// (each entry was looked for in the whole list). Entries are still kept
// once each, in the order of the file, across both files.
TEST(HostileInputs, ManyBlacklistEntriesAreReadOnceEach) {
    ScratchDir dir;
    std::string defaults = "BLCK=word7\r\n", user;
    constexpr int kEntries = 100000;
    for (int i = 0; i < kEntries; ++i) user += "BLCK=word" + std::to_string(i) + "\r\n";
    user += "BLCK=word3\r\n";
    writeFile(dir / "PrefsDefault.ini", defaults);
    writeFile(dir / "Prefs.ini", user);
    AppContext app;
    rPrefs p = initialPrefs("/prog/");
    LoadPrefs(p, dir / "PrefsDefault.ini", dir / "Prefs.ini", app);
    ASSERT_EQ(p.chatBlacklist.size(), size_t(kEntries));
    EXPECT_EQ(p.chatBlacklist[0], "word7");
    EXPECT_EQ(p.chatBlacklist[1], "word0");
    EXPECT_EQ(p.chatBlacklist.back(), "word" + std::to_string(kEntries - 1));
}

// An NPC parameter record with a timeout of 1818585448 s: the encounter
// timeout in centiseconds overflowed. It now stops at the largest time, so
// the encounter lasts to the end of the log.
TEST(HostileInputs, HugeBossTimeoutFromTheParameterFileDoesNotOverflow) {
    LogBuilder b;
    constexpr int32_t kBoss = 1000;
    b.boss(kBoss, "Bossy");
    b.log.units.npcEntry(kBoss)->params.timeout = 1818585448;
    tUnitData* boss = b.npc(kBoss);
    std::vector<tUnitData*> raid;
    for (int k = 0; k < 5; ++k) raid.push_back(b.player(numbered("P", k)));
    for (int k = 0; k < 5; ++k) b.hit(100 + k, raid[size_t(k)], boss);
    // Hours of silence between the hits never close the encounter.
    for (int32_t t = 1000; t <= 8001000; t += 1000000) b.hit(t, raid[0], boss);
    b.analyse();
    ASSERT_EQ(b.encounters().size(), 1u);
    EXPECT_EQ(b.encounters()[0].timeout, INT32_MAX);
    EXPECT_EQ(b.encounters()[0].lastTime, 8001000);
}

// SummonTracking.cfg rows whose windows reach the largest integer: the cast
// time plus the window overflowed. A window that ends at the largest time
// stays open to the end of the log; one that starts there never opens, nor
// does one that ends at the smallest.
TEST(HostileInputs, SummonWindowsAtTheLargestIntegerDoNotOverflow) {
    constexpr int32_t kSpell = 8000, kTotemId = 4000;
    struct Case {
        int32_t start, end;
        bool taken;
    };
    for (const Case c : {Case{0, INT32_MAX, true}, Case{INT32_MAX, INT32_MAX, false},
                         Case{INT32_MIN, INT32_MIN, false}}) {
        SCOPED_TRACE(c.start);
        LogBuilder b;
        tUnitData* shaman = b.player("Shaman");
        const int32_t spell = b.spell(kSpell, "Totems");
        tUnitData* mob = b.npc(3000);
        tUnitData* totem = b.npc(kTotemId, "Totem");
        b.add(100, EventKind::SPELL_CAST_SUCCESS, shaman, nullptr, kSpell);
        b.hit(900000, totem, mob);
        const SummonRule rule{EventKind::SPELL_CAST_SUCCESS, spell, kTotemId, c.start, c.end, 1};
        trackSummons(b.log.events, std::span(&rule, 1));
        EXPECT_EQ(totem->owner, c.taken ? shaman : nullptr);
    }
}

} // namespace
} // namespace osk::test
