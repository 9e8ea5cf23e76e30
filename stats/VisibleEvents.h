// Which events of a range pass the filters: the verdict pass that every
// build and view over a range runs first (the event list's rows are
// report/EventList.h's).
#pragma once

#include "model/filter/FilterState.h"

namespace osk {

struct AppContext;
struct LoadedLog;
struct StatRange;

// Fills the filter verdicts of the range's events for the current filters,
// so that FilterState::eventPasses may be asked for any of them. A range
// that the last pass since the filters were applied covered costs no pass.
void evaluateFilters(const StatRange& range, LoadedLog& log, const FilterState& filters,
                     AppContext& app);

} // namespace osk
