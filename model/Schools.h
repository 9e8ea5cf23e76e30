// Spell schools, the absorb school list of the spell parameters and the
// power type names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

// One row of the school table.
struct rSchoolParams {
    std::string_view name;        // empty for "no school"
    std::string_view displayName; // "NoSchool", "Physical", ...
    uint32_t colour;              // 0xRRGGBB
    // The same colour as the decimal blue-green-red value that the markup
    // texts print.
    uint32_t colourDecimal;
    uint16_t mask;
};

inline constexpr std::array<rSchoolParams, 8> SchoolParams = {{
    {"", "NoSchool", 0x000000, 0, 0},
    {"Physical", "Physical", 0x817E67, 6782593, 0x01},
    {"Holy", "Holy", 0xFFE680, 8447743, 0x02},
    {"Fire", "Fire", 0xFF8000, 33023, 0x04},
    {"Nature", "Nature", 0x00BB00, 47872, 0x08},
    {"Frost", "Frost", 0x59ACFF, 16755801, 0x10},
    {"Shadow", "Shadow", 0x8080FF, 16744576, 0x20},
    {"Arcane", "Arcane", 0xFF80FF, 16744703, 0x40},
}};

constexpr uint32_t rgbToBgr(uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

constexpr bool schoolColoursAgree() {
    for (const rSchoolParams& s : SchoolParams)
        if (rgbToBgr(s.colour) != s.colourDecimal) return false;
    return true;
}
static_assert(schoolColoursAgree());

// Index of the absorb school field of the spell parameters.
inline constexpr std::array<std::string_view, 10> AbsorbSchoolNames = {
    "NoSchool", "Physical", "Holy",   "Fire",  "Nature",
    "Frost",    "Shadow",   "Arcane", "Melee", "AllMagics"};

// Indexed by the internal power type: the game's value + 2, 1 = health,
// 0 = not known.
inline constexpr std::array<std::string_view, 13> PowerTypeNames = {
    "",      "health", "mana",      "rage",    "focus", "energy", "pet",
    "runes", "runic",  "soulshard", "eclipse", "holy",  "sound"};

// The name of a power type, "" outside the list.
constexpr std::string_view powerTypeName(int powerType) {
    return powerType >= 0 && powerType < static_cast<int>(PowerTypeNames.size())
               ? PowerTypeNames[powerType]
               : std::string_view{};
}

// For each school bit 0x01 .. 0x40 of mask, in that order,
// "<font color=DECIMAL>Name</font>", the lot joined by blanks and wrapped as
// " [" ... "]"; "" when no school bit is set.
std::string schoolMarkupOfMask(uint16_t mask);

} // namespace osk
