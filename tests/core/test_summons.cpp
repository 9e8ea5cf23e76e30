// Summon tracking: windows, counts, order and the owners it never replaces.
#include "tests/support/AnalysisFixture.h"

#include "analysis/SummonTracking.h"

#include <gtest/gtest.h>

namespace osk::test {
namespace {

using K = EventKind;

constexpr int32_t kTotemSpell = 8000;
constexpr int32_t kTotemId = 4000;

struct Fixture {
    LogBuilder b;
    tUnitData* shaman = b.player("Shaman");
    int32_t spell = b.spell(kTotemSpell, "Totems");
    std::vector<SummonRule> rules;

    void rule(int32_t count, int32_t start, int32_t end) {
        rules.push_back({K::SPELL_CAST_SUCCESS, spell, kTotemId, start, end, count});
    }
    void cast(int32_t time, tUnitData* by) {
        b.add(time, K::SPELL_CAST_SUCCESS, by, nullptr, kTotemSpell);
    }
    void track() { trackSummons(b.log.events, rules); }
};

TEST(Summons, WindowAndCount) {
    Fixture f;
    f.rule(3, 0, 1000);
    tUnitData* mob = f.b.npc(3000);
    std::vector<tUnitData*> totems;
    for (int k = 0; k < 5; ++k) totems.push_back(f.b.npc(kTotemId, "Totem"));
    f.cast(100, f.shaman);
    f.b.hit(150, totems[0], mob);       // as source
    f.b.hit(160, mob, totems[1]);       // as destination, the source being no totem
    f.b.hit(170, totems[1], totems[2]); // source already owned: the destination takes it
    f.b.hit(180, totems[3], mob);       // the fourth: the expectation is used up
    f.b.hit(1200, totems[4], mob);      // outside the window anyway
    f.track();
    EXPECT_EQ(totems[0]->owner, f.shaman);
    EXPECT_EQ(totems[1]->owner, f.shaman);
    EXPECT_EQ(totems[2]->owner, f.shaman);
    EXPECT_EQ(totems[3]->owner, nullptr);
    EXPECT_EQ(totems[4]->owner, nullptr);
}

TEST(Summons, WindowStartAndEnd) {
    // Cast at 100; the caster acts every 50 cs (at 125, 175, ...), which is
    // what removes expectations whose window has ended.
    struct Case {
        int32_t start, end, actAt;
        bool taken;
    };
    const Case cases[] = {
        {200, 1000, 350, true}, {200, 1000, 250, false}, // before the window
        {0, 1000, 1100, true},  // at its end: assigned before it is removed
        {0, 1000, 1150, false}, // removed by the event at 1125
        {500, 400, 700, false}, // start after end: removed before it opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actAt);
        Fixture f;
        f.rule(1, c.start, c.end);
        tUnitData* totem = f.b.npc(kTotemId, "Totem");
        f.cast(100, f.shaman);
        for (int32_t t = 125; t <= 2000; t += 50) {
            if (c.actAt > t - 50 && c.actAt < t)
                f.b.add(c.actAt, K::SPELL_CAST_SUCCESS, totem, nullptr, 133);
            f.b.add(t, K::SPELL_CAST_SUCCESS, f.shaman, nullptr, 133);
        }
        f.track();
        EXPECT_EQ(totem->owner != nullptr, c.taken);
    }
}

TEST(Summons, OwnersAreNeverReplacedAndTheTriggerTakesNothing) {
    Fixture f;
    f.rule(1, 0, 1000);
    tUnitData* other = f.b.player("Other");
    tUnitData* owned = f.b.npc(kTotemId, "Totem");
    owned->owner = other;
    tUnitData* free = f.b.npc(kTotemId, "Totem");
    // The triggering event itself names a totem as destination: not taken.
    f.b.add(100, K::SPELL_CAST_SUCCESS, f.shaman, free, kTotemSpell);
    f.b.hit(200, owned, free);
    f.track();
    EXPECT_EQ(owned->owner, other);
    EXPECT_EQ(free->owner, f.shaman);
}

TEST(Summons, OlderExpectationFirstAndCountZero) {
    Fixture f;
    f.rule(1, 0, 1000);
    tUnitData* second = f.b.player("Second");
    tUnitData* t1 = f.b.npc(kTotemId, "Totem");
    tUnitData* t2 = f.b.npc(kTotemId, "Totem");
    f.cast(100, f.shaman);
    f.cast(110, second);
    f.b.hit(200, t1, t2); // one assignment per event: t1 goes to the older cast
    f.b.hit(210, t2, t1);
    f.track();
    EXPECT_EQ(t1->owner, f.shaman);
    EXPECT_EQ(t2->owner, second);

    Fixture z;
    z.rule(0, 0, 1000);
    tUnitData* t = z.b.npc(kTotemId, "Totem");
    z.cast(100, z.shaman);
    z.b.hit(200, t, z.shaman);
    z.track();
    EXPECT_EQ(t->owner, nullptr);
}

TEST(Summons, ARuleNeedsItsKindSpellAndACaster) {
    Fixture f;
    f.rule(2, 0, 1000);
    tUnitData* t = f.b.npc(kTotemId, "Totem");
    f.b.add(100, K::SPELL_AURA_APPLIED, f.shaman, f.shaman, kTotemSpell); // other kind
    f.b.add(110, K::SPELL_CAST_SUCCESS, nullptr, nullptr, kTotemSpell);   // no caster
    f.b.hit(200, t, f.shaman);
    f.track();
    EXPECT_EQ(t->owner, nullptr);
}

} // namespace
} // namespace osk::test
