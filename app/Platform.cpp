/*
 * Answers two questions from the file system: whether a program runs, by walking /proc, and where
 * the game is installed, by trying the usual folders of a Wine prefix. Directory errors are not
 * thrown; they end as "not running" or "not found".
 */
#include "app/Platform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace osk {
namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string firstLineOf(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The file name of the first NUL-separated word of /proc/PID/cmdline,
// cut at either kind of path separator.
std::string commandName(const fs::path& cmdline) {
    std::ifstream in(cmdline, std::ios::binary);
    std::string word;
    std::getline(in, word, '\0');
    const size_t slash = word.find_last_of("/\\");
    return slash == std::string::npos ? word : word.substr(slash + 1);
}

// An empty path stays empty; adding the slash would turn it into the root directory.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

} // namespace

bool processRunning(std::string_view exeName) {
    // Kernel threads have an empty command line, so an empty name would match them.
    if (exeName.empty()) return false;
    const std::string wanted = lowerAscii(exeName);
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Process directories in /proc have all-digit names; entries such as "meminfo" are passed
        // over.
        if (name.empty() || !std::all_of(name.begin(), name.end(),
                                         [](unsigned char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Linux cuts a program's comm to 15 characters, so a longer name can match only through
        // the command line below.
        if (lowerAscii(firstLineOf(it->path() / "comm")) == wanted) return true;
        if (lowerAscii(commandName(it->path() / "cmdline")) == wanted) return true;
    }
    return false;
}

std::string gameInstallPath(std::string_view configured) {
    if (!configured.empty()) return withTrailingSlash(std::string(configured));
    std::string prefix;
    // A variable that is set but empty counts as unset, so an empty WINEPREFIX falls back to HOME.
    if (const char* wine = std::getenv("WINEPREFIX"); wine && *wine)
        prefix = wine;
    else if (const char* home = std::getenv("HOME"); home && *home)
        prefix = std::string(home) + "/.wine";
    if (prefix.empty()) return {};
    // The order decides when both folders hold the game: the "(x86)" one wins.
    for (const char* programs : {"Program Files (x86)", "Program Files"}) {
        const fs::path dir = fs::path(prefix) / "drive_c" / programs / "World of Warcraft";
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return withTrailingSlash(dir.string());
    }
    return {};
}

} // namespace osk
