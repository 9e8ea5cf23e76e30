/*
 * Gathers what an index refresh needs from the start-up settings, then does the refresh in two
 * steps: the list is brought up to date first, and the page is built from that list. Boss names
 * come from the caller's registry or, without one, from a registry filled for this call alone.
 */
#include "app/LogIndex.h"

#include "model/UnitRegistry.h"
#include "persist/ParamFiles.h"
#include "report/HtmlText.h"

#include <optional>

namespace osk {

LogIndexSources logIndexSources(const ProgramSetup& setup, const UnitRegistry* loadedNpcs) {
    LogIndexSources s;
    s.logDirectory = setup.prefs.logDirectory;
    s.useCache = setup.prefs.useCache;
    s.logLimit = setup.prefs.logIndexCount;
    // The list is borrowed, not copied, so setup must outlive the returned sources.
    s.dungeons = &setup.dungeons;
    s.npcs = setup.paramFiles.npcParamsLoaded ? loadedNpcs : nullptr;
    s.npcParamsFile = setup.paths.paramFile(kNpcParamsFileName);
    s.headerLines = fileLines(setup.paths.dataDir + "htmlheader.tpl");
    return s;
}

LogIndexPage RefreshLogIndex(tOskFileList& list, const LogIndexSources& sources,
                             const LogIndexFilter& filter, AppContext& app, Host& host,
                             bool readCache) {
    refreshLogIndexList(list, sources.logDirectory, sources.useCache, host, readCache);

    // Declared outside the branch because the page builder below still needs it; the parameter
    // file is read only when the caller gave no registry.
    std::optional<UnitRegistry> ownNpcs;
    if (!sources.npcs) {
        ownNpcs.emplace();
        ParamFileState state;
        LoadNPCParams(*ownNpcs, sources.npcParamsFile, state, app);
    }
    static const std::vector<rdonjonitem> kNoDungeons;
    LogIndexPageOptions options;
    options.bossFilter = filter.bossId;
    options.hardModeRequired = filter.hardMode;
    options.useCache = sources.useCache;
    options.logLimit = sources.logLimit;
    return BuildLogIndexPage(list, sources.npcs ? *sources.npcs : *ownNpcs,
                             sources.dungeons ? *sources.dungeons : kNoDungeons, options,
                             sources.headerLines);
}

} // namespace osk
