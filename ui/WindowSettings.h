// The settings the window itself applies at start-up: geometry, panel
// sizes, paths and the live-log timer. They start at the program's
// defaults; the preferences file fills them once it is read.
#pragma once

#include <QString>

namespace osk::ui {

struct WindowSettings {
    int liveIntervalIndex = 2; // 1..8, see liveIntervalMs
    int width = 800;
    int height = 600;
    int top = 50;
    int left = 50;
    int rightPanelWidth = 219; // Panel6
    int timePanelHeight = 235; // Panel7
    int unitPanelHeight = 184; // Panel25
    bool openLogIndexOnLaunch = false;
    QString logsDir;     // empty or missing: the program directory
    QString liveLogPath; // the game's WoWCombatLog.txt, empty when never chosen
    QString compareDir;  // empty or missing: the program directory
};

// Period of the live-log timer for an interval index: 1 = 30 s, 2 = 1 min,
// 3 = 2 min, 4 = 5 min, 5 = 10 min, 6 = 15 min, 7 = 20 min, 8 = 30 min;
// 0 for an index outside 1..8.
int liveIntervalMs(int index);

} // namespace osk::ui
