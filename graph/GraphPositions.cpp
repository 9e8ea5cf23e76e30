/*
 * Divides a log's time span into whole steps for the gauge: a span of 25000 gives step 2 and range
 * 12500.
 */
#include "graph/GraphPositions.h"

#include <algorithm>

namespace osk {

GraphPositions graphPositions(int32_t firstTime, int32_t lastTime) {
    const int64_t span = std::max<int64_t>(0, int64_t(lastTime) - firstTime);
    GraphPositions p;
    p.origin = firstTime;
    p.step = int32_t(std::max<int64_t>(1, span / kGraphPositions));
    p.range = int32_t(span / p.step);
    return p;
}

} // namespace osk
