/*
 * Resets the shared application state, finds the program directory and loads the tables of its
 * data directory. startProgram derives the data directory from the executable's location and
 * confirms it before any table is read, since each table path is built from it. The preferences
 * only settle the paths for logs, comparison and the live log.
 */
#include "ingest/Startup.h"

#include "ingest/Platform.h"
#include "ingest/TableReaders.h"
#include "model/EventNameHash.h"

#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace osk {
namespace {

std::string asDirectory(const fs::path& p) {
    std::string s = p.string();
    // Paths are joined by plain concatenation later, so the closing slash has to be there.
    if (s.empty() || s.back() != '/') s.push_back('/');
    return s;
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as no directory instead
    // of throwing.
    return !path.empty() && fs::is_directory(path, ec);
}

int currentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

std::string programDirectoryOf(const std::string& executablePath) {
    std::string exe = executablePath.empty() ? currentExecutablePath() : executablePath;
    if (exe.empty()) return asDirectory(fs::current_path());
    // Made absolute first, since a bare name such as "osk" has an empty parent path;
    // "/opt/app/osk" gives "/opt/app/".
    return asDirectory(fs::absolute(fs::path(exe)).parent_path());
}

} // namespace

ProgramSetup startProgram(AppContext& app, Host& host, const std::string& executablePath,
                          const PathPreferences& prefs) {
    app.checkpoint = 0;
    app.year = currentYear();
    app.notReady = true;
    app.busy = false;

    ProgramSetup setup;
    ProgramPaths& paths = setup.paths;
    paths.programDir = programDirectoryOf(executablePath);
    paths.dataDir = paths.programDir + "datas/";
    // Stops here because an absent table merely leaves its list empty and would not reveal that
    // the whole directory is gone.
    if (!isDirectory(paths.dataDir)) throw StartupError(kDataDirMissing);
    paths.docsDir = paths.programDir + "docs/";

    setup.controlHints = readFilteredLines(paths.dataDir + "res.txt");

    if (const int duplicates = KindByHash().duplicates; duplicates > 0)
        host.message(duplicateHashMessage(duplicates));

    setup.dungeons = loadDungeonList(paths.dataDir + "Dungeondatas.txt");
    setup.summonRules = loadSummonRules(paths.dataDir + "SummonTracking.cfg");

    // Directories from the preferences that do not exist fall back to the
    // program directory; the live log path is kept as it was chosen.
    paths.logsDir = isDirectory(prefs.logsDir) ? asDirectory(prefs.logsDir) : paths.programDir;
    paths.compareDir =
        isDirectory(prefs.compareDir) ? asDirectory(prefs.compareDir) : paths.programDir;
    paths.liveLogPath = prefs.liveLogPath;
    return setup;
}

} // namespace osk
