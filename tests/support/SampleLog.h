// The bundled sample raid log (build/samples/sample-raid.txt), loaded and
// analysed with the shipped data as `osk analyze` loads it. Tests skip when
// the build has not generated it.
#pragma once

#include "app/LoadDispatcher.h"
#include "app/Startup.h"
#include "tests/support/RecordingHost.h"

#include <filesystem>
#include <memory>
#include <string>

namespace osk::test {

inline std::filesystem::path sampleLogPath() {
    return std::filesystem::path(OSK_BIN_DIR).parent_path() / "samples/sample-raid.txt";
}

struct SampleLog {
    AppContext app;
    RecordingHost host;
    ProgramSetup setup;
    std::unique_ptr<LoadedLog> log = std::make_unique<LoadedLog>();

    // Loads the sample; false (nothing loaded) when there is none.
    bool load() {
        if (!std::filesystem::exists(sampleLogPath())) return false;
        setup = startProgram(app, host, std::string(OSK_BIN_DIR) + "/osk");
        LoadDispatcher dispatcher(app, host, *log, setup.prefs.liveLogPath,
                                  standardLoadHooks(app, host, setup));
        dispatcher.loadFile(sampleLogPath().string());
        return !log->events.empty();
    }
};

} // namespace osk::test
