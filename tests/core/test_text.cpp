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
