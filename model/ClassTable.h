// The class table: names, colours, health defaults and role abilities of the
// eleven classes (index 0 is "Not Defined"). Indexed by the class index that
// instances and spell parameters carry.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace osk {

struct ClassStat {
    std::string_view name;
    std::string_view shortName;  // used by the parameter dialogs
    uint32_t colour;             // 0xRRGGBB, for the graph and the trees
    std::string_view htmlColour; // for exported pages, as written there
    int32_t baseHealth;          // seeds the health estimate
    int32_t tankHealth;          // floor of the health estimate of a tank
    bool canHeal;                // takes part in role detection
    bool canFeignDeath;          // takes part in false-death detection
};

inline constexpr int kClassCount = 11;

inline constexpr std::array<ClassStat, kClassCount> rClasseStat = {{
    {"Not Defined", "", 0x777777, "#777777", 140000, 140000, true, false},
    {"Shaman", "Shaman", 0x2459FF, "#2459FF", 140000, 140000, true, false},
    {"Hunter", "Hunter", 0xABD473, "#abd473", 140000, 140000, false, true},
    // Ten times the tank health of the other tank classes, as the table has
    // always had it.
    {"DeathKnight", "DK", 0xFF0000, "#ff0000", 140000, 1900000, false, false},
    {"Warlock", "Warlock", 0x9482CA, "#9482ca", 140000, 140000, false, false},
    {"Druid", "Druid", 0xFF7D0A, "#ff7d0a", 140000, 190000, true, false},
    {"Warrior", "Warrior", 0xC79C6E, "#c79c6e", 140000, 190000, false, false},
    {"Mage", "Mage", 0x69CCF0, "#69ccf0", 140000, 140000, false, false},
    {"Paladin", "Paladin", 0xF58CBA, "#f58cba", 140000, 190000, true, false},
    {"Priest", "Priest", 0xFFFFFF, "#FFFFFF", 140000, 140000, true, false},
    {"Rogue", "Rogue", 0xFFF569, "#fff569", 140000, 140000, false, false},
}};

// A class index as the tables read it: one outside the table is "Not
// Defined" (0).
constexpr int knownClass(int c) {
    return c >= 0 && c < kClassCount ? c : 0;
}
constexpr const ClassStat& classStat(int c) {
    return rClasseStat[size_t(knownClass(c))];
}

} // namespace osk
