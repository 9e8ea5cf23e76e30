#include "model/LenientNumber.h"

#include "model/Kernels.h"

namespace osk {

namespace {

using detail::kHexDigitValue;
using detail::kNotHexDigit;

bool hasHexPrefix(std::string_view t) noexcept {
    return t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
}

#if OSK_KERNELS_SSE2
// The 16 hexadecimal digits at p as one number (the first digit the most
// significant), or false when a byte is not a hexadecimal digit. All 16
// bytes are tested and converted at once: a GUID, two per line, took 170
// instructions read digit by digit and takes 50 this way.
bool readSixteenHexDigits(const char* p, uint64_t& out) noexcept {
    const auto bytes = [](char c) { return _mm_set1_epi8(c); };
    const auto within = [](__m128i v, char lo, char hi) {
        // Signed comparisons: bytes from 0x80 up are negative, never inside.
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(lo - 1))),
                             _mm_cmplt_epi8(v, _mm_set1_epi8(char(hi + 1))));
    };
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i digit = within(v, '0', '9');
    const __m128i letter = within(_mm_or_si128(v, bytes(0x20)), 'a', 'f'); // 'A'..'F' too
    if (_mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0xFFFF) return false;
    // Digit values ('a' & 0x0F is 1), then each pair into one byte, the
    // first digit of the pair in its high half.
    const __m128i value =
        _mm_add_epi8(_mm_and_si128(v, bytes(0x0F)), _mm_and_si128(letter, bytes(9)));
    const __m128i pairs = _mm_and_si128(
        _mm_or_si128(_mm_slli_epi16(value, 4), _mm_srli_epi16(value, 8)), _mm_set1_epi16(0xFF));
    uint64_t inOrder;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&inOrder), _mm_packus_epi16(pairs, pairs));
    // The first pair is the lowest byte of the little-endian word.
    out = __builtin_bswap64(inOrder);
    return true;
}
#endif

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
        uint64_t v = 0;
#if OSK_KERNELS_SSE2
        if (digits.size() == 16) // a GUID as the game writes it
            return readSixteenHexDigits(digits.data(), v) ? v : 0;
#endif
        return readHex(digits, 64, v) ? v : 0;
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
