/*
 * Collects what each spell did for one unit, as counters in outgoing and incoming lines.
 * `buildUnitLines` walks the events of the range, decides whether the unit is source, destination
 * or both, and has `LineList` find or create the line; a short-lived `LineUpdate` then applies
 * that one event. Events that fail the filter still create their line, but with a use count of
 * zero. The totals come from the finished lines, and sorting is a separate step left to the
 * caller.
 */
#include "stats/UnitLines.h"

#include "analysis/Absorbs.h"
#include "analysis/EventValues.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/filter/FilterState.h"
#include "model/LoadedLog.h"
#include "model/UnitOps.h"
#include "stats/Statistics.h"
#include "stats/VisibleEvents.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <unordered_map>

namespace osk {
namespace {

using K = EventKind;
using T = EventTag;

// The absorbed part of a heal. The event values leave it out, so it is read
// from the heal family's field.
int32_t healAbsorbedOf(const pEvent& e) {
    return e.kind == K::SPELL_HEAL || e.kind == K::SPELL_PERIODIC_HEAL ? e.value3 : 0;
}

// Applies one event to one line. For an event that did not pass, `c_` is 0 and `v_` holds default
// values, so it runs through the same code and marks the line's kinds without counting a use.
class LineUpdate {
public:
    // `m_` is the absorbed part added to the damage and healing sums; it stays 0 without
    // showAbsorbs or the raid unit tag. The two exclusion options have no effect on incoming
    // lines.
    LineUpdate(tRotationLine& line, const pEvent& e, bool passed, bool incoming,
               const StatOptions& o, const SpellRegistry& spells)
        : l_(line), e_(e), c_(passed ? 1 : 0), v_(passed ? eventValues(e) : EventValues{}),
          m_(o.showAbsorbs && e.tags.has(T::eventIsInitbyRaidUnit) ? v_.absorbed : 0),
          noFriendDamage_(o.noFriendDamage && !incoming), noEnemyHeal_(o.noEnemyHeal && !incoming),
          mergeAbsorbs_(o.mergeAbsorbs), usage_(spells.usage(e.spell)),
          options_(spells.spellParams(e.spell).optionBits) {}

    // Each kind of use the event shows adds to its counters; an event of no
    // such kind counts as another use of the spell.
    void run() {
        bool applied = false;
        // Records that a kind matched and hands the condition back. Several kinds can apply to one
        // event, while `otherUse` needs that none did.
        const auto apply = [&applied](bool condition) { return condition && (applied = true); };
        if (apply(usage_ & SpellUsage::Damage)) damage();
        if (apply((usage_ & SpellUsage::Heal) && has(T::eventIsHeal))) heal();
        if (apply((options_ & SpellOption::IsAbsorb) || (usage_ & SpellUsage::AuraAmount)))
            absorb();
        if (apply((usage_ & SpellUsage::Buff) && has(T::eventIsBuff)))
            aura(LineKind::buff, C::buffApply, C::buffRefresh);
        if (apply((usage_ & SpellUsage::Debuff) && has(T::eventIsDebuff)))
            aura(LineKind::debuff, C::debuffApply, C::debuffRefresh);
        if (apply(has(T::eventIsEnergize))) energize();
        if (!applied && (usage_ & SpellUsage::Effective) && e_.kind != K::SPELL_CAST_START)
            otherUse();
    }

private:
    bool has(int tag) const { return e_.tags.has(tag); }

