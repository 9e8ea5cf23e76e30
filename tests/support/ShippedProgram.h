// The program as `osk` starts it on the build's shipped data, with the load
// operation's standard hooks, and the files of build/samples. The build's
// parameter files are read, never written back.
#pragma once

#include "app/LoadDispatcher.h"
#include "app/Startup.h"
#include "tests/support/RecordingHost.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace osk::test {

// A file the build generates beside the sample raid log ("sample-raid.txt",
// "sample-raid-chat.txt", "sample-raid.lua").
inline std::string samplePath(std::string_view name) {
    return (std::filesystem::path(OSK_BIN_DIR).parent_path() / "samples" / name).string();
}

struct ShippedProgram {
    AppContext app;
    RecordingHost host;
    ProgramSetup setup;
    LoadHooks hooks; // the standard ones; a test may drop some

    ShippedProgram() {
        setup = startProgram(app, host, std::string(OSK_BIN_DIR) + "/osk");
        hooks = standardLoadHooks(app, host, setup);
        hooks.saveParams = nullptr;
    }
    ShippedProgram(const ShippedProgram&) = delete; // the hooks hold references to it
    ShippedProgram& operator=(const ShippedProgram&) = delete;

    // The load operation on `path` into `log`.
    void load(LoadedLog& log, const std::string& path) {
        LoadDispatcher(app, host, log, setup.prefs.liveLogPath, hooks).loadFile(path);
    }
};

} // namespace osk::test
