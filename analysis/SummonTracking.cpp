#include "analysis/SummonTracking.h"

#include "model/Event.h"
#include "model/UnitData.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace osk {
namespace {

// A time plus a window offset of the rules file, kept inside the time range:
// offsets come from a text file and may be as large as its integers.
int32_t offsetTime(int32_t time, int32_t offset) {
    return int32_t(std::clamp<int64_t>(int64_t(time) + offset, INT32_MIN, INT32_MAX));
}

// An expectation opened by one triggering event (tSummonTracker).
struct tSummonTracker {
    size_t trigger;    // index of the triggering event
    tUnitData* caster; // its source, the owner given to the units found
    int32_t npcId;
    int32_t remaining;
    int32_t windowStart; // absolute times, centiseconds
    int32_t windowEnd;
};

// The instance takes the expectation: it acts as the expected NPC id and
// has no owner yet. The caster itself is never made its own owner.
bool takes(const tSummonTracker& x, const tUnitData* u) {
    return u && !u->owner && u->id == x.npcId && u != x.caster;
}

void openExpectations(const pEvent& e, size_t index, std::span<const SummonRule> rules,
                      std::vector<tSummonTracker>& open) {
    if (!e.source) return;
    for (const SummonRule& r : rules)
        if (r.eventKind == e.kind && r.spell == e.spell)
            open.push_back({index, e.source, r.npcId, r.count, offsetTime(e.time, r.windowStart),
                            offsetTime(e.time, r.windowEnd)});
}

void assignOne(const pEvent& e, size_t index, std::vector<tSummonTracker>& open) {
    for (tSummonTracker& x : open) {
        if (e.time < x.windowStart || x.trigger == index) continue;
        tUnitData* u = takes(x, e.source) ? e.source : takes(x, e.dest) ? e.dest : nullptr;
        if (!u) continue;
        u->owner = x.caster;
        --x.remaining;
        return;
    }
}

void expire(int32_t time, std::vector<tSummonTracker>& open) {
    for (size_t k = open.size(); k-- > 0;)
        if (open[k].windowEnd <= time || open[k].remaining <= 0) open.erase(open.begin() + k);
}

// Bit k set when some rule may trigger on event kind k (k taken modulo 64):
// most events then skip the rule list. Summon tracking of a generated raid
// log went from 41 to 21 instructions per event (callgrind).
uint64_t triggerKinds(std::span<const SummonRule> rules) {
    uint64_t kinds = 0;
    for (const SummonRule& r : rules)
        kinds |= r.eventKind < 64 ? uint64_t{1} << r.eventKind : ~uint64_t{0};
    return kinds;
}

} // namespace

void trackSummons(std::span<pEvent> events, std::span<const SummonRule> rules) {
    if (rules.empty()) return;
    const uint64_t kinds = triggerKinds(rules);
    std::vector<tSummonTracker> open;
    for (size_t i = 0; i < events.size(); ++i) {
        const pEvent& e = events[i];
        if ((kinds >> (e.kind & 63)) & 1) openExpectations(e, i, rules, open);
        if (open.empty()) continue;
        assignOne(e, i, open);
        expire(e.time, open);
    }
}

} // namespace osk
