#include "model/LenientNumber.h"

#include <bit>
#include <cstring>

namespace osk {

namespace {

using detail::kHexDigitValue;
using detail::kNotHexDigit;

bool hasHexPrefix(std::string_view t) noexcept {
    return t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
}

// The eight hexadecimal digits at p as one number (the first digit the
// most significant), or false when a byte is not a hexadecimal digit. All
// eight bytes are tested and converted at once, eight bits to a byte: the
// 16 digits of a GUID, two per line, took 85 instructions one by one and
// take 40 this way.
bool readEightHexDigits(const char* p, uint32_t& out) noexcept {
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t high = ones * 0x80;
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    // Below 0x80 every byte stays within its own eight bits when 0x50 or
    // less is added, so the high bit of byte + (0x80 - c) tells byte >= c.
    if (x & high) return false;
    const auto atLeast = [&](uint64_t bytes, uint8_t c) { return bytes + ones * (0x80 - c); };
    const uint64_t digit = atLeast(x, '0') & ~atLeast(x, '9' + 1);
    const uint64_t lower = x | ones * 0x20; // 'A'..'F' become 'a'..'f'
    const uint64_t letter = atLeast(lower, 'a') & ~atLeast(lower, 'f' + 1);
    if (((digit | letter) & high) != high) return false;
    // Digit values ('a' & 0x0F is 1), then pairs, quads and octets of them
    // gathered, the first digit ending in the highest bits.
    uint64_t v = (x & ones * 0x0F) + ((letter & high) >> 7) * 9;
    v = ((v << 4) | (v >> 8)) & 0x00FF00FF00FF00FFull;
    v = ((v << 8) | (v >> 16)) & 0x0000FFFF0000FFFFull;
    v = ((v << 16) | (v >> 32)) & 0x00000000FFFFFFFFull;
    out = static_cast<uint32_t>(v);
    return true;
}

// Hexadecimal digits after the prefix; false when empty, not hexadecimal or
// wider than `maxBits`. Leading zeros do not count toward the width.
bool readHex(std::string_view digits, int maxBits, uint64_t& out) noexcept {
    if (digits.empty()) return false;
    size_t i = 0;
    // Only longer texts need their leading zeros counted.
    if (digits.size() * 4 > size_t(maxBits)) {
        while (i < digits.size() && digits[i] == '0') ++i;
        if ((digits.size() - i) * 4 > size_t(maxBits)) return false;
    }
    uint64_t v = 0;
    for (; i < digits.size(); ++i) {
        const uint8_t d = kHexDigitValue[static_cast<uint8_t>(digits[i])];
        if (d == kNotHexDigit) return false;
        v = (v << 4) | d;
    }
    out = v;
    return true;
}

// Decimal digits with an optional sign; the magnitude saturates at `limit` + 1
// so that an out-of-range value is recognised without overflowing.
bool readDecimal(std::string_view t, uint64_t limit, bool& negative, uint64_t& magnitude) noexcept {
    negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    uint64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        const uint64_t d = static_cast<uint64_t>(c - '0');
        v = (v > (limit - d) / 10) ? limit + 1 : v * 10 + d;
    }
    magnitude = v;
    return true;
}

} // namespace

int32_t detail::readLenientInt32AnyLength(std::string_view text) noexcept {
    if (hasHexPrefix(text)) {
        uint64_t v = 0;
        if (!readHex(text.substr(2), 32, v)) return 0;
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readDecimal(text, uint64_t{1} << 31, negative, magnitude)) return 0;
    if (negative)
        return magnitude <= (uint64_t{1} << 31)
                   ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                   : 0;
    return magnitude <= INT32_MAX ? static_cast<int32_t>(magnitude) : 0;
}

uint64_t readLenientUInt64(std::string_view text) noexcept {
    if (hasHexPrefix(text)) {
        const std::string_view digits = text.substr(2);
        uint32_t high = 0, low = 0;
        if (digits.size() == 16) // a GUID as the game writes it
            return readEightHexDigits(digits.data(), high) &&
                           readEightHexDigits(digits.data() + 8, low)
                       ? uint64_t{high} << 32 | low
                       : 0;
        uint64_t v = 0;
        return readHex(digits, 64, v) ? v : 0;
    }
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readDecimal(text, UINT64_MAX - 1, negative, magnitude)) return 0;
    if (magnitude > UINT64_MAX - 1) return 0;
    return negative ? ~magnitude + 1 : magnitude;
}

} // namespace osk
