// osk save and osk convert, run as the built program.
#include "tests/support/OskProcess.h"
#include "tests/support/SavedLogFixture.h"

#include "persist/LogCache.h"
#include "persist/savedlog/SavedLog.h"
#include "persist/savedlog/SavedLogDeflater.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

using namespace osk;
using namespace osk::test;

namespace {

// Single quotes keep a path with spaces as one argument, just as the tests quote the comment text.
// A path that holds a single quote itself would end the quoting early.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

} // namespace

TEST(SaveCommand, SavesTheWholeLogOrABlock) {
    ScratchDir dir;
    writeFile(dir / "raid.txt", bossKillLog());
    const CmdResult whole = runOsk("save " + quoted(dir / "raid.txt") + " " +
                                   quoted(dir / "whole.osk") + " --comment 'first kill'");
    // The loads below read the file this command writes, so a failed run stops the test here and
    // shows the program's output.
    ASSERT_EQ(whole.status, 0) << whole.out;
    const auto w = loadLog(dir / "whole.osk");
    ASSERT_TRUE(w->ok);
    // The reader skips the first line of a log.
    EXPECT_EQ(w->log->events.size(), 96u);
    EXPECT_EQ(w->log->comment, "first kill");
    // The header is read on its own here, so the boss summary is checked apart from the events
    // that loadLog counted above.
    const rlogHeader h = ReadLogHeader(dir / "whole.osk").header;
    EXPECT_EQ(h.bosses[0].bossId, 52409);
    EXPECT_TRUE(h.bosses[0].killed());

    // The boss block and 90 s around it: the trash 100 s before and 160 s
    // after lies outside.
    const CmdResult block = runOsk("save " + quoted(dir / "raid.txt") + " " +
                                   quoted(dir / "block.osk") + " --block 00CCB90");
    ASSERT_EQ(block.status, 0) << block.out;
    const auto b = loadLog(dir / "block.osk");
    ASSERT_TRUE(b->ok);
    EXPECT_EQ(b->log->events.size(), 1u + 73u + 1u);
    // Without --comment the saved comment is empty; nothing is made up from the block or the file
    // name.
    EXPECT_EQ(b->log->comment, "");

    // Log times count hundredths of a second, so 20000 is 200 s. --from without --to runs to the
    // end of the log, which gives the 75 events of the block and the 11 that follow it.
    const CmdResult times = runOsk("save " + quoted(dir / "raid.txt") + " " +
                                   quoted(dir / "times.osk") + " --from 20000");
    ASSERT_EQ(times.status, 0) << times.out;
    // From 90 s before 200 s to the end: the fight from 110 s on.
    EXPECT_EQ(loadLog(dir / "times.osk")->log->events.size(), 1u + 73u + 1u + 11u);
}

TEST(SaveCommand, RefusesBadArgumentsAndUnreadableLogs) {
    ScratchDir dir;
    writeFile(dir / "raid.txt", bossKillLog());
    const std::string log = quoted(dir / "raid.txt");
    const std::string out = quoted(dir / "o.osk");
    struct Case {
        std::string args;
        int status;
    };
    // Status 1 stands for arguments that make no sense and status 2 for files that cannot be read
    // or written. --from may stand alone, as the test above shows, but --to may not, and --block
    // excludes a time range.
    const Case cases[] = {
        {"save", 1},
        {"save " + log, 1},
        {"save " + log + " " + out + " --from 500 --to 100", 1},
        {"save " + log + " " + out + " --from -5", 1},
        {"save " + log + " " + out + " --to 100", 1},
        {"save " + log + " " + out + " --block 00CCB90 --from 0", 1},
        {"save " + log + " " + out + " --block FFFFFF0", 1},
        {"save " + log + " " + out + " --bogus", 1},
        {"save " + quoted(dir / "missing.txt") + " " + out, 2},
        {"save " + log + " " + quoted(dir / "no/such/dir/o.osk"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(runOsk(c.args).status, c.status);
    }
    // Checked once after the loop, so an output file left behind by any of the refused commands
    // fails the test.
    EXPECT_FALSE(std::filesystem::exists(dir / "o.osk"));
}

TEST(ConvertCommand, RewritesOldVersionsKeepingTheirComment) {
    ScratchDir dir;
    writeFile(dir / "raid.txt", bossKillLog());
    ASSERT_EQ(runOsk("save " + quoted(dir / "raid.txt") + " " + quoted(dir / "new.osk") +
                     " --comment 'old one'")
                  .status,
              0);
    // Kept to build the older versions from, and to check at the end that convert left the current
    // file alone byte for byte.
    const std::string current = readFile(dir / "new.osk");
    // Version 2: the same file under the older version byte.
    std::string v2 = current;
    v2[3] = 2;
    writeFile(dir / "v2.osk", v2);
    // Version 1: no header at all.
    UnpackedSavedLog u;
    // Version 1 needs the bare payload, so the current file is unpacked and its payload packed
    // again below without a header.
    ASSERT_EQ(unpackSavedLogBytes(std::vector<uint8_t>(current.begin(), current.end()), u),
              UnpackStatus::Ready);
    // The zlib stream follows these four bytes directly, at offset 4 and not at 904 as in the
    // versions with a header.
    std::vector<uint8_t> v1 = {'O', 'S', 'K', 1};
    const std::vector<uint8_t> z = deflatePayload(u.payload);
    v1.insert(v1.end(), z.begin(), z.end());
    writeFile(dir / "v1.osk", v1);
    // A damaged old file stays as it is.
    const std::string broken = v2.substr(0, 950);
    // 950 bytes hold the whole front and header, 904 bytes, and 46 bytes of the stream. The file
    // therefore looks like a sound version 2 until its payload is unpacked.
    writeFile(dir / "broken.osk", broken);

    // One file that fails gives the whole run status 2, although the others are converted. The
    // lines checked below show that the batch went on to its end.
    const CmdResult r = runOsk("convert " + quoted(dir.path()));
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("v1.osk: converted"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("v2.osk: converted"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("broken.osk: not converted"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Batch finished"), std::string::npos) << r.out;
    // A file already in the current version is not even mentioned. The search is for a bare name,
    // so no other file in the directory may have a name containing it.
    EXPECT_EQ(r.out.find("new.osk"), std::string::npos) << r.out;

    EXPECT_EQ(readFile(dir / "new.osk"), current);
    EXPECT_EQ(readFile(dir / "broken.osk"), broken);
    EXPECT_EQ(ReadLogHeader(dir / "v2.osk").magic, oskMagic(3));
    EXPECT_EQ(ReadLogHeader(dir / "v1.osk").magic, oskMagic(3));
    const auto two = loadLog(dir / "v2.osk");
    ASSERT_TRUE(two->ok);
    EXPECT_EQ(two->log->comment, "old one");
    EXPECT_EQ(two->log->events.size(), loadLog(dir / "new.osk")->log->events.size());
    // Version 1 had no header: its conversion gains the summary.
    const rlogHeader h1 = ReadLogHeader(dir / "v1.osk").header;
    // The boss and the date can only come from the payload here, since the version 1 file carried
    // neither outside it.
    EXPECT_EQ(h1.bosses[0].bossId, 52409);
    EXPECT_TRUE(headerHasDate(h1));
    // The comment is stored in the header alone, so it was lost when the version 1 file was built,
    // and the conversion leaves it empty.
    EXPECT_EQ(loadLog(dir / "v1.osk")->log->comment, "");
}
