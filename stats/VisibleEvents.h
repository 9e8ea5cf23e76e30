// Which events of a range pass the filters: the verdict pass that every
// build and view over a range runs first, and the rows of the event list.
#pragma once

#include "model/filter/FilterState.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace osk {

struct AppContext;
struct LoadedLog;
struct StatRange;
struct rSelection;

// Fills the filter verdicts of the range's events for the current filters,
// so that FilterState::eventPasses may be asked for any of them. A range
// that the last pass since the filters were applied covered costs no pass.
void evaluateFilters(const StatRange& range, LoadedLog& log, const FilterState& filters,
                     AppContext& app);

// The rows of the event list: the indexes of the events of a selection's
// range (the range of the statistics build) that pass the filters, in log
// order. One object per list; it keeps the rows of the last call.
class VisibleEvents {
public:
    // The rows for this selection and the current filters. A call with the
    // same selection range and verdict epoch as the last one returns the
    // same vector without a pass.
    const std::vector<uint32_t>& visibleEventRows(const rSelection& selection, LoadedLog& log,
                                                  const FilterState& filters, AppContext& app);

private:
    struct Key {
        VerdictEpoch epoch;
        int32_t firstIndex = 0;
        int32_t end = 0;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> key_;
    std::vector<uint32_t> rows_;
};

} // namespace osk
