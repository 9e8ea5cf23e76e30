// The lenient and strict number readers of log fields against slow
// references written from their contracts.
#include "FuzzSupport.h"

#include "model/LenientNumber.h"

#include <optional>

namespace {

using namespace osk;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<unsigned> hexValue(char c) {
    if (isDigit(c)) return unsigned(c - '0');
    if (c >= 'a' && c <= 'f') return unsigned(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return unsigned(c - 'A' + 10);
    return std::nullopt;
}

// Hexadecimal digits as a value when at most maxDigits are significant.
std::optional<uint64_t> referenceHex(std::string_view digits, size_t maxDigits) {
    // A bare "0x" leaves no digits here; both hex callers turn the empty result into 0.
    if (digits.empty()) return std::nullopt;
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // The sum may wrap on a long digit string, which is defined for unsigned values; the length
    // test after the loop discards such a result.
    uint64_t v = 0;
    for (char c : digits) {
        const auto d = hexValue(c);
        if (!d) return std::nullopt;
        v = v * 16 + *d;
    }
    // Leading zeros are gone by now, so with a limit of 8, "00000000F" counts as one digit and
    // passes, while "100000000" has nine and fails.
    if (digits.size() > maxDigits && !(digits.size() == 1 && digits[0] == '0')) return std::nullopt;
    return v;
}

bool hexPrefix(std::string_view t) {
    return t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
}

int32_t referenceInt32(std::string_view t) {
    if (hexPrefix(t)) {
        const auto v = referenceHex(t.substr(2), 8);
        // The 32 bits are reinterpreted, not range-checked: 0xFFFFFFFF gives -1.
        return v ? int32_t(uint32_t(*v)) : 0;
    }
    const auto v = fuzz::referenceDecimal(t);
    // A decimal out of range reads as 0; it is not clamped to the nearest limit.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return 0;
    return int32_t(*v);
}

uint64_t referenceUInt64(std::string_view t) {
    if (hexPrefix(t)) return referenceHex(t.substr(2), 16).value_or(0);
    const auto v = fuzz::referenceDecimal(t);
    // The limit is one below the maximum, so decimal 18446744073709551615 reads as 0, although
    // sixteen hex F digits give that same value. In 128 bits the negated limit can be formed too.
    const __int128 limit = __int128(UINT64_MAX - 1);
    if (!v || *v > limit || *v < -limit) return 0;
    return uint64_t(*v); // a negative value wraps
}

std::optional<int32_t> referenceStrict(std::string_view t) {
    // Nine digits reach at most 999999999, so the 32-bit sum below cannot overflow. Leading zeros
    // count towards the length, and a sign fails the digit test.
    if (t.empty() || t.size() > 9) return std::nullopt;
    int32_t v = 0;
    for (char c : t) {
        if (!isDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::forEachPiece(fuzz::asText(data, size), ',', [](std::string_view field) {
        OSK_FUZZ_CHECK(readLenientInt32(field) == referenceInt32(field));
        OSK_FUZZ_CHECK(readLenientUInt64(field) == referenceUInt64(field));
        // A strict result is never negative, so a reader that reports success without storing a
        // value fails the comparison below.
        int32_t value = -1;
        const bool ok = readStrictDecimal(field, value);
        const auto want = referenceStrict(field);
        OSK_FUZZ_CHECK(ok == want.has_value());
        if (ok) OSK_FUZZ_CHECK(value == *want);
    });
    return 0;
}
