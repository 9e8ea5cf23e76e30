#include "analysis/AnalysisDriver.h"
#include "ingest/LoadHooks.h"
#include "ingest/Startup.h"

namespace osk {

// Each part of the program puts its step here as it is built.
LoadHooks standardLoadHooks(AppContext& app, Host& host, const ProgramSetup& setup) {
    LoadHooks hooks;
    hooks.runAnalysis = [&app, &host, &setup](LoadedLog& log, std::string_view code, bool batch) {
        AnalysisInputs in;
        in.selectCode = std::string(code);
        in.batch = batch;
        in.summonRules = setup.summonRules;
        in.hideExternalPlayers = setup.prefs.GfxNoExternal;
        runAnalysis(log, app, host, in);
    };
    return hooks;
}

} // namespace osk