    void damage() {
        // These partial amounts come before the miss check, so a full miss that is also tagged as
        // absorbed, resisted or blocked still records them.
        if (has(T::eventIsAbsorb)) l_.add(C::absorbed, v_.absorbed);
        if (has(T::eventIsResist)) l_.add(C::resisted, v_.resisted);
        if (has(T::eventIsBlock)) {
            l_.add(C::blocks, c_);
            if (has(T::eventIsCriticalBlock)) l_.add(C::critBlocks, c_);
            l_.add(C::blockedAmt, v_.blocked);
            l_.minMax(C::minBlock, v_.blocked);
        }
        const bool periodic = has(T::eventIsPeriodic);
        if (has(T::eventIsFullMiss)) {
            l_.kinds |= LineKind::damage;
            l_.add(periodic ? C::tickMiss : missCounter(), c_);
            return;
        }
        if (!has(T::eventIsDamage)) return;
        l_.kinds |= LineKind::damage;
        int32_t amount = v_.amount;
        if (has(T::eventIsFriendlyVsFriendly)) {
            l_.add(C::friendlyDmg, amount);
            // `friendlyDmg` has already taken the full amount; only the regular damage sum and the
            // extremes lose it, and the hit is still counted.
            if (noFriendDamage_) amount = 0;
        }
        // An amount of 800 with `m_` at 200 adds 1000 here, while the extremes below get 800. The
        // sum is formed in 64 bits so that it cannot overflow.
        l_.add(periodic ? C::dotDmg : C::dmg, int64_t(amount) + m_);
        const bool crit = has(T::eventIsSpecialCrit);
        if (periodic) {
            hitWithExtremes(crit ? C::tickCrit : C::tick, crit ? C::minTickCrit : C::minTick,
                            amount);
        } else if (crit) {
            hitWithExtremes(C::crit, C::minCrit, amount);
        } else if (has(T::eventIsSpecialGlance)) {
            // Glancing and crushing hits are counted but kept out of the extremes.
            l_.add(C::glance, c_);
        } else if (has(T::eventIsSpecialCrush)) {
            l_.add(C::crush, c_);
        } else {
            hitWithExtremes(C::hit, C::minHit, amount);
        }
    }

    // The first matching tag wins, so a full miss raises exactly one counter.
    int missCounter() const {
        if (has(T::eventIsMiss)) return C::miss;
        if (has(T::eventIsParry)) return C::parry;
        if (has(T::eventIsDodge)) return C::dodge;
        return C::otherMiss;
    }

    void hitWithExtremes(int counter, int minCounter, int32_t value) {
        l_.add(counter, c_);
        l_.minMax(minCounter, value);
    }

    void heal() {
        l_.kinds |= LineKind::heal;
        int32_t heal = v_.heal;
        int32_t overheal = v_.overheal;
        if (has(T::eventIsFriendlyVsOther)) {
            l_.add(C::enemyHeal, heal);
            // Both must be cleared: with heal at 0, a remaining overheal of 300 would add -300 to
            // the effective sum.
            if (noEnemyHeal_) heal = overheal = 0;
        }
        // `healAbsorbedOf` reads the event itself and not `v_`, so `c_` has to keep out events
        // that did not pass.
        if (has(T::eventIsAbsorb) && c_) l_.add(C::healAbsorbed, healAbsorbedOf(e_));
        const bool crit = has(T::eventIsSpecialCrit);
        if (has(T::eventIsPeriodic)) {
            l_.add(C::effHot, int64_t(heal) - overheal + m_);
            l_.add(C::rawHot, int64_t(heal) + m_);
            hitWithExtremes(crit ? C::hotCrit : C::hotTick, crit ? C::minHotCrit : C::minHot, heal);
        } else {
            // A heal of 1000 with 300 overheal and `m_` at 0 adds 700 effective and 1000 raw; the
            // extremes get the 1000.
            l_.add(C::effHeal, int64_t(heal) - overheal + m_);
            l_.add(C::rawHeal, int64_t(heal) + m_);
            hitWithExtremes(crit ? C::healCrit : C::healHit, crit ? C::minHealCrit : C::minHeal,
                            heal);
        }
    }

    void absorb() {
        l_.kinds |= LineKind::heal | LineKind::absorb;
        // Shares the hit counter with direct heals, and skips events whose absorb is flagged as
        // handled.
        if (has(T::eventIsAura) && !(e_.flags & kEventAbsorbHandled)) l_.add(C::healHit, c_);
        if (!has(T::eventIsEstimatedAbsorb)) return;
        l_.minMax(C::minHeal, v_.absorbRaw);
        // For 500 raw and 350 effective, merging adds 350 to the effective and 500 to the raw
        // healing; otherwise only `absorbOnly` grows, by 350.
        if (mergeAbsorbs_ && !(options_ & SpellOption::NoAbsorbAffiliation)) {
            l_.add(C::effHeal, v_.absorbEffective);
            l_.add(C::rawHeal, v_.absorbRaw);
        } else {
            l_.add(C::absorbOnly, v_.absorbEffective);
        }
    }

