// Everything that lives from one load to the start of the next: the events,
// the registries, the time base and the load context. The main window (or a
// command of `osk`, or a test) owns one LoadedLog; starting a load clears it
// by recreating its parts in the order the load operation gives.
//
// A plain aggregate: each part of the program adds its members in its own
// section below and documents who writes them.
#pragma once

#include "model/AnalysisResult.h"
#include "model/Event.h"
#include "model/EventTypeList.h"
#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace osk {

// Load states of the load context; the numbers are those the outputs print.
enum class LoadState : uint8_t {
    normal = 0,
    interrupted = 1,    // Esc; the current chunk finishes
    fatalReadError = 3, // more than 10 read errors
    tooLong = 4,        // day difference out of range
    notAccessible = 5,  // the file could not be opened
    fileShrank = 6,     // the file got shorter while it was read
    // The chat log import's own two (ingest/ChatLog.h).
    notChatLine = 7,     // a line is not a chat line: no further line is taken
    combatLogAsChat = 8, // the file is a combat log: the import is dropped
};

// Whether the state stops the reading at once: no further line is parsed.
// An interrupted load still finishes its chunk.
constexpr bool stopsReading(LoadState state) {
    return state >= LoadState::fatalReadError;
}

// A day counts 8639999 centiseconds, not 8640000, in both directions of the
// conversion between event times and dates.
inline constexpr int32_t kDayCentiseconds = 8639999;

// The time base of a load: event times count from the start of the minute of
// the first event.
struct TimeBase {
    int32_t date = 0;   // calendar day number; day 1 is 1 January of year 1
    int32_t minute = 0; // milliseconds since midnight of `date`, a multiple of 60000
};

// A run of lines skipped because their time went back.
struct TimestampError {
    int32_t time = 0;    // the maximum time at which they were skipped
    int32_t skipped = 0; // how many lines
};

// Per-load state that the line tokenizer reads and writes.
struct LoadContext {
    LoadState loadState = LoadState::normal;
    int32_t readErrors = 0; // lines that failed to parse in this load
    std::vector<TimestampError> timestampErrors;
    // The preference that drops SPELL_CAST_FAILED lines before they are read.
    bool dropFailedCasts = true;
    // Greatest event time accepted so far.
    int32_t maxTime = 0;
    // Keywords (without their leading blank) of the lines of unknown kind,
    // once each in order of first appearance.
    std::vector<std::string> unknownEventNames;
    // The position of each of those names in the list, so a log of many
    // distinct unknown keywords is read in n log n, not n squared. Filled
    // only together with the list (unknownKeywordIndex).
    std::map<std::string, int32_t, std::less<>> unknownEventIndex;

    // --- the reader, the live update and the error summary (ingest/)
    // Byte offset up to which complete lines have been consumed.
    int64_t readPosition = 0;
    // True from the start of a load until the first line reached the handler.
    bool skipFirstLine = true;
    // The game's live log when the loaded log came from it, else empty.
    std::string liveLogPath;
    // The loaded file is the configured live log path.
    bool isLiveLog = false;
    // Milliseconds spent in reading and analysis ("Total: %.2fs").
    uint32_t totalTimeMs = 0;
    // The "Error log:" lines of the last summary, each with its time prefix.
    std::vector<std::string> errorLog;
    // The last summary wrote to the error log; the graph shows a mark.
    bool errorMark = false;

    // One more line failed to parse; more than 10 make the load fatal.
    void countReadError() {
        if (++readErrors > 10) loadState = LoadState::fatalReadError;
    }
    // A line at or before `maxTime` was skipped: extend the last run when it
    // was skipped at the same time, else start a run.
    void recordTimestampError(int32_t atTime) {
        if (!timestampErrors.empty() && timestampErrors.back().time == atTime)
            ++timestampErrors.back().skipped;
        else
            timestampErrors.push_back({atTime, 1});
    }
};

// One line of a chat log, at its time on the event clock. Written by the
// chat and Transcriptor imports and by saved logs.
struct pChatEvent {
    int32_t time = 0; // centiseconds since the time base
    std::string text; // UTF-8
};

struct LoadedLog {
    // --- events, in the order read
    std::vector<pEvent> events;

    // --- registries (events point into them)
    SpellRegistry spells;
    UnitRegistry units;
    // The 51 event-kind descriptors: events accepted per kind, filter bytes.
    EventTypeList eventTypes;

    // --- time and load context
    TimeBase timeBase;
    LoadContext load;

    // --- analysis results (written by the analysis driver, analysis/)
    AnalysisResult analysis;

    // --- chat lines, in file order (chat import, saved logs)
    std::vector<pChatEvent> chatLines;

    // --- what a saved log keeps besides its events (persist/SavedLog*)
    // Comment of the log (UTF-8); empty after a clear, from the header of a
    // loaded saved log, written into the next save.
    std::string comment;
    // 1 when the spell slots of the log follow the current numbering: always
    // for a text log, from the header for a saved log. The spell parameter
    // editing lock reads it.
    uint16_t spellNumbering = 1;
    // The texts of the saved log being read are UTF-8 (else Windows-1252).
    uint8_t utf8 = 0;
};

} // namespace osk
