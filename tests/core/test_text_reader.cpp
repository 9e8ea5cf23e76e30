// The text-log reader: line cutting, chunk boundaries, NUL bytes, the read
// position kept for live updates, Esc, the size limits, progress.
#include "tests/support/TempFiles.h"
#include "ingest/TextLogReader.h"
#include "tests/support/CutPaths.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace osk {
namespace {

using test::RecordingHost;
using test::TempDir;
using namespace std::string_literals;

struct FakeSink : LineSink {
    std::vector<std::string> lines;
    std::function<void(size_t lineNumber)> onLine; // after the line is recorded
    void handleLine(std::string_view line) override {
        lines.emplace_back(line);
        if (onLine) onLine(lines.size());
    }
};

struct Reading {
    AppContext app;
    RecordingHost host;
    LoadContext load;
    FakeSink sink;
    TextLogReader reader;
    explicit Reading(int64_t chunkSize = 10 * kMiB, int64_t progressStep = 2 * kMiB)
        : reader(app, host, load, sink, ReaderSettings{chunkSize, progressStep}) {}
};

TEST(TextReader, CutsLinesAtCrAndKeepsTheIncompleteLastLine) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> lines;
        int64_t readPosition;
    };
    const Case cases[] = {
        {"CR LF lines", "a\r\nbb\r\n", {"a", "bb"}, 7},
        {"CR alone ends a line", "a\rb\r", {"a", "b"}, 4},
        {"LF alone is consumed, not handled", "a\nbb\n", {}, 5},
        {"mixed", "a\nb\r\nc\n", {"b"}, 7},
        {"empty lines reach the handler", "\r\n\r\n", {"", ""}, 4},
        {"incomplete last line", "a\r\nbc", {"a"}, 3},
        {"CR at the very end", "a\r\nb\r", {"a", "b"}, 5},
        {"NUL in the last chunk ends the reading", "a\r\nb\0c\r\nd\r\n"s, {"a"}, 3},
        {"empty file", "", {}, 0},
        // Bytes below CR other than LF and NUL are text, wherever they
        // fall in the 32-byte steps of the line-end search.
        {"control bytes are text",
         "a\tb\x01\x0b\x0c" + std::string(40, 'x') + "\t\r\n" + std::string(31, 'y') + "\x0c\r\n",
         {"a\tb\x01\x0b\x0c" + std::string(40, 'x') + "\t", std::string(31, 'y') + "\x0c"},
         83},
        {"control bytes around the 64-byte steps",
         std::string(63, 'x') + "\t\x0b" + std::string(62, 'y') + "\x01\r\n\r\n",
         {std::string(63, 'x') + "\t\x0b" + std::string(62, 'y') + "\x01", ""},
         132},
    };
    // The line-end search follows the cut path.
    for (const CutPath cutPath : test::cutPaths()) {
        const test::UsingCutPath using_(cutPath);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", " + test::cutPathName(cutPath));
            TempDir dir;
            const std::string path = dir.file("log.txt");
            test::writeFile(path, c.bytes);
            Reading r;
            r.reader.readLog(path, "");
            EXPECT_EQ(r.sink.lines, c.lines);
            EXPECT_EQ(r.load.readPosition, c.readPosition);
            EXPECT_EQ(r.load.loadState, LoadState::normal);
        }
    }
}

