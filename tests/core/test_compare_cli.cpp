// `osk compare`: the arguments it refuses, a file it cannot read, and a
// fight's raid lines added to a file on the bundled sample and listed back.
#include "persist/CompareFile.h"
#include "tests/support/OskProcess.h"
#include "tests/support/SampleLog.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace osk {
namespace {

using test::runOsk;

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// Status 1 stands for arguments that do not fit together, 2 for a file that cannot be read. The
// rows that pair a log with --add have one fault each, such as a negative --from or a block
// combined with a time range.
TEST(CompareCommand, RefusesWhatItCannotDo) {
    test::TempDir dir;
    const std::string sample = quoted(test::sampleLogPath().string());
    const std::string out = quoted(dir.file("out.okc"));
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"compare", 1},
        {"compare a.okc b.okc", 1},
        {"compare a.okc --frobnicate", 1},
        {"compare " + sample + " --block 00D1BB0", 1}, // a block without --add
        {"compare " + sample + " --add", 1},
        {"compare " + sample + " --to 500 --add " + out, 1},
        {"compare " + sample + " --from -5 --add " + out, 1},
        {"compare " + sample + " --raid mana --add " + out, 1},
        {"compare " + sample + " --block 00D1BB0 --from 5 --add " + out, 1},
        {"compare " + quoted(dir.file("missing.okc")), 2},
        {"compare " + quoted(dir.path().string()), 2}, // a directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(runOsk(c.args, 60).status, c.status);
    }
    // All the refused --add rows name this same file. Its absence at the end shows that each was
    // turned down before anything was written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.okc")));
}

TEST(CompareCommand, AddsTheBlocksRaidLinesAndListsTheFile) {
    if (!std::filesystem::exists(test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    test::TempDir dir;
    const std::string sample = quoted(test::sampleLogPath().string());
    const std::string file = dir.file("shannox.okc");
    test::CmdResult r =
        runOsk("compare " + sample + " --block 00D1BB0 --raid dpsout,dpsin --add " + quoted(file),
               120, false);
    ASSERT_EQ(r.status, 0) << r.out;
    // Both Shannox blocks have the code: the first, the wipe, is selected.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "values\tmax\tcolour\tname");
    EXPECT_NE(r.out.find("\tRaidDpsOut: Shannox ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\tRaidDpsIn: Shannox ("), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("RaidHpsOut"), std::string::npos);

    // A second command appends: all four curves this time.
    r = runOsk("compare " + sample + " --block 00B8100 --add " + quoted(file), 120, false);
    ASSERT_EQ(r.status, 0) << r.out;
    CompareLines lines;
    // Two lines from the first command and four from the second. New lines go after the old ones,
    // so Shannox holds indices 0 and 1 and Argaloth 2 to 5.
    ASSERT_EQ(readCompareFile(file, lines), 6u);
    // rfind with position 0 can match only at the start, so this tests a prefix. The rest of the
    // name, after the bracket, is left open.
    EXPECT_EQ(lines[0].name.rfind("RaidDpsOut: Shannox (", 0), 0u);
    EXPECT_EQ(lines[2].name.rfind("RaidDpsOut: Argaloth (", 0), 0u);
    EXPECT_EQ(lines[5].name.rfind("RaidEHpsOut: Argaloth (", 0), 0u);
    for (const tCompareLineArray& l : lines) {
        EXPECT_GT(l.curve.values.size(), 100u);
        // The reader cuts a curve to 7201 values, so a longer one would come back with 7201 and
        // fail here. Passing means that no curve was shortened on reading.
        EXPECT_LE(l.curve.values.size(), 7200u);
        EXPECT_GT(l.curve.max, 0);
    }

    // Given a compare file and no --add, the command only lists it.
    r = runOsk("compare " + quoted(file) + " --json", 60, false);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("{\"file\":", 0), 0u) << r.out;
    // The expected text is built from what readCompareFile returned, so the listing and the reader
    // must agree on the count and maximum of the first line. The colour is checked only as far as
    // its leading #.
    EXPECT_NE(r.out.find("\"values\":" + std::to_string(lines[0].curve.values.size()) +
                         ",\"max\":" + std::to_string(lines[0].curve.max) + ",\"colour\":\"#"),
              std::string::npos)
        << r.out;
}

} // namespace
} // namespace osk
