// What every `osk` command that reads a log does first: the start-up
// sequence, then the load operation on the file, then a verdict on it.
#pragma once

#include "cli/CliHost.h"
#include "app/LoadDispatcher.h"
#include "app/Startup.h"
#include "model/AppContext.h"
#include "model/LoadedLog.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace osk::cli {

// The start-up sequence of a command; false, after saying why on standard
// error, when it cannot run (the data directory is missing).
bool startCommand(AppContext& app, Host& host, ProgramSetup& setup);

// The combat block of `--block CODE` (blockForOption), or without a code
// the block the first view selected; nullopt, after saying why on standard
// error headed by `command`, for a code that names no block.
std::optional<int32_t> blockOfOption(const LoadedLog& log, const std::optional<std::string>& code,
                                     std::string_view command);

struct CliLoadOptions {
    bool yes = false;     // answer Yes to the size question
    bool analysis = true; // run the analysis after the load
    // The combat block the first view selects (`--block CODE`).
    std::string blockCode = kFirstBlockCode;
};

class CliLoad {
public:
    explicit CliLoad(CliLoadOptions options);

    // Starts the program and loads path. Prints on standard error why the
    // file gave nothing or too little. Returns kExitOk when events were read,
    // kExitUnreadable when the file could not be read (or not to its end:
    // it shrank, or a read failed midway), is empty, is not a combat log or
    // was refused, kExitInternal when start-up failed.
    int load(const std::string& path);

    AppContext app;
    CliHost host;
    ProgramSetup setup;
    LoadedLog log;
    // Valid after load().
    const LoadSummary& summary() const { return dispatcher_->lastSummary(); }
    const ReadStats& readStats() const { return dispatcher_->readStats(); }

private:
    int verdict(const std::string& path) const;

    CliLoadOptions options_;
    std::unique_ptr<LoadDispatcher> dispatcher_;
};

} // namespace osk::cli