    void aura(uint8_t kind, int applyCounter, int refreshCounter) {
        l_.kinds |= kind;
        if (has(T::eventIsAuraApply)) l_.add(applyCounter, c_);
        if (has(T::eventIsAuraRefresh)) l_.add(refreshCounter, c_);
    }

    void energize() {
        l_.kinds |= LineKind::energize;
        l_.add(C::energizes, c_);
        // A type at or above `powerCount` would land on a counter outside the power range, so its
        // amount is dropped although the energize is counted.
        if (v_.powerType < C::powerCount) l_.add(C::power0 + v_.powerType, v_.amount);
    }

    void otherUse() {
        l_.kinds |= LineKind::otherUse;
        const bool castSuccess = e_.kind == K::SPELL_CAST_SUCCESS;
        // A spell known to report cast successes counts casts from those events alone, so its
        // other events don't count the same cast again.
        if (!(usage_ & SpellUsage::CastSuccess) || castSuccess) l_.add(C::casts, c_);
        if (castSuccess) l_.add(C::castSuccess, c_);
        if (has(T::eventIsFullMiss)) l_.add(C::useMiss, c_);
        if (has(T::eventIsInterrupt)) l_.add(C::interrupts, c_);
        if (has(T::eventIsBuffDispelled) || has(T::eventIsDebuffDispelled)) l_.add(C::dispels, c_);
        if (has(T::eventIsInvocation)) l_.add(C::summons, c_);
    }

    tRotationLine& l_;
    const pEvent& e_;
    const int c_;
    const EventValues v_;
    const int32_t m_;
    const bool noFriendDamage_;
    const bool noEnemyHeal_;
    const bool mergeAbsorbs_;
    const uint16_t usage_;
    const uint16_t options_;
};

// One list of lines with its index by (spell, affiliate id).
class LineList {
public:
    explicit LineList(std::vector<tRotationLine>& lines) : lines_(lines) {}

