// The parameter dialogs as values: the spell block through the spell
// dialog and back, the unit dialog's reactions to its clicks, the dungeon
// through Ok and reopening, and the checks of "Add new Unit/Spell".
#include "analysis/NpcOptions.h"
#include "app/ParamDialogs.h"
#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"

#include <gtest/gtest.h>

namespace osk {
namespace {

// Exercises the dialogs without a window: a value object is filled from a parameter block, changed
// as clicks and edits would change it, and written back with toBlock. Edits are kept as text and
// become numbers only on the way back, through the strict reading tested first, with limits
// applied to the field they go into. The unit dialog also depends on the registry and the dungeon
// list, which fill its rows; rows are sorted by name, so a row number is never the stored id or
// index. The last test covers the checks before a new entry is added.
TEST(ParamDialogs, ReadsEditsAsDecimalIntegers) {
    // Blanks around the number and a sign are accepted; anything else beside the digits gives no
    // value. Overflow does too: 2147483648 is one more than an int32_t holds and is not cut down
    // to the maximum.
    const struct {
        const char* text;
        std::optional<int32_t> want;
    } cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"-5", -5},
        {"+7", 7},
        {"0", 0},
        {"", {}},
        {"abc", {}},
        {"12abc", {}},
        {"0x10", {}},
        {"1 2", {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(dialogInteger(c.text), c.want) << c.text;
}

TEST(SpellDialog, GivesBackTheBlockItOpenedOn) {
    rSpellParams b;
    // IsAbsorb has to be among the bits: without it toBlock would clear the absorb fields and the
    // round trip would fail.
    b.optionBits = SpellOption::IsAffiliation | SpellOption::IsAbsorb | SpellOption::OneHitOnly |
                   SpellOption::ClosesBossEvent | SpellOption::CheckDamageSplit;
    b.classIndex = 9;
    b.absorbPriority = 4;
    b.absorbSchool = 6;
    b.absorbDurationMax = 1500;
    b.absorbMaxAmount = 32000;
    b.absorbPerHit = 400;
    b.eventTypeId = 7;
    const SpellDialogValues v = SpellDialogValues::fromBlock(b);
    EXPECT_EQ(v.classIndex, 9);
    EXPECT_EQ(v.duration, "1500");
    EXPECT_TRUE(v.checked(SpellOption::OneHitOnly));
    // Compares the whole block, so a field lost in either direction shows up here.
    EXPECT_EQ(v.toBlock(), b);
}

TEST(SpellDialog, WithoutSpellIsAbsorbOkClearsTheAbsorbFields) {
    SpellDialogValues v;
    // Without IsAbsorb only SingleAuraLine survives; the other three belong to absorbs and are
    // dropped with the numbers.
    v.checks = SpellOption::SingleAuraLine | SpellOption::NoAbsorbAffiliation |
               SpellOption::OneHitOnly | SpellOption::ForceGuessing;
    v.duration = "1500";
    v.maxAmount = "32000";
    v.perHit = "400";
    v.absorbSchool = 3;
    v.priority = 5;
    v.eventTypeId = "300"; // limited to 255
    v.classIndex = -1;     // no class checked
    const rSpellParams b = v.toBlock();
    EXPECT_EQ(b.optionBits, SpellOption::SingleAuraLine);
    EXPECT_EQ(b.absorbDurationMax, 0);
    EXPECT_EQ(b.absorbMaxAmount, 0);
    EXPECT_EQ(b.absorbPerHit, 0);
    EXPECT_EQ(b.absorbSchool, 0);
    EXPECT_EQ(b.absorbPriority, 0);
    // The type id is not an absorb field: it is kept without IsAbsorb, but 300 is cut to 255.
    EXPECT_EQ(b.eventTypeId, 255);
    EXPECT_EQ(b.classIndex, 0);

    // toBlock left the dialog's own values alone, so checking the box brings back the duration
    // 1500, school 3 and priority 5 typed before.
    v.setChecked(SpellOption::IsAbsorb, true);
    v.maxAmount = "lots"; // not a number: 0
    const rSpellParams absorb = v.toBlock();
    EXPECT_EQ(absorb.optionBits, SpellOption::SingleAuraLine | SpellOption::IsAbsorb |
                                     SpellOption::NoAbsorbAffiliation | SpellOption::OneHitOnly |
                                     SpellOption::ForceGuessing);
    EXPECT_EQ(absorb.absorbDurationMax, 1500);
    EXPECT_EQ(absorb.absorbMaxAmount, 0);
    EXPECT_EQ(absorb.absorbSchool, 3);
    EXPECT_EQ(absorb.absorbPriority, 5);
}

// An NPC registry with three bosses, one of them met in the loaded log, and
// the dungeon list whose rows sort differently from their order.
struct UnitFixture {
    UnitRegistry npcs;
    // Sorted by name the rows hold the indexes 2, 3, 1 and 0, so a mix-up of row and index shows
    // up at once.
    std::vector<rdonjonitem> dungeons = {{"Other", "-", 0, 255},
                                         {"Firelands", "FL", 1, 24},
                                         {"Baradin Hold", "BH", 2, 20},
                                         {"Blackwing Descent", "BWD", 3, 21}};

    UnitFixture() {
        // The last argument decides what the main window lists: bosses with kEntryRegisteredNpc
        // appear from the start, Argaloth with 0 only when all are asked for. Rageface is no boss
        // and never gets a row.
        add(53691, "Shannox", NpcOption::IsBoss, kEntryRegisteredNpc);
        add(47120, "Argaloth", NpcOption::IsBoss, 0);
        add(52409, "Ragnaros", NpcOption::IsBoss, kEntryRegisteredNpc);
        add(53695, "Rageface", 0, kEntryRegisteredNpc);
    }
    tUnitInfo& add(int32_t id, std::string name, uint16_t options, uint16_t flags) {
        auto e = std::make_unique<tUnitInfo>(std::move(name), UnitKind::npc, id, 0, flags, 1);
        e->params.options = options;
        npcs.setNpcEntry(id, std::move(e));
        // Looks the entry up again because e was moved into the registry and is null by now.
        return *npcs.npcEntry(id);
    }
    // The id must be registered, as the result of the lookup is used without a check.
    tUnitInfo& entry(int32_t id) { return *npcs.npcEntry(id); }
    UnitDialogValues open(int32_t id, UnitDialogOrigin o = UnitDialogOrigin::MainWindow) {
        return UnitDialogValues::fromBlock(entry(id), npcs, dungeons, o);
    }
};

std::vector<std::string> rowNames(const std::vector<DialogRow>& rows) {
    // Keeps the order of the rows, so the comparisons below test the sorting as well as the
    // contents.
    std::vector<std::string> names;
    for (const DialogRow& r : rows) names.push_back(r.name);
    return names;
}

TEST(UnitDialog, ListsTheBossesMetUnlessAllAreAskedFor) {
    UnitFixture fx;
    UnitDialogValues v = fx.open(53695);
    EXPECT_EQ(rowNames(v.bossRows), (std::vector<std::string>{"Ragnaros", "Shannox"}));
    EXPECT_FALSE(v.nameEditable);
    EXPECT_FALSE(v.secureShown);
    v.loadAllBoss = true;
    // Setting loadAllBoss changes no rows by itself; the list has to be filled again afterwards.
    v.fillBossRows(fx.npcs);
    EXPECT_EQ(rowNames(v.bossRows), (std::vector<std::string>{"Argaloth", "Ragnaros", "Shannox"}));

    // The registered list shows them all from the start, name editable.
    v = fx.open(53695, UnitDialogOrigin::RegisteredList);
    EXPECT_EQ(v.bossRows.size(), 3u);
    EXPECT_TRUE(v.nameEditable);
    EXPECT_TRUE(v.secureShown);
    EXPECT_EQ(
        rowNames(v.dungeonRows),
        (std::vector<std::string>{"Baradin Hold", "Blackwing Descent", "Firelands", "Other"}));
}

TEST(UnitDialog, TheBossBoxSetsTheDeathCountAndCheckForDeath) {
    UnitFixture fx;
    UnitDialogValues v = fx.open(53695);
    v.setBoss(true);
    EXPECT_TRUE(v.checked(NpcOption::IsBoss));
    EXPECT_TRUE(v.checked(NpcOption::CheckForDeath));
    // Checking the box fills in one death, and unchecking it takes back both the count and
    // CheckForDeath.
    EXPECT_EQ(v.deathCount, "1");
    v.setBoss(false);
    EXPECT_FALSE(v.checked(NpcOption::CheckForDeath));
    EXPECT_EQ(v.deathCount, "0");
}

TEST(UnitDialog, ChoosingABossAffiliatesUnlessItIsTheUnitItself) {
    UnitFixture fx;
    UnitDialogValues v = fx.open(53691); // Shannox, a boss
    v.loadAllBoss = true;
    v.fillBossRows(fx.npcs);
    // With all bosses loaded the rows are Argaloth 0, Ragnaros 1 and Shannox 2.
    v.chooseBoss(2); // itself
    EXPECT_FALSE(v.checked(NpcOption::AffiliateToBoss));
    EXPECT_FALSE(v.affiliationEnabled);
    EXPECT_TRUE(v.checked(NpcOption::IsBoss));

    v.chooseBoss(1); // Ragnaros: an affiliated unit, no longer a boss
    EXPECT_TRUE(v.checked(NpcOption::AffiliateToBoss));
    EXPECT_TRUE(v.affiliationEnabled);
    EXPECT_FALSE(v.checked(NpcOption::IsBoss));
    EXPECT_EQ(v.deathCount, "0");
    v.toBlock(fx.entry(53691));
    // Masks the two options that exclude each other: after Ok only the affiliation may be left.
    EXPECT_EQ(fx.entry(53691).params.options & (NpcOption::IsBoss | NpcOption::AffiliateToBoss),
              NpcOption::AffiliateToBoss);
    EXPECT_EQ(fx.entry(53691).params.affiliatedBoss, 52409);

    // Reopened, the affiliated boss is chosen.
    const UnitDialogValues again = fx.open(53691);
    // Stops the test before a negative row becomes a huge index in the cast below.
    ASSERT_GE(again.bossRow, 0);
    // Looks the boss up through bossRow, since the row has moved: without Argaloth in the list
    // Ragnaros no longer stands at 1.
    EXPECT_EQ(again.bossRows[size_t(again.bossRow)].id, 52409);
    EXPECT_TRUE(again.affiliationEnabled);
}

TEST(UnitDialog, TheDungeonSurvivesOkAndReopening) {
    UnitFixture fx;
    tUnitInfo& shannox = fx.entry(53691);
    shannox.params.dungeon = 1; // Firelands: row 2 once sorted by name
    UnitDialogValues v = fx.open(53691);
    ASSERT_EQ(v.dungeonRow, 2);
    v.toBlock(shannox);
    // Ok must translate row 2 back to index 1; storing the row would turn Firelands into Baradin
    // Hold.
    EXPECT_EQ(shannox.params.dungeon, 1);
    v = fx.open(53691);
    EXPECT_EQ(v.dungeonRows[size_t(v.dungeonRow)].name, "Firelands");
    v.dungeonRow = 1; // Blackwing Descent, index 3
    v.toBlock(shannox);
    EXPECT_EQ(shannox.params.dungeon, 3);

    // An index past the list is reset on the entry, even without Ok.
    shannox.params.dungeon = 9;
    // Opened only for its effect on the entry: the list has four rows, so index 9 falls back to 0.
    fx.open(53691);
    EXPECT_EQ(shannox.params.dungeon, 0);
}

TEST(UnitDialog, OkWritesNumbersOnlyForABossAndKeepsTheRegisteredHealth) {
    UnitFixture fx;
    tUnitInfo& add = fx.entry(53695);
    // The dialog has no part in this value, so it must come through each toBlock below unchanged.
    add.params.registeredHealth = 123456;
    UnitDialogValues v = fx.open(53695);
    v.deathCount = "3";
    v.timeout = "20";
    v.toBlock(add);
    // Rageface is not a boss yet, so the typed 3 and 20 are dropped and zeros are written.
    EXPECT_EQ(add.params.deathCount, 0);
    EXPECT_EQ(add.params.timeout, 0);
    v.setBoss(true);
    // Typed after setBoss, which puts "1" into the count itself. On Ok 300 is cut to 255 and the
    // negative timeout becomes 0.
    v.deathCount = "300";
    v.timeout = "-4";
    v.toBlock(add);
    EXPECT_EQ(add.params.deathCount, 255);
    EXPECT_EQ(add.params.timeout, 0);
    v.timeout = "45";
    v.name = "Riplimb"; // read-only from the main window: the same text comes back
    v.toBlock(add);
    EXPECT_EQ(add.params.timeout, 45);
    EXPECT_EQ(add.params.registeredHealth, 123456);
    EXPECT_EQ(add.name, "Riplimb");
}

TEST(UnitDialog, ASecureUnitFromTheMainWindowCannotBeMadeOrUnmadeABoss) {
    UnitFixture fx;
    fx.entry(53691).params.options |= NpcOption::SecureUnit;
    // The lock needs both the option and the main window: the same unit from the registered list,
    // or a unit without the option, keeps the box enabled.
    EXPECT_FALSE(fx.open(53691).bossEnabled);
    EXPECT_TRUE(fx.open(53691, UnitDialogOrigin::RegisteredList).bossEnabled);
    EXPECT_TRUE(fx.open(53695).bossEnabled);
}

TEST(AddEntryDialog, AcceptsFreeIdsInRangeWithAName) {
    UnitFixture fx;
    SpellRegistry spells;
    // The table pins both ends of each range: units run from 1 to 131069, spells from 7 to 196606.
    // The id 53691 is refused as a unit because Shannox has it, yet is free as a spell, since the
    // two registries are separate. A name of blanks counts as none.
    const struct {
        const char* id;
        const char* name;
        bool unit, spell;
    } cases[] = {
        {"1", "Mob", true, false},        {"7", "Mob", true, true},
        {"131069", "Mob", true, true},    {"131070", "Mob", false, true},
        {"196606", "Spell", false, true}, {"196607", "Spell", false, false},
        {"0", "Mob", false, false},       {"-3", "Mob", false, false},
        {"6", "Melee", true, false},      {"53691", "Shannox", false, true},
        {"100", "   ", false, false},     {"abc", "Mob", false, false},
    };
    for (const auto& c : cases) {
        // Adds the id and name to a failure message, which would otherwise not tell which row of
        // the table failed.
        SCOPED_TRACE(std::string(c.id) + " " + c.name);
        EXPECT_EQ(newUnitEntry(c.id, c.name, fx.npcs).has_value(), c.unit);
        EXPECT_EQ(newSpellEntry(c.id, c.name, spells).has_value(), c.spell);
    }
    // Both the id and the name are trimmed, so the registry gets "Flamewaker" without its blanks.
    const auto e = newUnitEntry(" 100 ", "  Flamewaker  ", fx.npcs);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "Flamewaker");
    tUnitInfo& added = addUnitEntry(fx.npcs, *e);
    EXPECT_EQ(added.kind, UnitKind::npc);
    EXPECT_EQ(added.npcId, 100);
    EXPECT_EQ(added.params.options, 0);
    // The same id passed a moment ago: the check looks at the registry as it is now, so it has to
    // be made before each addition.
    EXPECT_FALSE(newUnitEntry("100", "again", fx.npcs)); // taken now

    tSpellInfo& spell = addSpellEntry(spells, {200, "Renew"});
    EXPECT_EQ(spell.spellId, 200);
    // A spell added by hand has not occurred in a log, so its count starts at 0.
    EXPECT_EQ(spell.count, 0);
    EXPECT_EQ(spellDialogCaption(spell), "Renew (200)");
}

} // namespace
} // namespace osk
