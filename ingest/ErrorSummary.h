// The summary written at the end of every load and every live update: one
// error-log line per timestamp error run, the read error count and the
// load state, each prefixed with the time of day.
#pragma once

#include "model/Host.h"
#include "model/LoadedLog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

// What the summary reported, before it reset the state and the counter.
struct LoadSummary {
    LoadState loadState = LoadState::normal;
    int32_t readErrors = 0;
    std::vector<std::string> messages; // error-log lines without their time prefix
};

// Appends the messages to log.load.errorLog, sets the error mark when the
// error log holds any line (the caller repaints the graph then), resets the
// load state and the read errors and shows the total time.
LoadSummary writeErrorSummary(LoadedLog& log, Host& host);

// The message of a load state, "" for states without one.
std::string loadStateMessage(LoadState loadState);

} // namespace osk
