// The name anonymiser: names drawn for every entry, given to players and
// pets only, and a file with fewer names than players.
#include "app/NameAnonymiser.h"
#include "model/UnitRegistry.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

namespace osk {
namespace {

TEST(NameAnonymiser, RenamesPlayersAndPetsUntilTheNamesRunOut) {
    UnitRegistry units;
    for (const auto& [name, kind] :
         std::vector<std::pair<std::string, uint8_t>>{{"Aria", UnitKind::player},
                                                      {"Totem", UnitKind::object},
                                                      {"Wolf", UnitKind::pet},
                                                      {"Bram", UnitKind::player},
                                                      {"Cora", UnitKind::player}})
        units.appendEntry(std::make_unique<tUnitInfo>(name, kind, 0, 1, 0, 1));
    units.setNpcEntry(53691, std::make_unique<tUnitInfo>("Shannox", UnitKind::npc, 53691, 0, 0, 1));

    std::vector<size_t> bounds;
    const int renamed = anonymiseNames(units, {"One", "Two", "Three"}, [&bounds](size_t n) {
        bounds.push_back(n);
        return n - 1; // the last name left
    });
    EXPECT_EQ(renamed, 3);
    // A draw for every entry, the object's too; none once the names ran out.
    EXPECT_EQ(bounds, (std::vector<size_t>{3, 2, 2, 1}));
    std::vector<std::string> names;
    for (const auto& e : units.unitInfoList()) names.push_back(e->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Three", "Totem", "Two", "One", "Cora"}));
    EXPECT_EQ(units.npcEntry(53691)->name, "Shannox");
}

TEST(NameAnonymiser, ReadsTrimmedNamesAndReportsAMissingFile) {
    test::TempDir dir;
    const std::string file = dir.file("NameAnonymiser.txt");
    test::writeFile(file, "  One \r\n\r\nTwo\nThree");
    EXPECT_EQ(readAnonymiserNames(file), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(readAnonymiserNames(dir.file("missing.txt")), std::nullopt);
    EXPECT_EQ(readAnonymiserNames(dir.path().string()), std::nullopt); // a directory
    test::writeFile(file, "");
    ASSERT_TRUE(readAnonymiserNames(file));
    UnitRegistry units;
    units.appendEntry(std::make_unique<tUnitInfo>("Aria", UnitKind::player, 0, 1, 0, 1));
    EXPECT_EQ(anonymiseNames(units, {}, [](size_t) -> size_t { return 0; }), 0);
    EXPECT_EQ(units.unitInfoList()[0]->name, "Aria");
}

} // namespace
} // namespace osk
