// Absorb estimation: fixed shields, guessed shields with priorities, the
// school restriction, one hit only, damage splits and the windows.
#include "tests/support/LineLogFixture.h"

#include "analysis/Absorbs.h"
#include "analysis/EventValues.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"

#include <gtest/gtest.h>

namespace osk {
namespace {

using test::auraSuffix;
using test::kBoss;
using test::kMage;
using test::kPriest;
using test::kTank;
using test::spellDamageSuffix;
using test::swingSuffix;
using T = EventTag;

constexpr int32_t kShield = 17;       // a fixed shield: its aura events carry the amount
constexpr int32_t kAegis = 47753;     // a guessed shield
constexpr int32_t kBarrier = 62618;   // a second guessed shield
constexpr int32_t kSacrifice = 6940;  // splits damage
constexpr int32_t kFireSpell = 98000; // fire damage

int32_t effective(const pEvent& e) {
    return eventValues(e).absorbEffective;
}
int32_t raw(const pEvent& e) {
    return eventValues(e).absorbRaw;
}

// A perHit above 0 caps what the shield takes from one hit, a maxAmount above 0 what it takes in
// total; 0 sets no such limit. The duration is 30 s, so a test that never removes the aura needs a
// candidate well after 3000 cs.
rSpellParams guessed(uint8_t priority, int32_t perHit = 0, int32_t maxAmount = 0,
                     uint16_t extra = 0, uint8_t school = 0) {
    rSpellParams p;
    p.optionBits = SpellOption::IsAbsorb | extra;
    p.absorbPriority = priority;
    p.absorbPerHit = perHit;
    p.absorbMaxAmount = maxAmount;
    p.absorbDurationMax = 30;
    p.absorbSchool = school;
    return p;
}

struct Absorbs : ::testing::Test {
    // The loops over cases assign a fresh log here, so that no event or spell parameter of one
    // case reaches the next; parameters must therefore be set again after each reset.
    test::LineLog b;

    pEvent& aura(int32_t cs, std::string_view kind, int32_t spell, int32_t amount = -1) {
        return b.add(cs, kind, kPriest, kTank, auraSuffix(spell, "shield", amount));
    }
    // An absorbed hit on someone else: a candidate that closes what expired.
    void laterCandidate(int32_t cs) { b.add(cs, "SWING_DAMAGE", kBoss, kMage, swingSuffix(10, 5)); }
    int32_t run() {
        b.finalise();
        return estimateAbsorbs(*b.log);
    }
    // Index 0 is the first event the test added; hits and auras count alike.
    pEvent& ev(size_t i) { return b.log->events[i]; }
};

// The fixed shield's amount goes from 10000 to 6000 to 0, so the drops of 4000 and 6000 are
// credited to the refresh and the removal that report them, not to the application.
TEST_F(Absorbs, FixedShieldCreditsEachDropAndConsumesTheAbsorbedHits) {
    b.setParams(kAegis, guessed(0));
    // The numbers behind these lines are the event indices that ev() takes below; inserting an
    // event shifts them.
    aura(0, "SPELL_AURA_APPLIED", kShield, 10000);                    // 0
    aura(0, "SPELL_AURA_APPLIED", kAegis);                            // 1
    b.add(50, "SWING_DAMAGE", kBoss, kTank, swingSuffix(1000, 4500)); // 2
    aura(60, "SPELL_AURA_REFRESH", kShield, 6000);                    // 3
    b.add(100, "SWING_DAMAGE", kBoss, kTank, swingSuffix(500, 6000)); // 4
    aura(120, "SPELL_AURA_REMOVED", kShield, 0);                      // 5
    aura(130, "SPELL_AURA_REMOVED", kAegis);                          // 6
    // The guessed shield, removed at 130, lives on for a grace of 75 cs. This hit at 1000 lies
    // beyond that and closes its line, which writes the estimate.
    laterCandidate(1000);

    EXPECT_EQ(run(), 1);
    EXPECT_EQ(effective(ev(3)), 4000);
    EXPECT_EQ(raw(ev(3)), 4000);
    EXPECT_EQ(effective(ev(5)), 6000);
    EXPECT_EQ(raw(ev(5)), 6000);
    EXPECT_TRUE(ev(3).tags.has(T::eventIsEstimatedAbsorb));
    EXPECT_TRUE(ev(5).tags.has(T::eventIsEstimatedAbsorb));
    EXPECT_FALSE(ev(0).tags.has(T::eventIsEstimatedAbsorb));
    // 10500 were absorbed, the fixed shield explains 10000: the guessed
    // shield gets the rest, on its removal event.
    EXPECT_EQ(effective(ev(6)), 500);
    EXPECT_TRUE(ev(6).tags.has(T::eventIsEstimatedAbsorb));
}

TEST_F(Absorbs, FixedShieldRefreshedHigherKeepsThePreviousAmountAsRaw) {
    aura(0, "SPELL_AURA_APPLIED", kShield, 5000);
    aura(100, "SPELL_AURA_REFRESH", kShield, 8000);
    EXPECT_EQ(run(), 1);
    // The amount rose from 5000 to 8000, so no absorb shows as a drop: effective stays 0, the
    // replaced 5000 goes to raw alone, and the event is tagged all the same.
    EXPECT_EQ(effective(ev(1)), 0);
    EXPECT_EQ(raw(ev(1)), 5000);
    EXPECT_TRUE(ev(1).tags.has(T::eventIsEstimatedAbsorb));
}

// Both hits follow the refresh that reports the drop of 3000. Taking it from the nearer hit would
// leave 2000 and 3000, both under the guessed shield's cap of 4000, and credit 5000. Matching the
// 3000 hit leaves only the 5000 one, which the cap cuts to 4000.
TEST_F(Absorbs, ExactMatchIsPreferredWithinTheForwardWindow) {
    b.setParams(kAegis, guessed(0, 4000));
    aura(0, "SPELL_AURA_APPLIED", kShield, 10000);
    aura(0, "SPELL_AURA_APPLIED", kAegis);
    aura(100, "SPELL_AURA_REFRESH", kShield, 7000); // 3000 consumed
    b.add(110, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 5000));
    b.add(120, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 3000)); // the exact match
    aura(150, "SPELL_AURA_REMOVED", kAegis);
    laterCandidate(1000);
    run();
    // The 5000 hit stays whole, and the guessed shield takes its per-hit cap.
    EXPECT_EQ(effective(ev(5)), 4000);
}

