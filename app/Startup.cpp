/*
 * Turns the executable's path into a filled ProgramSetup. Paths are settled first because each
 * later read builds its file name from them, and the data directory is checked before the first
 * table is read.
 */
#include "app/Startup.h"

#include "app/Platform.h"
#include "ingest/TableReaders.h"
#include "model/EventNameHash.h"

#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace osk {
namespace {

int currentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900: 124 gives 2024.
    return local.tm_year + 1900;
}

std::string programDirectoryOf(const std::string& executablePath) {
    if (executablePath.empty()) return executableDirectory();
    std::string dir = fs::absolute(fs::path(executablePath)).parent_path().string();
    // Callers append names directly, so the slash must be there: "/opt/osk/run" gives "/opt/osk/",
    // then "/opt/osk/docs/".
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

} // namespace

ProgramSetup startProgram(AppContext& app, Host& host, const std::string& executablePath) {
    app.checkpoint = 0;
    app.year = currentYear();
    app.notReady = true;
    app.busy = false;

    ProgramSetup setup;
    const std::string programDir = programDirectoryOf(executablePath);
    setup.paths = resolveAppPaths(programDir);
    std::error_code ec;
    // With ec, a failed query returns false instead of throwing, so it too ends in StartupError.
    if (!fs::is_directory(setup.paths.dataDir, ec)) throw StartupError(kDataDirMissing);
    setup.docsDir = programDir + "docs/";

    setup.controlHints = readFilteredLines(setup.paths.dataDir + "res.txt");
    setup.templates = LoadTemplates(setup.paths.dataDir);

    if (const int duplicates = KindByHash().duplicates; duplicates > 0)
        host.message(duplicateHashMessage(duplicates));

    setup.dungeons = loadDungeonList(setup.paths.dataDir + "Dungeondatas.txt");
    setup.summonRules = loadSummonRules(setup.paths.dataDir + "SummonTracking.cfg");

    seedSettings(setup.paths, {kSpellParamsFile, kNpcParamsFile});
    // Defaults first, then the files over them; the directories are checked last because a file
    // may have replaced them.
    setup.prefs = initialPrefs(programDir);
    LoadPrefs(setup.prefs, setup.paths.defaultPrefsFile(), setup.paths.prefsFile(), app);
    fixPrefsDirectories(setup.prefs, programDir);
    return setup;
}

} // namespace osk
