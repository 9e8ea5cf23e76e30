/*
 * Decides which directories hold the shipped data, the settings and the parameter files, and fills
 * a per-user settings directory on first use. The one-argument resolveAppPaths gathers the real
 * directory's writability and the environment, then hands them to the overload that decides from
 * its arguments alone. seedSettings takes the resulting paths and copies in only what is missing,
 * so it has to run before the settings are first read there.
 */
#include "persist/AppPaths.h"

#include "model/RegularFile.h"
#include "persist/AtomicFileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace osk {
namespace {

std::string withSlash(std::string_view dir) {
    std::string s(dir);
    if (s.empty() || s.back() != '/') s.push_back('/');
    return s;
}

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Copies `from` to `to` when `to` is missing and `from` exists.
void seedFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) return;
    if (const std::optional<std::string> bytes = readRegularFile(from))
        writeFileAtomically(to, *bytes);
}

} // namespace

AppPaths resolveAppPaths(std::string_view programDir, bool programDirWritable,
                         std::string_view xdgConfigHome, std::string_view home) {
    AppPaths p;
    p.programDir = withSlash(programDir);
    p.dataDir = p.programDir + "datas/";
    std::string configHome;
    // A relative XDG_CONFIG_HOME is ignored and HOME is tried instead. With HOME "/home/u" and a
    // read-only program directory, settingsDir becomes "/home/u/.config/ostrakon/".
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/')
        configHome = withSlash(xdgConfigHome);
    else if (!home.empty())
        configHome = withSlash(home) + ".config/";
    p.besideProgram = programDirWritable || configHome.empty();
    p.settingsDir = p.besideProgram ? p.programDir : configHome + "ostrakon/";
    p.paramDir = p.besideProgram ? p.dataDir : p.settingsDir;
    return p;
}

AppPaths resolveAppPaths(std::string_view programDir) {
    const std::string dir(programDir);
    const bool writable = ::access(dir.c_str(), W_OK) == 0;
    return resolveAppPaths(programDir, writable, envOrEmpty("XDG_CONFIG_HOME"), envOrEmpty("HOME"));
}

bool seedSettings(const AppPaths& paths, std::initializer_list<std::string_view> paramFiles) {
    if (paths.besideProgram) return true;
    std::error_code ec;
    std::filesystem::create_directories(paths.settingsDir, ec);
    // The directory test decides, not the error from creating it, so a directory that already
    // exists counts as success. Copies that fail afterwards are not reported.
    if (!std::filesystem::is_directory(paths.settingsDir, ec)) return false;
    seedFile(paths.programDir + "Prefs.ini", paths.prefsFile());
    for (std::string_view name : paramFiles)
        seedFile(paths.dataDir + std::string(name), paths.paramFile(name));
    return true;
}

std::string executableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return withSlash(std::filesystem::current_path(ec).string());
    return withSlash(exe.parent_path().string());
}

} // namespace osk
