#include "ui/ProcessScan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace osk::ui {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// First line of a small file, at most 4 KiB of it.
std::string readHead(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string s(4096, '\0');
    in.read(s.data(), std::streamsize(s.size()));
    s.resize(size_t(in.gcount()));
    return s;
}

std::string commName(const std::filesystem::path& dir) {
    std::string s = readHead(dir / "comm");
    if (auto nl = s.find('\n'); nl != std::string::npos) s.resize(nl);
    return lower(s);
}

// The command line is NUL-separated; its first word may be a Unix or a
// Windows path.
std::string commandName(const std::filesystem::path& dir) {
    std::string s = readHead(dir / "cmdline");
    s.resize(std::min(s.find('\0'), s.size()));
    const auto slash = s.find_last_of("/\\");
    return lower(slash == std::string::npos ? s : s.substr(slash + 1));
}

bool isPidDir(const std::filesystem::directory_entry& e) {
    const std::string name = e.path().filename().string();
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

bool isProcessRunning(std::string_view exeName, const std::string& procRoot) {
    if (exeName.empty()) return false;
    const std::string wanted = lower(exeName);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(procRoot, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!isPidDir(*it)) continue;
        // comm is cut to 15 characters by the kernel; the command line is not.
        if (commName(it->path()) == wanted || commandName(it->path()) == wanted) return true;
    }
    return false;
}

} // namespace osk::ui
