// A text log loaded and analysed, saved, loaded back through the load
// operation and analysed again gives the same events, units, encounters and
// combat blocks: a whole-log save, and a selection save of a boss block
// with its 90 s margins. Over a synthetic boss kill and the real logs.
#include "tests/support/SavedLogFixture.h"

#include "app/LoadDispatcher.h"
#include "app/Startup.h"
#include "model/EventKinds.h"
#include "persist/LogCache.h"
#include "persist/savedlog/SavedLog.h"
#include "report/FightsOutput.h"
#include "report/StatsReport.h"
#include "stats/StatsRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace osk;
using namespace osk::test;

namespace {

// The program as `osk` starts it, with the saved-log reader in its load
// operation. The parameter files are read but never written back.
class Program {
public:
    Program() {
        app.year = 2011;
        setup = startProgram(app, host, std::string(OSK_BIN_DIR) + "/osk");
        hooks_ = standardLoadHooks(app, host, setup);
        hooks_.saveParams = nullptr;
        hooks_.readSavedLog = savedLogReader(app, host, setup.paramFiles);
        dispatcher = std::make_unique<LoadDispatcher>(app, host, *log, noLiveLog, hooks_);
    }

    LoadedLog& load(const std::string& path) {
        dispatcher->loadFile(path);
        return *log;
    }

    // The analysis once more over the same events, as a live update runs it.
    void analyseAgain() { hooks_.runAnalysis(*log, kFirstBlockCode, false); }

    AppContext app;
    SilentHost host;
    ProgramSetup setup;
    std::unique_ptr<LoadedLog> log = std::make_unique<LoadedLog>();

private:
    LoadHooks hooks_;
    std::string noLiveLog;
    std::unique_ptr<LoadDispatcher> dispatcher;
};

std::string unitText(const tUnitData* u) {
    if (!u) return "-";
    std::ostringstream s;
    s << u->displayId << ":" << u->entry->name << ":" << std::hex << u->instanceFlags << ":"
      << u->entry->registryFlags << std::dec << ":" << (u->owner ? u->owner->displayId : 0);
    return s.str();
}

// Events from `first` on as the analysis leaves them, with their units and
// spells; events of unknown kind are not saved and left out.
std::string eventsText(const LoadedLog& log, size_t first = 0, size_t count = SIZE_MAX) {
    std::ostringstream s;
    for (size_t i = first; i < log.events.size() && count > 0; ++i) {
        const pEvent& e = log.events[i];
        if (e.kind == EventKind::UNKNOWN) continue;
        --count;
        s << e.time << " " << int(e.kind) << " " << unitText(e.source) << " " << unitText(e.dest)
          << " " << e.spell << ":" << log.spells.spellName(e.spell, false) << ":"
          << log.spells.usage(e.spell) << " " << e.value1 << " " << e.value2 << " " << e.value3
          << " " << e.value4 << " " << e.value5 << " " << std::hex << e.tags.bits << " " << e.flags
          << std::dec << "\n";
    }
    return s.str();
}

// The statistics members of `osk analyze --json` over combat block `block`
// (-1: no selection), with the initial button states.
std::string statsJson(Program& p, int32_t block) {
    auto run = std::make_unique<StatsRun>();
    EXPECT_EQ(runStats(*p.log, p.app, p.host, StatOptions{}, block, nullptr, *run), "");
    return osk::statsJson(*p.log, *run);
}

// The "combatTime" and "groups" members of statsJson: the totals, without
// the list of every unit of the log.
std::string groupTotals(const std::string& statsJson) {
    const size_t from = statsJson.find("\"combatTime\"");
    const size_t to = statsJson.find(",\"units\"");
    return from == std::string::npos || to == std::string::npos ? statsJson
                                                                : statsJson.substr(from, to - from);
}

int32_t firstBossBlock(const LoadedLog& log) {
    const auto& blocks = log.analysis.combatBlocks;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].isBoss()) return int32_t(i);
    return -1;
}

size_t knownKindEvents(const LoadedLog& log) {
    size_t n = 0;
    for (const pEvent& e : log.events) n += e.kind != EventKind::UNKNOWN;
    return n;
}

// The whole-log round trip of one text log.
void expectFullRoundTrip(const std::string& textLog) {
    ScratchDir dir;
    Program first;
    LoadedLog& original = first.load(textLog);
    ASSERT_FALSE(original.events.empty());
    const rSelection none;
    ASSERT_TRUE(
        PackSavedLog(dir / "full.osk", "round trip", true, original, none, first.app, first.host));

    Program second;
    const LoadedLog& back = second.load(dir / "full.osk");
    ASSERT_EQ(back.events.size(), knownKindEvents(original));
    EXPECT_EQ(back.comment, "round trip");
    EXPECT_EQ(encountersJson(back), encountersJson(original));
    EXPECT_EQ(blocksJson(back), blocksJson(original));
    // A saved log keeps the owners the analysis gave, and its analysis
    // starts from them, as a live update's second run does: the events and
    // units are those of the original analysed once more.
    first.analyseAgain();
    EXPECT_EQ(eventsText(back), eventsText(original));
    EXPECT_EQ(statsJson(second, -1), statsJson(first, -1));
    const int32_t boss = firstBossBlock(original);
    if (boss >= 0) {
        EXPECT_EQ(statsJson(second, boss), statsJson(first, boss));
    }
    for (int k = 0; k < EventKind::UNKNOWN; ++k)
        EXPECT_EQ(back.eventTypes.count(k), original.eventTypes.count(k)) << kindName(k);
    EXPECT_EQ(back.chatLines.size(), original.chatLines.size());
    for (size_t i = 0; i < back.units.raidMarks.size(); ++i)
        EXPECT_EQ(back.units.raidMarks[i].size(), original.units.raidMarks[i].size());
}

