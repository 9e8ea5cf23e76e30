// Refreshes the log index of a directory (the log directory of the
// preferences by default) through logCache.ini, as the log index page does,
// and prints the listed saved logs newest first: one tab-separated line per
// log, or one JSON array with --json.
#include "cli/IndexCommand.h"
#include "report/IndexReport.h"

#include "model/AppContext.h"
#include "model/Host.h"
#include "persist/AppPaths.h"
#include "persist/LogCache.h"
#include "persist/Prefs.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace osk::cli {
namespace {

struct IndexOptions {
    std::string directory;
    bool useCache = true;
    bool json = false;
};

std::optional<IndexOptions> parseOptions(CommandArgs args) {
    IndexOptions o;
    bool haveDirectory = false;
    for (std::string_view a : args) {
        if (a == "--no-cache") {
            o.useCache = false;
        } else if (a == "--json") {
            o.json = true;
        } else if (a.starts_with("--") || haveDirectory) {
            std::fprintf(stderr, "osk index: unexpected argument '%.*s'\n", int(a.size()),
                         a.data());
            return std::nullopt;
        } else {
            o.directory = a;
            haveDirectory = true;
        }
    }
    return o;
}

// The log directory of the preferences, as the window would use it.
std::string preferredLogDirectory() {
    const AppPaths paths = resolveAppPaths(executableDirectory());
    AppContext ctx;
    rPrefs prefs = initialPrefs(paths.programDir);
    LoadPrefs(prefs, paths.defaultPrefsFile(), paths.prefsFile(), ctx);
    fixPrefsDirectories(prefs, paths.programDir);
    return prefs.logDirectory;
}

} // namespace

int runIndexCommand(CommandArgs args) {
    auto options = parseOptions(args);
    if (!options) return kExitBadArguments;
    if (options->directory.empty()) options->directory = preferredLogDirectory();
    std::error_code ec;
    if (!std::filesystem::is_directory(options->directory, ec)) {
        std::fprintf(stderr, "osk index: '%s' is not a readable directory\n",
                     options->directory.c_str());
        return kExitUnreadable;
    }

    tOskFileList list;
    SilentHost host;
    refreshLogIndexList(list, options->directory, options->useCache, host);

    if (options->json) {
        std::string out;
        appendIndexJson(out, list);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    } else {
        for (const tOskFile& f : list) printIndexLine(stdout, f);
    }
    return kExitOk;
}

} // namespace osk::cli
