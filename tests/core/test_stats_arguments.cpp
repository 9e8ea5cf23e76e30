// The statistics arguments of `osk analyze`: the stat option flags and
// their values.
#include "cli/StatsArguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace osk::cli {
namespace {

// Checks how command line words become statistics options. applyStatOptionFlag sets one bool from
// one flag, while parseStatsArgument also handles options that take a value and moves the caller's
// index onto that value. Both tell the caller whether the word was accepted. The cases are tables
// of input and wanted result, each run on fresh options.
TEST(StatOptionFlags, EachFlagAndItsNoForm) {
    struct Case {
        const char* arg;
        // A pointer to member lets one loop check a different option for each row, through
        // o.*c.field.
        bool StatOptions::*field;
        bool want;
    };
    const Case cases[] = {
        {"--no-only-combat", &StatOptions::onlyCombat, false},
        {"--show-absorbs", &StatOptions::showAbsorbs, true},
        {"--no-merge-absorbs", &StatOptions::mergeAbsorbs, false},
        {"--no-assign-affiliates", &StatOptions::assignAffiliates, false},
        {"--no-use-filter", &StatOptions::useFilter, false},
        {"--no-use-unit-ref", &StatOptions::useUnitRef, false},
        {"--friend-damage", &StatOptions::noFriendDamage, false},
        {"--no-enemy-heal", &StatOptions::noEnemyHeal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        StatOptions o;
        // Starts as false, so the row that wants true can pass only if the flag sets it.
        o.noEnemyHeal = false;
        EXPECT_TRUE(applyStatOptionFlag(c.arg, o));
        EXPECT_EQ(o.*c.field, c.want);
    }
    StatOptions o;
    EXPECT_FALSE(applyStatOptionFlag("--json", o));
    EXPECT_FALSE(applyStatOptionFlag("only-combat", o));
    EXPECT_FALSE(applyStatOptionFlag("--no-", o));
}

TEST(StatsArguments, BlockAndUnitTakeTheirValueOthersPassThrough) {
    struct Case {
        std::vector<std::string_view> args;
        StatsArgument want;
        size_t next; // index after the call: the value, when taken, is passed
    };
    const Case cases[] = {
        {{"--block", "00D1BB0"}, StatsArgument::Used, 1},
        {{"--unit", "--json"}, StatsArgument::Used, 1}, // a value may look like an option
        {{"--unit"}, StatsArgument::Bad, 0},
        {{"--block"}, StatsArgument::Bad, 0},
        {{"--no-show-absorbs", "x"}, StatsArgument::Used, 0},
        {{"--json"}, StatsArgument::NotMine, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        StatsCliOptions o;
        size_t i = 0;
        EXPECT_EQ(parseStatsArgument(c.args, i, o), c.want);
        EXPECT_EQ(i, c.next);
    }
    StatsCliOptions o;
    const std::vector<std::string_view> args = {"--block", "0003E80", "--unit", "Yséra"};
    // The call leaves i on the value and the loop's own step passes it: i goes from 0 to 1, then
    // from 2 to 3, so four words take two calls.
    for (size_t i = 0; i < args.size(); ++i)
        ASSERT_EQ(parseStatsArgument(args, i, o), StatsArgument::Used);
    EXPECT_EQ(o.blockCode, "0003E80");
    EXPECT_EQ(o.unitName, "Yséra");
}

} // namespace
} // namespace osk::cli
