// The chat log import: the game's chat log, one time-stamped line per chat
// message, put on the time axis of the loaded combat log (LoadedLog::
// chatLines), and the blacklist of text fragments that removes unwanted
// lines.
//
// A chat line reads "M/D HH:MM:SS.mmm  text": it is split once at each of
// "/", " ", ":", ":", "." and " " in this order, and the text is the rest,
// trimmed, so a ":" or "." inside it stays.
#pragma once

#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

// What places a chat line on the event clock of the loaded log.
struct ChatClock {
    int year = 1970;        // the year given to the combat log's dates
    TimeBase timeBase;      // of the loaded log
    int32_t logEndTime = 0; // time of the last event: later lines are dropped
};

// The state of one import, from line to line.
struct ChatParseState {
    ChatClock clock;
    // Time of the last accepted line (0 at the start): lines must not go
    // back in time.
    int32_t lastChatTime = 0;
    // normal while lines are taken. notChatLine: a line was not a chat line;
    // combatLogAsChat: a line held a combat event (the file is a combat
    // log); fatalReadError: a date or time that does not exist. Any other
    // than normal takes no further line.
    LoadState loadState = LoadState::normal;
    DayNumberMemo lastDay;
};

// A chat line accepted by ParseChatLine; the text is a view into the line.
struct ChatLineView {
    int32_t time = 0; // centiseconds since the time base
    std::string_view text;
};

// One line, decoded to UTF-8 and without its line end. Nothing for an empty
// line or an empty text, and for a line out of place (before the base date,
// 100 days or more after it, after the log's last event, before the last
// accepted line): those are dropped without a word. A line that does not
// reach the sixth separator sets notChatLine (so does a time stamp without
// text: trimmed, its line ends before the sixth separator); a text holding
// "SPELL_CAST_SUCCESS" sets combatLogAsChat; a date or time that does not
// exist (fields that are not numbers read 0) sets fatalReadError.
std::optional<ChatLineView> ParseChatLine(std::string_view line, ChatParseState& state);

// The clock of the loaded log's chat lines.
ChatClock chatClock(const LoadedLog& log, const AppContext& app);

// Progress of the reading counts bytes / 20000; the message queue gets a
// turn every 20000 lines.
inline constexpr int64_t kChatProgressBytes = 20000;
inline constexpr int64_t kChatLinesPerTurn = 20000;

// Reads the chat file into log.chatLines (appended), skipping its first
// line: checkpoint 16, busy flag, progress (put to its end afterwards).
// Returns the load state at the
// end: normal, interrupted (Esc), fatalReadError (the file could not be
// read, or a date that does not exist), notChatLine or combatLogAsChat (the
// reading stops there, leaving the lines read so far).
LoadState readChatFile(const std::string& path, LoadedLog& log, AppContext& app, Host& host);

// --- the blacklist

// Adds an entry unless it is empty or already listed; true when added.
bool addBlacklistEntry(std::vector<std::string>& blacklist, std::string_view entry);
// Removes entry `index`; nothing when there is no such entry.
void deleteBlacklistEntry(std::vector<std::string>& blacklist, size_t index);
// Removes every chat line whose text contains an entry (letter case counts;
// empty entries are skipped) and returns how many were removed.
size_t applyBlacklist(std::vector<pChatEvent>& lines, std::span<const std::string> blacklist);

// --- the import command

inline constexpr const char* kChatGameRunning = "Wow must be closed to load the ChatLog";
inline constexpr const char* kChatNoCombatLog = "A Wowcombatlog must be loaded first";
inline constexpr const char* kChatInterrupted = "LoadingInterrupted Read Error";
inline constexpr const char* kChatNotChatLog = "ChatLog Read Error";
inline constexpr const char* kChatIsCombatLog =
    "Parsing Stopped:\rThis appears to be eventlog, and should not be parsed as a ChatLog";
inline constexpr const char* kChatReadingStatus = "Analysing events... press Esc to stop";
// The dialog shows the first part; the patterns in the last parentheses
// are what it lists, "txt" first so that it is the default suffix.
inline constexpr const char* kChatFileFilter = "Logs (*.log , *txt) (*.txt *.log)";
inline constexpr const char* kChatDialogCaption = "Load ChatLog";

struct ChatImportResult {
    LoadState loadState = LoadState::normal;
    std::string message;    // for interrupted, notChatLine and combatLogAsChat; else empty
    size_t blacklisted = 0; // lines the blacklist removed afterwards
};

// An import of a chosen file: empties the chat lines, reads the file (the
// status panel `step` shows kChatReadingStatus meanwhile), empties the chat
// lines again for a combat log,
// and applies the blacklist when `autoClear`. Shows no message: the result
// carries it.
ChatImportResult importChatFile(const std::string& path, LoadedLog& log, AppContext& app,
                                Host& host, bool autoClear, std::span<const std::string> blacklist);

// The first steps of the "Load ChatLog" command: refuses while the game
// runs or no combat log is loaded (with the message), then asks for the
// file, the dialog starting in the folder of the game's live log
// (`liveLogPath`). The file, or nothing when refused or cancelled. The
// command then imports it with importChatFile and shows the result's
// message.
std::optional<std::string> chooseChatFile(const LoadedLog& log, Host& host,
                                          const std::string& liveLogPath);

} // namespace osk