TEST_F(Absorbs, HandledBitFollowsThePreviousUpdatesCombatBlock) {
    pEvent& applied = aura(0, "SPELL_AURA_APPLIED", kShield, 10000);
    applied.flags |= EventFlag::inCombatBlock;
    aura(100, "SPELL_AURA_REFRESH", kShield, 9000);
    aura(200, "SPELL_AURA_REFRESH", kShield, 8000);
    run();
    // The first refresh gets the bit because the application before it lies in a combat block; the
    // second does not, as the first refresh carries no such flag.
    EXPECT_TRUE(ev(1).flags & kEventAbsorbHandled);
    EXPECT_FALSE(ev(2).flags & kEventAbsorbHandled);
}

// A fixed shield that is never removed, with "Duration Max" 0: its line
// lives 6000 x 100 cs (plus the 75 cs grace of a new line) before a later
// candidate closes it and writes its amount as the raw estimate.
TEST_F(Absorbs, UnremovedFixedShieldClosesAfterItsDefaultDuration) {
    // The two times straddle the limit of 600000 + 75: a candidate exactly on it leaves the line
    // open, one centisecond more closes it.
    for (const int32_t last : {600075, 600076}) {
        SCOPED_TRACE(last);
        b = test::LineLog();
        aura(0, "SPELL_AURA_APPLIED", kShield, 5000);
        aura(0, "SPELL_AURA_APPLIED", kShield + 1, 3000); // a second line at once
        laterCandidate(last);
        // The result is 2 in both rounds, so it does not depend on whether the lines were closed.
        EXPECT_EQ(run(), 2);
        const bool closed = last > 600075;
        EXPECT_EQ(ev(0).tags.has(T::eventIsEstimatedAbsorb), closed);
        EXPECT_EQ(raw(ev(0)), closed ? 5000 : 0);
    }
}

