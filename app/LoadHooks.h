// The steps of a load that other parts of the program provide. An empty
// hook is skipped; an empty reader hook reports that the format is not
// supported.
#pragma once

#include "model/LoadedLog.h"

#include <functional>
#include <string>
#include <string_view>

namespace osk {

struct LoadHooks {
    // Writes the spell and NPC parameter files from the registries of the
    // log being closed, so edits made while it was loaded are kept.
    std::function<void(LoadedLog&)> saveParams;
    // Recreates the NPC, then the spell registry from the parameter files.
    std::function<void(LoadedLog&)> loadParams;
    // The readers of saved logs (".osk") and Transcriptor files (".lua").
    std::function<void(LoadedLog&, const std::string& path)> readSavedLog;
    std::function<void(LoadedLog&, const std::string& path)> importTranscriptor;
    // The analysis driver, run after every load and live update that left
    // events in the list. code selects the combat block to show
    // ("0000000": the first); batch skips absorbs and the first view.
    std::function<void(LoadedLog&, std::string_view code, bool batch)> runAnalysis;
};

struct AppContext;
class Host;
struct ProgramSetup;

// The hooks of the finished program; the window and `osk` both load with
// these. app, host and setup must outlive the hooks. prepareView is the
// window's share of the first view after an analysis (none for `osk`).
LoadHooks standardLoadHooks(AppContext& app, Host& host, ProgramSetup& setup,
                            std::function<void(LoadedLog&)> prepareView = {});

} // namespace osk
