#include "stats/VisibleEvents.h"

#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "stats/Statistics.h"

#include <algorithm>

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

} // namespace osk
