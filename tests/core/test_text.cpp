#include "model/Text.h"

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
