/*
 * Fills the graph's curves from the log's events, sorted into buckets of kBucketCs each.
 * recomputeCurves fixes the time window, has the filter verdicts evaluated for it and then runs
 * one of two walkers. OverviewCurves fills a curve per row and the raid curves; DetailCurves fills
 * the curves and aura lines of a single unit. Both use the same g.curves slots, so a run replaces
 * what the other mode left there. Rates go through addToCurve, which spreads an amount over
 * neighbouring buckets, and health goes through applyHealth, which changes one bucket and relies
 * on carry to fill the gaps.
 */
#include "graph/GraphCurves.h"

#include "analysis/EventValues.h"
#include "graph/GraphScene.h"
#include "graph/Rounding.h"
#include "graph/rGraph.h"
#include "model/AppContext.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/Text.h"
#include "model/UnitOps.h"
#include "model/filter/FilterState.h"
#include "stats/Statistics.h"
#include "stats/VisibleEvents.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>

namespace osk {
namespace {

using T = EventTag;

// A dead unit comes back at a sign of life more than this many cs after.
constexpr int32_t kReviveDelay = 150;
// The damage-in curves count at most this much overkill with CAPO on.
constexpr int32_t kOverkillCap = 5000;

// Limits instead of wrapping: 3000000000 becomes 2147483647. Sums are formed in 64 bits and
// brought back through here.
int32_t saturate(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The events a curve computation walks, and where the walk stopped.
struct CurveWindow {
    int32_t limit = kUnboundedBucket; // last bucket a rate may reach
    int32_t lastTime = 0;             // the filter verdicts are needed up to here
};

// Sets the walk's start, base and end in the graph. Without a selection the walk starts at
// firstEventIndex and has no end; a selection supplies its own start, and just the range state
// adds an end. curveEnd is -1 when there is none.
CurveWindow setCurveWindow(rGraph& g, const LoadedLog& log) {
    const rSelection& s = g.selection;
    CurveWindow w;
    if (s.state == SelectionState::none) {
        // An index past the last event has no time to read, so the view's start stands in for it.
        g.curveFirstIndex = g.firstEventIndex;
        g.curveStart = size_t(g.firstEventIndex) < log.events.size()
                           ? log.events[size_t(g.firstEventIndex)].time
                           : g.viewStart;
        // Rounds down to a whole second, so bucket 0 begins on one: a start of 1234 gives a base
        // of 1200.
        g.curveBase = g.curveStart / 100 * 100;
        g.curveEnd = -1;
    } else {
        g.curveFirstIndex = s.firstIndex;
        g.curveStart = s.start;
        g.curveBase = std::max(0, s.start) / 100 * 100;
        g.curveEnd = -1;
        if (s.state == SelectionState::range) {
            // The end is exclusive and covers the last second whole: 1234 becomes 1300.
            g.curveEnd = saturate(int64_t(std::max(0, s.end)) / 100 * 100 + 100);
            // Four buckets to a second: a base of 1000 and an end of 1300 give a limit of 12.
            // Without a range the limit stays unbounded.
            w.limit = saturate((int64_t(g.curveEnd) - g.curveBase) / 100 * 4);
        }
    }
    // The last centisecond that still falls into kLastWalkBucket, cut to just before curveEnd when
    // there is one, so that filters are not evaluated for events the walk will not reach.
    int64_t last = int64_t(g.curveBase) + int64_t(kLastWalkBucket + 1) * kBucketCs - 1;
    if (g.curveEnd >= 0) last = std::min<int64_t>(last, int64_t(g.curveEnd) - 1);
    w.lastTime = saturate(last);
    return w;
}

// The shared parts of both computations: the window, the walk's stop, the
// event tests.
class CurveWalk {
public:
    // Keeps references to the graph and the scene, so both must outlive the walk.
    CurveWalk(Graph& graph, const GraphScene& scene, const CurveWindow& window)
        : graph_(graph), g_(graph.g), scene_(scene), o_(scene.options), limit_(window.limit),
          events_(scene.log->events) {}

    // Calls f(event, bucket) for the events of the window in order; returns
    // the time at which the walk stopped.
    template <class F> int32_t walk(F&& f) {
        // Starting from curveStart gives a defined stop, and an uptime window of zero length, when
        // there are no events.
        int32_t stop = g_.curveStart;
        for (size_t i = size_t(std::max(0, g_.curveFirstIndex)); i < events_.size(); ++i) {
            const pEvent& e = events_[i];
            const int64_t bucket = (int64_t(e.time) - g_.curveBase) / kBucketCs;
            // Leaves curveLastBucket as recomputeCurves set it, at the last bucket of a curve; so
            // does running out of events. Just an event at or past the range's end lowers it,
            // below.
            if (bucket > kLastWalkBucket) return e.time;
            if (g_.curveEnd >= 0 && e.time >= g_.curveEnd) {
                g_.curveLastBucket = int32_t(bucket);
                return e.time;
            }
            // Updated before the test for negative buckets, so events ahead of the base also move
            // the stop.
            stop = e.time;
            if (bucket < 0) continue;
            f(e, int32_t(bucket));
        }
        return stop;
    }

    bool passesFocus(const pEvent& e) const {
        // Without a focus everything passes; likewise passesFilter accepts everything when the
        // scene has no filters.
        return !g_.focusActive || inFocus(e, o_.focusBoth, o_.focusType);
    }
    bool passesFilter(const pEvent& e) const {
        return !scene_.filters || scene_.filters->eventPasses(e);
    }
    // Focus (when a unit is in focus) and, with useFilterInArray, filter.
    bool passes(const pEvent& e) const {
        return passesFocus(e) && (!o_.useFilterInArray || passesFilter(e));
    }
    int32_t absorbExtra(const pEvent& e, const EventValues& v) const {
        // Absorbed amounts count for events started by raid units, and just while the option is
        // on; otherwise the extra is 0.
        return o_.showAbsorbs && e.tags.has(T::eventIsInitbyRaidUnit) ? v.absorbed : 0;
    }
    void add(linearray& c, int32_t bucket, int64_t amount, int32_t* sharedMax = nullptr) const {
        addToCurve(c, bucket, limit_, g_.instaWindow, amount, sharedMax);
    }
    // Carries a health curve's value forward to `bucket`.
    void carry(linearray& c, int32_t from, int32_t bucket) const {
        // From bucket 3 to 7, the value in 3 is copied into 4 to 7. The target is cut to the limit
        // and to the curve's size, and nothing happens when it does not lie beyond the start.
        const int32_t to = std::min({bucket, limit_, kCurveBuckets - 1});
        if (to <= from) return;
        std::fill(c.values.begin() + from + 1, c.values.begin() + to + 1, c.values[size_t(from)]);
    }

    int32_t healthEstimate(const tUnitData* u) const {
        const UnitStats* s = scene_.statsOf(u);
        // Without statistics for the unit its own stored estimate is used; startDeficit falls back
        // to 0 instead.
        return s ? s->healthEstimate : u->healthEstimate;
    }
    int32_t startDeficit(const tUnitData* u) const {
        const UnitStats* s = scene_.statsOf(u);
        return s ? s->startDeficit : 0;
    }

protected:
    Graph& graph_;
    rGraph& g_;
    const GraphScene& scene_;
    const GraphOptions& o_;
    int32_t limit_;
    std::span<const pEvent> events_;
};

// Walks the events once for the rows of the overview and the raid curves together. prepare must
// come first: it clears the curves and decides which raid curves are visible, and both walks skip
// the raid curves altogether when none is.
class OverviewCurves : public CurveWalk {
public:
    using CurveWalk::CurveWalk;

    void run() {
        prepare();
        if (g_.curveKind == CurveKind::health)
            healthCurves();
        else
            rateCurves();
    }

private:
    void prepare() {
        GraphRows& rows = graph_.rows;
        // The shared maxima grow as amounts are added and do not shrink, so they start over with
        // each computation.
        std::fill(rows.npcMax.begin(), rows.npcMax.end(), 0);
        for (size_t r = 0; r < rows.units.size(); ++r) {
            linearray& c = rows.curves[r];
            c.clear();
            // Health curves hold the health missing. The deficit at the start goes into bucket 0,
            // from where carry takes it forward.
            if (g_.curveKind == CurveKind::health) c.values[0] = startDeficit(rows.units[r]);
        }
        // Without a focus or an active filter both curves of a pair would show the same amounts,
        // so the unfiltered one is hidden.
        const bool restricted =
            g_.focusActive || (o_.useFilterInArray && scene_.filterActive());
        // Entry 0 is a filler that lets buttons[k] match slot k.
        const bool buttons[5] = {false, o_.raidDpsOut, o_.raidHpsOut, o_.raidDpsIn,
                                 o_.raidEffHpsOut};
        for (int k = 1; k <= 4; ++k) {
            linearray& all = g_.curves[size_t(k)];
            linearray& passing = g_.curves[size_t(k + RaidCurve::filtered)];
            all.clear();
            passing.clear();
            all.visible = buttons[k] && restricted;
            passing.visible = buttons[k];
        }
    }

    // One event on the raid curves of slots base+1 .. base+4.
    void addRaidEvent(int32_t bucket, int base, const pEvent& e, const EventValues& v) {
        // Base 0 reaches the unfiltered curves, base RaidCurve::filtered the filtered ones.
        auto slot = [&](int k) -> linearray& { return g_.curves[size_t(base + k)]; };
        const bool damage = e.tags.has(T::eventIsDamage);
        if (damage && e.tags.has(T::eventIsReceivedbyRaidUnit) && slot(RaidCurve::dpsIn).visible) {
            // A negative overkill counts as none. With the cap on, an amount of 20000 with 9000
            // overkill adds 20000 - 9000 + 5000 = 16000; with it off, the full 20000.
            const int64_t overkill = std::max(v.overkill, 0);
            const int64_t capped = o_.capOverkill ? std::min<int64_t>(overkill, kOverkillCap) : overkill;
            add(slot(RaidCurve::dpsIn), bucket, int64_t(v.amount) - overkill + capped);
        }
        // Incoming damage is handled above because its source need not be a raid unit; what
        // follows is output of the raid.
        if (!e.tags.has(T::eventIsInitbyRaidUnit)) return;
        const int32_t extra = absorbExtra(e, v);
        // With noFriendDamage on, damage without the eventIsFriendlyVsOther tag is left out.
        if (damage && slot(RaidCurve::dpsOut).visible &&
            !(o_.noFriendDamage && !e.tags.has(T::eventIsFriendlyVsOther)))
            add(slot(RaidCurve::dpsOut), bucket, int64_t(v.amount) + extra);
        if (!e.tags.has(T::eventIsHeal)) return;
        if (o_.noEnemyHeal && e.tags.has(T::eventIsFriendlyVsOther)) return;
        if (slot(RaidCurve::hpsOut).visible)
            add(slot(RaidCurve::hpsOut), bucket, int64_t(v.heal) + extra);
        // A heal of 1000 with 300 overheal and no absorb adds 700 here and 1000 to the hpsOut
        // curve.
        if (slot(RaidCurve::effHpsOut).visible)
            add(slot(RaidCurve::effHpsOut), bucket, int64_t(v.heal) + extra - v.overheal);
    }

    bool anyRaidCurve() const {
        for (int k = 1; k <= 8; ++k)
            if (g_.curves[size_t(k)].visible) return true;
        return false;
    }

    void raidEvents(const pEvent& e, int32_t bucket, bool passing) {
        // These tests come before eventValues, so events that cannot change a raid curve are
        // dropped early.
        if (!raidCurves_ || !(e.tags.bits & kAmountTags)) return;
        const EventValues v = eventValues(e);
        // The unfiltered curves take the event regardless of focus and filter; the filtered ones
        // need passing.
        addRaidEvent(bucket, 0, e, v);
        if (passing) addRaidEvent(bucket, RaidCurve::filtered, e, v);
    }

    void healthCurves() {
        GraphRows& rows = graph_.rows;
        raidCurves_ = anyRaidCurve();
        int32_t last = 0;
        walk([&](const pEvent& e, int32_t bucket) {
            // On entering a later bucket, the rows are first filled up to it with their last
            // values. The event then changes a bucket that already holds the current deficit, and
            // quiet stretches show no gaps.
            if (bucket > last) {
                for (linearray& c : rows.curves) carry(c, last, bucket);
                last = bucket;
            }
            // Health follows the receiving unit whatever the focus or filter says, since hidden
            // events still change it. A negative row means the unit is not shown.
            const int32_t row = rows.rowIndex(e.dest);
            if (row >= 0) applyHealth(rows.curves[size_t(row)], e, bucket);
            raidEvents(e, bucket, passes(e));
        });
        const int height = graph_.metrics.unitCurveHeight;
        for (size_t r = 0; r < rows.units.size(); ++r)
            rows.curves[r].scale = std::max(1, healthEstimate(rows.units[r]) / height);
    }

    void rateCurves() {
        GraphRows& rows = graph_.rows;
        raidCurves_ = anyRaidCurve();
        // A kind other than damage counts heals, as health has gone to healthCurves before this.
        const uint8_t tag = g_.curveKind == CurveKind::damage ? T::eventIsDamage : T::eventIsHeal;
        int32_t globalMax = 0;
        walk([&](const pEvent& e, int32_t bucket) {
            const bool passing = passes(e);
            raidEvents(e, bucket, passing);
            if (!passing || !e.tags.has(tag)) return;
            const int32_t row = rows.rowIndex(e.source);
            if (row < 0) return;
            const EventValues v = eventValues(e);
            // A row with an npc slot shares its maximum with the rows of that slot; the other rows
            // share globalMax. These maxima are gathered during the walk and used for scaling
            // afterwards.
            const int32_t slot = rows.npcSlot[size_t(row)];
            add(rows.curves[size_t(row)], bucket, int64_t(v.amount) + absorbExtra(e, v),
                slot >= 0 ? &rows.npcMax[size_t(slot)] : &globalMax);
        });
        const int height = graph_.metrics.unitCurveHeight;
        for (size_t r = 0; r < rows.units.size(); ++r) {
            const int32_t slot = rows.npcSlot[r];
            // With relativeRatio, rows that share a maximum can be compared by height; without it,
            // a row fills its own height. For a row maximum of 3000, a shared one of 9000 and a
            // height of 30, the scales are 300 and 100.
            const int32_t max = !o_.relativeRatio ? rows.curves[r].max
                                : slot >= 0        ? rows.npcMax[size_t(slot)]
                                                   : globalMax;
            rows.curves[r].scale = std::max(1, max / height);
        }
    }

    // The tags of the events that change a raid curve.
    static constexpr uint64_t kAmountTags =
        (uint64_t{1} << T::eventIsDamage) | (uint64_t{1} << T::eventIsHeal);
    // Set before a walk starts, so visibility is checked once and not for each event.
    bool raidCurves_ = false;
};

// Computes the curves of the detail unit and, in the same walk, its aura lines. Sorting, closing
// and uptimes wait until the walk is over, because they need its stop time and lineIndex_ holds
// positions in the unsorted list.
class DetailCurves : public CurveWalk {
public:
    using CurveWalk::CurveWalk;

    void run() {
        const tUnitData* unit = g_.detailUnit;
        for (int k = 1; k <= 8; ++k) g_.curves[size_t(k)].clear();
        linearray& deficit = g_.curves[DetailCurve::deficit];
        deficit.values[0] = startDeficit(unit);
        g_.auraLines.clear();
        lineIndex_.clear();
        int32_t last = 0;
        const int32_t stop = walk([&](const pEvent& e, int32_t bucket) {
            if (bucket > last) {
                carry(deficit, last, bucket);
                last = bucket;
            }
            // Applied before the focus and filter tests, because hidden events change the unit's
            // health too.
            if (e.dest == unit) applyHealth(deficit, e, bucket);
            if (!passesFocus(e)) return;
            const bool passed = passesFilter(e);
            // Aura lines obey the filter even when useFilterInArray is off; the curves do so just
            // when it is on. An event exactly at the selection's start is left out, one at its end
            // is taken.
            if (passed && e.time > g_.selection.start && e.time <= g_.selection.end)
                updateAuraLines(e);
            if (!passed && o_.useFilterInArray) return;
            addRates(e, bucket);
        });
        const int height = graph_.metrics.detailCurveHeight;
        for (int k = DetailCurve::dpsOut; k <= DetailCurve::hpsIn; ++k)
            g_.curves[size_t(k)].scale = std::max(1, g_.curves[size_t(k)].max / height);
        deficit.scale = std::max(1, healthEstimate(unit) / height);
        // Effective healing takes the scale of total healing, so the two can be compared by
        // height. This must follow the loop that sets that scale.
        g_.curves[DetailCurve::effHpsOut].scale = g_.curves[DetailCurve::hpsOut].scale;
        finishAuraLines(stop);
    }

private:
    void addRates(const pEvent& e, int32_t bucket) {
        const bool damage = e.tags.has(T::eventIsDamage);
        const bool heal = e.tags.has(T::eventIsHeal);
        if (!damage && !heal) return;
        const tUnitData* unit = g_.detailUnit;
        const EventValues v = eventValues(e);
        const int32_t extra = absorbExtra(e, v);
        CurveSlots& c = g_.curves;
        // Source and receiver are tested separately, so a unit that heals itself counts on both
        // sides.
        if (e.source == unit) {
            if (damage) add(c[DetailCurve::dpsOut], bucket, int64_t(v.amount) + extra);
            if (heal) {
                add(c[DetailCurve::hpsOut], bucket, int64_t(v.heal) + extra);
                add(c[DetailCurve::effHpsOut], bucket, int64_t(v.heal) + extra - v.overheal);
            }
        }
        if (e.dest == unit) {
            // Incoming damage is added without the absorbed extra, unlike the other rates here.
            if (damage) add(c[DetailCurve::dpsIn], bucket, v.amount);
            if (heal) add(c[DetailCurve::hpsIn], bucket, int64_t(v.heal) + extra);
        }
    }

    // The aura line of the event's (spell, other unit) for the detail mode.
    void updateAuraLines(const pEvent& e) {
        const AuraChange change = auraChange(e);
        if (change == AuraChange::none) return;
        // An application that carries an amount neither opens nor changes a line.
        if (change == AuraChange::apply && eventValues(e).amount != 0) return;
        const tUnitData* unit = g_.detailUnit;
        // Stays null in the two event modes, which gives one line per spell; the two aura modes
        // split the lines by the unit on the other side.
        tUnitData* other = nullptr;
        switch (g_.detailMode) {
        case DetailMode::eventOut:
            if (e.source != unit) return;
            break;
        case DetailMode::eventIn:
            if (e.dest != unit) return;
            break;
        case DetailMode::auraCasted:
            if (e.source != unit) return;
            other = e.dest;
            break;
        case DetailMode::auraGained:
            if (e.dest != unit) return;
            other = e.source;
            break;
        default:
            return;
        }
        if (scene_.log->spells.spellParams(e.spell).optionBits & SpellOption::SingleAuraLine)
            other = nullptr;
        // The spell fills the upper half and the other unit's id the lower: spell 5 with unit 3
        // gives 0x0000000500000003. A lower half of 0 means no unit, so a unit whose id is below 1
        // is counted as 1.
        const uint64_t key = uint64_t(uint32_t(e.spell)) << 32 |
                             uint32_t(other ? std::max(1, other->displayId) : 0);
        // The map stores positions rather than pointers, because the list may move in memory as it
        // grows.
        const auto [it, isNew] = lineIndex_.try_emplace(key, g_.auraLines.size());
        if (isNew) {
            tauraLine line;
            line.spell = e.spell;
            line.otherUnit = other;
            line.isDebuff = e.tags.has(T::eventIsDebuff);
            g_.auraLines.push_back(std::move(line));
        }
        applyToAuraLine(g_.auraLines[it->second], isNew, change, e.time, g_.curveStart);
    }

    // Lines by spell name (case-insensitive; equal names by slot), closed
    // where the walk stopped, with their uptime.
    void finishAuraLines(int32_t stop) {
        const SpellRegistry& spells = scene_.log->spells;
        auto nameOf = [&](int32_t slot) {
            const tSpellInfo* s = spells.at(slot);
            // A spell that is not found sorts as an empty name, ahead of the named ones.
            return s ? std::string_view(s->name) : std::string_view();
        };
        // Stability keeps lines of the same spell in the order in which their first events came.
        std::stable_sort(g_.auraLines.begin(), g_.auraLines.end(),
                         [&](const tauraLine& a, const tauraLine& b) {
                             const int c = compareNoCase(nameOf(a.spell), nameOf(b.spell));
                             return c != 0 ? c < 0 : a.spell < b.spell;
                         });
        for (tauraLine& line : g_.auraLines) {
            // Segments must be closed first, so that the uptime includes auras still running at
            // the stop.
            closeOpenSegments(line, stop);
            computeUptime(line, int64_t(stop) - g_.curveStart);
        }
    }

    std::unordered_map<uint64_t, size_t> lineIndex_;
};

} // namespace

// Adds a triangle centred on the bucket. An amount of 1000 at bucket 10 with a half width of 2
// adds 500, 1000 and 500 to buckets 9, 10 and 11; buckets 8 and 12 get 0. The centre takes the
// full amount, and a half width below 1 counts as 1.
void addToCurve(linearray& curve, int32_t bucket, int32_t limit, int32_t halfWidth, int64_t amount,
                int32_t* sharedMax) {
    const int32_t d = std::max(1, halfWidth);
    const double perStep = double(amount) / d;
    const int32_t last = std::min({kLastWalkBucket, limit, int32_t(curve.values.size()) - 1});
    // What falls before bucket 0 or past the last one is cut off, not moved to the edge.
    const int64_t from = std::max<int64_t>(int64_t(bucket) - d, 0);
    const int64_t to = std::min<int64_t>(int64_t(bucket) + d, last);
    int32_t* values = curve.values.data();
    int32_t max = curve.max;
    for (int64_t target = from; target <= to; ++target) {
        const int64_t i = target - bucket;
        const double share = double(d - (i < 0 ? -i : i)) * perStep;
        const int32_t v = saturate(int64_t(values[target]) + roundToInt64(share));
        values[target] = v;
        max = std::max(max, v);
    }
    curve.max = max;
    // The shared maximum is raised to the curve's own maximum and is not lowered.
    if (sharedMax) *sharedMax = std::max(*sharedMax, curve.max);
}

// The curve holds missing health: damage raises it and healing lowers it. A death puts kDeadValue
// in the bucket, and carry spreads that marker like any other value until a revival replaces it.
void applyHealth(linearray& curve, const pEvent& e, int32_t bucket) {
    if (bucket < 0 || size_t(bucket) >= curve.values.size()) return;
    int32_t& v = curve.values[size_t(bucket)];
    if (e.tags.has(T::eventIsDeath)) {
        v = kDeadValue;
        // aux keeps the time of death for the revival test below.
        curve.aux = e.time;
        return;
    }
    // After a death at 1000, a sign of life at 1150 is ignored and one at 1151 revives. The unit
    // returns with nothing missing, and the same event is then applied as usual.
    if (v == kDeadValue && (e.flags & EventFlag::aliveSign) &&
        int64_t(e.time) - curve.aux > kReviveDelay)
        v = 0;
    if (v == kDeadValue) return;
    if (e.tags.has(T::eventIsDamage)) {
        const EventValues ev = eventValues(e);
        // Overkill took no health: a deficit of 5000 with a hit of 3000 and 500 overkill becomes
        // 7500.
        v = saturate(int64_t(v) + ev.amount - std::max(ev.overkill, 0));
    } else if (e.tags.has(T::eventIsHeal)) {
        const EventValues ev = eventValues(e);
        v = saturate(int64_t(v) - ev.heal);
        // Overhealing shows that the unit was full, so the deficit drops to 0 even if the estimate
        // had left some.
        if (ev.overheal > 0 || v < 0) v = 0;
    }
}

int32_t curveValueAt(const Graph& graph, const linearray& curve, double divisor) {
    const int64_t b = (int64_t(graph.g.cursorTime) - graph.g.curveBase) / kBucketCs;
    // A cursor outside the curve or a zero divisor reads as 0.
    if (b < 0 || b >= int64_t(curve.values.size()) || divisor == 0) return 0;
    return roundToInt(curve.values[size_t(b)] / divisor);
}

void recomputeCurves(Graph& graph, const GraphScene& scene) {
    rGraph& g = graph.g;
    // Leaves the previous curves as they are when there is nothing to compute from.
    if (!scene.log || g.firstEventIndex == -1 || scene.log->events.empty()) return;
    g.instaWindow = std::max(g.instaWindow, kMinInstaWindow);
    // Reset before the walk, which lowers it just when it meets the end of a range.
    g.curveLastBucket = kCurveBuckets - 1;
    const CurveWindow window = setCurveWindow(g, *scene.log);
    // Has to follow setCurveWindow, whose first index and last time it uses, and precede the
    // walkers, which ask the filters about each event's verdict.
    if (scene.filters && scene.app)
        evaluateFilters(StatRange{g.curveFirstIndex, window.lastTime, false}, *scene.log,
                        *scene.filters, *scene.app);
    // A detail mode without a unit falls back to the overview curves.
    if (g.detailMode != DetailMode::overview && g.detailUnit)
        DetailCurves(graph, scene, window).run();
    else
        OverviewCurves(graph, scene, window).run();
}

} // namespace osk
