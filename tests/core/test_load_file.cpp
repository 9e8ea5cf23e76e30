// The load operation and the live update with the real line tokenizer: the
// first line, fatal read errors, LF-only files, Esc, the order of the steps
// and hooks, the announcements of the log's lifecycle, the error summary,
// and a live log that grows between updates.
#include "app/LoadDispatcher.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SavedLogFixture.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace osk {
namespace {

using test::RecordingHost;
using test::TempDir;

// One SPELL_DAMAGE line of the 4.2 format at a clock time of 14 May.
std::string damageLine(const std::string& clock) {
    // With a twelve-character clock such as 21:04:10.123 the line is 155 bytes long, CR LF
    // included. Tests that size their chunks by line.size() rely on this one length.
    return "5/14 " + clock +
           "  SPELL_DAMAGE,0x0100000000000003,\"Aria\",0x514,0x0,0xF130CCB900000123,"
           "\"Ragnaros\",0xa48,0x0,133,\"Fireball\",0x4,1000,0,4,0,0,0,nil,nil,nil\r\n";
}

// The lines are one second apart: damageLines(2, 20) gives 21:04:20.123 and 21:04:21.123. Seconds
// are not padded, so firstSecond must be at least 10 and the last second at most 59.
std::string damageLines(int n, int firstSecond = 10) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += damageLine("21:04:" + std::to_string(firstSecond + i) + ".123");
    return out;
}

// Puts all callbacks into one list of strings, so that a test can compare which calls came and in
// what order. Flags become part of the text, and a test clears the list itself between two
// operations.
struct RecordingView : LoadView {
    std::vector<std::string> calls;
    void logAboutToBeReplaced() override { calls.push_back("about-to-replace"); }
    void logReplaced() override { calls.push_back("replaced"); }
    void eventsAppended(size_t first, size_t count) override {
        calls.push_back("appended:" + std::to_string(first) + "+" + std::to_string(count));
    }
    void analysisRebuilt() override { calls.push_back("rebuilt"); }
    void releaseLiveUpdateCheck() override { calls.push_back("release"); }
    void disableForLoad(bool newLog) override {
        calls.push_back(newLog ? "disable" : "disable-live");
    }
    void resetViewsForNewLog() override { calls.push_back("reset-views"); }
    void emptyTreesForLiveUpdate() override { calls.push_back("empty-trees"); }
    void reenableAfterLoad(bool live) override { calls.push_back(live ? "enable-live" : "enable"); }
    void showGraphicTab() override { calls.push_back("graphic"); }
    void repaintGraph() override { calls.push_back("repaint"); }
};

// A dispatcher with everything it works on. The hooks capture this, so the object must stay where
// it was built; a copy or move would leave them pointing at the old one.
struct Loading {
    AppContext app;
    RecordingHost host;
    LoadedLog log;
    RecordingView view;
    // The dispatcher sees later changes to this string: the live tests set it after construction,
    // and the next load of that path then counts as the live log.
    std::string liveLog;
    std::vector<std::string> steps;
    std::vector<size_t> analysedEventCounts;
    // Must stay the last member: its initialiser hands this object to adjust, and by then the
    // host, the view and the lists have to exist.
    LoadDispatcher dispatcher;

    // adjust changes the recording hooks before the dispatcher gets them.
    explicit Loading(ReaderSettings settings = {},
                     const std::function<void(Loading&, LoadHooks&)>& adjust = {})
        : dispatcher(app, host, log, liveLog, adjustedHooks(adjust), &view, settings) {}

    LoadHooks adjustedHooks(const std::function<void(Loading&, LoadHooks&)>& adjust) {
        LoadHooks h = hooks();
        // adjust may change the host and the view too, but must not touch dispatcher, which is
        // still being built here.
        if (adjust) adjust(*this, h);
        return h;
    }