TEST_F(Absorbs, TwoPriorityLevelsShareOneHit) {
    struct Case {
        const char* what;
        // Total maximum of the priority 0 shield; 0 sets none.
        int32_t firstMax;
        int32_t wantFirst, wantSecond;
    };
    // The hit has 5000 absorbed. In the first case kAegis takes its 3000 and kBarrier the other
    // 2000. In the second kAegis may keep only 2000 of its 3000, and the 1000 given back raises
    // kBarrier's share to 3000.
    const Case cases[] = {
        {"priority 0 fills its per-hit cap, the rest goes on", 0, 3000, 2000},
        {"what exceeds the maximum is given back", 2000, 2000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b = test::LineLog();
        b.setParams(kAegis, guessed(0, 3000, c.firstMax));
        b.setParams(kBarrier, guessed(2));
        aura(0, "SPELL_AURA_APPLIED", kBarrier); // applied first, comes second
        aura(0, "SPELL_AURA_APPLIED", kAegis);
        b.add(10, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 5000));
        aura(20, "SPELL_AURA_REMOVED", kAegis);
        aura(20, "SPELL_AURA_REMOVED", kBarrier);
        laterCandidate(500);
        EXPECT_EQ(run(), 2);
        // Both shields have a removal event, so their estimates are read there, at indices 3 and
        // 4.
        EXPECT_EQ(effective(ev(3)), c.wantFirst);
        EXPECT_EQ(effective(ev(4)), c.wantSecond);
    }
}

// kBarrier was applied first and fills its cap of 3000 from the 5000 hit; kAegis gets the
// remaining 2000. The reverse order would swap the two figures.
TEST_F(Absorbs, EqualPrioritiesKeepTheirOrderOfArrival) {
    b.setParams(kAegis, guessed(1, 3000));
    b.setParams(kBarrier, guessed(1, 3000));
    aura(0, "SPELL_AURA_APPLIED", kBarrier);
    aura(0, "SPELL_AURA_APPLIED", kAegis);
    b.add(10, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 5000));
    laterCandidate(4000); // past both lines' 30 s
    run();
    // With no removal event, the estimate is written on the application.
    EXPECT_EQ(effective(ev(0)), 3000);
    EXPECT_EQ(effective(ev(1)), 2000);
}

TEST_F(Absorbs, OneHitOnlyShieldAbsorbsFromOneHit) {
    b.setParams(kAegis, guessed(0, 0, 0, SpellOption::OneHitOnly));
    aura(0, "SPELL_AURA_APPLIED", kAegis);
    b.add(10, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 1000));
    b.add(10, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 700)); // same centisecond
    b.add(20, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 600));
    laterCandidate(500);
    EXPECT_EQ(run(), 1);
    // Only the first hit counts. The 700 in the same centisecond is refused too, so sharing a
    // timestamp does not make two hits one.
    EXPECT_EQ(effective(ev(0)), 1000);
    EXPECT_TRUE(ev(0).tags.has(T::eventIsEstimatedAbsorb));
}

// Removal at 10 plus the grace of 75 gives the limit of 85. The hit at 80 counts with its 400 and
// the one at 300 does not; together they would give 1400. The later hit is itself the candidate
// that closes the line, so no extra one is added.
TEST_F(Absorbs, ExpiredShieldTakesNothingFromALaterHit) {
    b.setParams(kAegis, guessed(0));
    aura(0, "SPELL_AURA_APPLIED", kAegis);
    aura(10, "SPELL_AURA_REMOVED", kAegis);                           // expires at 85
    b.add(80, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 400));   // within the grace
    b.add(300, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 1000)); // long after
    run();
    EXPECT_EQ(effective(ev(1)), 400);
}

TEST_F(Absorbs, MeleeShieldTakesOnlyFromSwings) {
    b.setParams(kAegis, guessed(0, 0, 0, 0, /*Melee*/ 8));
    aura(0, "SPELL_AURA_APPLIED", kAegis);
    b.add(10, "SPELL_DAMAGE", kBoss, kTank, spellDamageSuffix(kFireSpell, "Fire", 4, 100, 700));
    b.add(20, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 300));
    laterCandidate(4000);
    run();
    // The 700 absorbed from the fire spell is passed over although it comes first and the shield
    // has no cap.
    EXPECT_EQ(effective(ev(0)), 300);
}

