/*
 * Checks three kinds of UTF-8 text handling against tables of inputs and expected results:
 * dropping quotes and backslashes, fitting text to a column width, and decoding and encoding code
 * points. The tests share no state, and a failing row is found by its input, which is printed with
 * the failure.
 */
#include "model/Text.h"
#include "model/Utf8.h"

#include <gtest/gtest.h>

TEST(Text, CleanedNameDropsQuotesAndBackslashes) {
    struct Case {
        const char* raw;
        const char* want;
    };
    const Case cases[] = {
        {"Aria", "Aria"},
        {"\"Aria\"", "Aria"},
        {"Dark\\\"Rune\\\"", "DarkRune"},
        {"\"\"", ""},
        {"Zoë", "Zoë"},
    };
    for (const Case& c : cases) EXPECT_EQ(osk::cleanedName(c.raw), c.want) << c.raw;
}

// The width counts code points: "Yséra" is five of them but six bytes, so a cut after five bytes
// would give "Ysér". Shorter text is padded with spaces.
TEST(Text, FitColumnCountsCharactersNotBytes) {
    struct Case {
        const char* text;
        size_t width;
        const char* want;
    };
    const Case cases[] = {
        {"Aria", 6, "Aria  "},
        {"Ñoxx", 6, "Ñoxx  "},
        {"Yséra Dreamweaver", 5, "Yséra"},
        {"日本語", 2, "日本"},
        {"", 2, "  "},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(osk::fitColumn(c.text, c.width), c.want) << c.text;
}

TEST(Text, Utf8DecodingOfValidAndBrokenSequences) {
    struct Case {
        const char* bytes;
        char32_t cp;
        int length;
        // Set only when the text ends inside a sequence that was valid so far; a wrong byte gives
        // false, also with length 0.
        bool truncated;
    };
    const Case cases[] = {
        {"A", U'A', 1, false},
        {"\xC3\xA9", U'é', 2, false},
        {"\xE2\x82\xAC", U'€', 3, false},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4, false},
        {"\xC0\xAF", 0, 0, false},         // overlong "/"
        {"\xE0\x80\xAF", 0, 0, false},     // overlong "/"
        {"\xED\xA0\x80", 0, 0, false},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0, false}, // above U+10FFFF
        {"\x80", 0, 0, false},             // a continuation byte alone
        {"\xC3", 0, 0, true},              // cut short by the end
        {"\xE2\x82", 0, 0, true},
        {"\xC3(", 0, 0, false}, // a start without its continuation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const osk::Utf8Char d = osk::decodeUtf8At(c.bytes, 0);
        EXPECT_EQ(d.cp, c.cp);
        EXPECT_EQ(d.length, c.length);
        EXPECT_EQ(d.truncated, c.truncated);
    }
    // The lenient reader passes a bad byte alone as U+FFFD.
    std::string_view text = "\x80z";
    size_t i = 0;
    // The reader moves i itself, here past the one bad byte, so the next call starts at "z".
    EXPECT_EQ(osk::decodeUtf8Lenient(text, i), U'\uFFFD');
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(osk::decodeUtf8Lenient(text, i), U'z');
    std::string out;
    for (char32_t cp : {U'A', U'é', U'€', U'\U0001F600'}) osk::appendUtf8(out, cp);
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}
