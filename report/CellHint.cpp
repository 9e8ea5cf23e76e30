/*
 * Builds the hint text of one statistics cell. FillCellHint takes the line's name, has
 * cellArguments map the column to a content line number plus up to five typed arguments, and stops
 * with an empty string when hasHint finds nothing to show. Otherwise cellContent formats that
 * content line, and the result fills the placeholders of the hint template. The order of the
 * arguments set here has to agree with the specifiers in the content lines, since a mismatch
 * yields "[Error]".
 */
#include "report/CellHint.h"

#include "model/Schools.h"
#include "model/Text.h"
#include "report/Placeholders.h"
#include "report/Templates.h"
#include "stats/tRotationLine.h"

#include <cmath>

namespace osk {
namespace {

using A = FormatArg;

// A line without swings or ticks would divide by 0 here; returning 0 keeps infinities and NaN away
// from the formatter.
double percent(double part, double whole) {
    return whole == 0 ? 0 : part * 100.0 / whole;
}
double ratio(double a, double b) {
    return b == 0 ? 0 : a / b;
}

// "i cN; i S; f cN / S %": the share lines of hits, misses and ticks.
CellArguments share(int line, int64_t n, int64_t of) {
    // The count goes first because hasHint decides on the first argument: 3 of 12 gives 3, 12 and
    // 25.0, while 0 of 12 gives no hint.
    return {line, {A::integer(n), A::integer(of), A::real(percent(double(n), double(of)))}, 3};
}
// The same followed by the smallest and largest value of the counter.
CellArguments shareMinMax(int line, const tRotationLine& l, int counter, int64_t of,
                          int minCounter) {
    // Extends the three arguments of share in place. args has exactly five slots, and the largest
    // value sits maxOffset counters after the smallest.
    CellArguments c = share(line, l[counter], of);
    c.args[3] = A::integer(l[minCounter]);
    c.args[4] = A::integer(l[minCounter + C::maxOffset]);
    c.count = 5;
    return c;
}
CellArguments single(int line, int64_t n) {
    return {line, {A::integer(n)}, 1};
}
// "i a + b; f (a + b) / total's (a + b) %; i count".
CellArguments ofTotal(int line, const tRotationLine& l, const tRotationLine& total, int a, int b,
                      int64_t count) {
    // Widened before the addition so that two large counters cannot overflow a narrower type. With
    // 300 + 100 on the line and 1000 + 600 in the totals, the first two arguments are 400 and
    // 25.0.
    const int64_t mine = int64_t(l[a]) + l[b];
    const int64_t all = int64_t(total[a]) + total[b];
    return {line, {A::integer(mine), A::real(percent(double(mine), double(all))), A::integer(count)},
            3};
}
// "i a + b; i a; i b".
CellArguments pair(int line, const tRotationLine& l, int a, int b) {
    return {line, {A::integer(int64_t(l[a]) + l[b]), A::integer(l[a]), A::integer(l[b])}, 3};
}

} // namespace

bool CellArguments::hasHint() const {
    if (line < 0 || count == 0) return false;
    const FormatArg& first = args[0];
    switch (first.type) {
    case FormatArg::Type::Int:
        return first.i > 0;
    case FormatArg::Type::Real:
        // Columns 51 and 52 lead with an average per tick: 1 over 2 ticks is 0.5, which rounds to
        // 0 and gives no hint, while 2 over 3 ticks rounds to 1 and gives one.
        return std::nearbyint(first.f) > 0;
    case FormatArg::Type::Text:
        return true;
    }
    return false;
}

CellArguments cellArguments(const tRotationLine& l, const tRotationLine& total, int column,
                            std::string_view name) {
    const int64_t S = l.swings(), T = l.periodicTicks(), H = l.healHits(),
                  P = l.periodicHealTicks();
    const int64_t dmg = int64_t(l[C::dmg]) + l[C::dotDmg];
    switch (column) {
    case 19: return ofTotal(0, l, total, C::dmg, C::dotDmg, S + T);
    case 20: return single(1, S);
    case 21: return {2, {A::integer(l.averageHit()), A::integer(l.directHits())}, 2};
    case 22: return shareMinMax(3, l, C::hit, S, C::minHit);
    case 23: return shareMinMax(4, l, C::crit, S, C::minCrit);
    case 24: return share(5, l[C::glance], S);
    case 25: return share(6, l[C::crush], S);
    case 26: return share(7, l[C::miss], S);
    case 27: return share(8, l[C::otherMiss], S);
    case 28: return share(9, l[C::parry], S);
    case 29: return share(10, l[C::dodge], S);
    case 30: return single(11, l[C::absorbed]);
    case 31: {
        // The blocked share is taken of the damage before blocks, absorbs and resists: 700 dealt,
        // 200 blocked, 50 absorbed and 50 resisted make 1000, so the share is 20.0.
        const double mitigated =
            double(dmg) + l[C::blockedAmt] + l[C::absorbed] + l[C::resisted];
        return {12,
                {A::integer(l[C::blockedAmt]), A::real(ratio(l[C::blockedAmt], l[C::blocks])),
                 A::integer(l[C::minBlock]), A::integer(l[C::minBlock + C::maxOffset]),
                 A::real(percent(l[C::blockedAmt], mitigated))},
                5};
    }
    case 32: {
        CellArguments c = share(13, l[C::blocks], S);
        c.args[3] = A::integer(l[C::critBlocks]);
        // Critical blocks are a share of the blocks, not of the swings: 40 blocks in 200 swings,
        // 10 of them critical, give 20.0 above and 25.0 here.
        c.args[4] = A::real(percent(l[C::critBlocks], l[C::blocks]));
        c.count = 5;
        return c;
    }
    case 33: {
        // Unlike in column 31, blocked and absorbed amounts stay out of this base: 900 dealt and
        // 100 resisted give 10.0.
        const double hit = double(dmg) + l[C::resisted];
        return {14, {A::integer(l[C::resisted]), A::real(percent(l[C::resisted], hit))}, 2};
    }
    case 34: return shareMinMax(15, l, C::tick, T, C::minTick);
    case 35: return shareMinMax(16, l, C::tickCrit, T, C::minTickCrit);
    case 36:
        return {17,
                {A::integer(l.averageTick()), A::integer(int64_t(l[C::tick]) + l[C::tickCrit])},
                2};
    case 37: return share(18, l[C::tickMiss], T);
    case 41: return pair(19, l, C::buffApply, C::buffRefresh);
    case 42: return pair(20, l, C::debuffApply, C::debuffRefresh);
    case 44: return ofTotal(21, l, total, C::effHeal, C::effHot, H + P);
    case 45: return ofTotal(22, l, total, C::rawHeal, C::rawHot, H + P);
    case 46: return shareMinMax(23, l, C::healHit, H, C::minHeal);
    case 47: return {24, {A::integer(l.averageEffectiveHeal()), A::integer(H)}, 2};
    case 48: return {25, {A::integer(l.averageRawHeal()), A::integer(H)}, 2};
    case 49: return shareMinMax(26, l, C::healCrit, H, C::minHealCrit);
    case 50: return shareMinMax(27, l, C::hotTick, P, C::minHot);
    case 51: return {28, {A::real(ratio(l[C::effHot], double(P))), A::integer(P)}, 2};
    case 52: return {29, {A::real(ratio(l[C::rawHot], double(P))), A::integer(P)}, 2};
    case 53: return shareMinMax(30, l, C::hotCrit, P, C::minHotCrit);
    case 54: return single(31, l[C::healAbsorbed]);
    case 55: return single(32, l.overhealPercent());
    case 56: return single(33, l[C::absorbOnly]);
    case 57: return single(34, l[C::friendlyDmg]);
    case 58: return single(35, l[C::enemyHeal]);
    case 14: return {36, {A::text(name)}, 1};
    case 59: return single(37, l[C::energizes]);
    case 90: return single(39, l[C::casts]);
    case 91: return single(40, l[C::castSuccess]);
    case 92: return single(41, l[C::useMiss]);
    case 93: return single(42, l[C::interrupts]);
    case 94: return single(43, l[C::dispels]);
    case 95: return single(44, l[C::summons]);
    default: break;
    }
    if (column >= 60 && column < 60 + C::powerCount) {
        const int type = column - 60;
        const int32_t amount = l[C::power0 + type];
        return {38,
                {A::integer(amount), A::text(powerTypeName(type)),
                 A::real(ratio(amount, l[C::energizes]))},
                3};
    }
    return {};
}

std::string cellContent(const Templates& templates, const CellArguments& cell) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (cell.line < 0 || size_t(cell.line) >= templates.contentLines.size()) return "[Error]";
    return formatLine(templates.contentLines[size_t(cell.line)], cell.list()).value_or("[Error]");
}

std::string cellLineName(const tRotationLine& line, const SpellRegistry& spells,
                         const UnitRegistry& units) {
    return line.totalLine ? std::string("Total") : line.name(spells, units);
}

std::string FillCellHint(const Templates& templates, const tRotationLine& line,
                         const tRotationLine& total, int column, const SpellRegistry& spells,
                         const UnitRegistry& units) {
    // Kept in a named local because the argument of column 14 refers to this text until
    // cellContent has formatted it.
    const std::string name = cellLineName(line, spells, units);
    const CellArguments cell = cellArguments(line, total, column, name);
    // A column without content has line -1, for which cellContent would return "[Error]"; leaving
    // first gives it an empty hint instead.
    if (!cell.hasHint()) return {};
    const std::string content = cellContent(templates, cell);
    static constexpr std::array<std::string_view, 2> kNames = {"NAME", "CONTENT"};
    return replacePlaceholders(templates.hintDetailledStats,
                               [&](std::string_view inner, std::string& value) {
                                   const int n = placeholderIndex(inner, kNames);
                                   if (n == 0) appendHtmlEscaped(value, name);
                                   if (n == 1) value += content;
                                   return n >= 0;
                               });
}

} // namespace osk
