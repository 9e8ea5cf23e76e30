// printf-style appending for the readable outputs.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

namespace osk {

// Appends the formatted text to out. One call formats at most 511 bytes;
// the rest of a longer text is cut.
template <class... Args> void appendf(std::string& out, const char* format, Args... args) {
    char text[512];
    const int n = std::snprintf(text, sizeof text, format, args...);
    out.append(text, size_t(std::clamp(n, 0, int(sizeof text) - 1)));
}

} // namespace osk
