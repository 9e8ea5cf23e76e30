// The graph's position range: what the horizontal scroll gauge counts in.
// Pure arithmetic on the log's first and last event times; the graph state
// keeps the result from the first view after an analysis to the next.
#pragma once

#include <cstdint>

namespace osk {

struct GraphPositions {
    int32_t origin = 0; // time of position 0: the first event
    int32_t step = 1;   // centiseconds per position, at least 1
    int32_t range = 0;  // the last position
};

// At most about 10000 positions over the log.
inline constexpr int32_t kGraphPositions = 10000;

// Origin at the first event, step the larger of 1 and the span / 10000.
GraphPositions graphPositions(int32_t firstTime, int32_t lastTime);

} // namespace osk
