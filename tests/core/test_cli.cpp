// The osk executable: version text, help, unknown commands.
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

} // namespace
