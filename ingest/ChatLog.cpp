/*
 * Puts a chat log on the time axis of the loaded combat log. importChatFile empties the chat lines
 * and calls readChatFile, which hands each line after the first to ParseChatLine; that splits the
 * line, converts its time stamp and accepts or drops it. One ChatParseState lasts for the whole
 * reading: its load state decides whether more lines are taken, and its last time keeps the
 * accepted lines in order. The blacklist runs once, after the reading. The clock comes from the
 * log's time base and events, so the combat log has to be loaded first.
 */
#include "ingest/ChatLog.h"

#include "ingest/FragmentMatcher.h"
#include "ingest/TableReaders.h"
#include "ingest/TextLines.h"
#include "ingest/TextLogReader.h"
#include "model/Text.h"
#include "model/TextCodec.h"
#include "model/TimeText.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace osk {
namespace {

constexpr std::string_view kCombatEventMark = "SPELL_CAST_SUCCESS";
constexpr std::string_view kGameProcess = "wow.exe";
constexpr int32_t kMaxDayDifference = 100;
constexpr std::array<char, 6> kSeparators = {'/', ' ', ':', ':', '.', ' '};

// The six date and time fields and the rest of the line.
struct ChatFields {
    std::array<std::string_view, 6> clock;
    std::string_view text;
    bool complete = false; // all six separators were found
};

// Each separator is searched from just after the previous one: "3/14 20:15:30.250  Hi" gives the
// fields 3, 14, 20, 15, 30 and 250 and the text " Hi", with one blank still in front. The views
// point into `line`.
ChatFields splitChatLine(std::string_view line) {
    ChatFields f;
    size_t start = 0;
    for (size_t k = 0; k < kSeparators.size(); ++k) {
        const size_t at = line.find(kSeparators[k], start);
        if (at == std::string_view::npos) {
            // What follows the last separator found is the text of a line
            // that is not a chat line.
            f.text = line.substr(start);
            return f;
        }
        f.clock[k] = line.substr(start, at - start);
        start = at + 1;
    }
    f.text = line.substr(start);
    f.complete = true;
    return f;
}

// The time of a complete line on the event clock; nothing when the date or
// time does not exist (fatalReadError) or the day is out of range.
std::optional<int32_t> chatTime(const ChatFields& f, ChatParseState& state) {
    const int32_t month = tableInteger(f.clock[0]), day = tableInteger(f.clock[1]);
    const int32_t hour = tableInteger(f.clock[2]), minute = tableInteger(f.clock[3]);
    const int32_t second = tableInteger(f.clock[4]), ms = tableInteger(f.clock[5]);
    const int32_t date = state.lastDay.of(state.clock.year, month, day);
    // Checked before the day range: an impossible date or time ends the import, while a valid day
    // out of range only drops its line.
    if (date == 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || ms < 0 || ms > 999) {
        state.loadState = LoadState::fatalReadError;
        return std::nullopt;
    }
    const int32_t days = date - state.clock.timeBase.date;
    if (days < 0 || days >= kMaxDayDifference) return std::nullopt;
    // 20:15:30.250 is 72930250 ms into the day; with timeBase.minute at 72000000 on the same day
    // the result is 930250 / 10 = 93025. A line less than 10 ms before the base still yields 0.
    const int32_t msOfDay = ((hour * 60 + minute) * 60 + second) * 1000 + ms;
    // The combat log's conversion: division truncating toward zero.
    return (msOfDay - state.clock.timeBase.minute) / 10 + days * kDayCentiseconds;
}

} // namespace

std::optional<ChatLineView> ParseChatLine(std::string_view line, ChatParseState& state) {
    line = trimControlAndBlanks(line);
    if (line.empty()) return std::nullopt;
    const ChatFields f = splitChatLine(line);
    const std::string_view text = trimControlAndBlanks(f.text);
    if (text.empty()) return std::nullopt;
    // A bare stamp such as "3/14 20:15:30.250" gets here with "250" as its text and counts as no
    // chat line. The test comes before the time is looked at, so a combat event is noticed even in
    // a line whose time would drop it.
    if (!f.complete || text.find(kCombatEventMark) != std::string_view::npos) {
        state.loadState = f.complete ? LoadState::combatLogAsChat : LoadState::notChatLine;
        return std::nullopt;
    }
    const std::optional<int32_t> t = chatTime(f, state);
    // The time is worked out even after an earlier notChatLine, so an impossible date can still
    // turn that state into fatalReadError. Equal times pass; a negative time fails against the
    // initial lastChatTime of 0.
    if (!t || *t > state.clock.logEndTime || state.loadState != LoadState::normal ||
        *t < state.lastChatTime)
        return std::nullopt;
    state.lastChatTime = *t;
    return ChatLineView{*t, text};
}

ChatClock chatClock(const LoadedLog& log, const AppContext& app) {
    ChatClock clock;
    clock.year = app.year;
    clock.timeBase = log.timeBase;
    // Without events the end is 0, and only lines at time 0 could pass.
    clock.logEndTime = log.events.empty() ? 0 : log.events.back().time;
    return clock;
}

