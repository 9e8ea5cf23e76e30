// A log read as it grows (one load, then live updates over appended pieces,
// some cut inside a line) gives the same fights and statistics as the whole
// file read at once: the whole pipeline with the shipped data, on the
// bundled sample raid log.
#include "tests/support/TempFiles.h"

#include "app/LoadDispatcher.h"
#include "app/Startup.h"
#include "report/FightsOutput.h"
#include "report/StatsReport.h"
#include "stats/StatsRun.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

namespace {

using osk::test::TempDir;

// Display ids number the instances in the order each analysis first meets
// them, and ids once given are kept, so instances created by a live update
// get later numbers than a single load gives them. Replace every display id
// (of an instance and of an owner) by the instance's position in the
// all-units list, which is the same however the log was read.
std::string withUnitPositions(const std::string& json) {
    std::map<std::string, int> position;
    const std::regex id("\"displayId\":(\\d+)");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), id); it != std::sregex_iterator();
         ++it)
        position.emplace((*it)[1].str(), int(position.size()) + 1);
    std::string out;
    const std::regex ref("\"(displayId|owner)\":(\\d+)");
    auto last = json.cbegin();
    for (auto it = std::sregex_iterator(json.begin(), json.end(), ref);
         it != std::sregex_iterator(); ++it) {
        out.append(last, (*it)[0].first);
        const std::string n = (*it)[2].str();
        const auto p = position.find(n);
        out += "\"" + (*it)[1].str() + "\":" +
               (n == "0"              ? "0"
                : p == position.end() ? "?" + n
                                      : std::to_string(p->second));
        last = (*it)[0].second;
    }
    out.append(last, json.cend());
    return out;
}

// Encounters, blocks and the statistics of the first view's selection, as
// `osk analyze --json` prints them.
struct Pipeline {
    osk::AppContext app;
    osk::test::RecordingHost host;
    osk::ProgramSetup setup;
    std::unique_ptr<osk::LoadedLog> log = std::make_unique<osk::LoadedLog>();
    std::unique_ptr<osk::LoadDispatcher> dispatcher;

    Pipeline() {
        setup = osk::startProgram(app, host, std::string(OSK_BIN_DIR) + "/osk");
        dispatcher = std::make_unique<osk::LoadDispatcher>(
            app, host, *log, setup.prefs.liveLogPath, osk::standardLoadHooks(app, host, setup));
    }

    std::string results() {
        auto run = std::make_unique<osk::StatsRun>();
        const std::string error = osk::runStats(*log, app, host, osk::StatOptions{},
                                                log->analysis.selectedBlock, nullptr, *run);
        EXPECT_EQ(error, "");
        return withUnitPositions(osk::encountersJson(*log) + "\n" + osk::blocksJson(*log) + "\n" +
                                 osk::statsJson(*log, *run));
    }
};

TEST(LiveConsistency, GrowingLogGivesTheSameFightsAndStatisticsAsOneLoad) {
    const std::filesystem::path sample =
        std::filesystem::path(OSK_BIN_DIR).parent_path() / "samples/sample-raid.txt";
    if (!std::filesystem::exists(sample)) GTEST_SKIP() << "no sample log";
    const std::string text = osk::test::readFile(sample.string());
    ASSERT_GT(text.size(), 100000u);

    Pipeline whole;
    whole.dispatcher->loadFile(sample.string());
    const std::string expected = whole.results();
    ASSERT_NE(expected.find("\"kill\":true"), std::string::npos);

    // Cut points: inside a fight, inside a line, between the CR and LF of a
    // line end, and the end.
    const size_t cr = text.find('\r', text.size() / 2);
    const size_t cuts[] = {text.size() / 5, text.size() / 3 + 17, cr + 1, text.size() * 4 / 5,
                           text.size()};
    TempDir dir;
    const std::string live = dir.file("WoWCombatLog.txt");
    Pipeline growing;
    size_t written = 0;
    for (size_t cut : cuts) {
        osk::test::appendFile(live, std::string_view(text).substr(written, cut - written));
        if (written == 0)
            growing.dispatcher->loadFile(live);
        else
            growing.dispatcher->liveUpdate(live);
        written = cut;
    }
    EXPECT_EQ(growing.log->events.size(), whole.log->events.size());
    const std::string got = growing.results();
    EXPECT_EQ(got, expected);
    if (got != expected && std::getenv("OSK_DUMP_DIR")) {
        std::ofstream(std::string(std::getenv("OSK_DUMP_DIR")) + "/whole.json") << expected;
        std::ofstream(std::string(std::getenv("OSK_DUMP_DIR")) + "/growing.json") << got;
    }
}

} // namespace
