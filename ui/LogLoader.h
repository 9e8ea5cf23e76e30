// The window's one door to the load operation of core. Every way of opening
// a file (open dialog, drop, command line, live-log menu, home-page links)
// and every live-log update goes through a LogLoader, so that the window
// never calls the readers itself.
#pragma once

#include "model/AppContext.h"
#include "model/Host.h"
#include "ui/LogStatsText.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace osk::ui {

struct LoadRequest {
    std::string path;
    // Picks the combat block to show after the analysis; "0000000" is the first.
    std::string selectionCode = "0000000";
    // Only the log index's batch loading sets it (no absorbs, no view).
    bool batch = false;
    // The configured path of the game's live WoWCombatLog.txt, or empty.
    std::string liveLogPath;
};

// What the window shows once a load or a live update has returned.
struct LoadOutcome {
    // False while this build has no load operation: nothing was read.
    bool available = true;
    // The file read is the configured live log: the live-log controls apply.
    bool fromLiveLog = false;
    // The error summary of this load, one message per line, without the
    // time prefix that the error log box adds.
    std::vector<std::string> errorMessages;
    // Set when the event list is not empty after the load.
    std::optional<LogStatsNumbers> logStats;
    // The analysis ran: the log can be saved.
    bool analysed = false;
};

class LogLoader {
public:
    virtual ~LogLoader() = default;
    // Clears the loaded log and reads request.path, then analyses it.
    virtual LoadOutcome loadFile(Host& host, AppContext& ctx, const LoadRequest& request) = 0;
    // Reads what was appended to the live log since the last read.
    virtual LoadOutcome liveUpdate(Host& host, AppContext& ctx, const LoadRequest& request) = 0;
};

// The loader over core's load operation.
std::unique_ptr<LogLoader> makeCoreLogLoader();

} // namespace osk::ui
