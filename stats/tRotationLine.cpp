/*
 * Derives the figures of the statistics views from a line's 32-bit counters. Hit and tick counts
 * are summed in 64 bits, and averages and the overheal percentage share one rounded division that
 * gives 0 for a zero divisor. The text helpers print a dash for zero.
 */
#include "stats/tRotationLine.h"

#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"

#include <cmath>
#include <cstdio>

namespace osk {

int64_t roundedRatio(double a, double b) {
    if (b == 0) return 0;
    // nearbyint rounds in the current mode, which is to nearest, halves to
    // even.
    return int64_t(std::nearbyint(a / b));
}

std::string countText(int64_t v) {
    return v != 0 ? std::to_string(v) : "-";
}

std::string shareText(int64_t x, int64_t n) {
    if (x == 0 || n == 0) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f%%)  %lld", double(x) / double(n) * 100.0, (long long)x);
    return text;
}

void tRotationLine::minMax(int minCounter, int32_t v) {
    int32_t& lo = c[size_t(minCounter)];
    // 0 stands for no value yet: 5, then 3, then 0 leave the minimum at 3 and the maximum at 5.
    if (v > 0 && (lo == 0 || v < lo)) lo = v;
    int32_t& hi = c[size_t(minCounter + C::maxOffset)];
    if (v > hi) hi = v;
}

int64_t tRotationLine::directHits() const {
    // Widening the first operand makes the whole sum 64-bit, so large counters cannot overflow
    // int.
    return int64_t(c[C::hit]) + c[C::crit] + c[C::glance] + c[C::crush];
}
int64_t tRotationLine::swings() const {
    return directHits() + c[C::miss] + c[C::parry] + c[C::dodge] + c[C::otherMiss];
}
int64_t tRotationLine::periodicTicks() const {
    return int64_t(c[C::tick]) + c[C::tickCrit] + c[C::tickMiss];
}
int64_t tRotationLine::healHits() const {
    return int64_t(c[C::healHit]) + c[C::healCrit];
}
int64_t tRotationLine::periodicHealTicks() const {
    return int64_t(c[C::hotTick]) + c[C::hotCrit];
}
int64_t tRotationLine::averageHit() const {
    return roundedRatio(c[C::dmg], double(directHits()));
}
int64_t tRotationLine::averageTick() const {
    // Missed ticks stay out of this divisor, though periodicTicks counts them.
    return roundedRatio(c[C::dotDmg], double(int64_t(c[C::tick]) + c[C::tickCrit]));
}
int64_t tRotationLine::averageEffectiveHeal() const {
    return roundedRatio(c[C::effHeal], double(healHits()));
}
int64_t tRotationLine::averageRawHeal() const {
    return roundedRatio(c[C::rawHeal], double(healHits()));
}
int64_t tRotationLine::overhealPercent() const {
    // With 1000 raw, 700 effective direct and 100 effective periodic healing the result is 20.
    const double raw = double(c[C::rawHeal]) + c[C::rawHot];
    return roundedRatio((raw - c[C::effHeal] - c[C::effHot]) * 100.0, raw);
}

std::string tRotationLine::name(const SpellRegistry& spells, const UnitRegistry& units) const {
    std::string text;
    if (affiliateId != 0) {
        text = "[";
        text += units.nameOfNpcId(affiliateId, "Nil");
        text += "] ";
    }
    text += spells.spellName(spell, false);
    // Leading spaces are dropped; a text of nothing but spaces becomes empty.
    const size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

} // namespace osk
