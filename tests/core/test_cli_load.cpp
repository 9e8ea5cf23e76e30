// osk events and osk analyze on small fixture logs and, when present, on the
// real logs of the shared folder: output formats, messages and exit statuses.
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using osk::test::TempDir;

// Status keeps -1 when the process could not be started or did not exit by itself. No test expects
// that value, so such a run fails its status check.
struct OskRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The single quotes make the shell take the path as one word, spaces included. The path itself
// must hold no single quote, which would end the quoting early.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// Runs build/bin/osk with args; standard error goes to a file of dir.
OskRun osk(const TempDir& dir, const std::string& args) {
    // Every run in the same directory writes this one file, and the shell's redirection empties it
    // first. The text is copied into the result before returning, so results of earlier runs stay
    // valid.
    const std::string errFile = dir.file("stderr.txt");
    const std::string cmd =
        quoted(std::string(OSK_BIN_DIR) + "/osk") + " " + args + " 2>" + quoted(errFile);
    OskRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 65536> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The output has been read to its end by now, so the child cannot block on a full pipe. pclose
    // waits for it to finish, so the error file read below is complete.
    const int raw = pclose(p);
    // An exit code exists only after a normal exit. A process ended by a signal gives -1 here
    // instead of a number that could pass for a real status.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    FILE* e = fopen(errFile.c_str(), "r");
    if (e) {
        while ((n = fread(buf.data(), 1, buf.size(), e)) > 0) r.err.append(buf.data(), n);
        fclose(e);
    }
    return r;
}

// A valid line that yields no event: the tests below count only the lines after it. It ends in CR
// LF like the other lines, since a log with a bare LF is refused further down.
const char* kHeader = "5/14 21:04:35.000  SPELL_CAST_SUCCESS,0x0,nil,0x80000000,0x0,0x0,nil,"
                      "0x80000000,0x0,1,\"x\",0x1\r\n";
// The fields come back converted in the JSON. In the target's GUID the digits CCB9 are NPC id
// 52409 and the final 123 is guidLow 291; the time 35.123 s becomes 3512 hundredths, without the
// hour and minute.
const char* kDamage = "5/14 21:04:35.123  SPELL_DAMAGE,0x0100000000000003,\"Aria\",0x514,0x0,"
                      "0xF130CCB900000123,\"Ragnaros\",0xa48,0x0,133,\"Fireball\",0x4,1000,0,4,0,"
                      "0,0,nil,nil,nil\r\n";

TEST(CliEvents, PrintsOneJsonObjectPerEvent) {
    TempDir dir;
    const std::string log = dir.file("log.txt");
    // The three hits are identical, so the expected object differs between them only in its index.
    // Indices start at 0, so --from 1 --count 1 picks the second hit.
    osk::test::writeFile(log, std::string(kHeader) + kDamage + kDamage + kDamage);
    const std::string expected =
        "{\"i\":1,\"time\":3512,\"kind\":0,\"src\":{\"kind\":1,\"id\":0,\"guidLow\":3,"
        "\"name\":\"Aria\"},\"dst\":{\"kind\":3,\"id\":52409,\"guidLow\":291,\"name\":"
        "\"Ragnaros\"},\"spell\":133,\"spellId\":133,\"spellName\":\"Fireball\",\"values\":[1000,"
        "0,0,0,0],\"tags\":\"0040000000008D06\",\"flags\":\"0014\"}\n";
    const OskRun raw = osk(dir, "events " + quoted(log) + " --no-analysis --from 1 --count 1");
    EXPECT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out, expected);
    // After the analysis the event also carries the unit tags of finalisation
    // (initiated by a valid unit, received by a valid unit, initiated by a
    // player) and the has-spell and combat flags.
    std::string analysed = expected;
    // 06 becomes 76, which adds 0x70, one bit for each of the three unit tags. Below, 0014 becomes
    // 009C, which adds 0x08 and 0x80 for the two flags. The values are replaced by others of equal
    // length, so the rest of the line must match unchanged.
    analysed.replace(analysed.find("8D06"), 4, "8D76");
    analysed.replace(analysed.find("\"0014\""), 6, "\"009C\"");
    const OskRun r = osk(dir, "events " + quoted(log) + " --from 1 --count 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, analysed);
    const OskRun all = osk(dir, "events " + quoted(log));
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 3);
    // The last index is 2. Starting beyond it is no error: the command succeeds and prints
    // nothing.
    const OskRun past = osk(dir, "events " + quoted(log) + " --from 7");
    EXPECT_EQ(past.status, 0);
    EXPECT_EQ(past.out, "");
}

