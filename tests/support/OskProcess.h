// Runs the built osk executable and collects its exit status and output
// (standard output and standard error together, or standard output alone).
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace osk::test {

struct CmdResult {
    int status;
    std::string out;
};

// A watchdog of `timeoutSeconds` (0: none) ends an osk that blocks; it then
// exits with status 124.
inline CmdResult runOsk(const std::string& args, int timeoutSeconds = 0,
                        bool withStandardError = true) {
    // Quoted: the checkout may sit in a folder whose name has spaces.
    const std::string watchdog =
        timeoutSeconds > 0 ? "timeout " + std::to_string(timeoutSeconds) + " " : "";
    const std::string cmd = watchdog + "'" + std::string(OSK_BIN_DIR) + "/osk' " + args +
                            (withStandardError ? " 2>&1" : " 2>/dev/null");
    CmdResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace osk::test
