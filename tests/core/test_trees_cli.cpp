// `osk trees`: the statuses and what the first view of the sample shows.
#include "tests/support/OskProcess.h"
#include "tests/support/SampleLog.h"

#include <gtest/gtest.h>

namespace osk::test {
namespace {

// Appends the parts in order into one string that owns its bytes. The views may point into
// temporaries, such as the path text at the first call, because they are copied before the calling
// expression ends.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (const std::string_view p : parts) s.append(p);
    return s;
}

TEST(TreesCommand, StatusesAndTheFirstViewOfTheSample) {
    // Single quotes keep a path with spaces as one argument. The quoted text also marks the cases
    // that need the log.
    const std::string sample = joined({"'", sampleLogPath().string(), "'"});
    struct Case {
        std::string args;
        int status;
        const char* contains;
    };
    const Case cases[] = {
        {"trees", 1, "usage: osk trees"},
        {"trees /nonexistent/log.txt", 2, "cannot be read"},
        {joined({"trees ", sample, " --block ZZZZZZZ"}), 1, "ZZZZZZZ"},
        {joined({"trees ", sample, " --frobnicate"}), 1, "usage: osk trees"},
        // The player group is sorted by role: the tank first.
        {joined({"trees ", sample}), 0, "Player\n  [3] \xC3\x91oxx <tank>\n    [3] \xC3\x91oxx\n"},
        {joined({"trees ", sample, " --json"}), 0, "\"group\":\"Player\",\"expanded\":true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Without the sample log on disk its four cases are passed over silently, while the bare
        // command and the nonexistent path are still checked.
        if (c.args.find(sample) != std::string::npos && !std::filesystem::exists(sampleLogPath()))
            continue;
        const CmdResult r = runOsk(c.args);
        EXPECT_EQ(r.status, c.status);
        // A failure prints at most the first 2000 bytes of output, and the loop goes on to the
        // next case.
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << r.out.substr(0, 2000);
    }
}

} // namespace
} // namespace osk::test