namespace {

// The lines after the first, until the end of the file or a state that
// ends the reading. Once a line was not a chat line nothing more is taken,
// but a later combat event still marks the file as a combat log: reading
// goes on then.
void readChatLines(LogFile& file, LoadedLog& log, Host& host, ChatParseState& state) {
    TextLines lines(file);
    std::string_view line;
    // This call consumes the skipped first line. An empty file leaves the state normal; only
    // failed() tells it from a read failure.
    if (!lines.next(line)) {
        if (lines.failed()) state.loadState = LoadState::fatalReadError;
        return;
    }
    std::string scratch;
    int64_t bytes = 0, count = 0;
    while (lines.next(line)) {
        const std::string_view text = utf8OrCp1252(line, scratch);
        // The text is copied because the view points into the decoded line, which the next round
        // replaces.
        if (const auto chat = ParseChatLine(text, state))
            log.chatLines.push_back({chat->time, std::string(chat->text)});
        bytes += int64_t(line.size());
        if (state.loadState == LoadState::combatLogAsChat ||
            state.loadState == LoadState::fatalReadError)
            break;
        // Dropped lines count too. With fewer than 20000 lines after the first, neither the
        // progress nor Esc is looked at.
        if (++count % kChatLinesPerTurn == 0) {
            host.setProgress(0, file.size() / kChatProgressBytes, bytes / kChatProgressBytes);
            host.pump();
            // Esc stops the reading: nothing after it would be taken.
            if (host.interruptRequested()) {
                // An earlier notChatLine is kept, so the import still reports it.
                if (state.loadState == LoadState::normal) state.loadState = LoadState::interrupted;
                break;
            }
        }
    }
    // A read failure replaces whatever state was reached, an interruption included.
    if (lines.failed()) state.loadState = LoadState::fatalReadError;
}

} // namespace

LoadState readChatFile(const std::string& path, LoadedLog& log, AppContext& app, Host& host) {
    app.checkpoint = 16;
    const BusyScope busy(app);
    host.clearInterrupt();
    ChatParseState state;
    state.clock = chatClock(log, app);
    LogFile file;
    // Leaves log.chatLines as it was and shows no progress.
    if (!file.open(path)) return LoadState::fatalReadError;
    const int64_t progressMax = file.size() / kChatProgressBytes;
    host.setProgress(0, progressMax, 0);
    readChatLines(file, log, host, state);
    host.setProgress(0, progressMax, progressMax);
    return state.loadState;
}

bool addBlacklistEntry(std::vector<std::string>& blacklist, std::string_view entry) {
    if (entry.empty() || std::find(blacklist.begin(), blacklist.end(), entry) != blacklist.end())
        return false;
    blacklist.emplace_back(entry);
    return true;
}

void deleteBlacklistEntry(std::vector<std::string>& blacklist, size_t index) {
    if (index < blacklist.size()) blacklist.erase(blacklist.begin() + std::ptrdiff_t(index));
}

size_t applyBlacklist(std::vector<pChatEvent>& lines, std::span<const std::string> blacklist) {
    const FragmentMatcher matcher(blacklist);
    if (matcher.empty()) return 0;
    const auto kept = std::remove_if(lines.begin(), lines.end(), [&matcher](const pChatEvent& c) {
        return matcher.containsAny(c.text);
    });
    // Counted before the erase, which invalidates `kept`. The remaining lines keep their order.
    const auto removed = size_t(lines.end() - kept);
    lines.erase(kept, lines.end());
    return removed;
}

ChatImportResult importChatFile(const std::string& path, LoadedLog& log, AppContext& app,
                                Host& host, bool autoClear,
                                std::span<const std::string> blacklist) {
    log.chatLines.clear();
    host.setStatus(StatusPanel::step, kChatReadingStatus);
    ChatImportResult result;
    result.loadState = readChatFile(path, log, app, host);
    // fatalReadError takes the default branch with an empty message, so a caller has to look at
    // loadState as well. Except for a combat log, the lines read before the stop stay in the log.
    switch (result.loadState) {
    case LoadState::interrupted:
        result.message = kChatInterrupted;
        break;
    case LoadState::notChatLine:
        result.message = kChatNotChatLog;
        break;
    case LoadState::combatLogAsChat:
        log.chatLines.clear();
        result.message = kChatIsCombatLog;
        break;
    default:
        break;
    }
    // Also filters the lines of a reading that stopped early.
    if (autoClear) result.blacklisted = applyBlacklist(log.chatLines, blacklist);
    host.setStatus(StatusPanel::step, "");
    return result;
}

std::optional<std::string> chooseChatFile(const LoadedLog& log, Host& host,
                                          const std::string& liveLogPath) {
    if (host.isProcessRunning(kGameProcess)) {
        host.message(kChatGameRunning);
        return std::nullopt;
    }
    if (log.events.empty()) {
        host.message(kChatNoCombatLog);
        return std::nullopt;
    }
    // "/games/logs/a.txt" gives "/games/logs"; without a live log the dialog gets an empty folder.
    const std::string folder = liveLogPath.empty()
                                   ? std::string()
                                   : std::filesystem::path(liveLogPath).parent_path().string();
    auto path = host.chooseOpenFileIn(kChatDialogCaption, kChatFileFilter, folder);
    if (path) host.pump();
    return path;
}

} // namespace osk
