// Whether a program runs, from the process list of /proc.
#pragma once

#include <string>
#include <string_view>

namespace osk::ui {

// True when a process under procRoot has the executable name exeName,
// compared in lower case, either as its short name (comm) or as the last
// path part of the first word of its command line (how a program started
// through Wine, "C:\...\Wow.exe", shows up). False for an empty name.
bool isProcessRunning(std::string_view exeName, const std::string& procRoot = "/proc");

} // namespace osk::ui
