// Where the program finds its shipped data and keeps its settings.
//
// The data directory datas/ lies beside the executable. Settings (Prefs.ini)
// and the parameter files are written beside the program when its directory
// is writable; otherwise they live in $XDG_CONFIG_HOME/ostrakon/ (by default
// ~/.config/ostrakon/), seeded from the shipped files on first use.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace osk {

struct AppPaths {
    std::string programDir;  // the executable's directory, ending with '/'
    std::string dataDir;     // programDir + "datas/": shipped, possibly read-only
    std::string settingsDir; // where Prefs.ini is read and written
    std::string paramDir;    // where the parameter files are read and written
    bool besideProgram = true;

    std::string prefsFile() const { return settingsDir + "Prefs.ini"; }
    std::string defaultPrefsFile() const { return dataDir + "PrefsDefault.ini"; }
    std::string paramFile(std::string_view name) const { return paramDir + std::string(name); }
};

// The paths for a program directory, given whether it is writable and the
// values of XDG_CONFIG_HOME and HOME (empty when unset). Without either
// variable the settings stay beside the program even when it is read-only.
AppPaths resolveAppPaths(std::string_view programDir, bool programDirWritable,
                         std::string_view xdgConfigHome, std::string_view home);

// The same from the real directory and environment.
AppPaths resolveAppPaths(std::string_view programDir);

// For settings kept in the user's configuration directory: creates it and
// copies into it the shipped files it lacks (Prefs.ini from the program
// directory when one is shipped there, each named parameter file from the data
// directory). Does nothing for settings beside the program. False when the
// directory could not be created.
bool seedSettings(const AppPaths& paths, std::initializer_list<std::string_view> paramFiles);

// The directory of the running executable, ending with '/'.
std::string executableDirectory();

} // namespace osk
