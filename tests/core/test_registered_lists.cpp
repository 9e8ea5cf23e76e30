// The rows of the registered lists: which entries are listed, their cells
// and colours, the header clicks, and what `osk params` prints of them.
#include "analysis/NpcOptions.h"
#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"
#include "report/RegisteredListReport.h"
#include "report/RegisteredLists.h"

#include <gtest/gtest.h>

namespace osk {
namespace {

// A registry of six NPCs, one for each case the unit list treats differently: a boss, a unit
// affiliated to it, a banned unit, a banned boss, one without options and one with stored health.
// The tests compare rows by position, so a new entry or another name shifts the expected ids and
// row numbers.
struct Units {
    UnitRegistry npcs;
    Units() {
        add(53691, "Shannox", NpcOption::IsBoss | NpcOption::CheckForDeath, 0);
        add(53694, "riplimb", NpcOption::AffiliateToBoss, 53691);
        add(100, "Banned", NpcOption::NeverShow, 0);
        add(200, "Banned boss", NpcOption::NeverShow | NpcOption::IsBoss, 0);
        add(300, "Forgotten", 0, 0); // no options: not listed
        add(400, "Kept hp", NpcOption::SaveHealth | NpcOption::NeverAffiliate, 0)
            .params.registeredHealth = 900000;
    }
    // The registry takes ownership of the entry, which leaves the local pointer empty; the entry
    // is therefore looked up again for the returned reference. The constructor uses that reference
    // to set the stored health.
    tUnitInfo& add(int32_t id, std::string name, uint16_t options, int32_t boss) {
        auto e = std::make_unique<tUnitInfo>(std::move(name), UnitKind::npc, id, 0, 0, 0);
        e->params.options = options;
        e->params.affiliatedBoss = boss;
        npcs.setNpcEntry(id, std::move(e));
        return *npcs.npcEntry(id);
    }
};

std::vector<int32_t> ids(const RegisteredList& list) {
    return list.rowIds();
}

TEST(RegisteredUnitList, ListsEntriesWithOptionsSortedByName) {
    Units u;
    RegisteredUnitList list(u.npcs);
    // The sort ignores case: by byte value "riplimb" would come after "Shannox". The row numbers
    // used below follow from this order, with 100 in row 0 and 53691 in row 4.
    EXPECT_EQ(ids(list), (std::vector<int32_t>{100, 200, 400, 53694, 53691}));
    EXPECT_EQ(list.sortColumn(), RegisteredList::kNameColumn);
    ASSERT_EQ(list.headers().size(), 9u);
    EXPECT_EQ(list.headers()[5], "Boss Aff.Name");

    const size_t rip = 3; // riplimb
    EXPECT_EQ(list.cell(rip, 0), "53694");
    EXPECT_EQ(list.cell(rip, 1), "riplimb");
    EXPECT_EQ(list.cell(rip, 4), "x");
    // The list looks up the name of the boss by its id and shows both. An id of 0 means no boss
    // and leaves the cell empty, as for Shannox in row 4.
    EXPECT_EQ(list.cell(rip, 5), "Shannox [53691]");
    EXPECT_EQ(list.cell(rip, 3), "");
    EXPECT_EQ(list.cell(2, 6), "x"); // NoPlayerAff
    EXPECT_EQ(list.cell(2, 7), "x"); // ForceSave
    EXPECT_EQ(list.cell(2, 8), "900000");
    EXPECT_EQ(list.cell(4, 5), "");

    // Bosses bold and brown; units never shown grey, a banned boss grey and bold.
    EXPECT_TRUE(list.nameStyle(4).bold);
    EXPECT_EQ(list.nameStyle(4).colour, 0xAA7744u);
    EXPECT_EQ(list.nameStyle(0).colour, 0x777777u);
    EXPECT_FALSE(list.nameStyle(0).bold);
    EXPECT_TRUE(list.nameStyle(1).bold);
    EXPECT_EQ(list.nameStyle(1).colour, 0x777777u);
    EXPECT_EQ(list.nameStyle(3).colour, 0u);
}

TEST(RegisteredUnitList, AHeaderClickSortsAndASecondReverses) {
    Units u;
    RegisteredUnitList list(u.npcs);
    // The two banned units already lead by name, so this click leaves the order as it was.
    list.headerClicked(2); // "Ban": set first, the rest in their previous order
    EXPECT_EQ(ids(list), (std::vector<int32_t>{100, 200, 400, 53694, 53691}));
    // Ids sort as numbers. This order is also the starting point for the next click.
    list.headerClicked(0);
    EXPECT_EQ(ids(list), (std::vector<int32_t>{100, 200, 400, 53691, 53694}));
    // Sorting is stable: the bosses 200 and 53691 come first, and both groups keep the id order of
    // the click before.
    list.headerClicked(3); // "Boss"
    EXPECT_EQ(ids(list), (std::vector<int32_t>{200, 53691, 100, 400, 53694}));
    // The second click reverses the comparison, not the rows. The units without the mark now lead,
    // but inside each group the order stays; a plain reversal would begin with 53694.
    list.headerClicked(3);
    EXPECT_TRUE(list.descending());
    EXPECT_EQ(ids(list), (std::vector<int32_t>{100, 400, 53694, 200, 53691}));
    // Clicking another column starts ascending again, even though the last one was descending.
    list.headerClicked(2);
    EXPECT_FALSE(list.descending());
    EXPECT_EQ(ids(list).front(), 100);
    EXPECT_EQ(ids(list)[1], 200);
    list.headerClicked(8); // RegisteredHp, ascending
    EXPECT_EQ(ids(list).back(), 400);
}

TEST(RegisteredSpellList, ListsEveryOccupiedGameSlotWithItsAbsorbColumns) {
    SpellRegistry spells;
    rSpellParams shield;
    shield.optionBits = SpellOption::IsAbsorb | SpellOption::NoAbsorbAffiliation;
    shield.classIndex = 9;
    shield.absorbPriority = 5;
    shield.absorbDurationMax = 1500;
    spells.put(17, "Power Word: Shield", 17, shield, 0);
    // Copies the priority and duration of the shield but not its absorb bit, so the blank cells
    // checked below can only come from the missing bit.
    rSpellParams noBit = shield;
    noBit.optionBits = SpellOption::SingleAuraLine;
    spells.put(1000, "Aura without absorb", 1000, noBit, 0);
    rSpellParams low = shield;
    low.absorbPriority = 1;
    spells.put(2000, "Low shield", 2000, low, 0);
    spells.put(196607, "Overflow", 300000, {}, 0); // not a game slot

    RegisteredSpellList list(spells);
    // The registry contains spell 6 from the start, which is why four rows appear after three game
    // spells were added.
    EXPECT_EQ(ids(list), (std::vector<int32_t>{6, 1000, 2000, 17})); // "!Melee" first
    EXPECT_EQ(list.cell(3, 2), "Priest");
    EXPECT_EQ(list.cell(3, 5), "x");
    EXPECT_EQ(list.cell(3, 6), "5");
    EXPECT_EQ(list.cell(3, 7), "x");
    EXPECT_EQ(list.cell(3, 8), "1500");
    EXPECT_EQ(list.cell(1, 4), "x");
    EXPECT_EQ(list.cell(1, 6), ""); // absorb values without "Spell Is Absorb"
    EXPECT_EQ(list.cell(1, 8), "");
    EXPECT_EQ(list.cell(0, 2), "Not Defined");
    // This column puts larger values first on the first click. Spell 1000 still sorts by its
    // stored priority of 5 although its cell is blank; it ties with 17 and stays ahead through the
    // earlier name order. Spell 2000 follows with 1.
    list.headerClicked(6); // Abs.Prio: larger first
    EXPECT_EQ(ids(list), (std::vector<int32_t>{1000, 17, 2000, 6}));
    // The screen shows columns 6 and 7 in the opposite order to the cells: position 6 holds the
    // "x" for no affiliation, position 7 the priority.
    EXPECT_EQ(kSpellColumnOnScreen[6], 7);
}

TEST(RegisteredListReport, PrintsTheColumnsOnScreenAndTypedJson) {
    SpellRegistry spells;
    rSpellParams shield;
    shield.optionBits = SpellOption::IsAbsorb;
    shield.absorbPriority = 2;
    // A tab in the name would add a column to the printed text, so it is printed as a space; the
    // JSON keeps it as an escape.
    spells.put(17, "Power\tWord", 17, shield, 0);
    RegisteredSpellList list(spells);

    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    printRegisteredList(out, list, kSpellColumnOnScreen);
    // The buffer and size of open_memstream are only valid after a flush or close, so the stream
    // is closed before they are read. The buffer then belongs to the caller, who frees it.
    std::fclose(out);
    const std::string printed(text, size);
    std::free(text);
    // Spell 17 is an absorb, so its duration prints as 0, while the same column is blank for spell
    // 6.
    EXPECT_EQ(printed, "Id\tName\tClass\tAff.\tAura\tAbsb\tAbs.noAff\tAbs.Prio\tAff.Dur.\n"
                       "6\t!Melee\tNot Defined\t\t\t\t\t\t\n"
                       "17\tPower Word\tNot Defined\t\t\tx\t\t2\t0\n");

    std::string json;
    appendRegisteredListJson(json, list);
    // The keys follow the order of the cells, with the priority before absorbNoAff, not the order
    // on screen. Flags become booleans and numbers stay unquoted.
    EXPECT_NE(
        json.find(
            "{\"id\":17,\"name\":\"Power\\u0009Word\",\"class\":\"Not Defined\",\"aff\":false,"
            "\"aura\":false,\"absorb\":true,\"absorbPriority\":2,\"absorbNoAff\":false,"
            "\"absorbDuration\":0}"),
        std::string::npos)
        << json;
    // Comes from spell 6: where the text leaves a blank, the JSON has null, which keeps "no
    // absorb" apart from a priority of 0.
    EXPECT_NE(json.find("\"absorbPriority\":null"), std::string::npos);
}

} // namespace
} // namespace osk
