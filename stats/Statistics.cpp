/*
 * Turns the events of a time range into per-instance totals and tree rows. buildStatistics clears
 * the previous results, fixes range and options, evaluates the filters if they apply, lets
 * StatScan walk the events once, then calls finishEntries and buildRows. The scan keeps its
 * running state in the UnitStats blocks, found by display id, so what an event does depends on the
 * ones before it. Copying results onto the log's units is a separate step, publishStatistics.
 */
#include "stats/Statistics.h"

#include "analysis/EventValues.h"
#include "model/AppContext.h"
#include "model/ClassTable.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/filter/FilterState.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"
#include "model/UnitOps.h"
#include "stats/Selection.h"
#include "stats/StatsFinish.h"
#include "stats/VisibleEvents.h"

#include <algorithm>
#include <span>

namespace osk {
namespace {

using T = EventTag;

// More than this many cs between two actions count as idle.
constexpr int32_t kActivityGap = 600;
// A dead unit revives at an alive sign more than this many cs after death.
constexpr int32_t kReviveDelay = 150;

constexpr uint64_t bit(int tag) {
    return uint64_t{1} << tag;
}
// The tags of the events whose amounts count.
constexpr uint64_t kAmountTags = bit(T::eventIsDamage) | bit(T::eventIsFullMiss) |
                                 bit(T::eventIsEstimatedAbsorb) | bit(T::eventIsHeal);
// The tags of the watched events (with the kind SPELL_STOLEN).
constexpr uint64_t kWatchedTags = bit(T::eventIsAuraBroken) | bit(T::eventIsInterrupt) |
                                  bit(T::eventIsDebuffDispelled) | bit(T::eventIsBuffDispelled);

// Adds modulo 2^32 in unsigned arithmetic, because signed overflow would be undefined: INT32_MAX
// plus 1 becomes INT32_MIN.
int32_t wrapAdd(int32_t a, int64_t b) {
    return int32_t(uint32_t(a) + uint32_t(uint64_t(b)));
}

// One pass over the range: the numbered rules per event.
class StatScan {
public:
    // o_ refers to out.options, and the scan reads out.range and out.filtering, so all three must
    // be set before run is called.
    StatScan(Statistics& out, LoadedLog& log, const FilterState& filters, bool useFilter,
             bool useUnitRef)
        : out_(out), log_(log), filters_(filters), o_(out.options), useFilter_(useFilter),
          useUnitRef_(useUnitRef) {}

    void run() {
        // Bounds read once: the counting stores through pointers the
        // compiler cannot tell from the list's own (8 instructions per
        // event).
        const std::span<pEvent> events(log_.events);
        // A negative first index starts at 0. The loop stops at the first event later than the
        // end, so it relies on the events being in time order.
        for (size_t i = size_t(std::max(0, out_.range.firstIndex));
             i < events.size() && events[i].time <= out_.range.end; ++i) {
            pEvent& e = events[i];
            out_.lastScannedTime = e.time;
            if (!inSegment(e)) continue;
            count(e);
        }
        closeSegment();
        out_.combatTime = combatTime_;
    }

private:
    // Combat segments: with only combat an event outside every block closes
    // the open segment and is skipped.
    bool inSegment(const pEvent& e) {
        // With only combat, block events at 100 and 400, one outside at 500, then block events at
        // 900 and 1000 give 300 + 100 = 400. Without the option one segment spans all scanned
        // events.
        if (o_.onlyCombat && !(e.flags & EventFlag::inCombatBlock)) {
            closeSegment();
            return false;
        }
        if (!segmentOpen_) {
            segmentOpen_ = true;
            segmentFirst_ = e.time;
        }
        segmentLast_ = e.time;
        return true;
    }
    void closeSegment() {
        if (segmentOpen_) combatTime_ = wrapAdd(combatTime_, int64_t(segmentLast_) - segmentFirst_);
        segmentOpen_ = false;
    }

    bool passes(const pEvent& e) const {
        bool passed = true;
        if (useFilter_) passed = filters_.eventPasses(e);
        if (useUnitRef_) passed = passed && inFocus(e, o_.focusBoth, o_.focusType);
        return passed;
    }

