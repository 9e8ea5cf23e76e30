// Appending helpers for the readable outputs: printf-style formatting and
// the amounts that only show when above 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace osk {

// Appends the formatted text to out. One call formats at most 511 bytes;
// the rest of a longer text is cut.
template <class... Args> void appendf(std::string& out, const char* format, Args... args) {
    char text[512];
    const int n = std::snprintf(text, sizeof text, format, args...);
    out.append(text, size_t(std::clamp(n, 0, int(sizeof text) - 1)));
}

// Appends before + v + after when v is above 0, nothing otherwise.
inline void appendPositive(std::string& out, std::string_view before, int64_t v,
                           std::string_view after) {
    if (v <= 0) return;
    out += before;
    out += std::to_string(v);
    out += after;
}

} // namespace osk
