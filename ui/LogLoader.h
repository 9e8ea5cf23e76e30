// The window's one door to the load operation of core. Every way of opening
// a file (open dialog, drop, command line, live-log menu, home-page links)
// and every live-log update goes through a LogLoader, so that the window
// never calls the readers itself.
#pragma once

#include "ingest/ErrorSummary.h"
#include "app/LoadView.h"
#include "app/Startup.h"
#include "ingest/TextLogReader.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"

#include <functional>
#include <memory>
#include <string>

namespace osk::ui {

struct LoadRequest {
    std::string path; // absolute: the live log is recognised by its exact path
    // Picks the combat block to show after the analysis; "0000000" is the first.
    std::string selectionCode = "0000000";
    // Only the log index's batch loading sets it (no absorbs, no view).
    bool batch = false;
};

// What every load works on: the window's process values, host, loaded log,
// controls and start-up results (the preferences among them, read at every
// load: the live log path, the failed-cast option, the unit tree options).
// The window owns all of it and outlives its loader.
struct LoadTarget {
    AppContext& ctx;
    Host& host;
    LoadedLog& log;
    LoadView& view;
    ProgramSetup& setup;
    // The window's share of the first view after an analysis; may be empty.
    std::function<void(LoadedLog&)> prepareView;
};

class LogLoader {
public:
    virtual ~LogLoader() = default;
    // Called once by the window, before the first load.
    virtual void attach(const LoadTarget& target) = 0;
    // Clears the loaded log and reads request.path, then analyses it.
    virtual void loadFile(const LoadRequest& request) = 0;
    // Reads what was appended to the live log since the last read.
    virtual void liveUpdate(const std::string& path) = 0;
    // The error summary of the last load or live update, also of one that
    // ended with an exception.
    virtual const LoadSummary& lastSummary() const = 0;
    // Why the last load read no event, in `osk`'s words (LoadDispatcher.h).
    virtual std::string noEventReason(bool explained) const = 0;
};

// The loader over core's load operation; only tests choose other reader
// settings.
std::unique_ptr<LogLoader> makeCoreLogLoader(ReaderSettings settings = {});

} // namespace osk::ui
