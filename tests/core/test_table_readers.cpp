// The data-directory text readers: comment-filtered line lists, the
// delimited table reader, table integers, and the two tables built on them.
#include "tests/support/TempFiles.h"
#include "ingest/DungeonList.h"
#include "ingest/SummonRules.h"
#include "ingest/TableReaders.h"

#include <gtest/gtest.h>

#include <climits>

namespace osk {
namespace {

using test::TempDir;

// Only comment lines go: an empty line keeps its place, so line n stays the
// hint of tag n.
TEST(TableReaders, LineListDropsOnlyCommentLinesAtAnyLineEnd) {
    TempDir dir;
    const std::string path = dir.file("res.txt");
    test::writeFile(path, "\xEF\xBB\xBF"
                          "first\r\n#comment\r\n\r\n second\rthird\n #not a comment\n");
    EXPECT_EQ(readFilteredLines(path),
              (std::vector<std::string>{"first", "", " second", "third", " #not a comment"}));
    EXPECT_TRUE(readFilteredLines(dir.file("absent.txt")).empty());
}

TEST(TableReaders, DelimitedRowsAreTrimmedSplitAndPadded) {
    TempDir dir;
    const std::string path = dir.file("table.txt");
    test::writeFile(path, " \ta|b|c|d\t \r\n" // trimmed; the fourth part is ignored
                          "a| b |\r"          // fields keep their blanks; missing one empty
                          "# a|b|c\n"         // comment: empty fields
                          "\n"                // empty line: empty fields
                          "x\r\n"
                          "  #x|y\n"); // a comment once trimmed
    std::vector<std::vector<std::string>> rows;
    readDelimitedTable(path, '|', 3, [&](std::span<const std::string_view> f) {
        ASSERT_EQ(f.size(), 3u);
        rows.push_back({std::string(f[0]), std::string(f[1]), std::string(f[2])});
    });
    const std::vector<std::vector<std::string>> want = {
        {"a", "b", "c"}, {"a", " b ", ""}, {"", "", ""}, {"", "", ""}, {"x", "", ""}, {"", "", ""},
    };
    EXPECT_EQ(rows, want);

    int calls = 0;
    readDelimitedTable(dir.file("absent.txt"), '|', 3, [&](auto) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(TableReaders, IntegersAreStrictDecimal) {
    struct Case {
        const char* text;
        int32_t want;
    };
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", -1},
        {" 5", -1},
        {"5 ", -1},
        {"5a", -1},
        {"0x10", -1},
        {"", -1},
        {"-", -1},
        {"+-1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tableInteger(c.text, -1), c.want);
    }
}

TEST(TableReaders, DungeonListTakesRowsWithAnIdentifierField) {
    TempDir dir;
    const std::string path = dir.file("Dungeondatas.txt");
    test::writeFile(path, "# id|name|label\r\n"
                          "12|Firelands|FL|ignored\r\n"
                          "\r\n"
                          "abc|Bastion|BoT\r\n"
                          "|No identifier|x\r\n"
                          "7\r\n");
    const std::vector<rdonjonitem> list = loadDungeonList(path);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].sortKey, 12);
    EXPECT_EQ(list[0].name, "Firelands");
    EXPECT_EQ(list[0].label, "FL");
    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(list[1].sortKey, 255);
    EXPECT_EQ(list[1].name, "Bastion");
    EXPECT_EQ(list[1].index, 1);
    EXPECT_EQ(list[2].sortKey, 7); // accepted without a name
    EXPECT_EQ(list[2].name, "");
    EXPECT_EQ(list[2].index, 2);
    EXPECT_TRUE(loadDungeonList(dir.file("absent.txt")).empty());
}

TEST(TableReaders, SummonRulesNeedAnExactEolField) {
    TempDir dir;
    const std::string path = dir.file("SummonTracking.cfg");
    test::writeFile(path, "# spell,npc,count,start,end,kind,eol\n"
                          "1122,15438,1,0,200,3,eol\n"
                          "  51533,29264,2,0,300,3,eol  \n" // the line is trimmed
                          "1,2,3,4,5,6\n"                   // six fields
                          "1,2,3,4,5,6,EOL\n"               // case matters
                          "1,2,3,4,5,6, eol\n"              // fields are not trimmed
                          "x,2,3,4,5,262,eol,more\n");      // bad number 0; kind low 8 bits
    const std::vector<SummonRule> rules = loadSummonRules(path);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].spell, 1122);
    EXPECT_EQ(rules[0].npcId, 15438);
    EXPECT_EQ(rules[0].count, 1);
    EXPECT_EQ(rules[0].windowStart, 0);
    EXPECT_EQ(rules[0].windowEnd, 200);
    EXPECT_EQ(rules[0].eventKind, 3);
    EXPECT_EQ(rules[1].spell, 51533);
    EXPECT_EQ(rules[1].count, 2);
    EXPECT_EQ(rules[2].spell, 0);
    EXPECT_EQ(rules[2].eventKind, 6);
    EXPECT_TRUE(loadSummonRules(dir.file("absent.txt")).empty());
}

} // namespace
} // namespace osk