TEST(CliAnalyze, JsonLoadPartBeforeTheSummaryResetsIt) {
    TempDir dir;
    const std::string log = dir.file("fight.txt");
    std::string bytes = std::string(kHeader) + kDamage;
    for (int i = 0; i < 3; ++i) bytes += "\r\n"; // three read errors
    // An event name the reader does not know is still an event: it counts under UNKNOWN, making
    // two with the hit, and its name is listed. It adds nothing to the three read errors of the
    // empty lines.
    bytes += "5/14 21:04:36.000  SOME_NEW_EVENT,0x0,nil,0x0,0x0,0x0,nil,0x0,0x0\r\n";
    osk::test::writeFile(log, bytes);
    const OskRun r = osk(dir, "analyze " + quoted(log) + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the start of the output is compared, up to the brace that closes the load part, so
    // changes in the later parts do not break this test. The file is given by its name alone,
    // without the temporary directory.
    EXPECT_TRUE(r.out.starts_with("{\"file\":\"fight.txt\",\"load\":{\"events\":2,"
                                  "\"eventsByKind\":{\"SPELL_DAMAGE\":1,\"UNKNOWN\":1},"
                                  "\"readErrors\":3,\"loadState\":0,\"timestampErrors\":[],"
                                  "\"messages\":[\"3 read error(s) have been found\"],"
                                  "\"unknownEvents\":[\"SOME_NEW_EVENT\"],"
                                  "\"highestSpellId\":133,\"highestNpcId\":52409}"))
        << r.out;
    EXPECT_TRUE(r.out.ends_with("}\n"));

    const OskRun timed = osk(dir, "analyze " + quoted(log) + " --json --timing");
    EXPECT_NE(timed.out.find(",\"timing\":{\"phases\":[{\"name\":\"read\",\"bytes\":"),
              std::string::npos)
        << timed.out;
    EXPECT_NE(timed.out.find("\"peakResidentKiB\":"), std::string::npos);
    // Durations differ from run to run, so only the name of each pass is matched, together with
    // the two events it went through.
    for (const char* pass : {"summon tracking", "combat blocks", "absorbs", "first view"})
        EXPECT_NE(timed.out.find("{\"name\":\"" + std::string(pass) + "\",\"events\":2,"),
                  std::string::npos)
            << pass;

    const OskRun text = osk(dir, "analyze " + quoted(log) + " --timing");
    EXPECT_NE(text.out.find("events: 2\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("message: 3 read error(s) have been found\n"), std::string::npos);
    EXPECT_NE(text.out.find("timing: read "), std::string::npos);
    EXPECT_NE(text.out.find("timing: death classification "), std::string::npos);
}

TEST(CliAnalyze, FilesThatGiveNoEventsExitWithStatusTwo) {
    TempDir dir;
    osk::test::writeFile(dir.file("empty.txt"), "");
    osk::test::writeFile(dir.file("lf.txt"), std::string(kHeader) + "5/14 21:04:35.123  x\n");
    osk::test::writeFile(dir.file("text.txt"), "hello\r\nworld\r\n");
    struct Case {
        std::string file;
        const char* err;
    };
    // The first file is never created. The third has a valid first line, but its second ends in LF
    // alone; the fourth has the right line ends and no log lines. Both get the same message.
    const Case cases[] = {
        {dir.file("absent.txt"), "the file cannot be read"},
        {dir.file("empty.txt"), "the file is empty"},
        {dir.file("lf.txt"), "not a combat log"},
        {dir.file("text.txt"), "not a combat log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const OskRun r = osk(dir, "analyze " + quoted(c.file) + " --json");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.starts_with("{\"file\":")) << r.out; // the output is still printed
    }
    const OskRun absent = osk(dir, "analyze " + quoted(dir.file("absent.txt")) + " --json");
    EXPECT_NE(absent.out.find("\"loadState\":5"), std::string::npos);
    EXPECT_NE(absent.out.find("\"messages\":[\"Fatal Error: Log file can't be accessed\"]"),
              std::string::npos);
    // Without a readable log, events leaves standard output empty, whereas analyze still prints
    // its JSON object. The exit status is the same.
    const OskRun events = osk(dir, "events " + quoted(dir.file("absent.txt")));
    EXPECT_EQ(events.status, 2);
    EXPECT_EQ(events.out, "");
}

// A file that holds less than the size it had when it was opened, as one cut
// by another program while it is read (a file of /sys always says 4096
// bytes): the log is incomplete, exit status 2.
TEST(CliAnalyze, FileShorterThanItsSizeIsReportedIncomplete) {
    const std::string sysFile = "/sys/kernel/uevent_seqnum";
    std::error_code ec;
    // With an error code passed, file_size does not throw but returns the largest value of its
    // type. A system without this file therefore ends in the skip too.
    if (std::filesystem::file_size(sysFile, ec) != 4096) GTEST_SKIP() << "no " << sysFile;
    TempDir dir;
    const OskRun r = osk(dir, "analyze " + sysFile + " --json");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the file got shorter while it was read"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"loadState\":6"), std::string::npos) << r.out;
}

TEST(CliAnalyze, LargeFilesNeedYes) {
    TempDir dir;
    const std::string big = dir.file("big.txt");
    // 350 * 1024 * 1024 is 367001600, so this is one byte over the limit. The file is sparse,
    // which avoids writing all those bytes to disk.
    osk::test::makeSparseFile(big, 367001601);
    const OskRun refused = osk(dir, "analyze " + quoted(big));
    // The refusal and the later failure to find a log both exit with 2, so only the error text
    // tells them apart.
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("The log size is more than 350mo"), std::string::npos);
    EXPECT_NE(refused.err.find("--yes"), std::string::npos);
    // Answered yes, the file is read: all NUL bytes, so no event.
    const OskRun accepted = osk(dir, "analyze " + quoted(big) + " --yes");
    EXPECT_EQ(accepted.status, 2);
    EXPECT_NE(accepted.err.find("not a combat log"), std::string::npos) << accepted.err;
}