// Asks the matching function directly, without an estimation run, so the absorbed amounts of 0 do
// not matter.
TEST_F(Absorbs, SchoolRestrictions) {
    b.add(0, "SPELL_DAMAGE", kBoss, kTank, spellDamageSuffix(kFireSpell, "Fire", 4, 1, 0));
    b.add(0, "SPELL_DAMAGE", kBoss, kTank, spellDamageSuffix(98001, "Shadowflame", 0x24, 1, 0));
    b.add(0, "SWING_DAMAGE", kBoss, kTank, swingSuffix(1, 0));
    // The references are taken after the last add, since growing the event vector may move its
    // elements.
    const pEvent& fire = ev(0);
    const pEvent& mixed = ev(1);
    const pEvent& swing = ev(2);
    const SpellRegistry& spells = b.log->spells;
    struct Case {
        uint8_t restriction;
        bool fire, mixed, swing;
    };
    // Each row holds a restriction and the expected answers for fire, mixed and swing. Restriction
    // 3 accepts mask 4 but refuses 0x24, which contains that bit, so a shared bit alone is not a
    // match.
    const Case cases[] = {
        {0, true, true, true},    {1, false, false, true}, {3, true, false, false},
        {6, false, false, false}, {8, false, false, true}, {9, true, true, false},
        {12, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.restriction));
        EXPECT_EQ(absorbSchoolMatches(c.restriction, fire, spells), c.fire);
        EXPECT_EQ(absorbSchoolMatches(c.restriction, mixed, spells), c.mixed);
        EXPECT_EQ(absorbSchoolMatches(c.restriction, swing, spells), c.swing);
    }
}

TEST_F(Absorbs, DamageSplitExplainsTheAbsorbedPart) {
    struct Case {
        int32_t split;
        bool explained;
        int32_t leftForShield;
    };
    // Against 1000 absorbed, a split of 998 is close enough and leaves 2 for the shield, 1004
    // leaves 0 rather than a negative rest, and 990 is too far off, so the shield gets the full
    // 1000.
    const Case cases[] = {{998, true, 2}, {1004, true, 0}, {990, false, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.split);
        b = test::LineLog();
        b.setParams(kAegis, guessed(0));
        rSpellParams split;
        split.optionBits = SpellOption::CheckDamageSplit;
        b.setParams(kSacrifice, split);
        aura(0, "SPELL_AURA_APPLIED", kAegis);
        b.add(0, "SPELL_DAMAGE", kBoss, kTank, spellDamageSuffix(kFireSpell, "Fire", 4, 500, 1000));
        // The split runs from the tank, who was hit, to the priest, 50 cs after the hit it
        // explains.
        b.add(50, "DAMAGE_SPLIT", kTank, kPriest,
              spellDamageSuffix(kSacrifice, "Sacrifice", 1, c.split, 0));
        laterCandidate(4000);
        run();
        // The tag belongs on the absorbed hit, not on the split event.
        EXPECT_EQ(ev(1).tags.has(T::eventIsAbsorbWithDamageSplit), c.explained);
        EXPECT_EQ(effective(ev(0)), c.leftForShield);
    }
}

// kAegis gets no parameters here, so its aura is not treated as a shield and the absorbed 1000
// finds no taker.
TEST_F(Absorbs, NothingToEstimateLeavesEveryEventAlone) {
    aura(0, "SPELL_AURA_APPLIED", kAegis);
    b.add(10, "SWING_DAMAGE", kBoss, kTank, swingSuffix(100, 1000));
    laterCandidate(4000);
    EXPECT_EQ(run(), 0);
    for (const pEvent& e : b.log->events) {
        EXPECT_FALSE(e.tags.has(T::eventIsEstimatedAbsorb));
        EXPECT_FALSE(e.tags.has(T::eventIsAbsorbWithDamageSplit));
    }
}

TEST_F(Absorbs, RunningTwiceGivesTheSameEstimates) {
    b.setParams(kAegis, guessed(0, 3000));
    aura(0, "SPELL_AURA_APPLIED", kShield, 10000);
    aura(0, "SPELL_AURA_APPLIED", kAegis);
    b.add(50, "SWING_DAMAGE", kBoss, kTank, swingSuffix(1000, 6000));
    aura(60, "SPELL_AURA_REFRESH", kShield, 6000);
    aura(130, "SPELL_AURA_REMOVED", kAegis);
    laterCandidate(1000);
    const int32_t first = run();
    // A copy, not a reference: the second run writes to the same events, which would otherwise be
    // compared with themselves.
    const std::vector<pEvent> once = b.log->events;
    EXPECT_EQ(estimateAbsorbs(*b.log), first);
    for (size_t i = 0; i < once.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ev(i).value1, once[i].value1);
        EXPECT_EQ(ev(i).value5, once[i].value5);
        EXPECT_EQ(ev(i).tags, once[i].tags);
    }
    // The fixed shield's drop of 4000 uses up part of the 6000 absorbed; the remaining 2000 is
    // under kAegis's cap of 3000. Without that deduction the result would be 3000.
    EXPECT_EQ(effective(ev(4)), 2000);
}

} // namespace
} // namespace osk
