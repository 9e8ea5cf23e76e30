/*
 * Rebuilds the watch lines in one pass over the events, from the selection's first index to its
 * end. Two tables indexed by displayId carry the state of the pass: lineOf gives a receiving
 * unit's line and colourOf a caster's colour. Each accepted aura change goes to applyToWatchLine
 * with its caster's colour, and segments still open after the pass are closed at the selection's
 * end.
 */
#include "graph/AuraWatch.h"

#include "analysis/EventValues.h"
#include "graph/rGraph.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"

#include <algorithm>
#include <random>

namespace osk {
namespace {

constexpr uint32_t kWatchSeed = 0x4F534B57;

// Guards the indexing of both tables; entry 0 stays unused.
bool hasId(const tUnitData* u, size_t ids) {
    return u && u->displayId > 0 && size_t(u->displayId) < ids;
}

} // namespace

void buildWatchLines(Graph& graph, const LoadedLog& log) {
    WatchLines& w = graph.watch;
    const rGraph& g = graph.g;
    w.lines.clear();
    // One more than the counter, so an id equal to it still fits: a counter of 3 gives entries 0
    // to 3.
    const size_t ids = size_t(std::max(0, log.units.displayIdCounter)) + 1;
    w.lineOf.assign(ids, -1);
    w.colourOf.assign(ids, 0);
    // The old lines are already cleared here, so dropping the watch or the range leaves none
    // behind.
    if (g.auraWatchSpell == 0 || g.selection.state != SelectionState::range) return;

    std::mt19937 random(kWatchSeed);
    std::uniform_int_distribution<uint32_t> channel(50, 249);
    size_t nextColour = 0;
    // The end's whole second is included: an end of 1234 gives 1300, and an event at 1299 still
    // counts.
    const int64_t stop = int64_t(std::max(0, g.selection.end)) / 100 * 100 + 100;
    for (size_t i = size_t(std::max(0, g.selection.firstIndex)); i < log.events.size(); ++i) {
        const pEvent& e = log.events[i];
        if (e.time >= stop) break;
        if (e.spell != g.auraWatchSpell) continue;
        if (g.auraWatchSource && e.source != g.auraWatchSource) continue;
        uint32_t colour = 0;
        if (hasId(e.source, ids)) {
            uint32_t& own = w.colourOf[size_t(e.source->displayId)];
            // 0 means no colour yet; palette and random colours both have the top byte 0x77, so
            // they cannot be 0.
            if (own == 0) {
                if (nextColour < kWatchPalette.size()) {
                    own = kWatchPalette[nextColour];
                } else {
                    const uint32_t r = channel(random), gr = channel(random), b = channel(random);
                    own = 0x77000000u | r << 16 | gr << 8 | b;
                }
                ++nextColour;
            }
            colour = own;
        }
        if (!hasId(e.dest, ids)) continue;
        const AuraChange change = auraChange(e);
        if (change == AuraChange::none) continue;
        if (change == AuraChange::apply && eventValues(e).amount != 0) continue;
        int32_t& index = w.lineOf[size_t(e.dest->displayId)];
        const bool isNew = index < 0;
        if (isNew) {
            index = int32_t(w.lines.size());
            tauraLine line;
            line.spell = e.spell;
            line.otherUnit = e.dest;
            line.isDebuff = e.tags.has(EventTag::eventIsDebuff);
            w.lines.push_back(std::move(line));
        }
        applyToWatchLine(w.lines[size_t(index)], isNew, change, e.time, g.curveStart, colour);
    }
    for (tauraLine& line : w.lines) closeOpenSegments(line, g.selection.end);
}

} // namespace osk
