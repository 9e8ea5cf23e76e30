// The chat log import: which lines a chat file gives and which load state it
// ends in, the blacklist, the import command's refusals and dialog, Esc,
// and the bundled sample's chat log on the sample raid.
#include "tests/support/RecordingHost.h"
#include "tests/support/ShippedProgram.h"
#include "tests/support/TempFiles.h"

#include "ingest/ChatLog.h"
#include "ingest/FragmentMatcher.h"
#include "model/TimeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace osk;
using osk::test::RecordingHost;
using osk::test::TempDir;

// The loaded log's last event: one hour after 21:00 on the 99th day after
// the base date, 30 July 2011 21:00.
constexpr int32_t kLogEnd = 99 * kDayCentiseconds + 360000;

// Read by no case: it would be kept at time 50 otherwise.
constexpr const char* kFirstLine = "7/30 21:00:00.500  the first line is never read";

using Kept = std::vector<std::pair<int32_t, std::string>>;

// A chat line at `cs` centiseconds after 30 July 21:00.
std::string chatLineAt(int32_t cs, std::string_view text) {
    // The date is fixed and the hour starts at 21, so `cs` must stay below 1080000, three hours,
    // to give a time that exists. 44999 becomes 449990 ms and the stamp 21:07:29.990. The two
    // blanks that end the stamp divide it from the text.
    const int32_t ms = cs * 10;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "7/30 %02d:%02d:%02d.%03d  ", 21 + ms / 3600000,
                  ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    return stamp + std::string(text);
}

struct ChatFixture {
    AppContext app;
    RecordingHost host;
    LoadedLog log;
    TempDir dir;
    // Initialised from `dir`, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    std::string path = dir.file("chat.txt");

    ChatFixture() {
        // Chat stamps carry month and day only; the year has to come from here.
        app.year = 2011;
        // Kept times are centiseconds from this base, so a line stamped 21:00:01.500 on 30 July is
        // expected at 150.
        log.timeBase = {dayNumber(2011, 7, 30), 21 * 3600000};
        pEvent last;
        last.time = kLogEnd;
        // The single event serves two purposes. Its time is the upper limit for chat lines, and it
        // makes the log non-empty, without which chooseChatFile refuses to ask for a file.
        log.events.push_back(last);
    }

    // The file: its first line, then `lines` separated by CR LF, the last
    // without a line end, as the game leaves a file it still writes.
    ChatImportResult import(const std::vector<std::string>& lines, bool autoClear = false,
                            std::vector<std::string> blacklist = {}) {
        std::string text = kFirstLine;
        // The separator goes in front of each line, so an empty string in `lines` gives an empty
        // line in the file.
        for (const std::string& l : lines) text += "\r\n" + l;
        // Each call writes the same path anew, so a second import in one test reads just its own
        // lines.
        osk::test::writeFile(path, text);
        return importChatFile(path, log, app, host, autoClear, blacklist);
    }

    Kept kept() const {
        Kept out;
        // The order is preserved, so comparing with an expected list also checks the sequence of
        // the lines.
        for (const pChatEvent& c : log.chatLines) out.emplace_back(c.time, c.text);
        return out;
    }
};

std::string messageOf(LoadState state) {
    switch (state) {
    case LoadState::interrupted:
        return kChatInterrupted;
    case LoadState::notChatLine:
        return kChatNotChatLog;
    case LoadState::combatLogAsChat:
        return kChatIsCombatLog;
    // A normal end and a fatal read error both come without a message; the load state has to tell
    // them apart.
    default:
        return "";
    }
}

