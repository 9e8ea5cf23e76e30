// One per-spell line of the unit statistics: what one spell (of the unit or
// of one of its pets) did, with its counters c1 ... c73. The templates and
// the unit panel address the counters by these numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace osk {

class SpellRegistry;
class UnitRegistry;

// Counter numbers, in record order (there is no c10).
namespace C {
inline constexpr int dmg = 1;         // direct damage (amount + merged absorb)
inline constexpr int friendlyDmg = 2; // damage on friendly units
inline constexpr int hit = 3, crit = 4, glance = 5, crush = 6;
inline constexpr int dotDmg = 7; // periodic damage
inline constexpr int tick = 8, tickCrit = 9;
inline constexpr int miss = 11, parry = 12, dodge = 13, otherMiss = 14; // direct full misses
inline constexpr int tickMiss = 15;                                     // periodic full misses
inline constexpr int absorbed = 16, resisted = 17;
inline constexpr int blocks = 18, critBlocks = 19, blockedAmt = 20;
inline constexpr int effHeal = 21, rawHeal = 22; // direct
inline constexpr int effHot = 23, rawHot = 24;   // periodic
inline constexpr int healHit = 25, healCrit = 26, hotTick = 27, hotCrit = 28;
inline constexpr int healAbsorbed = 29;
inline constexpr int absorbOnly = 30; // estimated absorb not merged into healing
inline constexpr int enemyHeal = 31;  // heal on non-friendly units
inline constexpr int energizes = 32;
inline constexpr int power0 = 33; // power[0 .. 12] = c33 .. c45
inline constexpr int powerCount = 13;
inline constexpr int casts = 46, castSuccess = 47, interrupts = 48, dispels = 49, useMiss = 50,
                     summons = 51;
inline constexpr int buffApply = 52, buffRefresh = 53, debuffApply = 54, debuffRefresh = 55;
// Smallest positive value (0 = none) of: hit, crit, tick, tickCrit, block,
// heal, healCrit, hot, hotCrit; then the largest of the same nine.
inline constexpr int minHit = 56, minCrit = 57, minTick = 58, minTickCrit = 59, minBlock = 60,
                     minHeal = 61, minHealCrit = 62, minHot = 63, minHotCrit = 64;
inline constexpr int maxOffset = 9; // max counter = min counter + 9
inline constexpr int maxHit = 65;
inline constexpr int last = 73;
constexpr bool isMin(int n) {
    return n >= minHit && n < maxHit;
}
constexpr bool isMax(int n) {
    return n >= maxHit && n <= last;
}
} // namespace C

// Bits of tRotationLine::kinds.
namespace LineKind {
inline constexpr uint8_t damage = 0x01;
inline constexpr uint8_t heal = 0x02;
inline constexpr uint8_t absorb = 0x04;
inline constexpr uint8_t buff = 0x08;
inline constexpr uint8_t debuff = 0x10;
inline constexpr uint8_t energize = 0x20;
inline constexpr uint8_t otherUse = 0x40;
} // namespace LineKind

class tRotationLine {
public:
    tRotationLine(int32_t spell_, int32_t affiliateId_, uint8_t passed_, bool totalLine_ = false)
        : spell(spell_), affiliateId(affiliateId_), passed(passed_), totalLine(totalLine_) {}
    ~tRotationLine() = default;

    int32_t spell;       // spell registry slot
    int32_t affiliateId; // NPC id of the pet the line belongs to; 0 for the unit's own spells
    uint8_t passed;      // filter result of the event that created the line
    bool totalLine;      // one of the two totals lines
    std::array<int32_t, C::last + 1> c{}; // c[1] .. c[73]; c[0] and c[10] unused
    uint8_t kinds = 0;                    // LineKind bits

    int32_t operator[](int n) const { return n >= 0 && n <= C::last ? c[size_t(n)] : 0; }
    // Adds to a summed counter, wrapping like 32-bit counters do.
    void add(int n, int64_t v) {
        c[size_t(n)] = int32_t(uint32_t(c[size_t(n)]) + uint32_t(uint64_t(v)));
    }
    // Keeps v in a min counter when positive and smaller (or none yet), and
    // in the matching max counter when larger.
    void minMax(int minCounter, int32_t v);

    // --- the line formulas of the templates
    int64_t directHits() const;           // hit + crit + glance + crush
    int64_t swings() const;               // direct hits + the four direct misses
    int64_t periodicTicks() const;        // tick + tickCrit + tickMiss
    int64_t healHits() const;             // healHit + healCrit
    int64_t periodicHealTicks() const;    // hotTick + hotCrit
    int64_t averageHit() const;           // dmg / direct hits
    int64_t averageTick() const;          // dotDmg / (tick + tickCrit)
    int64_t averageEffectiveHeal() const; // effHeal / heal hits
    int64_t averageRawHeal() const;       // rawHeal / heal hits
    int64_t overhealPercent() const; // (raw - effHeal - effHot) / raw x 100, raw = rawHeal + rawHot

    // The spell name, after "[pet] " for a pet's line.
    std::string name(const SpellRegistry& spells, const UnitRegistry& units) const;
};

// a / b rounded to the nearest integer, halves to even; 0 when b is 0.
int64_t roundedRatio(double a, double b);

// The cell texts of the statistics views: a count, "-" for 0; x's share of
// n and x, "(12.5%)  42", "-" when either is 0.
std::string countText(int64_t v);
std::string shareText(int64_t x, int64_t n);

} // namespace osk
