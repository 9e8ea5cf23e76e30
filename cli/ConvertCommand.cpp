// osk convert [DIR] [--yes]: the batch conversion of the old saved logs
// (versions 1 and 2) of a directory, the log directory of the preferences by
// default, as the log index page's "convert" link runs it: each file is
// loaded in batch mode and saved over itself in the current format.
#include "cli/CliHost.h"
#include "cli/SavedLogCommands.h"
#include "app/LoadDispatcher.h"
#include "app/Startup.h"
#include "persist/savedlog/SavedLog.h"
#include "persist/savedlog/SavedLogConvert.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace osk::cli {

int runConvertCommand(CommandArgs args) {
    std::string directory;
    bool yes = false;
    for (const std::string_view a : args) {
        if (a == "--yes")
            yes = true;
        else if (a.starts_with("--") || !directory.empty())
            return usageError("convert");
        else
            directory = std::string(a);
    }

    AppContext app;
    CliHost host(yes, ::isatty(STDERR_FILENO) == 1);
    ProgramSetup setup;
    try {
        setup = startProgram(app, host, "");
    } catch (const StartupError& e) {
        std::fprintf(stderr, "osk: %s\n", e.what());
        return kExitInternal;
    }
    if (directory.empty()) directory = setup.prefs.logDirectory;

    auto log = std::make_unique<LoadedLog>();
    log->load.dropFailedCasts = setup.prefs.noSpellFailed;
    LoadHooks hooks = standardLoadHooks(app, host, setup);
    hooks.readSavedLog = savedLogReader(app, host, setup.paramFiles);
    LoadDispatcher dispatcher(app, host, *log, setup.prefs.liveLogPath, std::move(hooks));

    ConversionSteps steps;
    steps.loadBatch = [&dispatcher](const std::string& path) {
        dispatcher.loadFile(path, kFirstBlockCode, true);
    };
    steps.saveFull = [&](const std::string& path, const std::string& comment) {
        const bool saved = PackSavedLog(path, comment, true, *log, {}, app, host);
        host.endProgress();
        std::printf("%s: %s\n", path.c_str(), saved ? "converted" : "not converted");
        return saved;
    };
    tOskFileList indexList;
    const ConversionResult result = ConvertOldLogs(directory, indexList, host, steps);
    host.endProgress();
    return result.failed == 0 ? kExitOk : kExitUnreadable;
}

} // namespace osk::cli
