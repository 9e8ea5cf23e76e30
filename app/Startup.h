// The start-up sequence without a window: locate the program and its data
// directory, build the keyword index, read the tables of the data directory
// and the preferences, and settle the paths. The window and `osk` both call
// startProgram; the window adds its own steps (size, hints, icons, first
// page) around it.
#pragma once

#include "ingest/DungeonList.h"
#include "ingest/SummonRules.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "persist/AppPaths.h"
#include "persist/ParamFiles.h"
#include "persist/Prefs.h"
#include "report/Templates.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace osk {

// What start-up finds and reads once, kept for the whole run.
struct ProgramSetup {
    // Program, data, settings and parameter-file directories.
    AppPaths paths;
    std::string docsDir; // programDir + "docs/"
    // The preferences; their log and compare directories exist (else they
    // are the program directory), and liveLogPath is the game's live
    // WoWCombatLog.txt, empty when never chosen.
    rPrefs prefs;
    // "res.txt": hint texts of tool buttons and tab sheets, by control tag.
    std::vector<std::string> controlHints;
    std::vector<rdonjonitem> dungeons;   // "Dungeondatas.txt"
    std::vector<SummonRule> summonRules; // "SummonTracking.cfg"
    // The hint and statistics page templates (report/Templates.h).
    Templates templates;
    // What the parameter files remember from one load to the next.
    ParamFileState paramFiles;
};

// Start-up cannot continue (the data directory is missing).
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kDataDirMissing =
    "Data directory not found, please reinstall Ostrakon";

// The parameter files kept with the settings.
inline constexpr std::string_view kSpellParamsFile = "SpellParams.bin";
inline constexpr std::string_view kNpcParamsFile = "NPCParams.bin";

// Runs the start-up steps in their order. executablePath empty means the
// running executable. Throws StartupError when the data directory is
// missing; a missing table leaves its list empty, missing preference files
// leave the defaults.
ProgramSetup startProgram(AppContext& app, Host& host, const std::string& executablePath);

} // namespace osk
