/*
 * Brings a command from its options to a loaded log and an exit status. The load runs start-up
 * first, since its preferences feed the log and the dispatcher, then lets the dispatcher read the
 * file, and finally judges the result by the load state and the events that arrived. The reasons
 * for a failure go to standard error.
 */
#include "cli/CliLoad.h"

#include "cli/Commands.h"
#include "report/FightsOutput.h"

#include <cstdio>
#include <unistd.h>

namespace osk::cli {

bool startCommand(AppContext& app, Host& host, ProgramSetup& setup) {
    try {
        setup = startProgram(app, host, "");
        return true;
    } catch (const StartupError& e) {
        std::fprintf(stderr, "osk: %s\n", e.what());
        return false;
    }
}

std::optional<int32_t> blockOfOption(const LoadedLog& log, const std::optional<std::string>& code,
                                     std::string_view command) {
    // Without a code nothing can fail here and nothing is printed.
    if (!code) return log.analysis.selectedBlock;
    std::string error;
    const std::optional<int32_t> block = blockForOption(log, *code, error);
    if (!block)
        std::fprintf(stderr, "%.*s: %s\n", int(command.size()), command.data(), error.c_str());
    return block;
}

CliLoad::CliLoad(CliLoadOptions options)
    : host(options.yes, ::isatty(STDERR_FILENO) == 1), options_(options) {}

int CliLoad::load(const std::string& path) {
    if (!startCommand(app, host, setup)) return kExitInternal;
    // Must be set before the dispatcher reads the file into this log.
    log.load.dropFailedCasts = setup.prefs.noSpellFailed;
    LoadHooks hooks = standardLoadHooks(app, host, setup);
    // An emptied hook is how the load goes without its analysis.
    if (!options_.analysis) hooks.runAnalysis = nullptr;
    dispatcher_ =
        std::make_unique<LoadDispatcher>(app, host, log, setup.prefs.liveLogPath, std::move(hooks));
    dispatcher_->loadFile(path, options_.blockCode);
    // Ends the bar's line before the verdict may print.
    host.endProgress();
    return verdict(path);
}

int CliLoad::verdict(const std::string& path) const {
    // Both incomplete cases come before the plain event check, which would otherwise report
    // kExitOk for a log cut short.
    const LoadState state = summary().loadState;
    // The events read before are kept, but the log is incomplete.
    if (state == LoadState::fileShrank) {
        std::fprintf(stderr,
                     "osk: %s: the file got shorter while it was read: the log is "
                     "incomplete\n",
                     path.c_str());
        return kExitUnreadable;
    }
    // Without events this state falls through to the dispatcher's reason at the end.
    if (state == LoadState::notAccessible && !log.events.empty()) {
        std::fprintf(stderr, "osk: %s: reading the file failed midway: the log is incomplete\n",
                     path.c_str());
        return kExitUnreadable;
    }
    if (!log.events.empty()) return kExitOk;
    std::fprintf(stderr, "osk: %s: %s\n", path.c_str(),
                 dispatcher_->noEventReason(host.explained()).c_str());
    return kExitUnreadable;
}

} // namespace osk::cli
