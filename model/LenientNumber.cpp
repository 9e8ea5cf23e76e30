#include "model/LenientNumber.h"

namespace osk {

namespace {

int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool hasHexPrefix(std::string_view t) noexcept {
    return t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
}

// Hexadecimal digits after the prefix; false when empty, not hexadecimal or
// wider than `maxBits`.
bool readHex(std::string_view digits, int maxBits, uint64_t& out) noexcept {
    if (digits.empty()) return false;
    uint64_t v = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return false;
        if (significant > 0 || d != 0) ++significant;
        v = (v << 4) | static_cast<uint64_t>(d);
    }
    if (significant * 4 > maxBits) return false;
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

int32_t readLenientInt32(std::string_view text) noexcept {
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
        uint64_t v = 0;
        return readHex(text.substr(2), 64, v) ? v : 0;
    }
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readDecimal(text, UINT64_MAX - 1, negative, magnitude)) return 0;
    if (magnitude > UINT64_MAX - 1) return 0;
    return negative ? ~magnitude + 1 : magnitude;
}

bool readStrictDecimal(std::string_view text, int32_t& value) noexcept {
    if (text.empty() || text.size() > 9) return false;
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

} // namespace osk