    // The order of the steps matters: a revival comes before the amounts, so that a heal on the
    // same event counts, and death comes last, so that damage on the death event still enters the
    // deficit and its maximum.
    void count(pEvent& e) {
        const bool passed = passes(e);
        const rSpellParams& p = log_.spells.spellParams(e.spell);
        UnitStats* src = out_.of(e.source);
        UnitStats* dst = out_.of(e.dest);

        if (e.flags & EventFlag::registryCombat) {
            if (src) src->flags |= StatFlag::counted;
            if (dst) dst->flags |= StatFlag::counted;
        }
        if (src && e.tags.has(T::eventIsInitbyPlayer)) {
            if (p.optionBits & SpellOption::UsedForTanking) src->flags |= StatFlag::tankingSpell;
            // A known class is never relearnt: the call is skipped for it.
            if (src->unitClass == 0)
                learnClass(src->unitClass, src->healthEstimate, log_.spells, e.spell);
        }
        if (dst) {
            // Signs soon after death are ignored: after a death at 1000, a sign at 1150 does
            // nothing, one at 1151 revives. The 64-bit difference cannot overflow.
            if (dst->deficit == kDeadMarker && (e.flags & EventFlag::aliveSign) &&
                int64_t(e.time) - dst->deathTime > kReviveDelay)
                revive(*dst);
            if (out_.filtering) dst->flags |= StatFlag::filtering;
        }
        if (src) {
            // One mask test for the events that are none (nearly all).
            if ((e.tags.bits & kWatchedTags) || e.kind == EventKind::SPELL_STOLEN) countWatched(e);
            if (out_.filtering) src->flags |= StatFlag::filtering;
            // Only passed events count as activity, so a filter also narrows the active time.
            if (passed && (e.flags & EventFlag::activity)) act(*src, e.time);
        }
        // Only these events add amounts; the others skip the values record
        // (the build went from 245 to 207 instructions per event).
        if (e.tags.bits & kAmountTags) countAmounts(e, passed, p, src, dst);
        // Must run after the amounts and before the death below, which replaces the deficit with
        // the marker.
        if (dst && !dst->dead) trackDeficit(*dst);
        if (dst && e.tags.has(T::eventIsDeath)) {
            dst->deficit = kDeadMarker;
            dst->dead = true;
            dst->deathTime = e.time;
        }
    }

    [[gnu::noinline]] void countWatched(const pEvent& e) {
        const int column = watchedColumn(e);
        out_.watched.count(e, column, out_);
        if (out_.onWatchedEvent) out_.onWatchedEvent(e, column);
    }

    // An event may carry several tags, so damage, absorb and heal are tested one after another;
    // only damage and full miss exclude each other. The verdict drops no amount but is handed to
    // add with it. Deficits and role counters ignore the verdict.
    void countAmounts(const pEvent& e, bool passed, const rSpellParams& p, UnitStats* src,
                      UnitStats* dst) {
        const EventValues v = eventValues(e);
        // With showAbsorbs, a raid unit's hit of 700 with 300 absorbed adds 1000 to damage done,
        // while the target gets 700 taken and 300 mitigation.
        const int32_t m = o_.showAbsorbs && e.tags.has(T::eventIsInitbyRaidUnit) ? v.absorbed : 0;
        const bool playerSource = src && e.source->kind == UnitKind::player;
        const bool roleSpell = !(p.optionBits & SpellOption::ExcludeRoleDetection);

        if (e.tags.has(T::eventIsDamage)) {
            if (src) {
                const bool credited =
                    !(o_.noFriendDamage && e.tags.has(T::eventIsFriendlyVsFriendly));
                if (playerSource && roleSpell && e.tags.has(T::eventIsFriendlyVsOther))
                    ++src->damageOnOthers;
                if (credited) src->own[Stat::damageDone].add(passed, int64_t(v.amount) + m);
            }
            if (dst) {
                // Logs write -1 for "no overkill"; only a real overkill is
                // damage beyond the unit's health.
                if (!dst->dead)
                    dst->deficit =
                        wrapAdd(dst->deficit, int64_t(v.amount) - std::max(v.overkill, 0));
                // The total takes the whole amount, the deficit only what health could lose: 500
                // with 200 overkill adds 500 here and 300 there. A dead unit's deficit is left
                // alone so that the marker survives.
                dst->own[Stat::damageTaken].add(passed, v.amount);
                dst->own[Stat::mitigation].add(passed,
                                               int64_t(v.absorbed) + v.blocked + v.resisted);
            }
        } else if (e.tags.has(T::eventIsFullMiss) && dst) {
            // A full absorb also carries the damage tag and was counted
            // just above; counting it here too would double its mitigation.
            dst->own[Stat::mitigation].add(passed, int64_t(v.absorbed) + v.blocked + v.resisted);
        }

        if (e.tags.has(T::eventIsEstimatedAbsorb)) {
            // Absorbs count in their own column either way and enter the healing totals only under
            // this condition. Healing taken gets the raw value, not the effective one.
            const bool asHeal =
                o_.mergeAbsorbs && !(p.optionBits & SpellOption::NoAbsorbAffiliation);
            if (src) {
                src->own[Stat::absorbDone].add(passed, v.absorbEffective);
                if (asHeal) {
                    src->own[Stat::effectiveHealDone].add(passed, v.absorbEffective);
                    src->own[Stat::rawHealDone].add(passed, v.absorbRaw);
                }
            }
            if (asHeal && dst) dst->own[Stat::healingTaken].add(passed, v.absorbRaw);
        }

        if (e.tags.has(T::eventIsHeal)) {
            // Heals on a dead unit leave its deficit and healing taken alone; the source can still
            // be credited below.
            if (dst && !dst->dead) {
                // Overheal proves that the unit is at full health, so the deficit is exactly 0
                // whatever was assumed before.
                if (v.overheal > 0) {
                    dst->deficit = 0;
                    dst->healthKnown = true;
                    dst->revived = false;
                } else if (!dst->revived) {
                    // After a revival the health is uncertain, so heals lower the deficit again
                    // only once an overheal has cleared revived.
                    dst->deficit = wrapAdd(dst->deficit, -int64_t(v.heal));
                    // Below 0 means healed beyond the assumed full health. With known health that
                    // is cut to 0; otherwise the negative value stays for trackDeficit.
                    if (dst->deficit < 0 && dst->healthKnown) dst->deficit = 0;
                }
                dst->own[Stat::healingTaken].add(passed, int64_t(v.amount) + m);
            }
            const bool credited = !(o_.noEnemyHeal && e.tags.has(T::eventSourceIsFriend) &&
                                    e.tags.has(T::eventIsFriendlyVsOther));
            // Heals on the source itself or on a unit it owns are left out. This counts events,
            // not amounts.
            if (playerSource && roleSpell && !e.tags.has(T::eventIsSelf) &&
                !e.tags.has(T::eventIsFriendlyVsOther) && e.dest && e.dest->owner != e.source)
                ++src->healsOnOthers;
            if (src && credited) {
                src->own[Stat::effectiveHealDone].add(passed, int64_t(v.heal) - v.overheal + m);
                src->own[Stat::rawHealDone].add(passed, int64_t(v.heal) + m);
            }
        }
    }

