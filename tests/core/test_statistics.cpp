// The statistics engine: the scan rules, combat time, activity, health
// tracking, roles, groups, rows with merging and affiliates, the unit lines
// and their formulas, and a cross-check on a real log.
#include "tests/support/LineLogFixture.h"

#include "analysis/EventValues.h"
#include "model/EventTags.h"
#include "model/filter/FilterState.h"
#include "persist/ParamFiles.h"
#include "report/StatsReport.h"
#include "stats/Selection.h"
#include "stats/Statistics.h"
#include "stats/StatsRun.h"
#include "stats/UnitLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace osk {
namespace {

using test::fields;
using test::kAdd;
using test::kBoss;
using test::kBossId;
using test::kMage;
using test::kPriest;
using test::kTank;
using test::kWolf;
using test::quoted;
using test::spellDamageSuffix;
using test::swingSuffix;

constexpr int32_t kFireball = 133;
constexpr int32_t kFlashHeal = 2061;

// The amount is the full heal with the overheal included: amount 3000 with overheal 1000 is an
// effective heal of 2000. The amounts that tests expect for effective healing rest on this.
std::string healSuffix(int32_t spellId, int32_t amount, int32_t overheal, bool crit = false) {
    return fields(spellId, quoted("Heal"), 2, amount, overheal, 0, crit ? "1" : "nil");
}

// Fixture for a hand-written log. A test adds events through the helpers, calls build() and reads
// the result through of(), own() and unit(). Times are in centiseconds from the start of the log,
// so 2200 is 22 s.
struct Stats : ::testing::Test {
    test::LineLog b;
    FilterState filters;
    Statistics stats;
    // Stays unset until build() selects a block; an unset selection makes the build cover the
    // whole log.
    rSelection selection;
    // By default only combat blocks count, friendly fire is left out of damage done, and pets are
    // credited to their owner. Tests switch these off one at a time, and the change holds for
    // every later build in the same test.
    StatOptions options;

    // The boss has to be known before the analysis runs, so it is registered before any test adds
    // events.
    Stats() { b.boss(kBossId, "Ragnaros"); }

    pEvent& fireball(int32_t cs, const test::LogUnit& src, const test::LogUnit& dst, int32_t amount,
                     int32_t absorbed = 0) {
        return b.add(cs, "SPELL_DAMAGE", src, dst,
                     spellDamageSuffix(kFireball, "Fireball", 4, amount, absorbed));
    }
    pEvent& heal(int32_t cs, const test::LogUnit& src, const test::LogUnit& dst, int32_t amount,
                 int32_t overheal = 0) {
        return b.add(cs, "SPELL_HEAL", src, dst, healSuffix(kFlashHeal, amount, overheal));
    }
    pEvent& swing(int32_t cs, const test::LogUnit& src, const test::LogUnit& dst, int32_t amount) {
        return b.add(cs, "SWING_DAMAGE", src, dst, swingSuffix(amount, 0));
    }
    // A pull of the boss: the raid burns it from 1 s to 21 s, it dies at
    // 22 s. The block covers events 0 .. the death.
    void bossPull() {
        // The loop includes 2000, which gives 21 fireballs of 1000, six boss swings of 800 (0,
        // 400, up to 2000) and five heals of 700 (0, 500, up to 2000). The totals in several tests
        // are built on these counts.
        for (int32_t t = 0; t <= 2000; t += 100) {
            fireball(t, kMage, kBoss, 1000);
            if (t % 400 == 0) swing(t, kBoss, kTank, 800);
            if (t % 500 == 0) heal(t, kPriest, kTank, 700);
        }
        // The death comes 200 cs after the last hit and still belongs to the fight, so the block
        // lasts 2200 and not 2000.
        b.add(2200, "UNIT_DIED", test::kNobody, kBoss, "");
    }

    // The build the window shows: published on the units.
    void build(bool selectFirstBlock = true) {
        // The analysis finds the combat blocks, so it has to run before one can be selected. It
        // runs again on each call, which lets a test append events and build once more.
        b.analyse();
        if (selectFirstBlock) {
            // A fatal assertion returns from build() only. The calling test goes on with
            // statistics that were not built by this call, so look at this failure first when
            // several show up.
            ASSERT_TRUE(selectCombatBlock(selection, *b.log, 0));
        }
        buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
        // Copies results to the units themselves. Tests that read healthEstimate or mergedCount
        // from a unit need this step; those that go through of() read the Statistics object
        // directly.
        publishStatistics(stats, *b.log);
    }

