// Just enough JSON for the machine-readable outputs of `osk`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

// Appends text as a JSON string: quotes, backslashes and control characters
// escaped; bytes that are not valid UTF-8 become U+FFFD, so the output is
// always valid JSON whatever the log held.
void appendJsonString(std::string& out, std::string_view text);

// text as a JSON string literal (appendJsonString into a new string).
std::string jsonQuoted(std::string_view text);

// Appends value as n upper-case hexadecimal digits.
void appendHex(std::string& out, uint64_t value, int digits);

} // namespace osk
