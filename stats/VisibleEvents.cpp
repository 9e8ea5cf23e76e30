/*
 * Runs the filter state's verdict pass over a range's event indices, in the scope found for the
 * log and application.
 */
#include "stats/VisibleEvents.h"

#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "stats/Statistics.h"

#include <algorithm>

namespace osk {

void evaluateFilters(const StatRange& range, LoadedLog& log, const FilterState& filters,
                     AppContext& app) {
    // A negative firstIndex would wrap to a huge size_t, hence the 0.
    filters.evaluateFilters(filterScopeOf(log, app), size_t(std::max(0, range.firstIndex)),
                            range.end);
}

} // namespace osk
