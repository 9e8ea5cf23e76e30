// A curve of the timeline: one value per quarter second over at most half
// an hour. The graph computes them (graph/GraphCurves.h); the compare tool
// keeps copies of them beyond the log they came from (persist/CompareFile.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace osk {

inline constexpr int32_t kBucketCs = 25;       // a bucket is a quarter second
inline constexpr int32_t kCurveBuckets = 7201; // values of a computed curve

struct linearray {
    std::vector<int32_t> values; // bucket 0 first
    int32_t max = 0;             // largest value written
    int32_t scale = 1;           // values per pixel, at least 1
    uint8_t visible = 0;
    int32_t aux = 0; // health deficit: time of the last death

    // 7201 zeros, max and aux 0; the storage is kept.
    void clear() {
        values.assign(size_t(kCurveBuckets), 0);
        max = 0;
        aux = 0;
    }
};

} // namespace osk
