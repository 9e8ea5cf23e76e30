// The refresh of the log index page: the index list brought up to date with
// the log directory (through logCache.ini when "Use Cache" is on), then the
// page built over it with the bosses named by the NPC parameters.
#pragma once

#include "app/Startup.h"
#include "report/LogIndexPage.h"

#include <string>
#include <vector>

namespace osk {

// What a refresh reads besides the directory.
struct LogIndexSources {
    std::string logDirectory;
    bool useCache = true;
    int logLimit = 10;
    const std::vector<rdonjonitem>* dungeons = nullptr;
    // The NPC registry of the loaded log while it holds the NPC parameters;
    // null between logs: the bosses are then named from npcParamsFile, read
    // into a registry of the refresh's own, so the empty registry stays
    // empty.
    const UnitRegistry* npcs = nullptr;
    std::string npcParamsFile;
    std::vector<std::string> headerLines; // htmlheader.tpl
};

// The sources of the window or of `osk` after start-up. `loadedNpcs` is
// the NPC registry of the loaded log, which names the bosses while it holds
// the NPC parameters (null: there is no loaded log).
LogIndexSources logIndexSources(const ProgramSetup& setup, const UnitRegistry* loadedNpcs);

struct LogIndexFilter {
    int32_t bossId = 0; // 0: the newest logs
    bool hardMode = false;
};

// Scans the directory into `list` ("FileCheck[n]" in status panel 2), sorts
// it newest first, rewrites the cache when it is used, and builds the page.
// Without readCache an empty list is refilled from the files alone ("Reset
// IndexCache"). The page is built also for an empty list, so that a page
// never shows a deleted log.
LogIndexPage RefreshLogIndex(tOskFileList& list, const LogIndexSources& sources,
                             const LogIndexFilter& filter, AppContext& app, Host& host,
                             bool readCache = true);

} // namespace osk
