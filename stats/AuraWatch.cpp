/*
 * Turns the log's events into one line per unit for the aura being followed. buildWatchLines
 * resets the output, sizes its two display-id tables and feeds the selected events in order to a
 * WatchBuild, which picks the caster's colour, finds or creates the receiver's line and applies
 * the change to it. A last pass closes what is still open. The lookups read the same tables, so
 * they answer from the latest build.
 */
#include "stats/AuraWatch.h"

#include "analysis/EventValues.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "stats/Selection.h"

#include <algorithm>
#include <random>

namespace osk {
namespace {

constexpr uint32_t kWatchSeed = 0x4F534B57;

// The unit's slot in a vector by display id; -1 for none.
int32_t slotOf(const tUnitData* u, size_t ids) {
    return u && u->displayId > 0 && size_t(u->displayId) < ids ? u->displayId : -1;
}

class WatchBuild {
public:
    WatchBuild(WatchLines& out, const AuraWatch& watch, int32_t graphStart, size_t ids)
        : out_(out), watch_(watch), graphStart_(graphStart), ids_(ids) {}

    void event(const pEvent& e) {
        if (e.spell != watch_.spell || (watch_.source && e.source != watch_.source)) return;
        // Taken before the receiver and the kind of change are checked, so a caster uses up a
        // palette entry even when this event is then dropped. Moving it down would change who gets
        // which colour.
        const uint32_t colour = casterColour(e.source);
        const int32_t dest = slotOf(e.dest, ids_);
        if (dest < 0) return;
        const AuraChange change = auraChange(e);
        if (change == AuraChange::none) return;
        if (change == AuraChange::apply && eventValues(e).amount != 0) return; // a stack change
        int32_t& index = out_.lineOf[size_t(dest)];
        const bool isNew = index < 0;
        if (isNew) {
            index = int32_t(out_.lines.size());
            tauraLine line;
            line.spell = e.spell;
            line.otherUnit = e.dest;
            line.isDebuff = e.tags.has(EventTag::eventIsDebuff);
            out_.lines.push_back(std::move(line));
        }
        applyToWatchLine(out_.lines[size_t(index)], isNew, change, e.time, graphStart_, colour);
    }

private:
    // A caster's colour, given on its first event of the watch.
    uint32_t casterColour(const tUnitData* source) {
        const int32_t slot = slotOf(source, ids_);
        if (slot < 0) return 0;
        uint32_t& own = out_.colourOf[size_t(slot)];
        // Zero marks a caster without a colour; palette and random colours both carry alpha 0x77,
        // so a given one is never mistaken for it.
        if (own != 0) return own;
        if (next_ < kWatchPalette.size()) {
            own = kWatchPalette[next_];
        } else {
            const uint32_t r = channel_(random_), g = channel_(random_), b = channel_(random_);
            own = 0x77000000u | r << 16 | g << 8 | b;
        }
        ++next_;
        return own;
    }

    WatchLines& out_;
    const AuraWatch& watch_;
    int32_t graphStart_;
    size_t ids_;
    size_t next_ = 0;
    std::mt19937 random_{kWatchSeed};
    std::uniform_int_distribution<uint32_t> channel_{50, 249};
};

} // namespace

const tauraLine* WatchLines::lineOfUnit(const tUnitData* u) const {
    const int32_t slot = slotOf(u, lineOf.size());
    if (slot < 0) return nullptr;
    const int32_t i = lineOf[size_t(slot)];
    return i >= 0 ? &lines[size_t(i)] : nullptr;
}

uint32_t WatchLines::colourOfUnit(const tUnitData* u) const {
    const int32_t slot = slotOf(u, colourOf.size());
    return slot < 0 ? 0 : colourOf[size_t(slot)];
}

void buildWatchLines(WatchLines& out, const AuraWatch& watch, const rSelection& selection,
                     int32_t graphStart, const LoadedLog& log) {
    out.lines.clear();
    // Display ids index the tables directly, hence one extra entry: with a counter of 5 the slots
    // run 0 to 5, and slotOf never hands out 0.
    const size_t ids = size_t(std::max(0, log.units.displayIdCounter)) + 1;
    out.lineOf.assign(ids, -1);
    out.colourOf.assign(ids, 0);
    if (!watch.active() || selection.state != SelectionState::range) return;

    WatchBuild build(out, watch, graphStart, ids);
    // An end of 1234 gives 1300, and so does 1200; 64 bits keep an end near the int32_t limit from
    // overflowing.
    const int64_t stop = int64_t(std::max(0, selection.end)) / 100 * 100 + 100;
    for (size_t i = size_t(std::max(0, selection.firstIndex)); i < log.events.size(); ++i) {
        const pEvent& e = log.events[i];
        // Stopping here relies on the events being in time order.
        if (e.time >= stop) break;
        build.event(e);
    }
    for (tauraLine& line : out.lines) closeOpenSegments(line, selection.end);
}

} // namespace osk
