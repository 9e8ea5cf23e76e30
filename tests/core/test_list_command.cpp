// `osk list`: its statuses, and what it lists of the sample as the window
// would.
#include "tests/support/OskProcess.h"
#include "tests/support/SampleLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace osk::test {
namespace {

// "list SAMPLE " + options. (Built by appending: chains of operator+ trip a
// false -Wrestrict warning of GCC 12.)
std::string onSample(std::string_view options) {
    std::string s = "list '";
    s += sampleLogPath().string();
    s += "' ";
    s += options;
    return s;
}

std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
    return out;
}

TEST(ListCommand, Statuses) {
    if (!std::filesystem::exists(sampleLogPath())) GTEST_SKIP() << "no sample log";
    struct Case {
        std::string args;
        int status;
        const char* contains;
    };
    const Case cases[] = {
        {"list", 1, "usage: osk list"},
        {"list /nonexistent/log.txt", 2, "cannot be read"},
        {onSample("--block ZZZZZZZ"), 1, "ZZZZZZZ"},
        {onSample("--unit Nobody"), 1, "no unit named 'Nobody'"},
        {onSample("--unit Shannox --spell 6"), 1, "usage: osk list"},
        {onSample("--kind NO_SUCH_KIND"), 1, "usage: osk list"},
        {onSample("--cap 0"), 1, "usage: osk list"},
        {onSample("--src-guid 0x1 --dst-guid 0x2"), 1, "one GUID low word per request"},
        // The hunter's feign death, in the false death's colour; the time
        // counts from the first view's selection (Argaloth).
        {onSample("--kind UNIT_DIED --no-selection"), 0,
         "\t#D97B64\t\t+01.14'44''\tUNIT_DIED\tNil\tRhonin\t"},
        {onSample("--kind UNIT_DIED --no-selection"), 0, "status: Events: 24/21863\n"},
        {onSample("--block 00D1BB0 --unit Shannox --cap 5"), 0, "status: Events: 5/21863\n"},
        {onSample("--no-selection --no-cap"), 0, "status: Events: 21863/21863\n"},
        {onSample("--around 100 --json"), 0, "\"focusRow\":0,"},
        {onSample("--around 100 --json"), 0, "\"cells\":[\">\",\"+00.00'00''\""},
        {onSample("--around 99 --json"), 0, "\"focusRow\":null,"}, // before the selection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CmdResult r = runOsk(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << r.out.substr(0, 2000);
    }
}

// The Shannox kill's rows of Riplimb, by name, by part of the name and by
// NPC id, are the same rows, each with Riplimb on one side.
TEST(ListCommand, AUnitsRowsNameIt) {
    if (!std::filesystem::exists(sampleLogPath())) GTEST_SKIP() << "no sample log";
    const CmdResult byName = runOsk(onSample("--block 00D1BB0 --name Riplimb"));
    ASSERT_EQ(byName.status, 0) << byName.out;
    std::stringstream in(byName.out);
    std::string line;
    std::getline(in, line); // status
    std::getline(in, line); // focus row
    std::getline(in, line); // captions
    EXPECT_EQ(tabFields(line).size(), 11u);
    int rows = 0;
    for (; std::getline(in, line); ++rows) {
        const std::vector<std::string> f = tabFields(line);
        ASSERT_GE(f.size(), 7u) << line;
        EXPECT_TRUE(f[5] == "Riplimb" || f[6] == "Riplimb") << line;
    }
    EXPECT_GT(rows, 50);
    EXPECT_EQ(runOsk(onSample("--block 00D1BB0 --unit Riplimb")).out, byName.out);
    EXPECT_EQ(runOsk(onSample("--block 00D1BB0 --name-contains iplim")).out, byName.out);
}

} // namespace
} // namespace osk::test