    LoadHooks hooks() {
        LoadHooks h;
        h.saveParams = [this](LoadedLog& l) {
            // The count is taken during the call and so shows which log the hook was given: save:2
            // means that the previous log was still there, load:0 that it had been cleared.
            steps.push_back("save:" + std::to_string(l.events.size()));
        };
        h.loadParams = [this](LoadedLog& l) {
            steps.push_back("load:" + std::to_string(l.events.size()));
        };
        h.runAnalysis = [this](LoadedLog& l, std::string_view code, bool batch) {
            // The recording analysis changes nothing in the log or the context, so whatever state
            // a test finds afterwards was left by the dispatcher.
            steps.push_back("analyse:" + std::string(code) + (batch ? ":batch" : ""));
            analysedEventCounts.push_back(l.events.size());
        };
        return h;
    }
    const std::vector<std::string>& messages() const { return dispatcher.lastSummary().messages; }
};

// Puts a valid combat line first, then garbage, and expects the same result from both. Event times
// are hundredths of a second: 21:04:10.123 gives 1012, which is 10.12 seconds past 21:04:00 with
// the last digit cut.
TEST(LoadFile, FirstLineIsIgnoredWhateverItHolds) {
    TempDir dir;
    for (const std::string& first : {damageLine("21:04:05.000"), std::string("garbage\r\n")}) {
        SCOPED_TRACE(first);
        const std::string path = dir.file("log.txt");
        test::writeFile(path, first + damageLines(3));
        Loading l;
        l.dispatcher.loadFile(path);
        EXPECT_EQ(l.log.events.size(), 3u);
        EXPECT_EQ(l.dispatcher.lastSummary().readErrors, 0);
        EXPECT_TRUE(l.messages().empty());
        // The time base comes from the first event read: 21:04:10.123.
        EXPECT_EQ(l.log.events[0].time, 1012);
    }
}

