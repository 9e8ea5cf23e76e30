// Refreshes the log index of a directory (the log directory of the
// preferences by default) through logCache.ini, as the log index page does,
// and prints the listed saved logs newest first: one tab-separated line per
// log, one JSON array with --json, or the log index page itself with --html
// (--boss ID and --hm filter it as its boss links do).
#include "cli/IndexCommand.h"
#include "cli/CliLoad.h"
#include "report/IndexReport.h"

#include "app/LogIndex.h"
#include "app/Startup.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "persist/AppPaths.h"
#include "persist/LogCache.h"
#include "persist/Prefs.h"

#include <charconv>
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
    bool html = false;
    LogIndexFilter filter;
};

// A boss id in decimal, or in hexadecimal after "0x" or "$".
std::optional<int32_t> bossId(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.starts_with('$')) {
        text.remove_prefix(1);
        base = 16;
    }
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || id < 0)
        return std::nullopt;
    return id;
}

std::nullopt_t unexpected(std::string_view a) {
    std::fprintf(stderr, "osk index: unexpected argument '%.*s'\n", int(a.size()), a.data());
    return std::nullopt;
}

std::optional<IndexOptions> parseOptions(CommandArgs args) {
    IndexOptions o;
    bool haveDirectory = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--no-cache") {
            o.useCache = false;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--html") {
            o.html = true;
        } else if (a == "--hm") {
            o.filter.hardMode = true;
        } else if (a == "--boss" && i + 1 < args.size()) {
            const auto id = bossId(args[++i]);
            if (!id) return unexpected(args[i]);
            o.filter.bossId = *id;
        } else if (a.starts_with("--") || haveDirectory) {
            return unexpected(a);
        } else {
            o.directory = a;
            haveDirectory = true;
        }
    }
    if ((o.filter.bossId != 0 || o.filter.hardMode) && !o.html) {
        std::fprintf(stderr, "osk index: --boss and --hm go with --html\n");
        return std::nullopt;
    }
    if (o.html && o.json) {
        std::fprintf(stderr, "osk index: --html and --json exclude each other\n");
        return std::nullopt;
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

int printPage(const IndexOptions& options) {
    AppContext app;
    SilentHost host;
    ProgramSetup setup;
    if (!startCommand(app, host, setup)) return kExitInternal;
    LogIndexSources sources = logIndexSources(setup, nullptr);
    sources.logDirectory = options.directory;
    sources.useCache = options.useCache;
    tOskFileList list;
    const std::string page = RefreshLogIndex(list, sources, options.filter, app, host).html;
    std::fwrite(page.data(), 1, page.size(), stdout);
    return kExitOk;
}

} // namespace

int runIndexCommand(CommandArgs args) {
    auto options = parseOptions(args);
    if (!options) return kExitBadArguments;
    if (options->directory.empty()) options->directory = preferredLogDirectory();
    std::error_code ec;
    // The page's links name the files by their full paths.
    if (options->html)
        options->directory = std::filesystem::absolute(options->directory, ec).string();
    if (!std::filesystem::is_directory(options->directory, ec)) {
        std::fprintf(stderr, "osk index: '%s' is not a readable directory\n",
                     options->directory.c_str());
        return kExitUnreadable;
    }
    if (options->html) return printPage(*options);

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
