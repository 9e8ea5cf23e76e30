// The osk executable: version text, help, unknown commands, each command's
// help.
#include <gtest/gtest.h>

#include "tests/support/OskProcess.h"

namespace {

using osk::test::CmdResult;
using osk::test::runOsk;

TEST(Cli, VersionHelpAndUnknownCommands) {
    struct Case {
        const char* args;
        int status;
        const char* contains;
    };
    const Case cases[] = {
        {"--version", 0, "Ostrakon for Wow 4.2+ | v1.07a\n"},
        {"version", 0, "Ostrakon for Wow 4.2+ | v1.07a\n"},
        {"--help", 0, "Usage: osk COMMAND"},
        {"", 1, "Usage: osk COMMAND"},
        {"frobnicate", 1, "unknown command 'frobnicate'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CmdResult r = runOsk(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << r.out;
    }
}

// COMMAND --help prints the command's usage on standard output and exits 0,
// wherever it stands; an argument the command does not know still exits 1.
TEST(Cli, EveryCommandHasItsHelp) {
    for (const char* command : {"events", "analyze", "stats", "index", "save", "convert", "trees",
                                "link", "weblink", "params"}) {
        SCOPED_TRACE(command);
        const std::string name = command;
        for (const std::string& args : {name + " --help", name + " x.txt --help", name + " -h"}) {
            SCOPED_TRACE(args);
            const CmdResult help = runOsk(args, 0, false);
            EXPECT_EQ(help.status, 0);
            EXPECT_TRUE(help.out.starts_with("usage: osk " + name)) << help.out;
        }
        const CmdResult bad = runOsk(name + " --frobnicate");
        EXPECT_EQ(bad.status, 1);
        EXPECT_NE(bad.out.find("osk " + name), std::string::npos) << bad.out;
    }
}

} // namespace
