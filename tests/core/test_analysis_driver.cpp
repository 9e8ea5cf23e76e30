// The analysis driver: event values, finalisation, death classification,
// the order of steps, live-update consistency and the Log Stats text.
#include "tests/support/AnalysisFixture.h"

#include "analysis/EventValues.h"
#include "analysis/Finalisation.h"
#include "report/LogStatsText.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

namespace osk::test {
namespace {

using K = EventKind;
using T = EventTag;

// Builds small fight logs with LogBuilder, runs the analysis over them and checks what it leaves
// behind: event tags and flags, unit classes and owners, encounters, combat blocks, tree rows and
// the record of passes. The tests of event values need no log and go through eventOf, which fills
// the kind and five value slots of a lone event. Elsewhere the order matters: parameters, units
// and events go in first, then the analysis runs over the whole event list. Some tests analyse the
// same log again, because a repeated run has to keep display ids and end at the same result.
pEvent eventOf(uint8_t kind, std::array<int32_t, 5> v) {
    pEvent e;
    e.kind = kind;
    e.value1 = v[0];
    e.value2 = v[1];
    e.value3 = v[2];
    e.value4 = v[3];
    e.value5 = v[4];
    return e;
}

// The same five slots mean different things per kind: value2 is resisted for damage, overheal for
// a heal and the power type for an energize. Each block feeds distinct numbers, so a slot read
// under the wrong name shows.
TEST(EventValues, SpreadByKind) {
    {
        const EventValues v = eventValues(eventOf(K::SPELL_DAMAGE, {100, 2, 3, 4, 5}));
        EXPECT_EQ(v.amount, 100);
        EXPECT_EQ(v.resisted, 2);
        EXPECT_EQ(v.blocked, 3);
        EXPECT_EQ(v.absorbed, 4);
        EXPECT_EQ(v.overkill, 5);
        EXPECT_EQ(v.heal, 0);
    }
    {
        const EventValues v = eventValues(eventOf(K::SPELL_PERIODIC_HEAL, {300, 40, 7, 0, 0}));
        EXPECT_EQ(v.amount, 300);
        EXPECT_EQ(v.heal, 300);
        EXPECT_EQ(v.overheal, 40);
        EXPECT_EQ(v.absorbed, 0);
    }
    // An energize counts as a heal only when its second value, the power type, is 1; with type 2
    // the same 50 leaves heal at 0.
    EXPECT_EQ(eventValues(eventOf(K::SPELL_ENERGIZE, {50, 1, 0, 0, 0})).heal, 50); // health
    EXPECT_EQ(eventValues(eventOf(K::SPELL_ENERGIZE, {50, 2, 0, 0, 0})).heal, 0);  // mana
    {
        const EventValues v = eventValues(eventOf(K::SPELL_LEECH, {80, 2, 9, 0, 0}));
        EXPECT_EQ(v.amount, 80);
        EXPECT_EQ(v.powerType, 2);
        EXPECT_EQ(v.drained, 9);
    }
    {
        // Aura amount, and the absorb estimate written by absorb estimation.
        pEvent e = eventOf(K::SPELL_AURA_REFRESH, {0, 6000, 0, 0, 0});
        // Both helpers write into the event itself, so they have to run before eventValues reads
        // it. The effective 4000 exceeds the raw 3000, which makes the record report 4000 for
        // both.
        auraAbsorbEffective(e) = 4000;
        auraAbsorbRaw(e) = 3000;
        const EventValues v = eventValues(e);
        EXPECT_EQ(v.auraAmount, 6000);
        EXPECT_EQ(v.absorbEffective, 4000);
        EXPECT_EQ(v.absorbRaw, 4000); // the larger of the two
        EXPECT_EQ(v.amount, 0);
    }
    struct Miss {
        int32_t type;
        int32_t absorbed, blocked, resisted;
    };
    // The second value is 70 in every case, and the miss type alone decides where it lands: 1
    // absorbed, 2 blocked, 10 resisted. Type 4 leaves all three at 0, and 11 lies past the last
    // known type, so missType itself reads 0.
    for (const Miss m : {Miss{1, 70, 0, 0}, Miss{2, 0, 70, 0}, Miss{10, 0, 0, 70}, Miss{4, 0, 0, 0},
                         Miss{11, 0, 0, 0}}) {
        SCOPED_TRACE(m.type);
        const EventValues v = eventValues(eventOf(K::SWING_MISSED, {m.type, 70, 0, 0, 0}));
        EXPECT_EQ(v.missType, m.type <= 10 ? m.type : 0);
        EXPECT_EQ(v.absorbed, m.absorbed);
        EXPECT_EQ(v.blocked, m.blocked);
        EXPECT_EQ(v.resisted, m.resisted);
        EXPECT_EQ(v.amount, 0);
    }
    EXPECT_EQ(eventValues(eventOf(K::SPELL_DISPEL_FAILED, {774, 0, 0, 0, 0})).extraSpell, 774);
    EXPECT_EQ(eventValues(eventOf(K::SPELL_CAST_SUCCESS, {774, 1, 2, 3, 4})).amount, 0);
}

// The shortcut the passes use for the aura amount must read the same field
// as the full record for every kind, including kinds beyond the table.
TEST(EventValues, AuraAmountShortcutAgreesForEveryKind) {
    for (int kind = 0; kind < 64; ++kind) {
        SCOPED_TRACE(kind);
        // All five slots differ, so a shortcut that took another slot than the full record could
        // not agree by chance.
        const pEvent e = eventOf(uint8_t(kind), {11, 6000, 13, 14, 15});
        EXPECT_EQ(auraAmountOf(e), eventValues(e).auraAmount);
    }
}

TEST(Finalisation, TagsOfEvents) {
    LogBuilder b;
    tUnitData* p = b.player("P");
    tUnitData* mob = b.npc(3000);
    // The size before an add is the index of the event about to be added. Indices stay good while
    // the event vector grows, where a pointer or reference could dangle.
    const size_t critBlock = b.log.events.size();
    // 500 blocked against a hit of 100 earns the critical block tag. The next event has 500
    // blocked against 600 and loses the tag it was given, so finalisation sets this tag from the
    // amounts in both directions.
    b.add(100, K::SPELL_DAMAGE, mob, p, 133, {T::eventIsBlock}, {100, 0, 500, 0, 0});
    const size_t plainBlock = b.log.events.size();
    b.add(110, K::SPELL_DAMAGE, mob, p, 133, {T::eventIsBlock, T::eventIsCriticalBlock},
          {600, 0, 500, 0, 0});
    const size_t nobody = b.log.events.size();
    // With neither source nor target the two sides count as the same unit, which gives
    // eventIsSelf. The raid unit tag put on by hand has to go, as there is no source to justify
    // it.
    b.add(120, K::SPELL_CAST_SUCCESS, nullptr, nullptr, 0, {T::eventIsInitbyRaidUnit});
    const size_t absorbedHit = b.log.events.size();
    // A fully absorbed hit arrives as a miss but still counts as damage. The source is an NPC, so
    // it is a valid unit without being a player, and a hostile act on a player is no friendly
    // goal.
    b.add(130, K::SPELL_MISSED, mob, p, 134, {T::eventIsAbsorb});
    const size_t heal = b.log.events.size();
    b.add(140, K::SPELL_HEAL, p, p, 135);
    b.analyse();
    const auto& ev = b.log.events;
    EXPECT_TRUE(ev[critBlock].tags.has(T::eventIsCriticalBlock));
    EXPECT_FALSE(ev[plainBlock].tags.has(T::eventIsCriticalBlock));
    EXPECT_TRUE(ev[nobody].tags.has(T::eventIsSelf));
    EXPECT_FALSE(ev[nobody].tags.has(T::eventIsInitbyRaidUnit));
    EXPECT_TRUE(ev[nobody].flags & EventFlag::hasSpell); // slot 0 is an entry too
    EXPECT_TRUE(ev[absorbedHit].tags.has(T::eventIsDamage));
    EXPECT_TRUE(ev[absorbedHit].tags.has(T::eventIsInitbyValidUnit));
    EXPECT_FALSE(ev[absorbedHit].tags.has(T::eventIsInitbyPlayer));
    EXPECT_TRUE(ev[absorbedHit].tags.has(T::eventIsReceivedbyPlayer));
    EXPECT_FALSE(ev[absorbedHit].tags.has(T::eventIsFriendlyGoal));
    EXPECT_TRUE(ev[heal].tags.has(T::eventIsSelf));
    EXPECT_TRUE(ev[heal].tags.has(T::eventIsInitbyPlayer));
    EXPECT_TRUE(ev[heal].tags.has(T::eventIsFriendlyGoal));
}

TEST(Finalisation, SpellUsageAndClassLearning) {
    rSpellParams hunterSpell;
    hunterSpell.classIndex = 2;
    LogBuilder b;
    tUnitData* p = b.player("P");
    tUnitData* mob = b.npc(3000);
    b.spell(75, "Auto Shot", hunterSpell);
    // A dodged attack and a mere cast start leave no usage on their spells; 200 and 201 both stay
    // at 0 below.
    b.add(100, K::SPELL_MISSED, p, mob, 200, {T::eventIsDodge});
    b.add(110, K::SPELL_CAST_START, p, nullptr, 201);
    b.add(120, K::SPELL_CAST_SUCCESS, p, nullptr, 202);
    // The missing source is what adds NoSource to the usage of spell 203, next to the bits for
    // periodic damage.
    b.add(130, K::SPELL_PERIODIC_DAMAGE, nullptr, p, 203);
    b.add(140, K::SPELL_AURA_APPLIED, p, p, 204, {T::eventIsBuff}, {0, 500, 0, 0, 0});
    // Spell 75 was registered with class index 2, and this is the one event that uses it. Its
    // source takes over that class, which is how P ends with unitClass and lastClass 2.
    b.add(150, K::RANGE_DAMAGE, p, mob, 75);
    b.analyse();
    const SpellRegistry& s = b.log.spells;
    EXPECT_EQ(s.usage(200), 0);
    EXPECT_EQ(s.usage(201), 0);
    EXPECT_EQ(s.usage(202), SpellUsage::CastSuccess);
    EXPECT_EQ(s.usage(203), SpellUsage::Damage | SpellUsage::Periodic | SpellUsage::Effective |
                                SpellUsage::NoSource);
    EXPECT_EQ(s.usage(204), SpellUsage::Buff | SpellUsage::AuraAmount | SpellUsage::Effective);
    EXPECT_EQ(p->unitClass, 2);
    EXPECT_EQ(p->lastClass, 2);
    EXPECT_EQ(p->healthEstimate, 140000);
}

// A hunter's death is believed only with evidence shortly before it: a killing blow, or at least
// six auras dropping off the hunter. Otherwise it is tagged as a false death. Class 2 is the
// hunter here; class 6 needs no evidence.
TEST(DeathClassification, HunterFeignDeath) {
    struct Case {
        const char* what;
        uint8_t unitClass;
        int auraRemovals;
        bool killingBlow;
        bool realDeath;
    };
    const Case cases[] = {
        {"killing blow", 2, 0, true, true},
        {"six aura removals", 2, 6, false, true},
        {"five aura removals", 2, 5, false, false},
        {"not a hunter", 6, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogBuilder b;
        tUnitData* p = b.player("P", c.unitClass);
        tUnitData* other = b.player("Other");
        tUnitData* mob = b.npc(3000);
        // Times are in hundredths of a second, so this lies 9 s before the death at 1000. Counted
        // by mistake, it would lift the case of five removals to six and turn the false death into
        // a real one; the overkill hit beside it would do the same.
        b.add(100, K::SPELL_AURA_REMOVED, p, p, 300); // outside the 1.5 s
        b.add(100, K::SPELL_DAMAGE, mob, p, 301, {T::eventIsOverDamage});
        // These fall at 900 to 905, about one second before the death and so inside the window.
        for (int k = 0; k < c.auraRemovals; ++k) b.add(900 + k, K::SPELL_AURA_REMOVED, p, p, 302);
        b.add(950, K::SPELL_AURA_REMOVED, p, other, 302); // another unit's aura
        if (c.killingBlow) b.add(990, K::SPELL_DAMAGE, mob, p, 301, {T::eventIsOverDamage});
        b.died(1000, p);
        b.died(1000, mob); // NPC deaths are always real
        b.analyse();
        // Two deaths close the log, the player's and then the mob's, so the player's is the last
        // but one.
        const pEvent& death = b.log.events[b.log.events.size() - 2];
        EXPECT_EQ(death.tags.has(T::eventIsDeath), c.realDeath);
        EXPECT_EQ(death.tags.has(T::eventIsFalseDeath), !c.realDeath);
        EXPECT_TRUE(b.log.events.back().tags.has(T::eventIsDeath));
    }
}

// Runs the same fight interactively and as a batch. The batch leaves out the absorb estimate and
// the choice of a first block, but reaches the same checkpoint and end time.
TEST(AnalysisDriver, StepsStatusAndBatch) {
    for (bool batch : {false, true}) {
        SCOPED_TRACE(batch);
        LogBuilder b;
        RecordingHost host;
        b.boss(1000, "Bossy");
        tUnitData* boss = b.npc(1000);
        tUnitData* p = b.player("P");
        for (int32_t t = 100; t <= 1000; t += 100) b.hit(t, p, boss);
        int absorbRuns = 0;
        uint32_t total = 1500;
        b.inputs.batch = batch;
        // The analysis gets a pointer to the caller's running total. It shows 1500 ms as 1.50s in
        // the first status, and the total may only grow during the run.
        b.inputs.totalTimeMs = &total;
        // The comma counts the call and then returns 4, a number that has to reappear as
        // maxAbsorbRow when the estimate ran.
        b.inputs.estimateAbsorbs = [&](LoadedLog&) { return ++absorbRuns, 4; };
        runAnalysis(b.log, b.app, host, b.inputs);
        ASSERT_FALSE(host.statuses.empty());
        EXPECT_EQ(host.statuses[0],
                  (std::pair<StatusPanel, std::string>{StatusPanel::times, "Total: 1.50s"}));
        // Keeps the non-empty texts of the step panel in order; empty ones and other panels'
        // statuses are not part of the sequence compared.
        std::vector<std::string> panel2;
        for (const auto& [panel, text] : host.statuses)
            if (panel == StatusPanel::step && !text.empty()) panel2.push_back(text);
        std::vector<std::string> want = {"Analysing events...", "Finalising...", "Finding Boss...",
                                         "Finding CombatBlock..."};
        if (!batch) want.push_back("Guessing Absorbs...");
        EXPECT_EQ(panel2, want);
        EXPECT_EQ(absorbRuns, batch ? 0 : 1);
        EXPECT_EQ(b.log.analysis.maxAbsorbRow, batch ? 0 : 4);
        EXPECT_EQ(b.app.checkpoint, 21);
        EXPECT_GE(total, 1500u);
        EXPECT_EQ(b.log.analysis.selectedBlock, batch ? -1 : 0);
        EXPECT_EQ(b.log.analysis.listEndTime, 1000);
    }
}

std::vector<std::string> passNames(const LoadedLog& log) {
    std::vector<std::string> names;
    for (const PassTime& pass : log.analysis.timing.passes) {
        // EXPECT works in a function that returns a value, whereas a gtest ASSERT needs a void
        // one.
        EXPECT_GE(pass.seconds, 0.0) << pass.name;
        names.emplace_back(pass.name);
    }
    return names;
}

// Every run records the passes it ran, by name and in order; a re-run after
// a parameter edit replaces the record.
TEST(AnalysisDriver, RecordsTheTimeOfEachPass) {
    LogBuilder b;
    RecordingHost host;
    b.boss(1000, "Bossy");
    tUnitData* p = b.player("P");
    b.hit(100, p, b.npc(1000));
    const std::vector<std::string> batchPasses = {
        "summon tracking", "unit tree",     "finalisation", "death classification",
        "bosses",          "combat blocks", "owner cleanup"};
    b.inputs.batch = true;
    runAnalysis(b.log, b.app, host, b.inputs);
    EXPECT_EQ(passNames(b.log), batchPasses);

    b.inputs.batch = false;
    runAnalysis(b.log, b.app, host, b.inputs);
    std::vector<std::string> all = batchPasses;
    // An interactive run does the batch passes first, in the same order, and appends these two.
    all.insert(all.end(), {"absorbs", "first view"});
    EXPECT_EQ(passNames(b.log), all);

    // An edit of spell parameters repeats only what depends on them: the record holds neither unit
    // tree nor finalisation. The re-run after a unit edit takes no inputs, and its record has no
    // absorb pass.
    reanalyseAfterSpellEdit(b.log, b.app, host, b.inputs);
    EXPECT_EQ(passNames(b.log), (std::vector<std::string>{"bosses", "combat blocks", "absorbs"}));
    reanalyseAfterUnitEdit(b.log, b.app, host);
    EXPECT_EQ(passNames(b.log), (std::vector<std::string>{"bosses", "combat blocks"}));
}

TEST(AnalysisDriver, TreesAndDisplayIds) {
    LogBuilder b;
    tUnitData* p = b.player("P");
    // The beast with id 3001 is made before the Ant with id 3000, so creation order and id order
    // disagree and the display ids below show which one counts.
    tUnitData* mobB = b.npc(3001, "beast");
    tUnitData* mobA = b.npc(3000, "Ant");
    tUnitData* external = b.player("Stranger", 0, false);
    b.hit(100, p, mobB);
    b.hit(110, external, mobA);
    b.inputs.hideExternalPlayers = true;
    b.analyse();
    // A reference, so after the second run below it shows the new state. The row counts to compare
    // with therefore have to be copied out first.
    const AnalysisResult& r = b.log.analysis;
    // The NPC registry (in id order) comes before the unit info list.
    ASSERT_GE(r.allUnits.size(), 4u);
    EXPECT_EQ(r.allUnits[0]->name, "Nil");
    EXPECT_EQ(r.allUnits[1], mobA->entry);
    EXPECT_EQ(r.allUnits[2], mobB->entry);
    EXPECT_EQ(mobA->displayId, 1);
    EXPECT_EQ(mobB->displayId, 2);
    EXPECT_EQ(p->displayId, 3);
    EXPECT_TRUE(mobA->instanceFlags & kInstRegisteredNpc);
    EXPECT_TRUE(p->instanceFlags & kInstEntryRaidMember);
    const UnitTree& tree = r.unitTree;
    const UnitTreeGroup* players = tree.group(UnitKind::player);
    ASSERT_EQ(players->entries.size(), 2u);
    // A group holds indices into tree.entries, not the entries themselves. The raid member comes
    // first; the outsider keeps an entry but is hidden and unchecked, because hideExternalPlayers
    // is set.
    EXPECT_TRUE(tree.entries[players->entries[0]].visible);
    EXPECT_EQ(tree.entries[players->entries[0]].checkState, CheckState::autoChecked);
    EXPECT_FALSE(tree.entries[players->entries[1]].visible);
    EXPECT_EQ(tree.entries[players->entries[1]].checkState, CheckState::userUnchecked);
    const UnitTreeGroup* npcs = tree.group(UnitKind::npc);
    ASSERT_EQ(npcs->entries.size(), 2u);
    const UnitTreeEntry& ant = tree.entries[npcs->entries[0]];
    EXPECT_EQ(ant.entry->name, "Ant"); // sorted without regard to case
    EXPECT_EQ(tree.instancesOf(ant)[0].checkState, CheckState::userUnchecked);
    const size_t spellRows = r.spellRows.size();
    // Two hits of the same kind give a single row.
    EXPECT_EQ(r.kindRows, std::vector<uint8_t>{K::SWING_DAMAGE});
    EXPECT_FALSE(r.tagRows.empty());
    const size_t tagRows = r.tagRows.size();
    // A second run keeps the ids and adds no rows twice.
    b.analyse();
    EXPECT_EQ(mobA->displayId, 1);
    EXPECT_EQ(p->displayId, 3);
    EXPECT_EQ(r.spellRows.size(), spellRows);
    EXPECT_EQ(r.tagRows.size(), tagRows);
    EXPECT_EQ(r.unitTree.group(UnitKind::npc)->entries.size(), 2u);
}

// One fight log with bosses, trash, pets, summons and deaths, built the
// same way for every log it is asked for.
void buildRaidNight(LogBuilder& b) {
    b.boss(1000, "Bossy");
    b.boss(1100, "Council", 0, NpcOption::HeuristicWipe);
    b.spell(8000, "Totems");
    // The totems get no summon event of their own. This rule names the cast of spell 8000 and NPC
    // id 4000, and the raid's second player makes that cast just before both totems act.
    b.rules.push_back({K::SPELL_CAST_SUCCESS, 8000, 4000, 0, 1000, 2});
    std::vector<tUnitData*> raid;
    // Players 0, 3, 6 and 9 get class 2, the others 0. The four who die later are players 0 to 3,
    // so two of those deaths go through the feign death check.
    for (int k = 0; k < 12; ++k) raid.push_back(b.player(numbered("P", k), k % 3 ? 0 : 2));
    tUnitData* pet = b.pet(500, "Wolf");
    tUnitData* boss = b.npc(1000);
    tUnitData* council = b.npc(1100, "Council");
    tUnitData* mob = b.npc(3000, "Wolfling");
    tUnitData* totem1 = b.npc(4000, "Totem", true);
    tUnitData* totem2 = b.npc(4000, "Totem", true);
    int32_t t = 100;
    b.add(t, K::SPELL_SUMMON, raid[0], pet);
    // The steps 37, 23, 29 and 41 share no factor with 12, so time modulo 12 brings every player's
    // turn: from 100 the attackers are 4, 5, 6 and so on.
    for (int32_t end = t + 1500; t < end; t += 37) b.hit(t, raid[size_t(t) % 12], mob);
    b.add(t, K::SPELL_CAST_SUCCESS, raid[1], nullptr, 8000);
    b.hit(t += 10, totem1, mob);
    b.hit(t += 10, totem2, mob);
    t += 4000;
    for (int32_t end = t + 3000; t < end; t += 23) {
        b.hit(t, raid[size_t(t) % 12], boss);
        if (t % 5 == 0) b.hit(t, pet, boss);
        if (t % 7 == 0) b.hit(t, boss, raid[size_t(t) % 12]);
    }
    b.died(t, boss);
    // A pause of 400 s separates the boss kill from the council pull.
    t += 40000;
    for (int32_t end = t + 5000; t < end; t += 29) b.hit(t, raid[size_t(t) % 12], council);
    for (int k = 0; k < 4; ++k) b.died(t += 5, raid[size_t(k)]);
    t += 8000;
    for (int32_t end = t + 2000; t < end; t += 41) b.hit(t, raid[size_t(t) % 12], mob);
}

// Plain values with no pointers, so that two logs built apart can be compared. Units appear as
// display ids, which only match if both analyses number them alike.
struct Snapshot {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, bool, uint8_t>> encounters;
    std::vector<std::tuple<std::string, int32_t, int32_t, bool, std::string>> blocks;
    std::vector<std::pair<uint64_t, uint16_t>> events;
    std::vector<int32_t> owners; // display id of each instance's owner, 0 for none
};

Snapshot snapshot(const LoadedLog& log) {
    Snapshot s;
    for (const BossEncounter& c : log.analysis.encounters)
        s.encounters.emplace_back(c.bossId, c.firstIndex, c.lastIndex, c.remainingDeaths,
                                  c.activePlayers, c.outcomeKnown, c.flags);
    for (const tcombatBlock& b : log.analysis.combatBlocks)
        s.blocks.emplace_back(b.code, b.firstIndex, b.lastIndex, b.kill, b.unitsText);
    for (const pEvent& e : log.events) s.events.emplace_back(e.tags.bits, e.flags);
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances)
            s.owners.push_back(u->owner ? u->owner->displayId : 0);
    return s;
}

TEST(AnalysisDriver, LiveUpdatesGiveTheSameResultAsOneRun) {
    LogBuilder once;
    buildRaidNight(once);
    once.analyse();
    const Snapshot want = snapshot(once.log);
    // Rules out a comparison of empty results: the night has to yield both bosses before the
    // partial runs mean anything.
    ASSERT_EQ(want.encounters.size(), 2u);
    ASSERT_GE(want.blocks.size(), 3u);

    for (size_t parts : {2u, 5u}) {
        SCOPED_TRACE(parts);
        LogBuilder live;
        buildRaidNight(live);
        // Takes the finished events away and feeds them back in slices. Units and rules stay
        // registered from the start, so only the events arrive late. The clear is needed because a
        // moved-from vector has no guaranteed content.
        std::vector<pEvent> all = std::move(live.log.events);
        live.log.events.clear();
        for (size_t k = 1; k <= parts; ++k) {
            // Multiplying before dividing makes the last slice end exactly at the full size,
            // whatever the remainder.
            const size_t upTo = all.size() * k / parts;
            live.log.events.insert(live.log.events.end(), all.begin() + live.log.events.size(),
                                   all.begin() + upTo);
            // Each call analyses everything so far, on top of the tags, owners and fights an
            // earlier call left. A fight cut by a slice's end has to come out whole in the last
            // call.
            live.analyse();
        }
        const Snapshot got = snapshot(live.log);
        EXPECT_EQ(got.encounters, want.encounters);
        EXPECT_EQ(got.blocks, want.blocks);
        EXPECT_EQ(got.owners, want.owners);
        EXPECT_TRUE(got.events == want.events);
    }
}

TEST(AnalysisDriver, LogStatsTextAndBlockCodes) {
    LogBuilder b;
    b.boss(1000, "Bossy");
    tUnitData* boss = b.npc(1000);
    tUnitData* p = b.player("P");
    // Ten hits from 100 to 1000 and the death at 1100 give the 11 events and the time range
    // expected in the text.
    for (int32_t t = 100; t <= 1000; t += 100) b.hit(t, p, boss);
    b.died(1100, boss);
    // Raid marks are stored from index 0 but printed from 1, so index 7 appears as markedlist8.
    b.log.units.raidMarks[7].push_back({p, 100, 200});
    b.analyse();
    const std::string text = logStatsText(b.log, 3);
    EXPECT_NE(text.find("Events: 11\n"), std::string::npos);
    EXPECT_NE(text.find("NPCCount: 2\n"), std::string::npos);
    EXPECT_NE(text.find("CombatBlock: 1\n"), std::string::npos);
    EXPECT_NE(text.find("time Min: 100\ntime Max: 1100\n"), std::string::npos);
    EXPECT_NE(text.find("markedlist8 count: 1\n"), std::string::npos);
    EXPECT_NE(text.find("ChatLines: 3\n"), std::string::npos);
    EXPECT_EQ(text.rfind("Events: ", 0), 0u);
    EXPECT_EQ(blockIndexOfCode(b.log, "0003E81"), -1);
    // The code starts with the boss id in hexadecimal: 1000 is 3E8, padded to 0003E8, and a final
    // 0 follows. A different last digit finds nothing, while seven zeros are accepted and yield
    // block 0.
    EXPECT_EQ(blockIndexOfCode(b.log, "0003E80"), 0);
    EXPECT_EQ(blockIndexOfCode(b.log, "0000000"), 0);
}

} // namespace
} // namespace osk::test
