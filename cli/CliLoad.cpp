#include "cli/CliLoad.h"

#include "cli/Commands.h"
#include "model/RegularFile.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace osk::cli {

CliLoad::CliLoad(CliLoadOptions options)
    : host(options.yes, ::isatty(STDERR_FILENO) == 1), options_(options) {}

int CliLoad::load(const std::string& path) {
    try {
        setup = startProgram(app, host, "");
    } catch (const StartupError& e) {
        std::fprintf(stderr, "osk: %s\n", e.what());
        return kExitInternal;
    }
    log.load.dropFailedCasts = setup.prefs.noSpellFailed;
    LoadHooks hooks = standardLoadHooks(app, host, setup);
    if (!options_.analysis) hooks.runAnalysis = nullptr;
    dispatcher_ =
        std::make_unique<LoadDispatcher>(app, host, log, setup.prefs.liveLogPath, std::move(hooks));
    dispatcher_->loadFile(path, options_.blockCode);
    host.endProgress();
    return verdict(path);
}

int CliLoad::verdict(const std::string& path) const {
    const char* name = path.c_str();
    const uint8_t state = summary().loadState;
    const bool readFailed = state == LoadState::notAccessible;
    // The events read before are kept, but the log is incomplete.
    if (state == LoadState::fileShrank) {
        std::fprintf(stderr,
                     "osk: %s: the file got shorter while it was read: the log is "
                     "incomplete\n",
                     name);
        return kExitUnreadable;
    }
    if (readFailed && !log.events.empty()) {
        std::fprintf(stderr, "osk: %s: reading the file failed midway: the log is incomplete\n",
                     name);
        return kExitUnreadable;
    }
    if (!log.events.empty()) return kExitOk;
    std::error_code ec;
    if (readFailed && regularFileError(path) == FileOpenError::notRegular)
        std::fprintf(stderr, "osk: %s: not a regular file (a directory, pipe or device)\n", name);
    else if (readFailed)
        std::fprintf(stderr, "osk: %s: the file cannot be read\n", name);
    else if (host.explained())
        std::fprintf(stderr, "osk: %s: not loaded\n", name);
    else if (std::filesystem::file_size(path, ec) == 0 && !ec)
        std::fprintf(stderr, "osk: %s: the file is empty\n", name);
    else if (readStats().lines == 0)
        std::fprintf(stderr,
                     "osk: %s: not a combat log (no line ends in CR LF; lines ended by LF "
                     "alone are not read)\n",
                     name);
    else
        std::fprintf(stderr, "osk: %s: not a combat log (no event could be read)\n", name);
    return kExitUnreadable;
}

} // namespace osk::cli
