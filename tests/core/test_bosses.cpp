// Boss encounters and combat blocks over small hand-made fights.
#include "tests/support/AnalysisFixture.h"

#include "analysis/BossDetection.h"
#include "analysis/CombatBlocks.h"

#include <gtest/gtest.h>

namespace osk::test {
namespace {

using K = EventKind;
using T = EventTag;

// The id is 0x3E8, which is why the block codes of this boss below begin with "0003E8"; the digit
// after that holds the encounter flags.
constexpr int32_t kBoss = 1000;

// Every 100 cs from `from` to `until` (both included) one of the raid hits
// the target.
void keepHitting(LogBuilder& b, const std::vector<tUnitData*>& raid, tUnitData* target,
                 int32_t from, int32_t until) {
    // `k` runs through the raid in turn, so the hits are shared out in raid order. The raid must
    // hold at least one player, since its size is the divisor.
    size_t k = 0;
    // The loop stops short of `until` and the last hit is made apart from it, so the final hit
    // falls exactly on `until` even when the span is no multiple of 100. From 112 to 2000 the hits
    // come at 112, 212 and so on to 1912, then at 2000, a time the tests rely on.
    for (int32_t t = from; t < until; t += 100) b.hit(t, raid[k++ % raid.size()], target);
    b.hit(until, raid[k % raid.size()], target);
}

// A raid of `n` players that each hit the target once, 1 cs apart from
// `from` on, then keep hitting it until `until`.
std::vector<tUnitData*> raidFights(LogBuilder& b, int n, tUnitData* target, int32_t from,
                                   int32_t until) {
    std::vector<tUnitData*> raid;
    for (int k = 0; k < n; ++k) raid.push_back(b.player(numbered("P", k)));
    // The opening round lets each player act in the fight, so that the active player count can be
    // checked against `n`. It takes the times `from` to `from + n - 1`; keepHitting therefore
    // starts at `from + n`, which keeps the events in time order.
    for (int k = 0; k < n; ++k) b.hit(from + k, raid[size_t(k)], target);
    keepHitting(b, raid, target, from + n, until);
    return raid;
}

// Every event of a kept block carries the in-combat-block bit, the others
// not.
void expectInBlockBitsMatchBlocks(const LogBuilder& b) {
    // The bit is compared in both directions, so a missing bit and a stale one both fail. First
    // and last index belong to the block. The event index is printed with a failure.
    for (size_t i = 0; i < b.log.events.size(); ++i) {
        bool inside = false;
        for (const tcombatBlock& blk : b.blocks())
            inside = inside || (int32_t(i) >= blk.firstIndex && int32_t(i) <= blk.lastIndex);
        EXPECT_EQ((b.log.events[i].flags & EventFlag::inCombatBlock) != 0, inside) << i;
    }
}

TEST(Bosses, KillEndsAtTheBossDeathAndStartsACoolDown) {
    LogBuilder b;
    b.boss(kBoss, "Bossy");
    tUnitData* boss = b.npc(kBoss);
    raidFights(b, 12, boss, 100, 2000);
    b.died(2050, boss);
    // Within the cool-down the dead boss starts nothing (a trash block only).
    tUnitData* p = b.player("Late");
    // These eleven hits span 10 s, long enough for their trash block to be kept and counted below.
    for (int32_t t = 3000; t <= 4000; t += 100) b.hit(t, p, boss);
    // After it, the boss can be pulled again.
    for (int32_t t = 2050 + 36000; t <= 2050 + 37000; t += 100) b.hit(t, p, boss);
    b.analyse();

    ASSERT_EQ(b.encounters().size(), 2u);
    const BossEncounter& c = b.encounters()[0];
    EXPECT_EQ(c.bossId, kBoss);
    EXPECT_EQ(c.remainingDeaths, 0);
    EXPECT_TRUE(c.outcomeKnown);
    EXPECT_EQ(c.activePlayers, 12);
    EXPECT_EQ(c.lastTime, 2050);
    // Twelve active players are enough for the 25 flag, although fewer than 25 took part. It shows
    // up again as "[25]" in the block name and as the final 2 of the code.
    EXPECT_EQ(c.flags, EncounterFlag::raid25);
    // The second pull begins exactly 36000 cs, six minutes, after the death. A hit at that very
    // time already starts an encounter, so this pins the end of the cool-down to the centisecond.
    EXPECT_EQ(b.encounters()[1].startTime, 2050 + 36000);

    // The blocks are the kill, the trash fight made of the cool-down hits, and the second pull.
    // ASSERT ends the test here on a wrong count, before the indexing below could run past the
    // end.
    ASSERT_EQ(b.blocks().size(), 3u);
    const tcombatBlock& kill = b.blocks()[0];
    EXPECT_TRUE(kill.kill);
    EXPECT_EQ(kill.colour, kBlockColourKill);
    EXPECT_EQ(kill.name, "Bossy [25] ");
    EXPECT_EQ(kill.code, "0003E82");
    EXPECT_EQ(kill.endTime, 2050);
    EXPECT_EQ(kill.encounter, 0);
    EXPECT_EQ(kill.unitsText, "Bossy");
    EXPECT_EQ(b.blocks()[1].name, "Trash-mobs");
    EXPECT_EQ(b.blocks()[1].code, "0000000");
    EXPECT_EQ(b.blocks()[1].colour, kBlockColourTrash);
    EXPECT_FALSE(b.blocks()[1].kill);
    EXPECT_EQ(b.blocks()[1].bossId, -1);
    expectInBlockBitsMatchBlocks(b);
}

TEST(Bosses, WipeEndsBySilenceAndTheClosingEventStartsNothing) {
    LogBuilder b;
    b.boss(kBoss, "Bossy");
    // The registry holds the timeout in seconds, the encounter in centiseconds: 30 becomes the
    // 3000 expected below. The closing hit at 5001 comes 3001 cs after the last one at 2000, just
    // past the limit.
    b.log.units.npcEntry(kBoss)->params.timeout = 30; // seconds
    tUnitData* boss = b.npc(kBoss);
    auto raid = raidFights(b, 5, boss, 100, 2000);
    // 30 s of silence and a bit: this hit closes the encounter, starts nothing.
    b.hit(2000 + 3001, raid[0], boss);
    // These nine hits, 5200 to 6000, are the last events of the log, so the second encounter
    // starts at index size - 9. Had the closing hit at 5001 started it, the index would be size -
    // 10.
    for (int32_t t = 5200; t <= 6000; t += 100) b.hit(t, raid[1], boss);
    b.analyse();

    ASSERT_EQ(b.encounters().size(), 2u);
    const BossEncounter& c = b.encounters()[0];
    EXPECT_EQ(c.timeout, 3000);
    EXPECT_EQ(c.remainingDeaths, 1);
    EXPECT_TRUE(c.outcomeKnown);
    // The encounter ends at its last hit before the silence, not at the hit that revealed the
    // timeout.
    EXPECT_EQ(c.lastTime, 2000);
    EXPECT_EQ(c.flags, 0);
    EXPECT_EQ(b.encounters()[1].firstIndex, int32_t(b.log.events.size()) - 9);

    const tcombatBlock& wipe = b.blocks()[0];
    EXPECT_FALSE(wipe.kill);
    EXPECT_EQ(wipe.colour, kBlockColourBoss);
    // Five players and no hard mode spell set no flag, so the name has neither a bracketed tag nor
    // the blank that follows one, and the code ends in 0.
    EXPECT_EQ(wipe.name, "Bossy");
    EXPECT_EQ(wipe.code, "0003E80");
    // The last boss hit ends the wipe block and opens a trash block that is
    // dropped as too short: the hit stays inside the wipe block.
    EXPECT_EQ(wipe.lastIndex, b.encounters()[0].lastIndex);
    expectInBlockBitsMatchBlocks(b);
}

TEST(Bosses, ShortTrashBlocksLeaveNoEventInsideAndAReRunMarksTheSame) {
    LogBuilder b;
    b.boss(kBoss, "Bossy");
    tUnitData* boss = b.npc(kBoss);
    tUnitData* mob = b.npc(3000);
    tUnitData* p = b.player("P");
    for (int32_t t = 100; t <= 400; t += 100) b.hit(t, p, mob); // 3 s: dropped
    raidFights(b, 5, boss, 5000, 7000);
    b.died(7050, boss);
    for (int32_t t = 12000; t <= 19000; t += 100) b.hit(t, p, mob); // 7 s: kept
    for (int32_t t = 50000; t <= 50300; t += 100) b.hit(t, p, mob); // 3 s: dropped
    b.analyse();
    ASSERT_EQ(b.blocks().size(), 2u);
    EXPECT_TRUE(b.blocks()[0].isBoss());
    EXPECT_EQ(b.blocks()[1].startTime, 12000);
    expectInBlockBitsMatchBlocks(b);

    // The second pass runs over events that already carry the bits of the first. The block list
    // has to be rebuilt instead of growing, and the events of the dropped trash blocks must again
    // end up without the bit.
    b.analyse();
    ASSERT_EQ(b.blocks().size(), 2u);
    expectInBlockBitsMatchBlocks(b);
}

TEST(Bosses, HeuristicDecisionAtTimeout) {
    struct Case {
        int netDeaths;
        int remaining;
        // Needed beside `remaining`: the undecided case also leaves 0 deaths, so this field is
        // what tells it from a kill.
        bool outcomeKnown;
    };
    const Case cases[] = {
        {22, 1, true},  // 3 alive of 25: a wipe
        {10, 0, true},  // 15 alive: a kill
        {17, 0, false}, // 8 alive: undecided
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.netDeaths);
        LogBuilder b;
        b.boss(kBoss, "Council", 0, NpcOption::HeuristicWipe);
        tUnitData* boss = b.npc(kBoss);
        auto raid = raidFights(b, 25, boss, 100, 3000);
        // Each death takes another player, 1 cs apart, so 22 deaths run from 3000 to 3021. At most
        // 22 of the 25 die, which leaves raid[24] alive for the closing hit.
        for (int d = 0; d < k.netDeaths; ++d) b.died(3000 + d, raid[size_t(d)]);
        b.hit(3100 + 7001, raid[24], boss); // closes by timeout
        b.analyse();
        ASSERT_FALSE(b.encounters().empty());
        const BossEncounter& c = b.encounters()[0];
        EXPECT_EQ(c.activePlayers, 25);
        EXPECT_EQ(c.netDeaths, k.netDeaths);
        EXPECT_EQ(c.remainingDeaths, k.remaining);
        EXPECT_EQ(c.outcomeKnown, k.outcomeKnown);
        // Deaths count as events of a heuristic encounter.
        EXPECT_EQ(c.lastTime, k.netDeaths ? 3000 + k.netDeaths - 1 : 3000);
    }
}

TEST(Bosses, CouncilNeedsAllItsMembersDead) {
    for (int dying : {2, 3}) {
        SCOPED_TRACE(dying);
        LogBuilder b;
        // The 3 is the number of deaths the encounter needs, one for each council member;
        // remainingDeaths counts down from it.
        b.boss(kBoss, "Council", 3);
        for (int32_t id : {kBoss + 1, kBoss + 2}) {
            tUnitInfo& m = b.npcEntry(id, "Member");
            // With these settings a fight against the member counts for kBoss, and the member's
            // death counts towards the three.
            m.params.options = NpcOption::AffiliateToBoss | NpcOption::CheckForDeath;
            m.params.affiliatedBoss = kBoss;
        }
        tUnitData* members[] = {b.npc(kBoss), b.npc(kBoss + 1), b.npc(kBoss + 2)};
        // The fight is started on an affiliated member.
        auto raid = raidFights(b, 5, members[1], 100, 2000);
        // The members die at 2100, 2200 and 2300. Two deaths leave one remaining and a wipe that
        // ends at 2200; the third brings the count to 0 and makes it a kill at 2300.
        for (int d = 0; d < dying; ++d) b.died(2100 + 100 * d, members[d]);
        b.hit(20000, raid[0], members[2]); // closes the wipe; starts nothing after the kill
        b.analyse();
        ASSERT_FALSE(b.encounters().empty());
        const BossEncounter& c = b.encounters()[0];
        EXPECT_EQ(c.bossId, kBoss);
        EXPECT_EQ(c.remainingDeaths, 3 - dying);
        EXPECT_EQ(c.lastTime, 2100 + 100 * (dying - 1));
        EXPECT_EQ(b.blocks()[0].kill, dying == 3);
    }
}

TEST(Bosses, AffiliationToAMissingBossIsDroppedAtTheDeathTest) {
    LogBuilder b;
    tUnitInfo& m = b.npcEntry(2000, "Stray");
    m.params.options = NpcOption::AffiliateToBoss | NpcOption::CheckForDeath;
    m.params.affiliatedBoss = 777; // no such entry
    tUnitData* u = b.npc(2000);
    u->instanceFlags |= kInstRegisteredNpc; // as finalisation copies it
    EXPECT_EQ(bossOf(u), 777);              // unchecked
    // affiliatedBoss looks the id up in the registry, finds no entry and clears both the option
    // and the id in the stray's own entry. `m` refers to that entry and so shows the change. The
    // bossOf check for 777 has to come before this call, because afterwards it gives 0.
    EXPECT_EQ(affiliatedBoss(u, b.log.units), 0);
    EXPECT_EQ(m.params.options & NpcOption::AffiliateToBoss, 0);
    EXPECT_EQ(m.params.affiliatedBoss, 0);
    EXPECT_EQ(bossOf(u), 0);
}

TEST(Bosses, SpecialEventEndsTheEncounter) {
    rSpellParams closes;
    closes.optionBits = SpellOption::ClosesBossEvent;
    // The option bit alone is not enough; the event must also be of this kind. The aura at 2100
    // carries the same spell but leaves the encounter open, which is why the last time is 2200.
    closes.eventTypeId = K::SPELL_CAST_SUCCESS;
    LogBuilder b;
    b.boss(kBoss, "Talker", 0, NpcOption::SpecialEvent);
    b.spell(5000, "Surrender", closes);
    tUnitData* boss = b.npc(kBoss);
    raidFights(b, 5, boss, 100, 2000);
    b.add(2100, K::SPELL_AURA_APPLIED, boss, boss, 5000); // wrong kind: nothing
    b.add(2200, K::SPELL_CAST_SUCCESS, boss, nullptr, 5000);
    b.analyse();
    ASSERT_EQ(b.encounters().size(), 1u);
    const BossEncounter& c = b.encounters()[0];
    EXPECT_TRUE(c.specialMode);
    EXPECT_TRUE(c.outcomeKnown);
    // The boss never dies in this log: the closing cast alone brings the count to 0 and makes the
    // block a kill.
    EXPECT_EQ(c.remainingDeaths, 0);
    EXPECT_EQ(c.lastTime, 2200);
    EXPECT_TRUE(b.blocks()[0].kill);
}

TEST(Bosses, ShortAndLonelyPullsLeaveNothing) {
    {
        SCOPED_TRACE("a 3 s pull");
        LogBuilder b;
        b.boss(kBoss, "Bossy");
        tUnitData* boss = b.npc(kBoss);
        // The pull lasts 300 cs. Neither an encounter nor a trash block in its place may remain.
        raidFights(b, 3, boss, 100, 400);
        b.analyse();
        EXPECT_TRUE(b.encounters().empty());
        EXPECT_TRUE(b.blocks().empty());
    }
    {
        SCOPED_TRACE("two boss events 20 s apart, then a fight");
        LogBuilder b;
        b.boss(kBoss, "Bossy");
        tUnitData* boss = b.npc(kBoss);
        tUnitData* p = b.player("P");
        b.hit(100, p, boss);
        b.hit(2100, p, boss); // deletes the first encounter, starts nothing
        // The two lone hits are events 0 and 1, so this fight starts at event 2. Its 8 s are
        // enough for it to be kept.
        for (int32_t t = 2200; t <= 3000; t += 100) b.hit(t, p, boss);
        b.analyse();
        ASSERT_EQ(b.encounters().size(), 1u);
        EXPECT_EQ(b.encounters()[0].firstIndex, 2);
        EXPECT_EQ(b.encounters()[0].startTime, 2200);
    }
}

TEST(Bosses, MissesThatStartNothing) {
    struct Case {
        int tag;
        // The miss is event 0 and the first hit event 1: 0 means that the miss pulled the boss, 1
        // that it was passed over.
        int32_t firstIndex;
    };
    const Case cases[] = {
        {T::eventIsResist, 1}, {T::eventIsImmune, 1}, {T::eventIsEvade, 1}, {T::eventIsDodge, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(EventTags[k.tag].name);
        LogBuilder b;
        b.boss(kBoss, "Bossy");
        tUnitData* boss = b.npc(kBoss);
        tUnitData* p = b.player("P");
        b.add(100, K::SPELL_MISSED, p, boss, 133, {k.tag});
        for (int32_t t = 200; t <= 1000; t += 100) b.hit(t, p, boss);
        b.analyse();
        ASSERT_EQ(b.encounters().size(), 1u);
        EXPECT_EQ(b.encounters()[0].firstIndex, k.firstIndex);
    }
}

TEST(Bosses, HardModeAndRaidSizeFlags) {
    rSpellParams hm;
    hm.optionBits = SpellOption::UsedInHardMode;
    for (int players : {10, 11}) {
        SCOPED_TRACE(players);
        LogBuilder b;
        b.boss(kBoss, "Bossy");
        b.spell(6000, "Berserk", hm);
        tUnitData* boss = b.npc(kBoss);
        raidFights(b, players, boss, 100, 2000);
        // The aura comes before the death at 2100 closes the encounter, so it can still set the
        // hard mode flag.
        b.add(2000, K::SPELL_AURA_APPLIED, boss, boss, 6000);
        b.died(2100, boss);
        b.analyse();
        ASSERT_EQ(b.blocks().size(), 1u);
        const tcombatBlock& blk = b.blocks()[0];
        // "HM" replaces "25" in the name; the code keeps both bits.
        EXPECT_EQ(blk.name, "Bossy [HM] ");
        // In the last digit hard mode is 1 and the 25 flag is 2. Ten players give 1, eleven give 1
        // + 2 = 3, so the flag starts above ten.
        EXPECT_EQ(blk.code, players > 10 ? "0003E83" : "0003E81");
    }
}

TEST(Bosses, ExcludedSpellIsIgnored) {
    rSpellParams excluded;
    excluded.optionBits = SpellOption::ExcludeBossDetection;
    LogBuilder b;
    b.boss(kBoss, "Bossy");
    b.spell(7000, "Aura", excluded);
    tUnitData* boss = b.npc(kBoss);
    tUnitData* p = b.player("P");
    // All twenty hits carry the excluded spell. They span 19 s, so it is the spell and not a short
    // fight that leaves no encounter.
    for (int32_t t = 100; t <= 2000; t += 100) b.add(t, K::SPELL_DAMAGE, p, boss, 7000);
    b.analyse();
    EXPECT_TRUE(b.encounters().empty());
}

TEST(Bosses, DeathsAndResurrectionsOfPlayers) {
    LogBuilder b;
    b.boss(kBoss, "Bossy");
    tUnitData* boss = b.npc(kBoss);
    auto raid = raidFights(b, 3, boss, 100, 900);
    b.died(1000, raid[0]);
    b.add(1100, K::SPELL_RESURRECT, raid[1], raid[0]);
    b.hit(1150, raid[0], boss);
    b.died(1200, raid[0]);
    b.died(1300, raid[1]);
    b.add(1400, K::SPELL_RESURRECT, raid[2], raid[1]);
    b.add(1500, K::SPELL_RESURRECT, raid[2], raid[1]); // not dead any more: ignored
    // A player that never acted in the encounter is not counted.
    tUnitData* idle = b.player("Idle");
    b.died(1600, idle);
    // raid[0], dead since 1200, is among the hitters again. The expected net of 1 means that
    // hitting does not take a death back.
    keepHitting(b, raid, boss, 1700, 2000);
    b.died(2100, boss);
    b.analyse();
    ASSERT_EQ(b.encounters().size(), 1u);
    // Deaths: raid[0] twice, raid[1] once; resurrections: each once.
    EXPECT_EQ(b.encounters()[0].netDeaths, 1);
    EXPECT_EQ(b.encounters()[0].activePlayers, 3);
}

TEST(CombatBlocks, TrashBlocksAreCutBy25SecondPauses) {
    LogBuilder b;
    tUnitData* mob = b.npc(3000, "Wolf");
    tUnitData* mob2 = b.npc(3001, "Bear");
    tUnitData* p = b.player("P");
    for (int32_t t = 100; t <= 1000; t += 100) b.hit(t, p, mob);
    b.hit(1000 + 2500, mob2, p); // 25 s later: same block
    b.hit(3600, p, mob2);
    // The hit at 6101 comes 2501 cs after the one at 3600 and cuts the block, while the gap of
    // exactly 2500 before 3500 did not.
    for (int32_t t = 3600 + 2501; t <= 7000; t += 100) b.hit(t, p, mob); // new block
    b.analyse();
    ASSERT_EQ(b.blocks().size(), 2u);
    EXPECT_EQ(b.blocks()[0].startTime, 100);
    EXPECT_EQ(b.blocks()[0].endTime, 3600);
    EXPECT_EQ(b.blocks()[0].unitsText, "Wolf, Bear");
    EXPECT_EQ(b.blocks()[1].startTime, 6101);
    // From 100 to 3600 are 3500 cs, written as 0 minutes, 35 seconds and 0 centiseconds.
    EXPECT_EQ(b.blocks()[0].durationText, "00.35'00''");
    // Combat with a registered NPC marks the event and engages the NPC.
    EXPECT_TRUE(b.log.events[0].flags & EventFlag::registryCombat);
    EXPECT_TRUE(mob->instanceFlags & kInstEngaged);
    EXPECT_FALSE(p->instanceFlags & kInstEngaged);
    EXPECT_TRUE(p->instanceFlags & kInstFriendlyIdle);
}

TEST(CombatBlocks, NeverShownNpcStartsNoBlock) {
    LogBuilder b;
    b.npcEntry(3000, "Hidden").params.options = NpcOption::NeverShow;
    tUnitData* mob = b.npc(3000, "Hidden");
    tUnitData* p = b.player("P");
    for (int32_t t = 100; t <= 2000; t += 100) b.hit(t, p, mob);
    b.analyse();
    EXPECT_TRUE(b.blocks().empty());
    // The option suppresses the block but not the combat marking, so the NPC still counts as
    // engaged.
    EXPECT_TRUE(mob->instanceFlags & kInstEngaged);
}

TEST(CombatBlocks, FriendlyIdleSkipsEngagedAndNeverFriendlyUnits) {
    LogBuilder b;
    b.npcEntry(3002, "Guard").params.options = NpcOption::NeverFriendly;
    tUnitData* guard = b.npc(3002, "Guard", true);
    tUnitData* ally = b.npc(3003, "Ally", true);
    tUnitData* p = b.player("P");
    // Both NPCs are created alike and heal the same player, so the option in Guard's entry is all
    // that can make their flags differ.
    b.add(100, K::SPELL_HEAL, guard, p, 0);
    b.add(200, K::SPELL_HEAL, ally, p, 0);
    b.analyse();
    EXPECT_FALSE(guard->instanceFlags & kInstFriendlyIdle);
    EXPECT_TRUE(ally->instanceFlags & kInstFriendlyIdle);
}

TEST(CombatBlocks, Codes) {
    // 52409 is 0xCCB9, padded to six hex digits as "00CCB9"; the flags follow as one more digit,
    // here 3.
    EXPECT_EQ(blockCode(52409, 3), "00CCB93");
    EXPECT_EQ(blockCode(1000, 0), "0003E80");
}

} // namespace
} // namespace osk::test
