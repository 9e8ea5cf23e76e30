// The osk executable: version text, help, unknown commands.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct CmdResult {
    int status;
    std::string out;
};

CmdResult runOsk(const std::string& args) {
    const std::string cmd = std::string(OSK_BIN_DIR) + "/osk " + args + " 2>&1";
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

TEST(Cli, VersionHelpAndUnknownCommands) {
    struct Case {
        const char* args;
        int status;
        const char* contains;
    };
    const Case cases[] = {
        {"--version", 0, "Ostrakon for Wow 4.2+ | v1.07a\n"},
        {"version", 0, "Ostrakon for Wow 4.2+ | v1.07a\n"},
        {"--help", 0, "Usage: osk COMMAND"},
        {"", 1, "Usage: osk COMMAND"},
        {"frobnicate", 1, "unknown command 'frobnicate'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CmdResult r = runOsk(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << r.out;
    }
}

} // namespace
