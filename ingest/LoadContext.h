// The state of one load that the reader, the line handler and the error
// summary share: load state, error counters, read position, live-log path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

// Load states. 1 lets the chunk being cut finish; 3 and 4 stop the creation
// of events at once; 5 means nothing was read.
enum : uint8_t {
    kLoadNormal = 0,
    kLoadInterrupted = 1,
    kLoadFatalReadError = 3,
    kLoadTooLong = 4,
    kLoadNotAccessible = 5,
};

// More read errors than this make the load fatal.
inline constexpr int32_t kMaxReadErrors = 10;

// One run of lines whose time went back: the maximum time at which they were
// skipped and how many there were.
struct TimestampError {
    int32_t time = 0;
    int32_t skipped = 0;
};

struct LoadContext {
    uint8_t loadState = kLoadNormal;
    int32_t readErrors = 0;
    // Kept until the next load, so a live update repeats them in its summary.
    std::vector<TimestampError> timestampErrors;
    // Byte offset up to which complete lines have been consumed.
    int64_t readPosition = 0;
    // True from the start of a load until the first line reached the handler.
    bool skipFirstLine = true;
    // The game's live log when the loaded log came from it, else empty.
    std::string liveLogPath;
    bool isLiveLog = false;
    // Milliseconds spent in reading and analysis.
    uint32_t totalTimeMs = 0;
    // The "Error log:" lines, each with its time prefix.
    std::vector<std::string> errorLog;
    // The last summary wrote to the error log; the graph shows a mark.
    bool errorMark = false;

    // Counts one line that failed to parse; more than kMaxReadErrors is fatal.
    void addReadError() {
        if (++readErrors > kMaxReadErrors) loadState = kLoadFatalReadError;
    }
    // Counts one line skipped because its time went back behind maxTime.
    void addTimestampError(int32_t maxTime) {
        if (!timestampErrors.empty() && timestampErrors.back().time == maxTime)
            ++timestampErrors.back().skipped;
        else
            timestampErrors.push_back({maxTime, 1});
    }
};

} // namespace osk
