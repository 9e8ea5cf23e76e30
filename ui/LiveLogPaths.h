// Where the game's live combat log is, and where the folder picker starts.
#pragma once

#include <QString>

namespace osk::ui {

inline constexpr const char* kLiveLogFileName = "WoWCombatLog.txt";

// True when the file name of path is WoWCombatLog.txt, in any letter case.
bool isLiveLogFileName(const QString& path);

// folder + "/WoWCombatLog.txt", with one separator.
QString liveLogPathInFolder(const QString& folder);

// The live-log folder picker starts at the folder of the current live log
// path when it exists, else at the game's Logs folder when the game's
// folder is known, else at the program directory.
QString liveLogPickerStart(const QString& liveLogPath, const QString& installPath,
                           const QString& programDir);

} // namespace osk::ui