TEST(ChatLog, LinesOfAChatFile) {
    // The stamp has the same form as that of a chat line, so what follows it must tell the two
    // kinds of file apart.
    const std::string combatLine = "7/30 21:00:02.000  SPELL_CAST_SUCCESS,0x0400000004941D08,"
                                   "\"Aria\",0x514,0x0,0x0000000000000000,nil,0x80000000,0x0,"
                                   "2061,\"Flash Heal\",0x2";
    // Midnight of 11/6 lies 21 hours before the base time of day, so that case expects 99 *
    // 8640000 - 7560000 = 847800000.
    const int32_t day99 = 99 * kDayCentiseconds;
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        LoadState state;
        // A malformed line or an impossible date leaves the lines taken before it. A combat event
        // drops those too, even after a malformed line, so reading must go on to look for one
        // although no more lines are taken.
        Kept kept;
    };
    // Several cases stand on both sides of a limit: 22:00:00.000 on 11/6 equals kLogEnd and is
    // kept, 10 ms later is not. A line outside the log's time range is skipped and the state stays
    // normal, while a date such as 2/30 ends the reading with fatalReadError.
    const Case cases[] = {
        {"a chat line",
         {"7/30 21:00:01.500  [Raid] Aria: pull in 10"},
         LoadState::normal,
         {{150, "[Raid] Aria: pull in 10"}}},
        {"':' and '.' inside the text stay",
         {"7/30 21:00:02.000  Brom: 12.5 s left: go. now"},
         LoadState::normal,
         {{200, "Brom: 12.5 s left: go. now"}}},
        {"blanks around the line and the text",
         {"  7/30 21:00:03.250    spaced out  "},
         LoadState::normal,
         {{325, "spaced out"}}},
        {"earlier than the last accepted line",
         {"7/30 21:00:05.000  a", "7/30 21:00:04.000  b", "7/30 21:00:06.000  c"},
         LoadState::normal,
         {{500, "a"}, {600, "c"}}},
        {"at the time of the last accepted line",
         {"7/30 21:00:05.000  a", "7/30 21:00:05.000  b"},
         LoadState::normal,
         {{500, "a"}, {500, "b"}}},
        {"after the last event of the log",
         {"11/6 22:00:00.000  at the end", "11/6 22:00:00.010  after it"},
         LoadState::normal,
         {{kLogEnd, "at the end"}}},
        {"before the base date",
         {"7/29 23:59:59.000  yesterday", "7/30 21:00:01.000  today"},
         LoadState::normal,
         {{100, "today"}}},
        {"before the base minute", {"7/30 20:59:59.000  too early"}, LoadState::normal, {}},
        {"99 days after the base date",
         {"11/6 00:00:00.000  late"},
         LoadState::normal,
         {{(0 - 21 * 3600000) / 10 + day99, "late"}}},
        {"100 days after the base date", {"11/7 00:00:00.000  too late"}, LoadState::normal, {}},
        {"a combat event: the file is a combat log",
         {"7/30 21:00:01.000  kept before", combatLine, "7/30 21:00:03.000  after"},
         LoadState::combatLogAsChat,
         {}},
        {"a malformed line stops taking lines",
         {"7/30 21:00:01.000  before", "no time stamp here", "7/30 21:00:03.000  after"},
         LoadState::notChatLine,
         {{100, "before"}}},
        {"a combat event after a malformed line",
         {"7/30 21:00:01.000  before", "no time stamp here", combatLine},
         LoadState::combatLogAsChat,
         {}},
        {"a date that does not exist",
         {"7/30 21:00:01.000  before", "2/30 21:00:02.000  x", "7/30 21:00:03.000  after"},
         LoadState::fatalReadError,
         {{100, "before"}}},
        {"a time that does not exist", {"7/30 24:00:00.000  x"}, LoadState::fatalReadError, {}},
        {"a field that is not a number", {"7/3O 21:00:01.000  x"}, LoadState::fatalReadError, {}},
        {"empty lines", {"", "   ", "7/30 21:00:02.000  ok"}, LoadState::normal, {{200, "ok"}}},
        // Trimmed, the line ends at the milliseconds: the sixth separator
        // is missing.
        {"a time stamp without text", {"7/30 21:00:01.000   "}, LoadState::notChatLine, {}},
        {"Windows-1252 text",
         {"7/30 21:00:01.000  caf\xe9 \x80"},
         LoadState::normal,
         {{100, "caf\xc3\xa9 \xe2\x82\xac"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that no chat line or state is carried over from the one
        // before.
        ChatFixture f;
        const ChatImportResult r = f.import(c.lines);
        EXPECT_EQ(r.loadState, c.state);
        EXPECT_EQ(r.message, messageOf(c.state));
        EXPECT_EQ(f.kept(), c.kept);
    }
}

TEST(ChatLog, ImportStepsAndStatus) {
    ChatFixture f;
    bool busyWhileReading = false;
    // The callback runs in the middle of the import and sees `busy` and `checkpoint` as they stand
    // while lines are being read. Each turn overwrites the result, so the last one decides.
    f.host.onPump = [&](RecordingHost&) {
        busyWhileReading = f.app.busy && f.app.checkpoint == 16;
    };
    std::vector<std::string> lines;
    // The stamps are 1 cs apart and never go back, so no line is dropped for its time. 45000 lines
    // hold two full turns, at 20000 and 40000, and a rest of 5000 that gives no third.
    for (int i = 0; i < 45000; ++i) lines.push_back(chatLineAt(i, "line " + std::to_string(i)));
    const ChatImportResult r = f.import(lines);
    EXPECT_EQ(r.loadState, LoadState::normal);
    EXPECT_EQ(f.log.chatLines.size(), lines.size());
    // A turn every 20000 lines; busy meanwhile, not after.
    EXPECT_EQ(f.host.pumps, 2);
    EXPECT_TRUE(busyWhileReading);
    EXPECT_FALSE(f.app.busy);
    ASSERT_FALSE(f.host.progress.empty());
    EXPECT_EQ(f.host.progress.back().position, f.host.progress.back().max);
    // With a single entry, front and back would be the same one. The last status has to clear the
    // step panel again with an empty text.
    ASSERT_GE(f.host.statuses.size(), 2u);
    EXPECT_EQ(f.host.statuses.front().second, kChatReadingStatus);
    EXPECT_EQ(f.host.statuses.back(), std::make_pair(StatusPanel::step, std::string()));

    // A second import replaces the lines of the first.
    f.import({"7/30 21:00:01.000  only this"});
    EXPECT_EQ(f.kept(), (Kept{{100, "only this"}}));
}

TEST(ChatLog, EscStopsTheReadingAndKeepsWhatWasRead) {
    ChatFixture f;
    // The interrupt is raised at the first turn, so the import has to notice it right there:
    // exactly one turn of lines is kept.
    f.host.onPump = [](RecordingHost& h) { h.interrupt = true; };
    // Lines with equal times are accepted, so one stamp serves for all of them. Their number must
    // be above kChatLinesPerTurn, or the file would end before a turn comes.
    std::vector<std::string> lines(30000, "7/30 21:00:01.000  same time");
    const ChatImportResult r = f.import(lines);
    EXPECT_EQ(r.loadState, LoadState::interrupted);
    EXPECT_EQ(r.message, kChatInterrupted);
    EXPECT_EQ(f.log.chatLines.size(), size_t(kChatLinesPerTurn));
}

TEST(ChatLog, FilesThatCannotBeRead) {
    // The first name does not exist, the second stands for the directory itself; both must end in
    // the same state.
    for (const char* name : {"missing.txt", "."}) {
        SCOPED_TRACE(name);
        ChatFixture f;
        // This line has to vanish although nothing can be read, so a failed import does not leave
        // the chat of an earlier one behind.
        f.log.chatLines.push_back({1, "from before"});
        const ChatImportResult r =
            importChatFile(f.dir.file(name), f.log, f.app, f.host, false, {});
        EXPECT_EQ(r.loadState, LoadState::fatalReadError);
        EXPECT_EQ(r.message, "");
        EXPECT_TRUE(f.log.chatLines.empty());
    }
}

TEST(ChatLog, BlacklistRemovesTheLinesHoldingAnEntry) {
    struct Case {
        const char* name;
        std::vector<std::string> blacklist;
        std::vector<std::string> texts;
        std::vector<std::string> kept;
    };
    // The overlapping entries test what happens when a partial match breaks off. With "abcd" and
    // "bc", the text "abcx" fails the longer entry at x but has already passed through "bc". With
    // "aab", the text "aaab" must fall back to "aa" at its third a, not to the start.
    const Case cases[] = {
        {"letter case counts",
         {"Trade"},
         {"Trade: WTS", "trade: lower", "[Raid] pull"},
         {"trade: lower", "[Raid] pull"}},
        {"any of several entries", {"LFM", "WTS"}, {"LFM ICC", "x WTS y", "ok"}, {"ok"}},
        {"an empty entry matches nothing", {""}, {"a", "b"}, {"a", "b"}},
        {"entries inside each other", {"abcd", "bc"}, {"xabx", "xbcx", "abcx", "zabcdz"}, {"xabx"}},
        {"an entry longer than the text", {"longer entry"}, {"long"}, {"long"}},
        {"a match that restarts inside a partial one", {"aab"}, {"aaab", "aab", "ab"}, {"ab"}},
        {"non-ASCII text",
         {"L\xc3\xbbnara"},
         {"[Raid Leader] L\xc3\xbbnara: hi", "Lunara"},
         {"Lunara"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<pChatEvent> lines;
        // The index merely fills the time field; the cases are about the texts.
        for (const std::string& t : c.texts) lines.push_back({int32_t(lines.size()), t});
        const size_t removed = applyBlacklist(lines, c.blacklist);
        std::vector<std::string> kept;
        for (const pChatEvent& l : lines) kept.push_back(l.text);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(removed, c.texts.size() - c.kept.size());
    }
}

// The automaton against the obvious search, on texts and fragments of a
// small alphabet, where partial matches overlap all the time.
TEST(ChatLog, FragmentMatcherAgreesWithSubstringSearch) {
    // The seed is fixed and the standard defines the number sequence of mt19937, so a failing
    // round can be repeated.
    std::mt19937 rng(7);
    // The generator is captured by reference, so each call goes on in the sequence.
    const auto word = [&rng](size_t maxLength) {
        // The length runs from 0 to `maxLength`, so empty fragments and empty texts occur too.
        std::string s(rng() % (maxLength + 1), ' ');
        for (char& c : s) c = "ab c"[rng() % 4];
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        // Zero to five fragments; with none, the matcher must find nothing.
        std::vector<std::string> fragments(rng() % 6);
        for (std::string& f : fragments) f = word(5);
        // One matcher answers for twenty texts, so no answer may depend on the text asked before.
        const FragmentMatcher matcher(fragments);
        for (int t = 0; t < 20; ++t) {
            const std::string text = word(24);
            bool expected = false;
            // An empty fragment is left out because find would report it at position 0 of any
            // text, while the matcher takes it as matching nothing.
            for (const std::string& f : fragments)
                expected = expected || (!f.empty() && text.find(f) != std::string::npos);
            ASSERT_EQ(matcher.containsAny(text), expected) << "text '" << text << "'";
        }
    }
}

TEST(ChatLog, BlacklistEntries) {
    std::vector<std::string> list;
    EXPECT_FALSE(addBlacklistEntry(list, ""));
    EXPECT_TRUE(addBlacklistEntry(list, "Trade"));
    EXPECT_TRUE(addBlacklistEntry(list, "LFM"));
    EXPECT_FALSE(addBlacklistEntry(list, "Trade"));
    // Duplicates are compared with letter case, so "trade" is a new entry beside "Trade".
    EXPECT_TRUE(addBlacklistEntry(list, "trade"));
    EXPECT_EQ(list, (std::vector<std::string>{"Trade", "LFM", "trade"}));
    // The valid positions are 0 to 2, so 3 lies just past the end and must change nothing; the
    // next call removes "LFM".
    deleteBlacklistEntry(list, 3);
    deleteBlacklistEntry(list, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"Trade", "trade"}));
}

TEST(ChatLog, AutoClearAppliesTheBlacklistAfterTheImport) {
    const std::vector<std::string> lines = {"7/30 21:00:01.000  [Trade] WTS boots",
                                            "7/30 21:00:02.000  [Raid] pull"};
    for (const bool autoClear : {true, false}) {
        SCOPED_TRACE(autoClear);
        ChatFixture f;
        // The blacklist is passed in both rounds. Without `autoClear` it has no effect: nothing is
        // counted as removed and both lines stay.
        const ChatImportResult r = f.import(lines, autoClear, {"[Trade]"});
        EXPECT_EQ(r.blacklisted, autoClear ? 1u : 0u);
        EXPECT_EQ(f.log.chatLines.size(), autoClear ? 1u : 2u);
    }
}

TEST(ChatLog, CommandRefusesOrAsksForTheFile) {
    const std::string live = "/games/wow/Logs/WoWCombatLog.txt";
    {
        ChatFixture f;
        // The refusal has to come before the dialog: a file is ready to be chosen, yet no
        // directory may be opened.
        f.host.runningProcesses = {"wow.exe"};
        f.host.files.push_back(f.path);
        EXPECT_FALSE(chooseChatFile(f.log, f.host, live));
        EXPECT_EQ(f.host.messages, std::vector<std::string>{kChatGameRunning});
        EXPECT_TRUE(f.host.openDirectories.empty());
    }
    {
        ChatFixture f;
        // Takes away the fixture's single event, which leaves a log without combat events.
        f.log.events.clear();
        f.host.files.push_back(f.path);
        EXPECT_FALSE(chooseChatFile(f.log, f.host, live));
        EXPECT_EQ(f.host.messages, std::vector<std::string>{kChatNoCombatLog});
    }
    {
        ChatFixture f;
        EXPECT_FALSE(chooseChatFile(f.log, f.host, live)); // cancelled
        EXPECT_EQ(f.host.openDirectories, std::vector<std::string>{"/games/wow/Logs"});
        EXPECT_TRUE(f.host.messages.empty());
        EXPECT_EQ(f.host.pumps, 0);
    }
    {
        ChatFixture f;
        f.host.files.push_back(f.path);
        // Without a live log path there is no directory to suggest, so the dialog opens with an
        // empty one and the choice still goes through.
        EXPECT_EQ(chooseChatFile(f.log, f.host, ""), f.path);
        EXPECT_EQ(f.host.openDirectories, std::vector<std::string>{""});
        EXPECT_EQ(f.host.pumps, 1); // pending messages run before the reading
    }
}

// The bundled sample's chat log on the sample raid: every line but the
// first is taken, and the next combat-log load drops them.
TEST(ChatLog, SampleChatLogImportsCompletely) {
    const std::string log = osk::test::samplePath("sample-raid.txt");
    const std::string chat = osk::test::samplePath("sample-raid-chat.txt");
    if (!std::filesystem::exists(log) || !std::filesystem::exists(chat))
        GTEST_SKIP() << "no sample log";

    osk::test::ShippedProgram program;
    LoadedLog loaded;
    program.load(loaded, log);
    // The import measures chat lines against the log, and the last event is read again below, so
    // an empty log ends the test here.
    ASSERT_FALSE(loaded.events.empty());

    const ChatImportResult r = importChatFile(chat, loaded, program.app, program.host, false, {});
    EXPECT_EQ(r.loadState, LoadState::normal);
    // The text of every line after the first: what follows the stamp.
    std::vector<std::string> texts;
    const std::string file = osk::test::readFile(chat);
    // Starting behind the first CR LF skips the line that the import never reads.
    for (size_t start = file.find("\r\n") + 2; start < file.size();) {
        // The last line may lack a line end: find then gives npos, which min turns into the file
        // size, and the next `start` lies past the end and stops the loop.
        const size_t end = std::min(file.find("\r\n", start), file.size());
        const std::string line = file.substr(start, end - start);
        // Cuts at the first pair of blanks, so later pairs inside the text stay. Each line must
        // hold such a pair.
        texts.push_back(line.substr(line.find("  ") + 2));
        start = end + 2;
    }
    // Has to be an ASSERT, since the loop uses one index for both lists.
    ASSERT_EQ(loaded.chatLines.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(loaded.chatLines[i].text, texts[i]);
        if (i > 0) {
            EXPECT_GE(loaded.chatLines[i].time, loaded.chatLines[i - 1].time);
        }
    }
    EXPECT_LE(loaded.chatLines.back().time, loaded.events.back().time);

    // The same LoadedLog is used again on purpose: loading has to replace the events and drop the
    // chat that belonged to the earlier load.
    program.load(loaded, log);
    EXPECT_FALSE(loaded.events.empty());
    EXPECT_TRUE(loaded.chatLines.empty());
}

} // namespace