    // The instance is a zero-based index among units sharing one entry, such as two adds of the
    // same name. An entry with the right name but too few instances is passed over and the search
    // goes on.
    tUnitData* unit(std::string_view name, size_t instance = 0) {
        for (tUnitInfo* e : b.log->analysis.allUnits)
            if (e->name == name && instance < e->instances.size())
                return e->instances[instance].get();
        // ADD_FAILURE is used since the ASSERT macros need a function that returns void. The test
        // is marked as failed and continues with a null pointer.
        ADD_FAILURE() << "no unit " << name;
        return nullptr;
    }
    const UnitStats& of(std::string_view name, size_t instance = 0) {
        // The pointer is dereferenced directly, so a build must have produced statistics for this
        // unit before it is asked for.
        return *stats.of(unit(name, instance));
    }
    // Reads only what passed the filters ("in"), for the unit alone, without pets or merged
    // instances.
    int32_t own(std::string_view name, int stat) { return of(name).own[size_t(stat)].in; }
};

TEST_F(Stats, BossBlockTotalsPerUnit) {
    bossPull();
    build();
    EXPECT_EQ(stats.combatTime, 2200);
    EXPECT_EQ(own("Cael", Stat::damageDone), 21 * 1000);
    EXPECT_EQ(own("Ragnaros", Stat::damageTaken), 21 * 1000);
    EXPECT_EQ(own("Ragnaros", Stat::damageDone), 6 * 800);
    EXPECT_EQ(own("Brom", Stat::damageTaken), 6 * 800);
    EXPECT_EQ(own("Aria", Stat::effectiveHealDone), 5 * 700);
    // Raw and effective healing agree here because the heals of the pull carry no overheal.
    EXPECT_EQ(own("Aria", Stat::rawHealDone), 5 * 700);
    EXPECT_EQ(own("Brom", Stat::healingTaken), 5 * 700);
    EXPECT_EQ(of("Cael").own[Stat::damageDone].out, 0); // no filter: everything is "in"

    EXPECT_EQ(of("Cael").group, StatGroup::raid);
    EXPECT_EQ(of("Ragnaros").group, StatGroup::opponents);
    EXPECT_TRUE(of("Cael").has(StatFlag::listed));
    const tGlobalNode& raid = stats.groups[StatGroup::raid];
    EXPECT_EQ(raid.stats[Stat::damageDone].total, 21000);
    EXPECT_EQ(raid.stats[Stat::damageDone].largestMerged, 21000);
    // The share is not taken over both sides: with the 4800 of the opponents in the divisor the
    // raid would have 21000 / 25800, about 81.4 %.
    EXPECT_DOUBLE_EQ(raid.stats[Stat::damageDone].share, 100.0);
    EXPECT_EQ(raid.stats[Stat::damageTaken].total, 4800);
    EXPECT_EQ(stats.groups[StatGroup::opponents].stats[Stat::damageDone].total, 4800);
    EXPECT_EQ(stats.statusText,
              "Time selection: 21:00:00.00 to 21:00:22.00 (Ragnaros)  (CombatTime: 00.22'00'') ");
}

// The fights last 3000 and 4000 cs, which gives 7000. Both ends of each loop are included, so
// there are 31 + 41 = 72 hits of 10.
TEST_F(Stats, CombatTimeSumsTheSegmentsOfCombatBlocks) {
    // Two trash fights of 30 s and 40 s, five minutes apart.
    for (int32_t t = 0; t <= 3000; t += 100) fireball(t, kMage, kAdd, 10);
    // A lone cast between the fights neither opens a block of its own nor joins the two into one,
    // so there are still exactly two blocks.
    b.add(20000, "SPELL_CAST_SUCCESS", kMage, test::kNobody, fields(1459, quoted("Intellect"), 64));
    for (int32_t t = 33000; t <= 37000; t += 100) fireball(t, kMage, kAdd, 10);
    build(false);
    EXPECT_EQ(b.log->analysis.combatBlocks.size(), 2u);
    EXPECT_EQ(stats.combatTime, 7000);
    EXPECT_EQ(stats.lastScannedTime, 37000);
    EXPECT_EQ(own("Cael", Stat::damageDone), 72 * 10);

    // Without the combat restriction the pause counts too: from 0 to 37000 cs is 370 s, shown as 6
    // minutes 10 seconds. The analysis is unchanged, so only the statistics are rebuilt.
    options.onlyCombat = false;
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    EXPECT_EQ(stats.combatTime, 37000);
    EXPECT_EQ(stats.statusText, "No time selection. Using complete log. (CombatTime: 06.10'00'') ");
}

// In the first case 13 actions leave 12 gaps of 500 cs, all counted in full: 6000. In the second
// the single gap of 1000 cs is too long for that and yields only 600.
TEST_F(Stats, ActivityCountsShortGapsWithAMinimum) {
    struct Case {
        const char* what;
        std::vector<int32_t> actions;
        int32_t want;
    };
    const Case cases[] = {
        {"every 5 s from 10 s to 70 s", {}, 6000},
        {"two actions 10 s apart", {1000, 2000}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty log, or the actions of the previous one would add to its
        // activity. The boss registered by the fixture goes with the old log, which does no harm
        // as the target is an ordinary add.
        b = test::LineLog();
        std::vector<int32_t> times = c.actions;
        if (times.empty())
            for (int32_t t = 1000; t <= 7000; t += 500) times.push_back(t);
        // Starts the log at 0, well before Cael acts at 1000. The expected 6000 shows that the
        // wait before his first action is not counted as activity.
        b.add(0, "SPELL_CAST_SUCCESS", kTank, test::kNobody, fields(1459, quoted("Intellect"), 64));
        for (int32_t t : times) fireball(t, kMage, kAdd, 10);
        options.onlyCombat = false;
        build(false);
        EXPECT_EQ(of("Cael").activity, c.want);
    }
}

// The deficit is the health a unit is missing. Brom goes 5000, 0, 3000, 0: the first heal alone
// would leave 3100, but its overheal proves him full. Cael goes 1000, then -2000, because without
// a known full state the value may drop below zero.
TEST_F(Stats, HealingResetsTheDeficitOnceHealthIsKnown) {
    swing(0, kBoss, kTank, 5000);
    heal(100, kPriest, kTank, 2000, 100); // overheal: full health
    swing(200, kBoss, kTank, 3000);
    heal(300, kPriest, kTank, 5000); // more than missing: 0, not -2000
    swing(400, kBoss, kMage, 1000);
    heal(500, kPriest, kMage, 3000); // health unknown: -2000 counts as missing
    options.onlyCombat = false;
    build(false);
    EXPECT_EQ(of("Brom").deficit, 0);
    EXPECT_TRUE(of("Brom").healthKnown);
    EXPECT_EQ(of("Brom").maxDeficit, 5000);
    EXPECT_EQ(of("Cael").deficit, -2000);
    // Ending 2000 below the assumed start means he was already missing at least 2000 when the log
    // began, so this becomes his largest deficit.
    EXPECT_EQ(of("Cael").maxDeficit, 2000);
    // The build starts the estimate from 0; Cael's class is not known, so
    // only what he was missing counts.
    EXPECT_EQ(unit("Cael")->healthEstimate, 2000);
}

TEST_F(Stats, DeadUnitsIgnoreHitsAndReviveOnAnAliveSign) {
    swing(0, kBoss, kTank, 5000);
    b.add(100, "UNIT_DIED", test::kNobody, kTank, "");
    // The hit lands 50 cs after the death. It leaves the deficit at the dead marker but still
    // counts as damage taken, with its 1000 overkill included: 5000 + 2000 = 7000.
    b.add(150, "SWING_DAMAGE", kBoss, kTank, fields(2000, 1000, 1, 0, 0, 0, "nil", "nil", "nil"));
    // Only 100 cs after the death, which is too soon to be taken as a sign of life.
    heal(200, kPriest, kTank, 900); // dead: nothing, healing taken included
    options.onlyCombat = false;
    build(false);
    EXPECT_TRUE(of("Brom").dead);
    EXPECT_EQ(of("Brom").deficit, kDeadMarker);
    EXPECT_EQ(own("Brom", Stat::damageTaken), 7000);
    EXPECT_EQ(own("Brom", Stat::healingTaken), 0);

    // The rebuild starts over with the longer log. The heal at 200 is still ignored, so healing
    // taken is 900 and not 1800; the one at 300 brings Brom back.
    heal(300, kPriest, kTank, 900); // more than 150 cs after the death
    build(false);
    EXPECT_FALSE(of("Brom").dead);
    EXPECT_TRUE(of("Brom").revived);
    EXPECT_EQ(of("Brom").deficit, 0);
    EXPECT_EQ(own("Brom", Stat::healingTaken), 900);
}

// The 400 on Brom is kept apart in Cael's line as friendly damage, so nothing is lost when it is
// left out of damage done. With the option off both hits count: 1000 + 400.
TEST_F(Stats, FriendlyFireCountsAsTakenButNotAsDone) {
    fireball(0, kMage, kTank, 400);
    fireball(100, kMage, kAdd, 1000);
    options.onlyCombat = false;
    build(false);
    EXPECT_EQ(own("Cael", Stat::damageDone), 1000);
    EXPECT_EQ(own("Brom", Stat::damageTaken), 400);
    UnitLines lines = buildUnitLines(*b.log, filters, b.app, stats, *unit("Cael"), false);
    ASSERT_EQ(lines.outgoing.size(), 1u);
    EXPECT_EQ(lines.outgoing[0][C::friendlyDmg], 400);
    EXPECT_EQ(lines.outgoing[0][C::dmg], 1000);
    // Incoming lines credit friendly damage whatever the option says.
    lines = buildUnitLines(*b.log, filters, b.app, stats, *unit("Brom"), false);
    ASSERT_EQ(lines.incoming.size(), 1u);
    EXPECT_EQ(lines.incoming[0][C::dmg], 400);

    options.noFriendDamage = false;
    build(false);
    EXPECT_EQ(own("Cael", Stat::damageDone), 1400);
}

// The summon event makes Cael the wolf's owner, and the wolf's row, group and damage follow from
// that link.
TEST_F(Stats, PetDamageGoesToTheOwnersRowWithAssignAffiliates) {
    b.add(0, "SPELL_SUMMON", kMage, kWolf, fields(883, quoted("Call Pet"), 1));
    fireball(100, kMage, kAdd, 1000);
    swing(200, kWolf, kAdd, 300);
    swing(300, kAdd, kWolf, 50);
    options.onlyCombat = false;
    build(false);
    ASSERT_EQ(unit("Wolf")->owner, unit("Cael"));
    const UnitStats& mage = of("Cael");
    EXPECT_EQ(mage.own[Stat::damageDone].in, 1000);
    EXPECT_EQ(mage.merged[Stat::damageDone].in, 1300);
    // Only what the wolf does moves to the owner. The 50 it takes stays out of Cael's merged
    // value.
    EXPECT_EQ(mage.merged[Stat::damageTaken].in, 0);
    EXPECT_TRUE(mage.has(StatFlag::affiliatesAssigned));
    EXPECT_EQ(of("Wolf").group, StatGroup::raid); // the owner's group
    EXPECT_TRUE(unitRowHasChildren(stats, *unit("Cael")));

    UnitLines lines = buildUnitLines(*b.log, filters, b.app, stats, *unit("Cael"), true);
    ASSERT_EQ(lines.outgoing.size(), 3u); // Call Pet, Fireball, the wolf's melee
    // The affiliate id tells a pet's line from a line of the owner, and the bracketed prefix in
    // the name comes with it.
    EXPECT_EQ(lines.outgoing[2].affiliateId, unit("Wolf")->id);
    EXPECT_EQ(lines.outgoing[2].name(b.log->spells, b.log->units), "[Wolf] !Melee");
    EXPECT_EQ(lines.outgoingTotal[C::dmg], 1300);

    options.assignAffiliates = false;
    build(false);
    EXPECT_EQ(of("Cael").merged[Stat::damageDone].in, 1000);
}

TEST_F(Stats, InstancesOfOneEntryMergeIntoTheFirst) {
    // Same name as the fixture's add but a different GUID, so it becomes a second instance of the
    // same entry rather than a new entry.
    const test::LogUnit add2{"0xF13000CCBA001299", "Son of Flame", "0xa48"};
    fireball(0, kMage, kAdd, 1000);
    fireball(100, kMage, add2, 500);
    options.onlyCombat = false;
    build(false);
    const UnitStats& first = of("Son of Flame", 0);
    const UnitStats& second = of("Son of Flame", 1);
    EXPECT_EQ(first.mergedCount, 2);
    EXPECT_EQ(first.merged[Stat::damageTaken].in, 1500);
    EXPECT_EQ(second.representative, unit("Son of Flame", 0));
    EXPECT_EQ(unit("Son of Flame", 0)->mergedCount, 2);
    // The row number is used as an index below, and a negative one cast to size_t would point far
    // outside the rows, so this check must be fatal.
    ASSERT_GE(first.groupRow, 0);
    EXPECT_EQ(stats.rows[size_t(first.groupRow)].kind, StatRow::Kind::Merged);
    EXPECT_EQ(stats.rows[size_t(second.row)].parent, first.groupRow);
    // The merged row and its two instance rows all carry the damage, yet the group counts it once:
    // 1000 + 500, not 3000.
    EXPECT_EQ(stats.groups[StatGroup::opponents].stats[Stat::damageTaken].total, 1500);
    EXPECT_EQ(stats.groups[StatGroup::opponents].stats[Stat::damageTaken].largestMerged, 1500);
}

// Two heals against one hit make Aria a healer, one of each leaves Cael without a role, and a
// single cast of a spell marked for tanking makes Brom a tank although he also deals damage.
TEST_F(Stats, RolesFollowHealsAndDamageOnOthers) {
    rSpellParams priest;
    priest.classIndex = 9;
    b.setParams(kFlashHeal, priest);
    rSpellParams taunt;
    taunt.optionBits = SpellOption::UsedForTanking;
    b.setParams(355, taunt);
    heal(0, kPriest, kTank, 100); // Aria: two heals, one hit
    heal(10, kPriest, kMage, 100);
    fireball(20, kPriest, kBoss, 10);
    fireball(30, kMage, kBoss, 10); // Cael: one hit, one heal
    heal(40, kMage, kTank, 10);
    b.add(50, "SPELL_CAST_SUCCESS", kTank, kBoss, fields(355, quoted("Taunt"), 1));
    swing(60, kTank, kBoss, 10);
    options.onlyCombat = false;
    build(false);
    EXPECT_EQ(of("Aria").role, Role::healer);
    EXPECT_EQ(of("Cael").role, Role::none);
    EXPECT_EQ(of("Brom").role, Role::tank);
    EXPECT_EQ(unit("Brom")->healthEstimate, 140000); // tank health of "Not Defined"
}

// The largest deficit ends up in two places: as registered health in the parameters of the entry,
// which its instances share, and as the estimate on the unit itself.
TEST_F(Stats, BlockBuildKeepsTheDeadBossHealth) {
    bossPull();
    build();
    // Ragnaros took 21000 and was never healed: his largest deficit. (The
    // lines say -1 for no overkill; that adds nothing.)
    EXPECT_EQ(unit("Ragnaros")->entry->params.registeredHealth, 21000);
    EXPECT_EQ(unit("Ragnaros")->healthEstimate, 21000);
}

TEST_F(Stats, FilteredOutEventsLeaveTheirLineEmpty) {
    fireball(0, kMage, kAdd, 1000);
    swing(100, kMage, kAdd, 300);
    filters.addCustomFilterText("melee|0|0|1000006|"); // only the melee pseudo-spell
    options.onlyCombat = false;
    b.analyse();
    // The row is checked after the analysis, and buildStatistics is called directly because
    // build() would run the analysis again in between.
    filters.setRowChecked(filterScopeOf(*b.log, b.app), 1, true);
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    EXPECT_TRUE(stats.filtering);
    EXPECT_EQ(of("Cael").own[Stat::damageDone].in, 300);
    // Damage that fails the filter is not dropped but booked under "out", so in and out together
    // still give the full 1300.
    EXPECT_EQ(of("Cael").own[Stat::damageDone].out, 1000);
    EXPECT_TRUE(stats.groups[StatGroup::raid].filtering);

    const UnitLines lines = buildUnitLines(*b.log, filters, b.app, stats, *unit("Cael"), false);
    // A spell whose events all fail keeps its line, with zeros. Counters are numbered from 1 to
    // C::last, hence the loop bounds.
    ASSERT_EQ(lines.outgoing.size(), 2u);
    const tRotationLine& fire = lines.outgoing[0];
    EXPECT_EQ(fire.passed, 0);
    for (int n = 1; n <= C::last; ++n) EXPECT_EQ(fire[n], 0) << "c" << n;
    EXPECT_EQ(lines.outgoing[1][C::dmg], 300);
}

// The builds read the verdicts of one pass per filter revision: a second
// build, and the unit lines, over the same range run none, so a verdict
// changed behind the cache's back shows until the filters are applied again.
TEST_F(Stats, BuildsOverOneRangeShareOneVerdictPass) {
    fireball(0, kMage, kAdd, 1000);
    swing(100, kMage, kAdd, 300);
    filters.addCustomFilterText("melee|0|0|1000006|");
    options.onlyCombat = false;
    b.analyse();
    const FilterScope scope = filterScopeOf(*b.log, b.app);
    filters.setRowChecked(scope, 1, true);
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    EXPECT_EQ(of("Cael").own[Stat::damageDone].in, 300);

    // Flips the stored verdict of the fireball without telling the filters. If the next build ran
    // its own pass, it would overwrite the flag and show 300 instead of 1300.
    for (pEvent& e : b.log->events)
        if (e.spell == kFireball) e.flags |= EventFlag::filterPass;
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    EXPECT_EQ(of("Cael").own[Stat::damageDone].in, 1300);
    const UnitLines lines = buildUnitLines(*b.log, filters, b.app, stats, *unit("Cael"), false);
    EXPECT_EQ(lines.outgoing[0].passed, 1);

    // Applying the filters makes a new pass over the events, which restores the fireball's real
    // verdict and brings the sum back to 300.
    filters.applyFilters(scope, false, false);
    buildStatistics(stats, *b.log, filters, b.app, selection, options, b.host);
    EXPECT_EQ(of("Cael").own[Stat::damageDone].in, 300);
}

// One event for each kind of counter: a critical hit of 1000, normal hits of 400 and 601, a
// resist, a periodic tick, a critical heal with overheal and a periodic heal.
TEST_F(Stats, UnitLineCountersAndTotals) {
    b.add(0, "SPELL_DAMAGE", kMage, kAdd,
          fields(kFireball, quoted("Fireball"), 4, 1000, -1, 4, 0, 0, 0, "1", "nil", "nil"));
    fireball(10, kMage, kAdd, 400);
    fireball(20, kMage, kAdd, 601);
    b.add(30, "SPELL_MISSED", kMage, kAdd, fields(kFireball, quoted("Fireball"), 4, "RESIST", 0));
    b.add(40, "SPELL_PERIODIC_DAMAGE", kMage, kAdd,
          fields(44457, quoted("Living Bomb"), 4, 250, -1, 4, 0, 0, 0, "nil", "nil", "nil"));
    b.add(50, "SPELL_HEAL", kPriest, kMage, healSuffix(kFlashHeal, 3000, 1000, true));
    b.add(60, "SPELL_PERIODIC_HEAL", kPriest, kMage,
          fields(139, quoted("Renew"), 2, 500, 0, 0, "nil"));
    options.onlyCombat = false;
    build(false);
    const UnitLines lines = buildUnitLines(*b.log, filters, b.app, stats, *unit("Cael"), false);
    ASSERT_EQ(lines.outgoing.size(), 2u);
    const tRotationLine& fire = lines.outgoing[0];
    // Direct damage only: 1000 + 400 + 601. The periodic 250 is kept in its own counter and is
    // missing from the total of direct damage as well.
    EXPECT_EQ(fire[C::dmg], 2001);
    EXPECT_EQ(fire[C::crit], 1);
    EXPECT_EQ(fire[C::hit], 2);
    EXPECT_EQ(fire[C::otherMiss], 1);
    EXPECT_EQ(fire[C::minHit], 400);
    EXPECT_EQ(fire[C::maxHit], 601);
    EXPECT_EQ(fire[C::minCrit], 1000);
    EXPECT_EQ(fire.directHits(), 3);
    // A swing is any attempt, so the resist counts here but not among the direct hits; the average
    // divides by the three that landed.
    EXPECT_EQ(fire.swings(), 4);
    EXPECT_EQ(fire.averageHit(), 667); // 2001 / 3 = 667.0
    const tRotationLine& bomb = lines.outgoing[1];
    EXPECT_EQ(bomb[C::dotDmg], 250);
    EXPECT_EQ(bomb[C::tick], 1);
    EXPECT_EQ(lines.outgoingTotal[C::dmg], 2001);
    EXPECT_EQ(lines.outgoingTotal[C::minHit], 400);
    EXPECT_EQ(lines.outgoingTotal[C::minTick], 250);
    // Each maximum is stored a fixed offset after its minimum, so this reads the largest critical
    // hit.
    EXPECT_EQ(lines.outgoingTotal[C::minCrit + C::maxOffset], 1000);

    ASSERT_EQ(lines.incoming.size(), 2u);
    const tRotationLine& flash = lines.incoming[0];
    EXPECT_EQ(flash[C::effHeal], 2000);
    EXPECT_EQ(flash[C::rawHeal], 3000);
    EXPECT_EQ(flash[C::healCrit], 1);
    // Overheal is measured against raw healing: 1000 / 3000 is 33.3 %, rounded to 33. The total
    // line divides the summed overheal by the summed raw healing and does not average the
    // percentages of its lines.
    EXPECT_EQ(flash.overhealPercent(), 33);
    EXPECT_EQ(lines.incomingTotal.overhealPercent(), 29); // 1000 / 3500 = 28.6%
}

TEST_F(Stats, OutputOfABlockWithOneUnitsLines) {
    bossPull();
    b.analyse();
    StatsRun run;
    const std::string name = "Cael";
    // runStats reports by its return value: an empty string is success, any other text is the
    // error.
    EXPECT_EQ(runStats(*b.log, b.app, b.host, options, b.log->analysis.selectedBlock, &name, run),
              "");
    std::string json = statsJson(*b.log, run);
    EXPECT_TRUE(
        json.starts_with("{\"maxAbsorbRow\":0,\"selection\":{\"state\":2,\"start\":0,"
                         "\"end\":2200,\"firstIndex\":0,\"name\":\"Ragnaros\"},"
                         "\"combatTime\":2200,\"groups\":[{\"name\":\"Raid\",\"total\":[21000,"
                         "4800,3500,3500,3500,0,0]"))
        << json;
    EXPECT_NE(json.find("{\"name\":\"Cael\",\"entry\":\"Cael\",\"displayId\":"), std::string::npos);
    // Each pair holds the part inside and the part outside the filter; with no filter set the
    // second number is 0.
    EXPECT_NE(json.find("\"listed\":true,\"own\":[[21000,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]"),
              std::string::npos);
    EXPECT_NE(json.find(",\"unitLines\":{\"unit\":\"Cael\",\"outgoing\":[{\"name\":\"Fireball\""),
              std::string::npos);
    EXPECT_TRUE(json.ends_with("}}}")) << json.substr(json.size() - 40);

    std::string text;
    appendStatsText(text, *b.log, run);
    EXPECT_NE(text.find("selection: Ragnaros 21:00:00.00 to 21:00:22.00\ncombat time: 00.22'00''"),
              std::string::npos)
        << text;
    // The second number is damage per second of combat time: 21000 / 22 s = 954.5.
    EXPECT_NE(text.find("  Cael                                  21000     954.5"),
              std::string::npos)
        << text;
    // The leading line break and indent find the row of the spell itself, and the search for 21000
    // is then limited to that one row. Elsewhere in the text the same number belongs to Cael's
    // total.
    const size_t fireball = text.find("\n  Fireball ");
    ASSERT_NE(fireball, std::string::npos) << text;
    EXPECT_NE(text.substr(fireball, text.find('\n', fireball + 1) - fireball).find(" 21000 "),
              std::string::npos);

    const std::string nobody = "Nobody";
    // Block -1 selects nothing. An unknown unit name gives an error text, but the run can still be
    // written as JSON, with an empty selection in place of the Ragnaros block of the previous run.
    EXPECT_EQ(runStats(*b.log, b.app, b.host, options, -1, &nobody, run), "no unit named 'Nobody'");
    json = statsJson(*b.log, run);
    EXPECT_TRUE(json.starts_with("{\"maxAbsorbRow\":0,\"selection\":{\"state\":0,\"start\":0,"
                                 "\"end\":0,\"firstIndex\":0,\"name\":\"\"}"))
        << json;
}

TEST(RotationLineFormulas, RoundHalvesToEvenAndDivideByZeroToZero) {
    struct Case {
        double a, b;
        int64_t want;
    };
    // The halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2, where the usual
    // rounding away from zero would give 3, 4 and -3. Division by zero gives 0, so empty lines
    // need no special case.
    const Case cases[] = {{5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {2, 3, 1}, {1, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(roundedRatio(c.a, c.b), c.want) << c.a << "/" << c.b;
    tRotationLine empty(1, 0, 1);
    EXPECT_EQ(empty.averageHit(), 0);
    EXPECT_EQ(empty.overhealPercent(), 0);
}

TEST(StatRangeOf, SelectionStates) {
    LoadedLog log;
    log.analysis.listEndTime = 9000;
    rSelection s;
    StatRange r = statRange(s, log);
    EXPECT_EQ(r.firstIndex, 0);
    EXPECT_EQ(r.end, 9000);
    s.state = SelectionState::startOnly;
    s.firstIndex = 12;
    // With only a start chosen this end must be ignored: the range still runs to the end of the
    // list at 9000.
    s.end = 500;
    r = statRange(s, log);
    EXPECT_EQ(r.firstIndex, 12);
    EXPECT_EQ(r.end, 9000);
    EXPECT_FALSE(r.blockBuild);
    selectBlock(s, "Ragnaros", 12, 700, 300);
    r = statRange(s, log);
    EXPECT_EQ(r.end, 700);
    EXPECT_TRUE(r.blockBuild);
    // The return value tells whether anything changed, so clearing a second time with the same end
    // gives false.
    EXPECT_TRUE(clearSelection(s, 9000));
    EXPECT_EQ(s.start, -1);
    EXPECT_EQ(s.end, 9000);
    EXPECT_FALSE(clearSelection(s, 9000));
}

} // namespace
} // namespace osk

namespace osk {
namespace {

// The real dungeon runs with the shipped parameters: over every boss block,
// each player's damage done is the sum of the amounts of its damage events
// in the block (friendly fire removed), and its row adds what its pets and
// guardians did.
TEST(StatsOfRealLogs, PlayerDamageOverBossBlocksMatchesItsEvents) {
    const std::string path =
        std::string(OSK_SHARED_LOGS_DIR) + "/lordsentox-wow_log_parse/gundrak_log_test.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) GTEST_SKIP() << "real logs not available";
    AppContext app;
    app.year = 2010;
    SilentHost host;
    ParamFileState params;
    auto log = std::make_unique<LoadedLog>();
    loadParameterFiles(*log, std::string(OSK_BIN_DIR) + "/datas/", params, app);
    LineParser parser;
    for (std::string line; std::getline(in, line);) {
        // The file is opened in binary mode, where getline removes only the line feed. The
        // carriage return of Windows line ends has to go too, or it would stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        (void)parser.parseLine(line, *log, app);
    }
    AnalysisInputs inputs;
    inputs.estimateAbsorbs = estimateAbsorbs;
    runAnalysis(*log, app, host, inputs);

    FilterState filters;
    Statistics stats;
    int bossBlocks = 0;
    for (size_t b = 0; b < log->analysis.combatBlocks.size(); ++b) {
        const tcombatBlock& block = log->analysis.combatBlocks[b];
        if (!block.isBoss()) continue;
        ++bossBlocks;
        SCOPED_TRACE(block.name);
        rSelection sel;
        ASSERT_TRUE(selectCombatBlock(sel, *log, int32_t(b)));
        buildStatistics(stats, *log, filters, app, sel, StatOptions{}, host);

        // Two independent sums per player, taken straight from the events: own holds the player's
        // damage alone, row adds that of the units the player owns.
        std::map<const tUnitData*, int64_t> own, row;
        // Stops at the first event later than the block's end, which relies on the events being in
        // time order.
        for (size_t i = size_t(block.firstIndex);
             i < log->events.size() && log->events[i].time <= block.endTime; ++i) {
            const pEvent& e = log->events[i];
            // The time range can also hold events that are not marked as part of a combat block,
            // and some events have no source. Neither may enter the expected sums.
            if (!(e.flags & EventFlag::inCombatBlock) || !e.source) continue;
            if (!e.tags.has(EventTag::eventIsDamage)) continue;
            // Has to match the default options of the build, which leave friendly fire out of
            // damage done.
            if (e.tags.has(EventTag::eventIsFriendlyVsFriendly)) continue;
            const int64_t amount = eventValues(e).amount;
            if (e.source->kind == UnitKind::player) own[e.source] += amount;
            // Goes up one step to the owner. A unit without an owner, or whose owner is not a
            // player, adds to no row.
            const tUnitData* player =
                e.source->kind == UnitKind::player ? e.source : e.source->owner;
            if (player && player->kind == UnitKind::player) row[player] += amount;
        }
        // Without this an empty map would skip the loop below and the block would pass with
        // nothing compared.
        ASSERT_FALSE(own.empty());
        for (const auto& [player, damage] : own) {
            SCOPED_TRACE(player->entry->name);
            const UnitStats* s = stats.of(player);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->own[Stat::damageDone].total(), damage);
            // The lookup always finds an entry, since each event that adds to a player's own sum
            // adds to the row sum as well.
            EXPECT_EQ(s->merged[Stat::damageDone].total(), row[player]);
        }
    }
    // Guards the loop as a whole: if the analysis found fewer boss blocks, the checks inside would
    // silently run less often.
    EXPECT_EQ(bossBlocks, 5);
}

} // namespace
} // namespace osk