    // Estimates gathered before the death are kept only when the health is known; otherwise they
    // start again from 0. startDeficit stays either way.
    static void revive(UnitStats& u) {
        u.deficit = 0;
        u.deathTime = 0;
        u.revived = true;
        u.dead = false;
        if (!u.healthKnown) {
            u.estimatedMaxHealth = 0;
            u.maxDeficit = 0;
        }
    }

    // Adds the time since the last action unless it exceeds the limit: actions at 1000, 1300 and
    // 2000 add 300 and then nothing, as 700 is over 600. lastAction 0 means no action yet.
    static void act(UnitStats& u, int32_t time) {
        int64_t gap = u.lastAction != 0 ? int64_t(time) - u.lastAction : 0;
        if (gap > kActivityGap) gap = 0;
        u.activity = wrapAdd(u.activity, gap);
        u.lastAction = time;
    }

    // A negative deficit on a unit of unknown health shows what it was missing at the start: heals
    // of 400 before any damage leave -400, so it has at least 400 health. INT32_MIN is left out
    // because its negation does not fit.
    static void trackDeficit(UnitStats& u) {
        u.maxDeficit = std::max(u.maxDeficit, u.deficit);
        if (!u.healthKnown && u.deficit < 0 && u.deficit != INT32_MIN) {
            u.maxDeficit = std::max(u.maxDeficit, -u.deficit);
            if (!u.revived) u.startDeficit = std::max(u.startDeficit, -u.deficit);
        }
        u.estimatedMaxHealth = std::max(u.estimatedMaxHealth, u.maxDeficit);
    }

    Statistics& out_;
    LoadedLog& log_;
    const FilterState& filters_;
    const StatOptions& o_;
    bool useFilter_;
    bool useUnitRef_;
    bool segmentOpen_ = false;
    int32_t segmentFirst_ = 0;
    int32_t segmentLast_ = 0;
    int32_t combatTime_ = 0;
};

// Every instance of the all-units list gets a fresh block at its display
// id; its class and health estimate start there from 0 again.
void resetUnits(Statistics& out, const LoadedLog& log) {
    // One place more than the counter, so that ids index directly. Pointers got from of() earlier
    // must not be used after this.
    out.units.assign(size_t(std::max(0, log.units.displayIdCounter)) + 1, UnitStats{});
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances)
            if (u->displayId > 0 && size_t(u->displayId) < out.units.size())
                out.units[size_t(u->displayId)].instance = u.get();
}

std::string statusText(const Statistics& s, const rSelection& sel, const LoadedLog& log) {
    const auto clock = [&log](int32_t t) {
        return timeText(t, 0, TimeStyle::clockCs, log.timeBase);
    };
    std::string text;
    if (sel.state == SelectionState::startOnly) {
        text = "Time start at: " + clock(sel.start);
    } else if (sel.state == SelectionState::range) {
        text = "Time selection: " + clock(sel.start) + " to " + clock(sel.end);
        if (!sel.name.empty()) text += " (" + sel.name + ") ";
    } else {
        text = "No time selection. Using complete log.";
    }
    text += " (CombatTime: " + durationText(s.combatTime, false) + ") ";
    return text;
}

} // namespace