TEST(CliAnalyze, BadArgumentsExitWithStatusOne) {
    TempDir dir;
    // None of these files is created. A status of 1 instead of the 2 of an unreadable file shows
    // that the arguments are judged first.
    for (const char* args :
         {"analyze", "analyze a.txt --frobnicate", "events", "events a.txt --from",
          "events a.txt --count -3", "analyze a.txt b.txt"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(osk(dir, args).status, 1);
    }
}

TEST(CliAnalyze, BlockCodesAreChecked) {
    TempDir dir;
    const std::string log = dir.file("log.txt");
    osk::test::writeFile(log, std::string(kHeader) + kDamage + kDamage + kDamage);
    // Three hits form no combat block, so no code names one.
    for (const char* code : {"0000000", "FFFFFFF", "xyz"}) {
        SCOPED_TRACE(code);
        const OskRun r = osk(dir, "analyze " + quoted(log) + " --json --block " + code);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("no combat block with code"), std::string::npos) << r.err;
    }
    const std::filesystem::path real = std::filesystem::path(OSK_SHARED_LOGS_DIR) /
                                       "lordsentox-wow_log_parse/gundrak_log_test.txt";
    if (!std::filesystem::exists(real)) GTEST_SKIP() << "no shared logs";
    // The code refused above is accepted here and selects a block, so it depends on the log
    // whether a code is valid, not on its digits.
    const OskRun r = osk(dir, "analyze " + quoted(real.string()) + " --json --block 0000000");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"blocks\":[{\"code\""), std::string::npos);
}

// The real logs of both formats load without read errors.
TEST(CliAnalyze, RealLogsOfBothFormats) {
    const std::filesystem::path logs = OSK_SHARED_LOGS_DIR;
    const char* files[] = {"lordsentox-wow_log_parse/gundrak_log_test.txt", // 3.x
                           "luminoth-wowparse/WoWCombatLog-small-end.txt"}; // 4.2
    // Only the first file is looked for, so a shared folder must hold both or the second round
    // fails.
    if (!std::filesystem::exists(logs / files[0])) GTEST_SKIP() << "no shared logs";
    TempDir dir;
    for (const char* f : files) {
        SCOPED_TRACE(f);
        const OskRun r = osk(dir, "analyze " + quoted((logs / f).string()) + " --json");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"readErrors\":0,\"loadState\":0"), std::string::npos)
            << r.out.substr(0, 400);
        // Without --from the listing begins at index 0, and --count 2 ends it after two lines,
        // however long the log is.
        const OskRun first = osk(dir, "events " + quoted((logs / f).string()) + " --count 2");
        EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 2);
        EXPECT_TRUE(first.out.starts_with("{\"i\":0,\"time\":"));
    }
}

} // namespace
