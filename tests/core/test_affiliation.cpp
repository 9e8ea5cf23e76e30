// Owners from summon events, affiliation spells and the owner cleanup.
#include "tests/support/AnalysisFixture.h"

#include <gtest/gtest.h>

namespace osk::test {
namespace {

using K = EventKind;

rSpellParams withOption(uint16_t bits) {
    rSpellParams p;
    p.optionBits = bits;
    return p;
}

TEST(Affiliation, SummonsByPlayersAndByTheirPets) {
    LogBuilder b;
    tUnitData* player = b.player("Hunter");
    tUnitData* pet = b.pet(500, "Wolf");
    tUnitData* totem = b.npc(4000, "Totem", true);
    tUnitData* petsPet = b.pet(501, "Imp");
    tUnitData* self = b.npc(4001, "Self", true);
    b.add(100, K::SPELL_SUMMON, player, pet);
    b.add(110, K::SPELL_SUMMON, player, totem);
    b.add(120, K::SPELL_SUMMON, pet, petsPet); // made by the pet: belongs to its owner
    b.add(130, K::SPELL_SUMMON, self, self);   // nothing
    b.analyse();
    EXPECT_EQ(pet->owner, player);
    EXPECT_EQ(totem->owner, player);
    // The pet's pet entry remembers the pet, so cleanup gives every instance
    // the pet as owner, and then removes it: a pet is not a player.
    EXPECT_EQ(petsPet->entry->rememberedOwner, pet);
    EXPECT_EQ(petsPet->owner, nullptr);
    EXPECT_EQ(self->owner, nullptr);
}

TEST(Affiliation, RememberedOwnerReachesEveryInstanceOfThePet) {
    LogBuilder b;
    tUnitData* player = b.player("Warlock");
    tUnitData* before = b.pet(502, "Felhunter"); // seen before it was summoned
    tUnitData* mob = b.npc(3000);
    tUnitData* after = b.pet(502, "Felhunter");
    b.hit(100, before, mob);
    b.add(200, K::SPELL_SUMMON, player, after);
    b.analyse();
    EXPECT_EQ(before->owner, player);
    EXPECT_EQ(after->owner, player);
}

TEST(Affiliation, AffiliationSpells) {
    LogBuilder b;
    b.spell(9000, "Bind", withOption(SpellOption::IsAffiliation));
    b.spell(9001, "Serve", withOption(SpellOption::IsReverseAffiliation));
    tUnitData* p1 = b.player("P1");
    tUnitData* p2 = b.player("P2");
    tUnitData* a = b.npc(4002, "A", true);
    tUnitData* c = b.npc(4003, "C", true);
    tUnitData* friendlyNpc = b.npc(4004, "Priestess", true);
    tUnitData* summoned = b.npc(4005, "Spirit", true);
    b.add(100, K::SPELL_AURA_APPLIED, a, p1, 9001);     // A serves P1
    b.add(110, K::SPELL_AURA_APPLIED, p1, c, 9000);     // C bound to P1 ...
    b.add(120, K::SPELL_AURA_APPLIED, p2, c, 9000);     // ... then to P2: the later wins
    b.add(130, K::SPELL_SUMMON, friendlyNpc, summoned); // owner not a player
    b.analyse();
    EXPECT_EQ(a->owner, p1);
    EXPECT_EQ(c->owner, p2);
    EXPECT_EQ(summoned->owner, nullptr);
}

TEST(Affiliation, DontAffiliateOption) {
    LogBuilder b;
    b.npcEntry(4006, "Vehicle").params.options = NpcOption::NeverAffiliate;
    tUnitData* p = b.player("P");
    tUnitData* v = b.npc(4006, "Vehicle", true);
    b.add(100, K::SPELL_SUMMON, p, v);
    b.analyse();
    EXPECT_EQ(v->owner, nullptr);
}

TEST(Affiliation, AUnitThatFoughtTheRaidLosesItsOwner) {
    LogBuilder b;
    tUnitData* p = b.player("P");
    tUnitData* mind = b.npc(4007, "Thrall"); // summoned, later fights the raid
    tUnitData* calm = b.npc(4007, "Thrall"); // same NPC id, never engaged
    tUnitData* other = b.player("Other");
    b.add(100, K::SPELL_SUMMON, p, mind);
    b.add(110, K::SPELL_SUMMON, p, calm);
    for (int32_t t = 200; t <= 1000; t += 100) b.hit(t, other, mind);
    b.analyse();
    EXPECT_TRUE(mind->instanceFlags & kInstEngaged);
    EXPECT_TRUE(p->instanceFlags & kInstFriendlyIdle);
    EXPECT_EQ(mind->owner, nullptr);
    EXPECT_EQ(calm->owner, p);
}

TEST(Affiliation, NoUnitBecomesItsOwnOwner) {
    LogBuilder b;
    b.spell(9000, "Bind", withOption(SpellOption::IsAffiliation));
    tUnitData* p = b.player("P");
    tUnitData* pet = b.pet(503, "Wolf");
    b.add(100, K::SPELL_SUMMON, p, pet);
    b.add(110, K::SPELL_AURA_APPLIED, pet, p, 9000); // would make P its own owner
    b.analyse();
    EXPECT_EQ(p->owner, nullptr);
    EXPECT_EQ(pet->owner, p);
}

} // namespace
} // namespace osk::test
