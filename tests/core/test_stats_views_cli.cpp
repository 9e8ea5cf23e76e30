// `osk analyze --stats`, `osk units` and `osk dispels` on the sample: their
// statuses, the tree as the window shows it, a unit's table and the
// overview.
#include "tests/support/OskProcess.h"
#include "tests/support/SampleLog.h"

#include <gtest/gtest.h>

#include <string>

namespace osk::test {
namespace {

// The command line of osk: a command, the quoted sample, the arguments.
// (Joined by appending: chains of operator+ trip a false -Wrestrict warning
// of GCC 12.)
std::string cmd(std::string_view command, std::string_view args = {}) {
    std::string s(command);
    s.append(" '").append(sampleLogPath().string()).append("' ").append(args);
    return s;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(StatsViewsCommands, StatusesAndWhatTheSampleShows) {
    if (!std::filesystem::exists(sampleLogPath())) GTEST_SKIP() << "no sample log";
    struct Case {
        std::string args;
        int status;
        const char* contains;
    };
    const Case cases[] = {
        {cmd("analyze", "--stats --sort 12"), 1, "usage: osk analyze"},
        {cmd("analyze", "--stats --sort 1:up"), 1, "usage: osk analyze"},
        // The tree after the usual output: the groups, players, the pets.
        {cmd("analyze", "--stats"), 0, "statistics tree (sorted on \"Damages Done\", ascending)"},
        {cmd("analyze", "--stats --sort 0:desc --no-act-dps"), 0,
         "sorted on \"Name\", descending"},
        {cmd("analyze", "--stats --json"), 0, "\"statTree\":{\"sortColumn\":1,\"ascending\":true"},
        {cmd("units"), 1, "usage: osk units"},
        {cmd("units", "--unit Nobody"), 1, "no unit named 'Nobody'"},
        {cmd("units", "--unit Tharnok --mode 10"), 1, "usage: osk units"},
        {"units /nonexistent/log.txt --unit X", 2, "cannot be read"},
        {cmd("units", "--unit Tharnok --mode 2"), 0, "mode 2: Healing Done (outgoing lines)"},
        {cmd("units", "--unit Rhonin --group --json"), 0, "\"groupMode\":true"},
        {cmd("dispels", "--unit X"), 1, "usage: osk dispels"},
        {cmd("dispels", "--block ZZZZZZZ"), 1, "ZZZZZZZ"},
        {cmd("dispels"), 0, "Dispels (debuff) (3 | 0 | 0) "},
        {cmd("dispels", "--json"), 0, "\"caption\":\"Interrupts\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CmdResult r = runOsk(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << r.out.substr(0, 3000);
    }
}

TEST(StatsViewsCommands, TheTreeAndTheTableHoldTheirRows) {
    if (!std::filesystem::exists(sampleLogPath())) GTEST_SKIP() << "no sample log";
    // Every row of the JSON tree has its ten cells; the three groups come
    // with level 0; a player with pets has its own row.
    const CmdResult tree = runOsk(cmd("analyze", "--stats --json"));
    ASSERT_EQ(tree.status, 0);
    const size_t rows = count(tree.out, "{\"level\":");
    EXPECT_GT(rows, 10u);
    EXPECT_EQ(count(tree.out, "\"kind\":\"group\""), 3u);
    EXPECT_GT(count(tree.out, "\"kind\":\"own\""), 0u);
    EXPECT_EQ(count(tree.out, "\"cells\":["), rows);
    // The damage table of a hunter with its pet: the columns it shows, the
    // totals first, the pet's lines named with the pet.
    const CmdResult table = runOsk(cmd("units", "--unit Rhonin --group"));
    ASSERT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("spell"), std::string::npos);
    EXPECT_NE(table.out.find("  Total "), std::string::npos);
    EXPECT_NE(table.out.find("[Whisker] "), std::string::npos) << table.out;
    const CmdResult alone = runOsk(cmd("units", "--unit Rhonin"));
    EXPECT_EQ(alone.out.find("[Whisker] "), std::string::npos) << alone.out;
}

} // namespace
} // namespace osk::test