// Tests both sides of the limit. After ten empty lines the reader goes on, and the two lines
// behind them bring the events to four. The eleventh stops it, so those two lines stay unread.
TEST(LoadFile, EmptyLinesAreReadErrorsAndElevenAreFatal) {
    struct Case {
        int emptyLines;
        size_t events;
        LoadState state;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {10, 4, LoadState::normal, {"10 read error(s) have been found"}},
        {11,
         2,
         LoadState::fatalReadError,
         {"11 read error(s) have been found", "Fatal Read Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptyLines);
        TempDir dir;
        const std::string path = dir.file("log.txt");
        std::string bytes = "header\r\n" + damageLines(2);
        for (int i = 0; i < c.emptyLines; ++i) bytes += "\r\n";
        // Starting at second 20 keeps these lines later than the first two, so they cannot be
        // skipped for going back in time.
        bytes += damageLines(2, 20);
        test::writeFile(path, bytes);
        Loading l;
        l.dispatcher.loadFile(path);
        EXPECT_EQ(l.log.events.size(), c.events); // events before the fatal line are kept
        EXPECT_EQ(l.dispatcher.lastSummary().loadState, c.state);
        EXPECT_EQ(l.dispatcher.lastSummary().readErrors, c.emptyLines);
        EXPECT_EQ(l.messages(), c.messages);
        EXPECT_EQ(l.analysedEventCounts, std::vector<size_t>{c.events});
        // The summary resets the state and the counter.
        EXPECT_EQ(l.log.load.loadState, LoadState::normal);
        EXPECT_EQ(l.log.load.readErrors, 0);
    }
}

// Lines are cut at CR LF only. Without a CR the four lines are one unended piece of text, which
// gives neither events nor read errors. Parameters are still saved and loaded, but without events
// there is no analysis.
TEST(LoadFile, LfOnlyFileYieldsNoEventsAndNoAnalysis) {
    TempDir dir;
    const std::string path = dir.file("log.txt");
    std::string bytes = damageLines(4);
    std::erase(bytes, '\r');
    test::writeFile(path, bytes);
    Loading l;
    l.dispatcher.loadFile(path);
    EXPECT_TRUE(l.log.events.empty());
    EXPECT_TRUE(l.messages().empty());
    EXPECT_EQ(l.steps, (std::vector<std::string>{"save:0", "load:0"}));
}

// Loads the same file twice so that the second load has a log to replace. The file has no header
// line, so its first combat line is dropped and each load gives two events.
TEST(LoadFile, StepsHooksAndViewCallsComeInTheirOrder) {
    TempDir dir;
    const std::string path = dir.file("log.txt");
    test::writeFile(path, damageLines(3));
    Loading l;
    l.dispatcher.loadFile(path);
    ASSERT_EQ(l.log.events.size(), 2u);
    l.dispatcher.loadFile(path, "0030000", true);
    // Parameters are saved from the previous log before it is cleared, and
    // read into the fresh registries; code and batch reach the analysis.
    EXPECT_EQ(l.steps, (std::vector<std::string>{"save:0", "load:0", "analyse:0000000", "save:2",
                                                 "load:0", "analyse:0030000:batch"}));
    EXPECT_EQ(l.view.calls,
              (std::vector<std::string>{"release", "about-to-replace", "disable", "reset-views",
                                        "replaced", "rebuilt", "enable", "graphic", "release",
                                        "about-to-replace", "disable", "reset-views", "replaced",
                                        "rebuilt", "enable", "graphic"}));
    EXPECT_EQ(l.app.checkpoint, 15);
    EXPECT_EQ(l.app.filterGeneration, 0);
    EXPECT_FALSE(l.app.busy);
    EXPECT_TRUE(l.app.notReady); // cleared by the analysis, not by the load
    EXPECT_FALSE(l.log.load.isLiveLog);
    EXPECT_EQ(l.log.load.liveLogPath, "");
    // Two and not four: the counts of the first load do not carry over into the second.
    EXPECT_EQ(l.log.eventTypes.count(0), 2);
    ASSERT_FALSE(l.host.statuses.empty());
    EXPECT_EQ(l.host.statuses.back(), (std::pair<StatusPanel, std::string>{StatusPanel::step, ""}));
    EXPECT_TRUE(l.host.statuses[l.host.statuses.size() - 2].second.starts_with("Total: "));
}

TEST(LoadFile, SavedLogsAndTranscriptorFilesAreNotReadByTheTextReader) {
    TempDir dir;
    for (const char* name : {"raid.osk", "RAID.OSK", "Transcriptor.lua"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        test::writeFile(path, damageLines(3));
        Loading l;
        l.dispatcher.loadFile(path);
        EXPECT_TRUE(l.log.events.empty());
        ASSERT_EQ(l.host.messages.size(), 1u);
        EXPECT_TRUE(l.host.messages[0].starts_with("This file format is not supported yet"));
    }
}

// A missing file goes through the same frame as a good load: parameters are saved and loaded, and
// the graphic tab is shown last. Only the analysis is left out, and the error reaches the summary,
// the error log and the error mark.
TEST(LoadFile, UnreadableFileIsReportedAndNotAnalysed) {
    TempDir dir;
    Loading l;
    l.dispatcher.loadFile(dir.file("absent.txt"));
    EXPECT_EQ(l.dispatcher.lastSummary().loadState, LoadState::notAccessible);
    EXPECT_EQ(l.messages(), std::vector<std::string>{"Fatal Error: Log file can't be accessed"});
    ASSERT_EQ(l.log.load.errorLog.size(), 1u);
    // Each error-log line carries the time of day and ":   ".
    EXPECT_TRUE(std::regex_match(
        l.log.load.errorLog[0],
        std::regex(R"(\d\d:\d\d:\d\d:   Fatal Error: Log file can't be accessed)")))
        << l.log.load.errorLog[0];
    EXPECT_TRUE(l.log.load.errorMark);
    EXPECT_EQ(l.view.calls.back(), "graphic");
    EXPECT_NE(std::find(l.view.calls.begin(), l.view.calls.end(), "repaint"), l.view.calls.end());
    EXPECT_EQ(l.steps, (std::vector<std::string>{"save:0", "load:0"}));
}

// The reason a load without events gives, after a good load so that nothing
// of the previous one leaks into the verdict.
TEST(LoadFile, ALoadWithoutEventsSaysWhy) {
    TempDir dir;
    // Keeps its event lines and loses only the CRs, so the reason must come from the line ends.
    // garbage.txt is the reverse: proper line ends, but no events.
    std::string lfOnly = "header\r\n" + damageLines(4);
    std::erase(lfOnly, '\r');
    test::writeFile(dir.file("good.txt"), "header\r\n" + damageLines(3));
    test::writeFile(dir.file("empty.txt"), "");
    test::writeFile(dir.file("lf.txt"), lfOnly);
    test::writeFile(dir.file("garbage.txt"), "header\r\nhello\r\nworld\r\n");
    struct Case {
        const char* file;
        // Tells noEventReason that the user already had a message. That shortens the reason for
        // garbage.txt to "not loaded", while a file that cannot be read is still reported as such.
        bool explained;
        const char* reason;
    };
    const Case cases[] = {
        {"absent.txt", false, "the file cannot be read"},
        {"absent.txt", true, "the file cannot be read"},
        {"empty.txt", false, "the file is empty"},
        {"lf.txt", false,
         "not a combat log (no line ends in CR LF; lines ended by LF alone are not read)"},
        {"garbage.txt", false, "not a combat log (no event could be read)"},
        {"garbage.txt", true, "not loaded"}, // a message already said why
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.explained ? " explained" : ""));
        Loading l;
        l.dispatcher.loadFile(dir.file("good.txt"));
        ASSERT_EQ(l.log.events.size(), 3u);
        l.dispatcher.loadFile(dir.file(c.file));
        EXPECT_TRUE(l.log.events.empty());
        EXPECT_EQ(l.dispatcher.noEventReason(c.explained), c.reason);
    }
}

// A chunk is 465 bytes: the 8-byte header, two lines of 155 bytes and 147 bytes of the third
// event. The line cut in two is left to the next chunk, so stopping there keeps two events.
TEST(LoadFile, EscDuringTheFirstOfThreeChunksAnalysesThatChunk) {
    TempDir dir;
    const std::string path = dir.file("log.txt");
    const std::string line = damageLine("21:04:10.123");
    test::writeFile(path, "header\r\n" + damageLines(9));
    // Chunks of three lines: the header and two events, then three events each.
    Loading l(ReaderSettings{int64_t(line.size() * 3), 2 * kMiB});
    // Esc pressed while the first chunk is cut reaches the reader with the
    // message-queue turn before the second chunk.
    l.host.onPump = [](RecordingHost& h) {
        if (h.pumps == 2) h.interrupt = true;
    };
    l.dispatcher.loadFile(path);
    EXPECT_EQ(l.log.events.size(), 2u);
    EXPECT_EQ(l.messages(), std::vector<std::string>{"Parsing interrupted"});
    EXPECT_EQ(l.analysedEventCounts, std::vector<size_t>{2});
}

// A file cut shorter by another program while it is read: what was read is
// kept and analysed, and the summary says the log is incomplete.
TEST(LoadFile, FileThatShrinksDuringTheLoadIsReportedIncomplete) {
    // The file is 1403 bytes, the header and nine lines of 155. Each case shortens it in the pump
    // between the first and the second chunk, and the complete lines that could still be read must
    // be kept.
    const std::string header = "header\r\n", line = damageLine("21:04:10.123");
    const std::string bytes = header + damageLines(9);
    struct Case {
        const char* what;
        size_t cutTo; // bytes left once the first chunk was read
        size_t events;
    };
    // Cutting to 705 bytes leaves the header, four lines and 77 bytes of the fifth, so the second
    // chunk still adds two events. At 465 bytes the third event, cut by the chunk's end, can no
    // longer be completed.
    const Case cases[] = {
        {"cut inside the next chunk", header.size() + 4 * line.size() + line.size() / 2, 4},
        {"cut where the first chunk ended", 3 * line.size(), 2},
        {"emptied", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("log.txt");
        test::writeFile(path, bytes);
        // Chunks of three lines: the header and two events, then three each.
        Loading l(ReaderSettings{int64_t(line.size() * 3), 2 * kMiB});
        l.host.onPump = [&](RecordingHost& h) {
            if (h.pumps == 2) std::filesystem::resize_file(path, c.cutTo);
        };
        l.dispatcher.loadFile(path);
        EXPECT_EQ(l.log.events.size(), c.events);
        EXPECT_EQ(l.dispatcher.lastSummary().loadState, LoadState::fileShrank);
        EXPECT_EQ(l.messages(), std::vector<std::string>{"Fatal Read Error: the log file got "
                                                         "shorter while it was read, combatlog "
                                                         "truncated"});
        EXPECT_EQ(l.analysedEventCounts, std::vector<size_t>{c.events});
    }
}

// The exception must reach the caller, but only after the views are enabled again, busy is cleared
// and the status text is emptied. saveParams and loadParams stay unset, which the dispatcher has
// to accept.
TEST(LoadFile, FailureInAStepStillReenablesAndSummarises) {
    TempDir dir;
    const std::string path = dir.file("log.txt");
    test::writeFile(path, damageLines(3));
    AppContext app;
    RecordingHost host;
    LoadedLog log;
    RecordingView view;
    LoadHooks hooks;
    hooks.runAnalysis = [](LoadedLog&, std::string_view, bool) {
        throw std::runtime_error("analysis failed");
    };
    // A named string, because the dispatcher follows the live log path by reference; a temporary
    // would be gone before loadFile looks at it.
    const std::string noLiveLog;
    LoadDispatcher dispatcher(app, host, log, noLiveLog, hooks, &view);
    EXPECT_THROW(dispatcher.loadFile(path), std::runtime_error);
    EXPECT_EQ(view.calls.back(), "graphic");
    EXPECT_FALSE(app.busy);
    EXPECT_TRUE(host.statuses.back().second.empty());
}

// The load must leave the unended last line alone and remember where it began. The update then
// reads that line whole; starting at the old end of the file would give it only the part after the
// first 20 bytes.
TEST(LiveUpdate, ReadsAppendedLinesAndTheCompletedLastLine) {
    TempDir dir;
    Loading l;
    const std::string path = dir.file("WoWCombatLog.txt");
    l.liveLog = path;
    const std::string third = damageLine("21:04:30.000");
    test::writeFile(path, "header\r\n" + damageLines(2) + third.substr(0, 20));
    l.dispatcher.loadFile(path);
    EXPECT_EQ(l.log.events.size(), 2u);
    EXPECT_TRUE(l.log.load.isLiveLog);
    EXPECT_EQ(l.log.load.liveLogPath, path);
    EXPECT_EQ(l.view.calls[l.view.calls.size() - 2], "enable-live");

    // The game completes the last line and writes one more.
    test::appendFile(path, third.substr(20) + damageLine("21:04:31.000"));
    l.view.calls.clear();
    l.steps.clear();
    l.dispatcher.liveUpdate(path);
    EXPECT_EQ(l.log.events.size(), 4u);
    EXPECT_EQ(l.log.events[2].time, 3000); // same time base as the load
    // There are no save or load entries: a live update keeps the log and its parameters and only
    // runs the analysis again, over all four events.
    EXPECT_EQ(l.steps, std::vector<std::string>{"analyse:0000000"});
    EXPECT_EQ(l.analysedEventCounts.back(), 4u);
    EXPECT_EQ(l.view.calls, (std::vector<std::string>{"disable-live", "appended:2+2", "empty-trees",
                                                      "rebuilt", "enable-live"}));
    EXPECT_EQ(l.app.checkpoint, 15);
    EXPECT_FALSE(l.app.busy);
    // The recording analysis does not touch this flag, so it is the dispatcher that leaves it
    // false here.
    EXPECT_FALSE(l.app.notReady);
}

// The lines of 21:04:30 and 21:04:31 come after one of 21:04:36.500 and are skipped; 21:04:37 is
// accepted again, which makes three events. The run gives one message, dated by the last good
// event before it.
TEST(LiveUpdate, UnchangedFileReadsNothingButRepeatsTimestampErrors) {
    TempDir dir;
    Loading l;
    const std::string path = dir.file("WoWCombatLog.txt");
    l.liveLog = path;
    // The third and fourth lines go back in time: one run of two skipped lines.
    test::writeFile(path, "header\r\n" + damageLine("21:04:35.123") + damageLine("21:04:36.500") +
                              damageLine("21:04:30.000") + damageLine("21:04:31.000") +
                              damageLine("21:04:37.000"));
    l.dispatcher.loadFile(path);
    const std::vector<std::string> expected = {
        "Timestamp Error at: 05/14  21:04:36.50 (2 event(s) skipped.)"};
    EXPECT_EQ(l.messages(), expected);
    EXPECT_EQ(l.log.events.size(), 3u);

    l.steps.clear();
    l.view.calls.clear();
    l.dispatcher.liveUpdate(path);
    // With nothing new to read, the update neither disables the views nor analyses. It does repeat
    // the message, so the error log grows from one entry to two.
    EXPECT_TRUE(l.steps.empty()); // no analysis
    EXPECT_EQ(l.view.calls, (std::vector<std::string>{"enable-live", "repaint"}));
    EXPECT_EQ(l.messages(), expected);
    EXPECT_EQ(l.log.load.errorLog.size(), 2u);
    EXPECT_EQ(l.log.events.size(), 3u);

    // A live update of a file that vanished does nothing at all.
    l.dispatcher.liveUpdate(dir.file("gone.txt"));
    EXPECT_EQ(l.log.load.errorLog.size(), 2u);
}

// The announcements of the log's lifecycle in a list of view calls.
std::vector<std::string> announcements(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c == "about-to-replace" || c == "replaced" || c == "rebuilt" ||
            c.starts_with("appended:"))
            out.push_back(c);
    return out;
}

// Event-loop turns (recorded as "pump") outside "about-to-replace" ...
// "replaced".
int pumpsOutsideReplacement(const std::vector<std::string>& calls) {
    // about-to-replace opens the span and replaced closes it, as often as the pair occurs. The
    // pump entries come from the host's onPump, which the test sets, not from RecordingView.
    int outside = 0;
    bool inside = false;
    for (const std::string& c : calls) {
        if (c == "about-to-replace") inside = true;
        if (c == "replaced") inside = false;
        if (c == "pump" && !inside) ++outside;
    }
    return outside;
}

// Whatever the outcome, about-to-replace must be followed by replaced, so that no view is left
// between the two. rebuilt comes only when an analysis ran to its end.
TEST(LoadLifecycle, EveryReplacementEndsWhateverTheLoadMeets) {
    TempDir dir;
    const std::string line = damageLine("21:04:10.123");
    const std::string text = dir.file("log.txt");
    test::writeFile(text, "header\r\n" + damageLines(4));
    const std::string empty = dir.file("empty.txt");
    test::writeFile(empty, "");
    const std::string saved = dir.file("raid.osk");
    ASSERT_TRUE(test::saveLog(*test::sampleLog(), saved));
    const std::string damaged = dir.file("damaged.osk");
    // The magic is a correct version 3, so the file is taken for a saved log and fails only when
    // its contents are read.
    test::writeFile(damaged, std::string("OSK\x03", 4) + "not a zlib stream");

    using Adjust = std::function<void(Loading&, LoadHooks&)>;
    const Adjust readSavedLogs = [](Loading& l, LoadHooks& h) {
        h.readSavedLog = [&l](LoadedLog& log, const std::string& path) {
            LoadSavedLog(path, log, l.app, l.host);
        };
    };
    const Adjust failingParamSave = [](Loading&, LoadHooks& h) {
        h.saveParams = [](LoadedLog&) { throw std::runtime_error("disk full"); };
    };
    const Adjust failingSecondChunk = [](Loading& l, LoadHooks&) {
        l.host.onPump = [&l](RecordingHost& h) {
            l.view.calls.push_back("pump");
            if (h.pumps == 2) throw std::runtime_error("read failed");
        };
    };
    const Adjust failingAnalysis = [](Loading&, LoadHooks& h) {
        h.runAnalysis = [](LoadedLog&, std::string_view, bool) {
            throw std::runtime_error("analysis failed");
        };
    };
    const std::vector<std::string> analysed = {"about-to-replace", "replaced", "rebuilt"};
    const std::vector<std::string> unanalysed = {"about-to-replace", "replaced"};
    struct Case {
        const char* name;
        std::string path;
        Adjust adjust;
        bool throws;
        std::vector<std::string> want;
    };
    // When the analysis throws, replaced has already been announced and only rebuilt is missing.
    // When saving the parameters throws, nothing has been read yet, and still the pair must be
    // complete.
    const Case cases[] = {
        {"text log of three chunks", text, {}, false, analysed},
        {"no file", dir.file("absent.txt"), {}, false, unanalysed},
        {"empty file", empty, {}, false, unanalysed},
        {"saved log", saved, readSavedLogs, false, analysed},
        {"damaged saved log", damaged, readSavedLogs, false, unanalysed},
        {"saving the parameters throws", text, failingParamSave, true, unanalysed},
        {"the reader throws between chunks", text, failingSecondChunk, true, unanalysed},
        {"the analysis throws", text, failingAnalysis, true, unanalysed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two lines a chunk.
        Loading l(ReaderSettings{int64_t(line.size() * 2), 2 * kMiB}, c.adjust);
        // Sets the recording pump only where the case did not bring its own, as the failing reader
        // does.
        if (!l.host.onPump)
            l.host.onPump = [&l](RecordingHost&) { l.view.calls.push_back("pump"); };
        if (c.throws)
            EXPECT_THROW(l.dispatcher.loadFile(c.path), std::runtime_error);
        else
            EXPECT_NO_THROW(l.dispatcher.loadFile(c.path));
        EXPECT_EQ(announcements(l.view.calls), c.want);
        // A turn of the event loop lets other window code run; inside the announced span that code
        // has been told that the log is being replaced.
        EXPECT_EQ(pumpsOutsideReplacement(l.view.calls), 0);
        // The views see the new log before the window is given back.
        const auto at = [&l](const char* call) {
            return std::find(l.view.calls.begin(), l.view.calls.end(), call) - l.view.calls.begin();
        };
        EXPECT_LT(at("replaced"), at("enable"));
        EXPECT_EQ(l.view.calls.back(), "graphic");
    }
}

// The appended range covers every chunk the update read, and is announced
// only when an event was appended; the analysis runs either way.
TEST(LiveUpdate, AnnouncesTheRangeOfTheAppendedEvents) {
    // A chunk of two lines is 310 bytes. The six appended lines are 930 bytes, three full chunks,
    // and yet a single call covers them: first index 2, count 6.
    const std::string line = damageLine("21:04:10.123");
    struct Case {
        const char* name;
        std::string appended;
        size_t events;
        std::vector<std::string> want;
    };
    // Half a line has no CR LF and gives no event, so no range is announced. Unlike an unchanged
    // file it has grown, though, and the views are disabled and the analysis runs again.
    const Case cases[] = {
        {"six lines over three chunks",
         damageLines(6, 20),
         8,
         {"disable-live", "appended:2+6", "empty-trees", "rebuilt", "enable-live"}},
        {"half a line",
         line.substr(0, 30),
         2,
         {"disable-live", "empty-trees", "rebuilt", "enable-live"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Loading l(ReaderSettings{int64_t(line.size() * 2), 2 * kMiB});
        const std::string path = dir.file("WoWCombatLog.txt");
        l.liveLog = path;
        test::writeFile(path, "header\r\n" + damageLines(2));
        l.dispatcher.loadFile(path);
        test::appendFile(path, c.appended);
        l.view.calls.clear();
        l.dispatcher.liveUpdate(path);
        EXPECT_EQ(l.log.events.size(), c.events);
        EXPECT_EQ(l.view.calls, c.want);
    }
}

} // namespace
} // namespace osk
