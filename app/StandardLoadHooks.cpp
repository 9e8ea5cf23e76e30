/*
 * Fills the callbacks of a log load with their concrete steps: parameter files, saved log,
 * Transcriptor import and analysis. Saving and loading of parameters share the state in
 * setup.paramFiles. The lambdas keep app, host and setup by reference, so these must outlive the
 * returned hooks.
 */
#include "analysis/Absorbs.h"
#include "analysis/AnalysisDriver.h"
#include "app/LoadHooks.h"
#include "app/Startup.h"
#include "ingest/Transcriptor.h"
#include "persist/savedlog/SavedLog.h"

namespace osk {

// Each part of the program puts its step here as it is built.
LoadHooks standardLoadHooks(AppContext& app, Host& host, ProgramSetup& setup,
                            std::function<void(LoadedLog&)> prepareView) {
    LoadHooks hooks;
    hooks.saveParams = [&setup](LoadedLog& log) {
        saveParameterFiles(log, setup.paths.paramDir, setup.paramFiles);
    };
    hooks.loadParams = [&app, &setup](LoadedLog& log) {
        loadParameterFiles(log, setup.paths.paramDir, setup.paramFiles, app);
    };
    hooks.readSavedLog = savedLogReader(app, host, setup.paramFiles);
    hooks.importTranscriptor = transcriptorImporter(app, host, setup.paths.dataDir);
    hooks.runAnalysis = [&app, &host, &setup, prepareView = std::move(prepareView)](
                            LoadedLog& log, std::string_view code, bool batch) {
        AnalysisInputs in;
        in.selectCode = std::string(code);
        in.batch = batch;
        in.summonRules = setup.summonRules;
        // Read when the hook runs, not when it is built, so the analysis sees the value
        // setup.prefs has by then.
        in.hideExternalPlayers = setup.prefs.GfxNoExternal;
        // The shown total covers reading and analysis.
        in.totalTimeMs = &log.load.totalTimeMs;
        in.estimateAbsorbs = estimateAbsorbs;
        // Copied rather than moved, as the hook can run again for another load.
        in.prepareView = prepareView;
        runAnalysis(log, app, host, in);
    };
    return hooks;
}

} // namespace osk
