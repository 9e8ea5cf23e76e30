// Numbers as combat-log fields write them, read leniently: text that is not
// a number reads as 0 instead of failing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace osk {

namespace detail {

// Value of each byte as a hexadecimal digit; kNotHexDigit for other bytes.
inline constexpr uint8_t kNotHexDigit = 0xFF;
inline constexpr std::array<uint8_t, 256> kHexDigitValue = [] {
    std::array<uint8_t, 256> t{};
    t.fill(kNotHexDigit);
    for (int c = 0; c < 10; ++c) t['0' + c] = uint8_t(c);
    for (int c = 0; c < 6; ++c) t['a' + c] = t['A' + c] = uint8_t(10 + c);
    return t;
}();

// readLenientInt32 for every text, also those of more than nine decimal or
// eight hexadecimal digits.
int32_t readLenientInt32AnyLength(std::string_view text) noexcept;

// Adds the decimal digits of text[from..] to `value`; false at the first
// byte that is not a digit. For at most nine digits (no overflow).
[[gnu::always_inline]] inline bool appendDecimalDigits(std::string_view text, size_t from,
                                                       int32_t& value) noexcept {
    for (size_t i = from; i < text.size(); ++i) {
        const uint32_t d = static_cast<uint32_t>(static_cast<uint8_t>(text[i]) - '0');
        if (d > 9) return false;
        value = value * 10 + static_cast<int32_t>(d);
    }
    return true;
}

} // namespace detail

// Decimal with an optional sign, 0 outside the signed 32-bit range; or "0x"
// / "0X" hexadecimal up to 0xFFFFFFFF, wrapped to signed (0x80000000 reads
// -2147483648), larger reads 0. Empty text or any other character reads 0.
//
// Inline for the shapes of nearly every number of a line, which cannot
// leave the 32-bit range: "0x" and one to eight hexadecimal digits, or up
// to nine decimal digits with an optional sign. A line reads about a dozen
// numbers; out of line the calls cost 60 instructions per line.
inline int32_t readLenientInt32(std::string_view text) noexcept {
    const size_t size = text.size();
    // Unsigned decimals not starting with 0 first, spell ids and amounts,
    // then single characters ("0", "1"): both skip the tests for a
    // hexadecimal prefix and a sign (57 instructions per line).
    if (size == 0) return 0;
    const uint32_t first = static_cast<uint32_t>(static_cast<uint8_t>(text[0]) - '0');
    if (size == 1) return first <= 9 ? static_cast<int32_t>(first) : 0;
    if (first - 1 < 9 && size <= 9) {
        int32_t v = static_cast<int32_t>(first);
        return detail::appendDecimalDigits(text, 1, v) ? v : 0;
    }
    if (size >= 3 && size <= 10 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint32_t v = 0;
        for (size_t i = 2; i < size; ++i) {
            const uint8_t d = detail::kHexDigitValue[static_cast<uint8_t>(text[i])];
            if (d == detail::kNotHexDigit) return 0;
            v = (v << 4) | d;
        }
        return static_cast<int32_t>(v);
    }
    const size_t sign = size > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (size > sign && size - sign <= 9) {
        int32_t v = 0;
        if (!detail::appendDecimalDigits(text, sign, v)) return 0;
        return text[0] == '-' ? -v : v;
    }
    return detail::readLenientInt32AnyLength(text);
}

// The same rules for 64 bits, as GUIDs are read: hexadecimal up to 16
// significant digits, decimal within the 64-bit range (a negative decimal
// wraps to unsigned).
uint64_t readLenientUInt64(std::string_view text) noexcept;

// Plain unsigned decimal (digits only, at least one, at most nine): true and
// the value, or false. For fields that must be numbers, such as timestamps.
bool readStrictDecimal(std::string_view text, int32_t& value) noexcept;

} // namespace osk
