// Rounding as the graph rounds everywhere: to the nearest integer, halves
// to even. Inline and branch-free, as the curve kernel and the pixel
// mapping round millions of times per rebuild.
#pragma once

#include <algorithm>
#include <cstdint>

namespace osk {

// |v| below 2^51: the nearest integer, halves to even. Adding and taking
// away 1.5 x 2^52 leaves v rounded in the default rounding mode.
inline int64_t roundToInt64(double v) {
    constexpr double kMagic = 6755399441055744.0;
    return int64_t((v + kMagic) - kMagic);
}

// Values beyond +-2^30 are clamped first (and NaN gives 0), so the result
// always fits an int32_t.
inline int32_t roundToInt(double v) {
    constexpr double kLimit = double(1 << 30);
    if (!(v == v)) return 0;
    return int32_t(roundToInt64(std::clamp(v, -kLimit, kLimit)));
}

} // namespace osk