// A selection save of the first boss block: the block comes back with the
// same name, code, times and outcome, and its events with it. Nothing to do
// for a log without boss block.
void expectBossBlockRoundTrip(const std::string& textLog) {
    ScratchDir dir;
    Program first;
    LoadedLog& original = first.load(textLog);
    const int32_t bossIndex = firstBossBlock(original);
    if (bossIndex < 0) return;
    // A copy: analysing again rebuilds the block list.
    const tcombatBlock bossBlock = original.analysis.combatBlocks[size_t(bossIndex)];
    const tcombatBlock* boss = &bossBlock;
    rSelection selection;
    selectCombatBlock(selection, original, bossIndex);
    const SavedRange range = savedRange(original, false, selection);
    ASSERT_TRUE(
        PackSavedLog(dir / "boss.osk", "", false, original, selection, first.app, first.host));

    Program second;
    const LoadedLog& back = second.load(dir / "boss.osk");
    const auto& backBlocks = back.analysis.combatBlocks;
    const auto same =
        std::find_if(backBlocks.begin(), backBlocks.end(), [&](const tcombatBlock& b) {
            return b.code == boss->code && b.startTime == boss->startTime;
        });
    ASSERT_NE(same, backBlocks.end());
    EXPECT_EQ(same->name, boss->name);
    EXPECT_EQ(same->endTime, boss->endTime);
    EXPECT_EQ(same->kill, boss->kill);
    EXPECT_EQ(same->flags, boss->flags);
    EXPECT_EQ(same->unitsText, boss->unitsText);
    EXPECT_EQ(size_t(same->firstIndex), size_t(boss->firstIndex) - range.firstEvent);
    const size_t count = size_t(boss->lastIndex - boss->firstIndex + 1);
    EXPECT_EQ(eventsText(back, size_t(same->firstIndex), count),
              eventsText(original, size_t(boss->firstIndex), count));
    // The statistics of the block: the same totals (the saved log has fewer
    // units, only those of the saved range).
    first.analyseAgain();
    const std::string totals = groupTotals(statsJson(first, bossIndex));
    EXPECT_NE(totals.find("\"groups\""), std::string::npos);
    EXPECT_EQ(groupTotals(statsJson(second, int32_t(same - backBlocks.begin()))), totals);
    // The header lists the boss.
    const rlogHeader h = ReadLogHeader(dir / "boss.osk").header;
    EXPECT_EQ(h.bosses[0].bossId, boss->bossId);
    EXPECT_EQ(h.bosses[0].killed(), boss->kill);
}

std::vector<std::string> realLogs() {
    const std::filesystem::path dir = OSK_SHARED_LOGS_DIR;
    std::vector<std::string> found;
    for (const char* name : {"lordsentox-wow_log_parse/gundrak_log_test.txt",
                             "lordsentox-wow_log_parse/utgarde_keep.txt",
                             "luminoth-wowparse/WoWCombatLog-small-end.txt",
                             "luminoth-wowparse/WoWCombatLog-small.txt"})
        if (std::filesystem::exists(dir / name)) found.push_back((dir / name).string());
    return found;
}

} // namespace

TEST(SavedLogRoundTrip, SyntheticBossKill) {
    ScratchDir dir;
    writeFile(dir / "raid.txt", bossKillLog());
    {
        SCOPED_TRACE("whole log");
        expectFullRoundTrip(dir / "raid.txt");
    }
    SCOPED_TRACE("boss block");
    expectBossBlockRoundTrip(dir / "raid.txt");
}

TEST(SavedLogRoundTrip, SyntheticBossKillHasItsFights) {
    ScratchDir dir;
    writeFile(dir / "raid.txt", bossKillLog());
    Program p;
    const LoadedLog& log = p.load(dir / "raid.txt");
    // What the round trip compares is not empty.
    ASSERT_FALSE(log.analysis.encounters.empty());
    EXPECT_TRUE(log.analysis.encounters[0].kill());
    ASSERT_GE(log.analysis.combatBlocks.size(), 2u);
    EXPECT_FALSE(log.units.raidMarks[0].empty());
    EXPECT_FALSE(log.units.raidMarks[7].empty());
}

TEST(SavedLogRoundTrip, RealLogs) {
    const std::vector<std::string> logs = realLogs();
    if (logs.empty()) GTEST_SKIP() << "no shared logs";
    for (const std::string& path : logs) {
        SCOPED_TRACE(path);
        expectFullRoundTrip(path);
        expectBossBlockRoundTrip(path);
    }
}