    // The returned reference holds only until a later call adds a line, since the vector may then
    // move its elements; the index stores positions for the same reason. `passed` is used only
    // when the line is created.
    tRotationLine& lineFor(int32_t spell, int32_t affiliateId, bool passed) {
        // Spell in the upper half, affiliate in the lower: 5 and 7 give 0x0000000500000007. The
        // casts to uint32_t stop a negative id from spreading its sign into the upper half.
        const uint64_t key = uint64_t(uint32_t(spell)) << 32 | uint32_t(affiliateId);
        const auto [it, added] = index_.try_emplace(key, lines_.size());
        if (added) lines_.emplace_back(spell, affiliateId, uint8_t(passed ? 1 : 0));
        return lines_[it->second];
    }

private:
    std::vector<tRotationLine>& lines_;
    std::unordered_map<uint64_t, size_t> index_;
};

bool anyFocus(const LoadedLog& log) {
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances)
            if (u->instanceFlags & kInstFocus) return true;
    return false;
}

std::string lowerName(const tRotationLine& l, const LoadedLog& log) {
    std::string s = l.name(log.spells, log.units);
    // `std::tolower` is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

UnitLines buildUnitLines(LoadedLog& log, const FilterState& filters, AppContext& app,
                         const Statistics& stats, const tUnitData& unit, bool groupMode) {
    UnitLines out;
    const StatOptions& o = stats.options;
    const bool useFilter = o.useFilter && !filters.active().empty();
    // Without a focused instance the unit reference option is ignored and restricts nothing.
    const bool useUnitRef = o.useUnitRef && anyFocus(log);
    if (useFilter) evaluateFilters(stats.range, log, filters, app);
    const auto repOf = [&stats](const tUnitData* u) {
        const UnitStats* s = stats.of(u);
        return s ? s->representative : nullptr;
    };
    const tUnitData* rep = groupMode ? repOf(&unit) : nullptr;
    // In group mode the instances merged with the unit count as the unit. The `rep` test matters:
    // without it, two units lacking a representative would compare equal as null.
    const auto isUnit = [&](const tUnitData* u) { return u == &unit || (rep && repOf(u) == rep); };

    LineList outgoing(out.outgoing);
    LineList incoming(out.incoming);
    // The list is not resized here: its bounds are read once, not after
    // every store the line updates make.
    const std::span<pEvent> events(log.events);
    // A negative first index starts at 0. Stopping at the first event past the end relies on the
    // events being in time order.
    for (size_t i = size_t(std::max(0, stats.range.firstIndex));
         i < events.size() && events[i].time <= stats.range.end; ++i) {
        const pEvent& e = events[i];
        if (e.spell == 0) continue;
        if (o.onlyCombat && !(e.flags & EventFlag::inCombatBlock)) continue;
        const bool fromUnit = isUnit(e.source);
        // Matches direct affiliates of this very instance, not those of instances merged with it.
        // Their lines are keyed by source id, while the unit's own lines use 0.
        const bool fromAffiliate =
            !fromUnit && groupMode && o.assignAffiliates && e.source && e.source->owner == &unit;
        const bool toUnit = isUnit(e.dest);
        if (!fromUnit && !fromAffiliate && !toUnit) continue;
        bool passed = !useFilter || filters.eventPasses(e);
        if (useUnitRef) passed = passed && inFocus(e, o.focusBoth, o.focusType);

        if (fromUnit) {
            LineUpdate(outgoing.lineFor(e.spell, 0, passed), e, passed, false, o, log.spells).run();
        } else if (fromAffiliate) {
            tRotationLine& l = outgoing.lineFor(e.spell, e.source->id, passed);
            LineUpdate(l, e, passed, false, o, log.spells).run();
        }
        // Not an else branch: an event from the unit to itself goes into both lists.
        if (toUnit)
            LineUpdate(incoming.lineFor(e.spell, 0, passed), e, passed, true, o, log.spells).run();
    }
    out.outgoingTotal = totalsLine(out.outgoing);
    out.incomingTotal = totalsLine(out.incoming);
    return out;
}

// Combines lines by counter type: minimum and maximum counters keep the extreme, the others are
// summed, and the kinds are united.
tRotationLine totalsLine(const std::vector<tRotationLine>& lines) {
    tRotationLine t(0, 0, 1, true);
    for (const tRotationLine& l : lines) {
        t.kinds |= l.kinds;
        for (int n = 1; n <= C::last; ++n) {
            const int32_t v = l[n];
            if (C::isMin(n)) {
                // Zero stands for no value yet, so it never becomes the minimum: 0, 40 and 25 give
                // 25.
                if (v > 0 && (t.c[size_t(n)] == 0 || v < t.c[size_t(n)])) t.c[size_t(n)] = v;
            } else if (C::isMax(n)) {
                t.c[size_t(n)] = std::max(t.c[size_t(n)], v);
            } else {
                t.add(n, v);
            }
        }
    }
    return t;
}

// Ignores case for ASCII letters; lines with equal names, such as one spell used by several
// affiliates, keep their previous order.
void sortByName(std::vector<tRotationLine>& lines, const LoadedLog& log) {
    std::stable_sort(lines.begin(), lines.end(),
                     [&log](const tRotationLine& a, const tRotationLine& b) {
                         return lowerName(a, log) < lowerName(b, log);
                     });
}

// `runStats` uses the answer as `groupMode`. A merged row has at least its representative's unit
// row below it, so `groupRow` alone settles that case; an instance without statistics or a row
// gives false.
bool unitRowHasChildren(const Statistics& stats, const tUnitData& unit) {
    const UnitStats* u = stats.of(&unit);
    if (!u) return false;
    if (u->groupRow >= 0) return true;
    return u->row >= 0 && stats.rows[size_t(u->row)].childCount > 0;
}

} // namespace osk
