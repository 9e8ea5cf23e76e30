// Runs the built osk executable and collects its exit status and output
// (standard output and standard error together).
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

inline CmdResult runOsk(const std::string& args) {
    // Quoted: the checkout may sit in a folder whose name has spaces.
    const std::string cmd = "'" + std::string(OSK_BIN_DIR) + "/osk' " + args + " 2>&1";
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
