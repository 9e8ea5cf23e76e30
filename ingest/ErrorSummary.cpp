/*
 * Closes a load by turning its error counters and load state into messages. writeErrorSummary
 * first copies the state and the read error count into the result, then builds the messages,
 * appends them to the error log and only then resets both, so callers must take them from the
 * returned summary. The timestamp errors are not emptied here.
 */
#include "ingest/ErrorSummary.h"

#include "model/TimeText.h"

#include <cstdio>
#include <ctime>

namespace osk {
namespace {

// The time of day the error log puts before each line.
std::string timePrefix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return std::string(text) + ":   ";
}

} // namespace

std::string loadStateMessage(LoadState loadState) {
    switch (loadState) {
    case LoadState::interrupted:
        return "Parsing interrupted";
    case LoadState::fatalReadError:
        return "Fatal Read Error";
    case LoadState::tooLong:
        return "Session too long, combatlog truncated";
    case LoadState::notAccessible:
        return "Fatal Error: Log file can't be accessed";
    case LoadState::fileShrank:
        return "Fatal Read Error: the log file got shorter while it was read, combatlog "
               "truncated";
    default:
        return "";
    }
}

LoadSummary writeErrorSummary(LoadedLog& log, Host& host) {
    LoadContext& load = log.load;
    LoadSummary summary{load.loadState, load.readErrors, {}};
    for (const TimestampError& e : load.timestampErrors)
        summary.messages.push_back(
            "Timestamp Error at: " + timeText(e.time, 0, TimeStyle::dateClockCs, log.timeBase) +
            " (" + std::to_string(e.skipped) + " event(s) skipped.)");
    if (load.readErrors > 0)
        summary.messages.push_back(std::to_string(load.readErrors) +
                                   " read error(s) have been found");
    if (std::string state = loadStateMessage(load.loadState); !state.empty())
        summary.messages.push_back(std::move(state));

    // Taken once, so all lines of one summary carry the same time.
    const std::string prefix = timePrefix();
    for (const std::string& m : summary.messages) load.errorLog.push_back(prefix + m);
    // Older lines count as well: the mark is set even when this summary added none, and it is not
    // cleared here.
    if (!load.errorLog.empty()) load.errorMark = true;

    load.loadState = LoadState::normal;
    load.readErrors = 0;
    char total[48];
    // Dividing by 1000.0 keeps the fraction: 12340 ms shows as "Total: 12.34s".
    std::snprintf(total, sizeof total, "Total: %.2fs", load.totalTimeMs / 1000.0);
    host.setStatus(StatusPanel::times, total);
    host.setStatus(StatusPanel::step, "");
    return summary;
}

} // namespace osk
