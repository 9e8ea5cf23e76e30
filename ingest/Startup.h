// The start-up sequence without a window: locate the program and its data
// directory, build the keyword index, read the tables of the data directory
// and settle the paths. The window and `osk` both call startProgram; the
// window adds its own steps (size, hints, icons, first page) around it.
#pragma once

#include "ingest/DungeonList.h"
#include "ingest/SummonRules.h"
#include "model/AppContext.h"
#include "model/Host.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace osk {

// Directories end in "/".
struct ProgramPaths {
    std::string programDir; // the directory of the executable
    std::string dataDir;    // programDir + "datas/"
    std::string docsDir;    // programDir + "docs/"
    std::string logsDir;    // where saved logs are indexed
    // The game's live WoWCombatLog.txt; empty when never chosen.
    std::string liveLogPath;
    std::string compareDir; // first directory of the compare-file dialogs
};

// Path values of the preferences; empty when not set.
struct PathPreferences {
    std::string logsDir;
    std::string liveLogPath;
    std::string compareDir;
};

// What start-up reads once and keeps for the whole run.
struct ProgramSetup {
    ProgramPaths paths;
    // "res.txt": hint texts of tool buttons and tab sheets, by control tag.
    std::vector<std::string> controlHints;
    std::vector<rdonjonitem> dungeons;   // "Dungeondatas.txt"
    std::vector<SummonRule> summonRules; // "SummonTracking.cfg"
};

// Start-up cannot continue (the data directory is missing).
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kDataDirMissing =
    "Data directory not found, please reinstall Ostrakon";

// Runs the start-up steps in their order. executablePath empty means the
// running executable. Throws StartupError when the data directory is
// missing; missing tables leave their lists empty.
ProgramSetup startProgram(AppContext& app, Host& host, const std::string& executablePath,
                          const PathPreferences& prefs = {});

} // namespace osk
