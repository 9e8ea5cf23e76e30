/*
 * Pins down which texts the number readers accept and what a refusal looks like. The lenient
 * readers return 0 for text they cannot take as a whole, which a caller cannot tell from a real
 * zero, while the strict one reports success separately from the value.
 */
#include "model/LenientNumber.h"

#include <gtest/gtest.h>

#include <climits>

using namespace osk;

TEST(LenientNumber, Int32) {
    struct Case {
        const char* text;
        int32_t want;
    };
    // Hexadecimal is limited by 32 bits, not by the signed range, so 0xFFFFFFFF gives -1.
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"1000", 1000},
        {"-1", -1},
        {"+5", 5},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"2147483648", 0}, // outside the range
        {"-2147483648", INT32_MIN},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"0x514", 0x514},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1},
        {"0x80000000", INT32_MIN},      // wraps to signed
        {"0x00000000000000a48", 0xa48}, // leading zeros do not widen it
        {"0x100000000", 0},
        {"0x", 0},
        {"-0x5", 0},
        {"nil", 0},
        {"12a", 0},
        {" 12", 0},
        {"1.5", 0},
        {"-", 0},
        {"\"5\"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(readLenientInt32(c.text), c.want) << c.text;
}

TEST(LenientNumber, Guids) {
    struct Case {
        const char* text;
        uint64_t want;
    };
    // Decimal text works too, and a negative number wraps: -1 becomes the largest value.
    const Case cases[] = {
        {"0x0400000004941D08", 0x0400000004941D08ull},
        {"0xFFFFFFFFFFFFFFFF", UINT64_MAX},
        {"0x1FFFFFFFFFFFFFFFF", 0},
        {"0x0000000000000000", 0},
        {"Player-47-07C2EF5A", 0},
        {"nil", 0},
        {"12345", 12345},
        {"-1", UINT64_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(readLenientUInt64(c.text), c.want) << c.text;
}

TEST(LenientNumber, StrictDecimal) {
    int32_t v = -1;
    // A leading zero does not mean octal, which would give 29.
    EXPECT_TRUE(readStrictDecimal("035", v));
    EXPECT_EQ(v, 35);
    // Ten digits are refused even though 1234567890 fits an int32_t.
    for (const char* bad : {"", "-1", "+1", "1 ", "0x1", "1234567890"})
        EXPECT_FALSE(readStrictDecimal(bad, v)) << bad;
}
