// The few facts about the machine that start-up and the hosts need: where
// the game is installed and which programs run.
#pragma once

#include <string>
#include <string_view>

namespace osk {

// True when a running process has that executable name, compared in lower
// case: the name the kernel keeps for it or the file name of the first word
// of its command line (a Windows program under Wine shows "Wow.exe" there).
// False for an empty name.
bool processRunning(std::string_view exeName);

// The game's install folder, ending in "/": the configured folder when it
// is set, else the usual place in the Wine prefix ($WINEPREFIX, or ~/.wine)
// when it exists, else empty.
std::string gameInstallPath(std::string_view configured = {});

} // namespace osk
