// The log index page of the "Home" tab: the saved logs of the log directory,
// newest first, each with its date, comment, encounters and players, beside
// the list of every boss found in them, grouped by dungeon. Built in one pass
// as HTML text; the links it writes are commands of the window (see
// app/HomeLinks.h).
#pragma once

#include "ingest/DungeonList.h"
#include "persist/LogCache.h"

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

class UnitRegistry;

// One distinct boss over all listed logs.
struct rlogBossInfo {
    int32_t bossId = 0;
    int32_t dungeon = 0;  // dungeon index of the boss's NPC parameters; 0 without
    int32_t sortKey = 0;  // the sort key of that dungeon; 0 when there is no such row
    int32_t logCount = 0; // logs that contain the boss
    int32_t lastLog = -1; // index of the last log counted
    std::string name;     // the NPC registry name; "Nil" when unknown
    bool hasHardMode = false;
};

// The bosses of the listed logs, each counted once per log, sorted by the
// sort key of their dungeon, then by name without regard to letter case.
// `npcs` names them: an NPC registry holding the NPC parameters.
std::vector<rlogBossInfo> logBossList(const tOskFileList& logs, const UnitRegistry& npcs,
                                      const std::vector<rdonjonitem>& dungeons);

struct LogIndexPageOptions {
    int32_t bossFilter = 0;        // a boss NPC id; 0 shows the newest logs
    bool hardModeRequired = false; // with bossFilter: only logs with a hard-mode try
    bool useCache = true;          // the menu offers "Reset IndexCache"
    int logLimit = 10;             // logs shown without a boss filter
};

struct LogIndexPage {
    std::string html;
    // Every link target the page wrote, as written (before HTML escaping),
    // sorted: the window acts on ":del:" and "#OSK:" links only when they
    // are among them.
    std::vector<std::string> links;

    bool wrote(std::string_view link) const;
};

// The page over the index list, between the header lines and the about
// line. Every text taken from a file name, a header or the registry is
// HTML-escaped.
LogIndexPage BuildLogIndexPage(const tOskFileList& logs, const UnitRegistry& npcs,
                               const std::vector<rdonjonitem>& dungeons,
                               const LogIndexPageOptions& options,
                               const std::vector<std::string>& headerLines);

// The name the viewer shows the page under.
inline constexpr const char* kLogIndexPageName = "#GenerateLog";

} // namespace osk
