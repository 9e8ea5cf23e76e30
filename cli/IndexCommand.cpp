// Refreshes the log index of a directory (the log directory of the
// preferences by default) through logCache.ini, as the log index page does,
// and prints the listed saved logs newest first: one tab-separated line per
// log, or one JSON array with --json.
#include "cli/IndexCommand.h"
#include "report/Json.h"

#include "model/AppContext.h"
#include "model/Host.h"
#include "model/Text.h"
#include "persist/AppPaths.h"
#include "persist/LogCache.h"
#include "persist/Prefs.h"
#include "persist/TextCodec.h"

#include <algorithm>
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
    bool help = false;
};

std::optional<IndexOptions> parseOptions(CommandArgs args) {
    IndexOptions o;
    bool haveDirectory = false;
    for (std::string_view a : args) {
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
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

std::string dateText(const rlogHeader& h) {
    const auto d = headerDateTime(h);
    if (!d) return "-";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d->year, d->month, d->day, d->hour,
                  d->minute);
    return buf;
}

// "53691 kill 25 HM (2)" for one boss entry.
std::string encounterText(const rlogBossEntry& b) {
    std::string s = std::to_string(b.bossId) + (b.killed() ? " kill" : " wipe");
    if (b.raid25()) s += " 25";
    if (b.hardMode()) s += " HM";
    return s + " (" + std::to_string(b.count) + ")";
}

std::string displayName(const tOskFile& f) {
    return lenientUtf8(f.fileName) + (f.version() < kOskCurrentVersion ? "*" : "");
}

// A text for one tab-separated field: tabs, line breaks and every other
// control character become blanks.
std::string field(const std::string& s) {
    return withoutControlCharacters(s);
}

void printLine(const tOskFile& f) {
    std::string encounters, players;
    for (const rlogBossEntry& b : f.header.bosses)
        if (!b.empty()) encounters += (encounters.empty() ? "" : ", ") + encounterText(b);
    for (const std::string& p : f.header.players)
        if (!p.empty()) players += (players.empty() ? "" : ", ") + headerText(f.header, p);
    std::printf("%s\t%s\t%s\t%s\t%s\n", dateText(f.header).c_str(), field(displayName(f)).c_str(),
                field(headerText(f.header, f.header.comment)).c_str(), encounters.c_str(),
                field(players).c_str());
}

std::string jsonEntry(const tOskFile& f) {
    const rlogHeader& h = f.header;
    std::string date = "null", time = "null";
    if (const auto d = headerDateTime(h)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "\"%04d-%02d-%02d\"", d->year, d->month, d->day);
        date = buf;
        std::snprintf(buf, sizeof buf, "\"%02d:%02d:%02d\"", d->hour, d->minute, d->second);
        time = buf;
    }
    std::string s = "{\"file\":" + jsonQuoted(lenientUtf8(f.fileName)) +
                    ",\"directory\":" + jsonQuoted(lenientUtf8(f.directory)) +
                    ",\"version\":" + std::to_string(f.version()) + ",\"date\":" + date +
                    ",\"time\":" + time + ",\"comment\":" + jsonQuoted(headerText(h, h.comment)) +
                    ",\"encounters\":[";
    bool first = true;
    for (const rlogBossEntry& b : h.bosses) {
        if (b.empty()) continue;
        s += std::string(first ? "" : ",") + "{\"bossId\":" + std::to_string(b.bossId) +
             ",\"count\":" + std::to_string(b.count) +
             ",\"kill\":" + (b.killed() ? "true" : "false") +
             ",\"raid25\":" + (b.raid25() ? "true" : "false") +
             ",\"hardMode\":" + (b.hardMode() ? "true" : "false") + "}";
        first = false;
    }
    s += "],\"players\":[";
    first = true;
    for (const std::string& p : h.players) {
        if (p.empty()) continue;
        s += (first ? "" : ",") + jsonQuoted(headerText(h, p));
        first = false;
    }
    return s + "]}";
}

} // namespace

int runIndexCommand(CommandArgs args) {
    auto options = parseOptions(args);
    if (!options) return kExitBadArguments;
    if (options->help) {
        std::printf("usage: osk index [DIR] [--no-cache] [--json]\n");
        return kExitOk;
    }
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
        std::string out = "[";
        for (size_t i = 0; i < list.size(); ++i) out += (i ? ",\n" : "\n") + jsonEntry(list[i]);
        std::printf("%s\n]\n", out.c_str());
    } else {
        for (const tOskFile& f : list) printLine(f);
    }
    return kExitOk;
}

} // namespace osk::cli