TEST(TextReader, ChunkBoundariesNulBytesAndOverlongLinesNeverLoseOrRepeatLines) {
    struct Case {
        const char* label;
        int64_t chunkSize;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The chunk of 8 bytes cuts "line2" in two: the next chunk starts at
        // its beginning, so it is handled once and whole.
        {"boundary inside a line", 8, "line1\r\nline2\r\nline3\r\n", {"line1", "line2", "line3"}},
        {"boundary between CR and LF", 6, "line1\r\nline2\r\n", {"line1", "line2"}},
        // A NUL in a chunk that is not the last drops the rest of that chunk,
        // the partial line before the NUL included; reading goes on after it.
        {"NUL inside a chunk",
         8,
         "a\r\nb\0cde"
         "fg\r\nh\r\n"s,
         {"a", "fg", "h"}},
        {"chunk of NUL bytes",
         4,
         "\0\0\0\0"
         "x\r\ny\r\n"s,
         {"x", "y"}},
        // A line longer than a chunk can never be completed in one: its chunks
        // are skipped, and reading resumes with what follows.
        {"line longer than a chunk", 4, "abcdefgh\r\nxy\r\n", {"", "xy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string path = dir.file("log.txt");
        test::writeFile(path, c.bytes);
        Reading r(c.chunkSize);
        r.reader.readLog(path, "");
        EXPECT_EQ(r.sink.lines, c.lines);
        EXPECT_EQ(r.load.readPosition, int64_t(c.bytes.size()));
        EXPECT_LE(r.reader.stats().chunks, int64_t(c.bytes.size())); // no endless re-reading
        // The start of a line cut by a chunk's end is read again with the
        // next chunk, but counted once: a whole read counts the file's size.
        EXPECT_EQ(r.reader.stats().bytes, int64_t(c.bytes.size()));
    }
}

TEST(TextReader, LiveContinuationReadsTheCompletedLastLineOnce) {
    TempDir dir;
    const std::string path = dir.file("WoWCombatLog.txt");
    test::writeFile(path, "first\r\nsecond\r\nthi");
    Reading r(8);
    r.reader.readLog(path, "");
    EXPECT_EQ(r.sink.lines, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(r.load.readPosition, 15);

    test::appendFile(path, "rd\r\nfourth\r\n");
    LogFile file;
    ASSERT_TRUE(file.open(path));
    file.seek(r.load.readPosition);
    r.reader.readChunks(file);
    EXPECT_EQ(r.sink.lines, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(r.load.readPosition, file.size());
    // The incomplete line was read twice and counted once.
    EXPECT_EQ(r.reader.stats().bytes, file.size());

    // Nothing appended: nothing read.
    file.seek(r.load.readPosition);
    r.reader.readChunks(file);
    EXPECT_EQ(r.sink.lines.size(), 4u);
}

TEST(TextReader, EscFinishesTheChunkBeingCutThenStops) {
    TempDir dir;
    const std::string path = dir.file("log.txt");
    // Three chunks of 10 bytes, two lines each.
    test::writeFile(path, "l1__\r\nl2\r\nl3__\r\nl4\r\nl5__\r\nl6\r\n");
    Reading r(10);
    r.sink.onLine = [&](size_t n) {
        if (n == 1) r.host.interrupt = true; // Esc while the first chunk is cut
    };
    r.reader.readLog(path, "");
    EXPECT_EQ(r.sink.lines, (std::vector<std::string>{"l1__", "l2"}));
    EXPECT_EQ(r.load.loadState, LoadState::interrupted);
    EXPECT_EQ(r.reader.stats().chunks, 1);
}

TEST(TextReader, FatalStatesStopTheCuttingAfterTheCurrentLine) {
    for (LoadState state : {LoadState::fatalReadError, LoadState::tooLong}) {
        SCOPED_TRACE(int(state));
        TempDir dir;
        const std::string path = dir.file("log.txt");
        test::writeFile(path, "a\r\nb\r\nc\r\nd\r\n");
        Reading r(6);
        r.sink.onLine = [&](size_t n) {
            if (n != 2) return;
            r.load.loadState = state;
            r.host.interrupt = true; // a late Esc must not hide the fatal state
        };
        r.reader.readLog(path, "");
        EXPECT_EQ(r.sink.lines, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(r.load.loadState, state);
    }
}

TEST(TextReader, SizeLimitsAskAboveThreeHundredFiftyAndRefuseAboveEightHundredMiB) {
    struct Case {
        const char* label;
        std::uintmax_t size;
        bool asked;
        bool refusedWithMessage;
    };
    const Case cases[] = {
        {"exactly 350 MiB", 367001600, false, false},
        {"one byte more", 367001601, true, false},
        {"exactly 800 MiB", 838860800, true, false},
        {"above 800 MiB", 838860801, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string path = dir.file("big.txt");
        test::makeSparseFile(path, c.size);
        Reading r;
        r.host.answers = {false}; // "No" to the question
        // An accepted file is not read to its end: Esc at the first turn.
        r.host.onPump = [](RecordingHost& h) { h.interrupt = true; };
        r.reader.readLog(path, "");
        EXPECT_EQ(r.host.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(r.host.questions[0],
                      "The log size is more than 350mo\ndo you really want to load it?");
        }
        EXPECT_EQ(r.host.messages.size(), c.refusedWithMessage ? 1u : 0u);
        if (c.refusedWithMessage) {
            EXPECT_EQ(r.host.messages[0],
                      "The log size is more than 800mo\nand will not be loaded.");
        }
        // Only the accepted file without question reaches the chunk loop.
        EXPECT_EQ(r.host.pumps, !c.asked && !c.refusedWithMessage ? 1 : 0);
        EXPECT_EQ(r.reader.stats().chunks, 0);
    }
}

TEST(TextReader, UnreadableFileSetsStateFiveAndReadsNothing) {
    TempDir dir;
    for (const std::string& path : {dir.file("absent.txt"), dir.path().string()}) {
        SCOPED_TRACE(path);
        Reading r;
        r.reader.readLog(path, "");
        EXPECT_EQ(r.load.loadState, LoadState::notAccessible);
        EXPECT_TRUE(r.sink.lines.empty());
        EXPECT_FALSE(r.app.busy);
    }
}

TEST(TextReader, ConfiguredLiveLogThatDoesNotExistIsRememberedButNotRead) {
    TempDir dir;
    const std::string live = dir.file("WoWCombatLog.txt");
    Reading r;
    r.reader.readLog(live, live);
    EXPECT_EQ(r.load.liveLogPath, live);
    EXPECT_EQ(r.load.loadState, LoadState::normal);
    EXPECT_FALSE(r.app.notReady);

    test::writeFile(live, "x\r\ny\r\n");
    Reading other;
    other.reader.readLog(live, dir.file("elsewhere.txt"));
    EXPECT_EQ(other.load.liveLogPath, "");
    EXPECT_EQ(other.sink.lines, (std::vector<std::string>{"x", "y"}));
}

TEST(TextReader, ProgressAdvancesTwentyFiveStepsPerChunkAndInsideLongChunks) {
    TempDir dir;
    const std::string path = dir.file("log.txt");
    // 3 chunks of 10 bytes; within a chunk a repaint after more than 4 bytes.
    test::writeFile(path, "aa\r\nbb\r\ncc"
                          "\r\ndd\r\neeee"
                          "\r\n");
    Reading r(10, 4);
    r.reader.readLog(path, "");
    std::vector<int64_t> positions;
    for (const auto& p : r.host.progress) {
        EXPECT_EQ(p.min, 0);
        EXPECT_EQ(p.max, 75);
        positions.push_back(p.position);
    }
    // Chunk 1 [0,10): base 0, repaint after "bb" (8 bytes passed of 10 -> 20).
    // Chunk 2 [8,18): base 25; after "cc" (4 bytes) no repaint, after "dd" 8 -> 25+20.
    // Chunk 3 [16,22): base 50; "eeee" ends at 6 of 6 -> 75. Then the maximum.
    EXPECT_EQ(positions, (std::vector<int64_t>{0, 20, 25, 45, 50, 75, 75}));
    EXPECT_EQ(r.app.checkpoint, 15);
    EXPECT_FALSE(r.app.busy);
    EXPECT_TRUE(r.app.notReady);
    bool sawParsing = false, sawEstimate = false;
    for (const auto& [panel, text] : r.host.statuses) {
        sawParsing |= panel == StatusPanel::step && text == "Parsing events... Press esc to stop";
        sawEstimate |=
            panel == StatusPanel::times && text.starts_with("Estim.: ") && text.ends_with("s");
    }
    EXPECT_TRUE(sawParsing);
    EXPECT_TRUE(sawEstimate);
}

} // namespace
} // namespace osk
