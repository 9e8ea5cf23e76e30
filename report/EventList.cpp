/*
 * Builds list requests and turns a request into the indexes of the events that get a row. The
 * request builders set criterion bits and the fields those bits compare, so a field counts only
 * while its bit is set. fillEventList settles the range, the cap and the tool bar's modes, has the
 * filters evaluated, compiles the request into a RowCriteria and then walks the events once. The
 * rows stay valid only while log.events is unchanged.
 */
#include "report/EventList.h"

#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/UnitOps.h"
#include "model/UnitTree.h"
#include "model/filter/FilterState.h"
#include "stats/Selection.h"
#include "stats/Statistics.h"
#include "stats/VisibleEvents.h"

#include <algorithm>
#include <string_view>

namespace osk {
namespace C = ListCriterion;
namespace {

constexpr int kEventListCheckpoint = 30;
constexpr size_t kProgressStep = 20000;

ListRequest withCriteria(uint16_t criteria) {
    ListRequest r;
    r.criteria = criteria;
    return r;
}

// The instances whose name (the entry's, without owner) matches a text,
// marked by display id; an absent unit is named "Nil".
class UnitNameMatch {
public:
    // Each matching entry marks all its instances, the vector growing as needed: a first match
    // with display id 7 resizes it to 8 bytes. Negative ids are folded to 0, a slot the lookup
    // refuses.
    UnitNameMatch(const LoadedLog& log, std::string_view text, bool contains)
        : absent_(matches("Nil", text, contains)) {
        for (const tUnitInfo* entry : log.analysis.allUnits) {
            if (!matches(entry->name, text, contains)) continue;
            for (const auto& u : entry->instances) {
                const size_t id = size_t(std::max(0, u->displayId));
                if (id >= byDisplayId_.size()) byDisplayId_.resize(id + 1, 0);
                byDisplayId_[id] = 1;
            }
        }
    }
    // Ids past the vector's end were not marked, so they answer false without a read out of
    // bounds. A negative id turns into a huge size_t and fails the same test.
    bool operator()(const tUnitData* u) const {
        if (!u) return absent_;
        const size_t id = size_t(u->displayId);
        return id > 0 && id < byDisplayId_.size() && byDisplayId_[id] != 0;
    }

private:
    static bool matches(std::string_view name, std::string_view text, bool contains) {
        return contains ? name.find(text) != std::string_view::npos : name == text;
    }
    std::vector<uint8_t> byDisplayId_;
    bool absent_;
};

// The events of one side's unit of event `index` (sourceGuid or destGuid),
// that event's row focused.
ListRequest sideRequest(const LoadedLog& log, size_t index, uint16_t side) {
    ListRequest r;
    r.criteria = side | C::scrollToEvent;
    r.event = index;
    const pEvent* e = index < log.events.size() ? &log.events[index] : nullptr;
    const tUnitData* u = !e ? nullptr : side == C::sourceGuid ? e->source : e->dest;
    r.guidLow = u ? u->guidLow : 0;
    return r;
}

// An absent unit has no GUID: it fails even a request for 0, the value sideRequest leaves when the
// side has no unit.
bool hasGuid(const tUnitData* u, uint32_t guidLow) {
    return u && u->guidLow == guidLow;
}
bool hasNpc(const tUnitData* u, int32_t npcId) {
    return u && u->id == npcId;
}

// The criteria of one request, compiled once per fill, in the order they
// are tested.
class RowCriteria {
public:
    // Both name matchers are built whatever the bits say, each with its own walk over the units.
    // The request is kept by reference and must outlive this object.
    RowCriteria(const ListRequest& r, const LoadedLog& log)
        : r_(r), c_(r.criteria), equals_(log, r.text, false), contains_(log, r.text, true) {}

