// Reads the game's text combat log in chunks, cuts the chunks into lines and
// hands every complete line to a LineSink. Keeps the read position of the
// load context on the start of the first line not yet complete, so a live
// update continues exactly there.
#pragma once

#include "ingest/LineSink.h"
#include "ingest/LogFile.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

inline constexpr int64_t kMiB = 1024 * 1024;
// Files above this are refused; above kAskSize the user is asked first.
inline constexpr int64_t kRefuseSize = 800 * kMiB;
inline constexpr int64_t kAskSize = 350 * kMiB;

struct ReaderSettings {
    // Bytes read at once. Only tests choose another size.
    int64_t chunkSize = 10 * kMiB;
    // Buffer bytes between two progress repaints inside a chunk.
    int64_t progressStep = 2 * kMiB;
    // Every chunk moves the progress bar by this many steps.
    static constexpr int64_t kStepsPerChunk = 25;
};

// Sets the process-wide busy flag for its lifetime, also when a failure
// leaves the reader early.
class BusyScope {
public:
    explicit BusyScope(AppContext& app) : app_(app) { app_.busy = true; }
    ~BusyScope() { app_.busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    AppContext& app_;
};

// What the reader did, for timing reports.
struct ReadStats {
    int64_t bytes = 0; // bytes of the file read, each counted once
    int64_t lines = 0; // lines given to the sink
    int64_t chunks = 0;
    int64_t microseconds = 0;
};

class TextLogReader {
public:
    TextLogReader(AppContext& app, Host& host, LoadContext& load, LineSink& sink,
                  ReaderSettings settings = {});

    // The reader of a load: opens the file (load state notAccessible when it cannot),
    // applies the size limits and reads every chunk from the read position.
    // configuredLiveLog is the game's live log path from the preferences.
    void readLog(const std::string& path, const std::string& configuredLiveLog);

    // The chunk loop on an open file, starting at the file's position: gives
    // the host a turn before every chunk and stops on Esc or a load state
    // other than normal. Used by readLog and by the live update.
    void readChunks(LogFile& file);

    // The size limits: refuses files above 800 MiB, asks above 350 MiB.
    // True when the file may be read.
    bool acceptSize(int64_t size);

    // Puts the progress bar to its maximum for a file of that size.
    void finishProgress(int64_t fileSize);

    const ReadStats& stats() const { return stats_; }
    void resetStats() {
        stats_ = {};
        readEnd_ = 0;
    }

private:
    bool readOneChunk(LogFile& file);
    // Cuts the chunk in the buffer into lines; returns the bytes consumed
    // and sets stoppedAtNul when a NUL inside the chunk ended the cutting.
    int64_t cutLines(int64_t length, int64_t progressBase, int64_t progressMax, bool& stoppedAtNul);
    int64_t progressMax(int64_t fileSize) const;

    AppContext& app_;
    Host& host_;
    LoadContext& load_;
    LineSink& sink_;
    ReaderSettings settings_;
    std::vector<char> buffer_; // one chunk and its terminating NUL
    ReadStats stats_;
    int64_t readEnd_ = 0; // the furthest file offset read since the stats were reset
};

} // namespace osk
