#include "stats/VisibleEvents.h"

#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <span>

namespace osk {
namespace {

size_t firstOf(const StatRange& range) {
    return size_t(std::max(0, range.firstIndex));
}

} // namespace

void evaluateFilters(const StatRange& range, LoadedLog& log, const FilterState& filters,
                     AppContext& app) {
    filters.evaluateFilters(filterScopeOf(log, app), firstOf(range), range.end);
}

const std::vector<uint32_t>& VisibleEvents::visibleEventRows(const rSelection& selection,
                                                             LoadedLog& log,
                                                             const FilterState& filters,
                                                             AppContext& app) {
    const StatRange range = statRange(selection, log);
    const Key key{filters.verdictEpoch(filterScopeOf(log, app)), range.firstIndex, range.end};
    if (key_ == key) return rows_;
    key_ = key;
    rows_.clear();
    evaluateFilters(range, log, filters, app);
    const std::span<const pEvent> events(log.events);
    for (size_t i = firstOf(range); i < events.size() && events[i].time <= range.end; ++i)
        if (filters.eventPasses(events[i])) rows_.push_back(uint32_t(i));
    return rows_;
}

} // namespace osk