Statistics::Statistics() : groups(makeGroupNodes()) {}

// The comparison with the block's instance rejects a unit whose id is in range but which this
// build did not register under it.
UnitStats* Statistics::of(const tUnitData* u) {
    if (!u || u->displayId <= 0 || size_t(u->displayId) >= units.size()) return nullptr;
    UnitStats& s = units[size_t(u->displayId)];
    return s.instance == u ? &s : nullptr;
}

const UnitStats* Statistics::of(const tUnitData* u) const {
    return const_cast<Statistics*>(this)->of(u);
}

uint32_t Statistics::classColourOf(const tUnitData* u) const {
    uint8_t cls = 0;
    if (u) {
        const UnitStats* s = of(u);
        cls = s && s->unitClass != 0 ? s->unitClass : u->lastClass;
    }
    return classStat(cls).colour;
}

StatRange statRange(const rSelection& selection, const LoadedLog& log) {
    StatRange r;
    r.end = log.analysis.listEndTime;
    if (selection.state == SelectionState::none) return r;
    r.firstIndex = selection.firstIndex;
    if (selection.state == SelectionState::range) {
        r.end = selection.end;
        r.blockBuild = selection.fromList != 0;
    }
    return r;
}

// The first match wins, so the order decides for events with several marks: a SPELL_STOLEN event
// that also has the buff dispel tag gives 4, not 1.
int watchedColumn(const pEvent& e) {
    if (e.tags.has(T::eventIsAuraBroken)) return 5;
    if (e.kind == EventKind::SPELL_STOLEN) return 4;
    if (e.tags.has(T::eventIsInterrupt)) return 3;
    if (e.tags.has(T::eventIsDebuffDispelled)) return 2;
    if (e.tags.has(T::eventIsBuffDispelled)) return 1;
    return 0;
}

void buildStatistics(Statistics& out, LoadedLog& log, const FilterState& filters, AppContext& app,
                     const rSelection& selection, const StatOptions& options, Host& host) {
    // Returns before touching out, which keeps its previous results.
    if (app.notReady || log.events.empty()) return;
    host.setStatus(StatusPanel::step, "Building Stats...");
    for (tGlobalNode& g : out.groups) g.reset();
    out.watched.clear();

    out.built = true;
    out.options = options;
    out.range = statRange(selection, log);
    // An option takes effect only when it has something to work with: with the unit reference on
    // but no instance in focus, it does not switch filtering on.
    const bool useFilter = options.useFilter && !filters.active().empty();
    const bool useUnitRef = options.useUnitRef && anyInstanceInFocus(log);
    out.filtering = useFilter || useUnitRef;
    out.combatTime = 0;
    out.lastScannedTime = 0;
    out.listed.clear();
    out.rows.clear();
    out.childRows.clear();
    out.registeredHealth.clear();
    resetUnits(out, log);

    // Has to precede the scan, where passes asks for the verdicts.
    if (useFilter) evaluateFilters(out.range, log, filters, app);
    StatScan(out, log, filters, useFilter, useUnitRef).run();
    finishEntries(out, log);
    buildRows(out);

    out.statusText = statusText(out, selection, log);
    host.setStatus(StatusPanel::step, out.statusText);
}

// An instance without a block gets zeros, so that values of an earlier build do not linger.
// lastClass changes only when a class was learnt and so outlives builds that learnt none.
void publishStatistics(const Statistics& stats, LoadedLog& log) {
    for (tUnitInfo* entry : log.analysis.allUnits)
        for (auto& u : entry->instances) {
            const UnitStats* s = stats.of(u.get());
            u->unitClass = s ? s->unitClass : 0;
            if (u->unitClass != 0) u->lastClass = u->unitClass;
            u->healthEstimate = s ? s->healthEstimate : 0;
            u->mergedCount = s ? s->mergedCount : 0;
        }
    for (const auto& [entry, health] : stats.registeredHealth)
        entry->params.registeredHealth = health;
}

} // namespace osk