    bool operator()(const pEvent& e) const {
        // Each test rejects when its bit is set and the event fails it, so the bits combine with
        // "and", while unitGuid, unitNpc and the name bits accept a match on either side.
        // scrollToEvent and selection have no test here and reject nothing.
        if ((c_ & C::tag) && !e.tags.has(r_.tag > 63 ? -1 : int(r_.tag))) return false;
        if ((c_ & C::nameEquals) && !equals_(e.source) && !equals_(e.dest)) return false;
        if ((c_ & C::nameContains) && !contains_(e.source) && !contains_(e.dest)) return false;
        if ((c_ & C::kind) && e.kind != r_.kind) return false;
        if ((c_ & C::unitGuid) && !hasGuid(e.source, r_.guidLow) && !hasGuid(e.dest, r_.guidLow))
            return false;
        if ((c_ & C::unitNpc) && !hasNpc(e.source, r_.npcId) && !hasNpc(e.dest, r_.npcId))
            return false;
        if ((c_ & C::sourceGuid) && !hasGuid(e.source, r_.guidLow)) return false;
        if ((c_ & C::destGuid) && !hasGuid(e.dest, r_.guidLow)) return false;
        if ((c_ & C::spell) && e.spell != r_.spell) return false;
        return true;
    }

private:
    const ListRequest& r_;
    uint16_t c_;
    UnitNameMatch equals_;
    UnitNameMatch contains_;
};

} // namespace

ListRequest selectionRequest() {
    // The bit has no test in RowCriteria, but it keeps the criteria from being 0, which would make
    // fillEventList bypass the filter and focus buttons.
    return withCriteria(C::selection);
}

ListRequest entryRequest(const tUnitInfo& entry) {
    if (entry.kind == UnitKind::player) {
        ListRequest r = withCriteria(C::unitGuid);
        r.guidLow = entry.guidLow;
        return r;
    }
    ListRequest r = withCriteria(C::unitNpc);
    r.npcId = entry.npcId;
    return r;
}

ListRequest instanceRequest(const tUnitData& instance) {
    ListRequest r = withCriteria(C::unitGuid);
    r.guidLow = instance.guidLow;
    return r;
}

std::optional<ListRequest> unitNodeRequest(const UnitTree& tree, UnitTreeNode node) {
    using L = UnitTreeNode::Level;
    if (node.level == L::entry && node.index < tree.entries.size() &&
        tree.entries[node.index].entry)
        return entryRequest(*tree.entries[node.index].entry);
    if (node.level == L::instance && node.index < tree.instances.size() &&
        tree.instances[node.index].instance)
        return instanceRequest(*tree.instances[node.index].instance);
    return std::nullopt;
}

ListRequest spellRequest(int32_t slot) {
    ListRequest r = withCriteria(C::spell);
    r.spell = slot;
    return r;
}

ListRequest kindRequest(int32_t kind) {
    ListRequest r = withCriteria(C::kind);
    r.kind = kind;
    return r;
}

ListRequest tagRequest(uint32_t tag) {
    ListRequest r = withCriteria(C::tag);
    r.tag = tag;
    return r;
}

ListRequest aroundRequest(size_t index) {
    ListRequest r = withCriteria(C::scrollToEvent);
    r.event = index;
    return r;
}

ListRequest sourceRequest(const LoadedLog& log, size_t index) {
    return sideRequest(log, index, C::sourceGuid);
}

ListRequest destRequest(const LoadedLog& log, size_t index) {
    return sideRequest(log, index, C::destGuid);
}

void fillEventList(EventListRows& out, const ListRequest& request, const ListToolbar& toolbar,
                   LoadedLog& log, const FilterState& filters, AppContext& app,
                   const rSelection& selection, Host& host) {
    app.checkpoint = kEventListCheckpoint;
    const std::vector<pEvent>& events = log.events;
    host.setStatus(StatusPanel::step, "Sorting Events...");
    host.setProgress(0, int64_t(events.size()), 0);
    out.rows.clear();
    out.focusRow.reset();

    StatRange range;
    range.end = log.analysis.listEndTime;
    if (toolbar.useSelection) range = statRange(selection, log);
    const size_t first = size_t(std::max(0, range.firstIndex));
    // With security off the cap is the event count and cannot bind; a negative maxRows counts as 0
    // and lists nothing.
    const size_t cap = toolbar.security ? size_t(std::max(0, toolbar.maxRows)) : events.size();
    // Reserves the most rows possible: 120000 events from index 30000 give 50000 under a cap of
    // 50000, but 90000 under a cap of 100000. The inner min keeps the unsigned subtraction from
    // wrapping when first lies past the end.
    out.rows.reserve(std::min(cap, events.size() - std::min(first, events.size())));

    const bool everyEvent = request.criteria == 0;
    const bool useFilter = !everyEvent && toolbar.applyFullFilter;
    const bool useFocus = !everyEvent && toolbar.useUnitRef && anyInstanceInFocus(log);
    const bool scroll = (request.criteria & C::scrollToEvent) && request.event;
    // The loop reads the verdicts through eventPasses, so they must be filled for this range
    // before it starts.
    if (useFilter) evaluateFilters(range, log, filters, app);
    const RowCriteria criteria(request, log);

    // Stopping at the first event after range.end relies on the events being in time order; an
    // earlier time further on would be left out.
    for (size_t i = first; i < events.size() && events[i].time <= range.end; ++i) {
        if ((i - first) % kProgressStep == 0)
            host.setProgress(0, int64_t(events.size()), int64_t(i));
        if (out.rows.size() >= cap) break;
        const pEvent& e = events[i];
        if (everyEvent) {
            out.rows.push_back(uint32_t(i));
            continue;
        }
        if (useFocus && !inFocus(e, toolbar.focusBoth, toolbar.focusType)) continue;
        if ((!useFilter || filters.eventPasses(e)) && criteria(e)) out.rows.push_back(uint32_t(i));
        // Tested after the push, so the focus row is the asked event's own when it was listed. If
        // the filters or criteria turned it down, the last row before it is taken: with 12 rows so
        // far, row 11.
        if (scroll && i == *request.event && !out.rows.empty()) out.focusRow = out.rows.size() - 1;
    }
    if (out.rows.capacity() > out.rows.size()) out.rows.shrink_to_fit();

    host.setProgress(0, int64_t(events.size()), int64_t(events.size()));
    out.status = "Events: " + std::to_string(out.rows.size()) + "/" + std::to_string(events.size());
    host.setStatus(StatusPanel::step, out.status);
}

} // namespace osk
