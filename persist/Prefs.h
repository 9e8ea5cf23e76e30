// The preferences: Prefs.ini beside the program (or in the user's
// configuration directory, see AppPaths) over the shipped defaults of
// datas/PrefsDefault.ini.
//
// Prefs.ini is a list of lines "KEY=value" with four-letter upper-case keys,
// no section header, CR LF separated. Booleans are written -1 and 0 and read
// as any non-zero number or "True" (any case), 0 or "False". The text is
// Windows-1252; a file that is valid UTF-8 is read as UTF-8, and one whose
// text has characters outside that code page is written as UTF-8, so paths
// and names never lose characters.
#pragma once

#include "model/AppContext.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

// Every setting kept in the preferences file. The window applies the control
// states at start-up and copies them back before the file is written.
struct rPrefs {
    // Options and the options dialog.
    int liveIntervalIndex = 2; // row 1..8 of kLiveTimings
    int maxListEvents = 50000; // events in the event list when secure
    int gfxScale = 2;          // 0..6
    bool autoResizeStats = true;
    bool noSpellFailed = true; // do not log SPELL_CAST_FAILED events
    bool capOverkill = true;
    bool openOnLogIndex = false;
    bool showLineDialog = true; // when adding compare lines
    bool useCache = true;       // the log index cache
    int unitSortOrder = 2;      // 1 class, 2 role, anything else name
    int logIndexCount = 10;     // logs on the unfiltered index page; not in the file
    std::string spellWebLink;   // "%s" = spell id
    std::string npcWebLink;     // "%u" = NPC id
    std::string playerWebLink;  // "%s" = server, "%n" = player name
    std::string defaultServer;
    std::string liveLogShown; // the live log path as the options dialog shows it; not in the file

    // Directories and the live log.
    std::string logDirectory;     // opened, saved and indexed logs
    std::string liveLogPath;      // the game's live WoWCombatLog.txt
    std::string compareDirectory; // compare-line files

    // Menu items (checked) and tool buttons (pressed), by control name.
    bool GfxNoNpc = false;
    bool GfxNoPet = true;
    bool GfxNoAffiliation = true;
    bool GfxAlwaysBoss = true;
    bool GfxShowInactive = false;
    bool GfxNoExternal = true;
    bool Stat_ShowActDps = true;
    bool GfxDrawStatsWidget = true;
    bool Stat_NoEnemyHeal = true;
    bool Stat_NoFriendDamage = true;
    bool Stat_absorb = false; // btnAbsorb follows it
    bool Stat_MergeAbsorb = true;
    bool useFilterInArray = false;
    bool GfxRaidDpsOut = false;
    bool GfxRaidDpsIn = false;
    bool GfxRaidHpsOut = false;
    bool GfxRaidEffHpsOut = false;
    bool GfxDrawMarks = true;
    bool relativeRatio = false;
    bool LineOnBG = false;

    // Sizes, in pixels.
    int graphTopBand = 20;     // height of the graph's top band
    int graphRaidBand = 40;    // remembered height of the graph's raid band
    int graphNameColumn = 120; // width of the graph's name column
    int customFilterTreeHeight = 109;
    int htmlStatsWidth = 200;
    int windowWidth = 800; // the window's normal (restored) rectangle
    int windowHeight = 600;
    int windowTop = 50;
    int windowLeft = 50;
    int Panel6Width = 219;
    int Panel7Height = 235;
    int Panel25Height = 184;
    int statNameColumnWidth = 140; // first column of StatTree

    // The user's custom filters in their text form, parsed by the filter
    // code, which discards those that read as empty.
    std::vector<std::string> customFilters;
    // Chat blacklist entries: a chat line containing one is dropped.
    std::vector<std::string> chatBlacklist;

    bool operator==(const rPrefs&) const = default;
};

// The settings before any file is read; both directories start as the
// program directory.
rPrefs initialPrefs(std::string_view programDir);

// One row of the live-update timing table.
struct rLiveTiming {
    std::string_view label;
    int intervalMs;
};
extern const std::array<rLiveTiming, 8> kLiveTimings;
// The row of an interval index 1..8 (clamped into that range).
const rLiveTiming& liveTiming(int intervalIndex);

enum class PrefSource { Defaults, User };

// Interprets one line. A "FILT=" line counts only when it comes from the user
// file or when no user file exists; "BLCK=" adds a blacklist entry unless it
// is empty or already listed; a known key sets its setting (its fallback when
// the value does not parse); anything else is ignored.
void ApplyPrefLine(rPrefs& prefs, std::string_view line, PrefSource source, bool userFileExists);

// Applies the defaults file, then the user file (a later line overrides an
// earlier one); a missing file leaves the settings as they are.
void LoadPrefs(rPrefs& prefs, const std::string& defaultsFile, const std::string& userFile,
               AppContext& ctx);

// The lines of the preferences file, in their order, joined by CR LF.
std::string prefsText(const rPrefs& prefs);

// Replaces the user file with the current settings; false when it could not
// be written (the old file is then left as it was).
bool SavePrefs(const rPrefs& prefs, const std::string& userFile);

// A log or compare directory that does not exist becomes the program
// directory (at start-up, after loading).
void fixPrefsDirectories(rPrefs& prefs, std::string_view programDir);

} // namespace osk
