// The analysis over events parsed from log lines: a boss kill in the 4.2
// format, analysed in one go and as a load followed by live updates, and the
// real logs when they are present.
#include "analysis/AnalysisDriver.h"
#include "analysis/NpcOptions.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace osk {
namespace {

// Writes a short raid as text lines, parses them into a log and checks the fights the analysis
// finds, so that parser and analysis are tested together. raidLines makes the text, Parsed holds
// one log with all that parsing and analysing need, and fights turns the result into a string for
// comparison. Parsing has to come before each analysis, and a live update is simply more lines
// parsed into the same log and another analysis. The last test runs the same path over real logs
// and checks general rules instead of exact results.
constexpr int32_t kRagnaros = 52409;

// "6/29 21:MM:SS.mmm  " for t centiseconds after 21:00:00.
std::string stamp(int32_t t) {
    char buf[40];
    // For example, 11650 gives minute 1, second 56 and 500 ms, printed as 21:01:56.500.
    std::snprintf(buf, sizeof buf, "6/29 21:%02d:%02d.%03d  ", t / 6000, t / 100 % 60,
                  t % 100 * 10);
    return buf;
}

const char* const kPlayers[] = {"0x0100000000000001,\"Aria\",0x511,0x0",
                                "0x0100000000000002,\"Bren\",0x514,0x0",
                                "0x0100000000000003,\"Cael\",0x514,0x0"};
// The digits CCB9 after F130 are 52409 in hexadecimal, the id in kRagnaros. That lets the parsed
// unit meet the parameters registered under this id.
const char* const kRag = "0xF130CCB900000123,\"Ragnaros\",0x10a48,0x0";
const char* const kImp = "0xF130000D2A000456,\"Lava Imp\",0xa48,0x0";
const char* const kPet = "0xF140000D2B000789,\"Wolf\",0x1114,0x0";

// A pull of Ragnaros: 25 s of fire and melee, his death, then trash 90 s on.
std::vector<std::string> raidLines() {
    std::vector<std::string> lines;
    auto add = [&](int32_t t, std::string rest) { lines.push_back(stamp(t) + rest); };
    // This has to stay the first line: the test reads the pet and its owner from event 0.
    add(0, std::string("SPELL_SUMMON,") + kPlayers[0] + "," + kPet + ",883,\"Call Pet\",0x1");
    // 51 hits, half a second apart. The time divided by 50, modulo 3, passes the turn round all
    // three players, which gives the fight its three active players.
    for (int32_t t = 100; t <= 2600; t += 50) {
        const char* p = kPlayers[t / 50 % 3];
        add(t, std::string("SPELL_DAMAGE,") + p + "," + kRag +
                   ",133,\"Fireball\",0x4,1000,0,4,0,0,0,nil,nil,nil");
        if (t % 200 == 0)
            add(t, std::string("SWING_DAMAGE,") + kRag + "," + p + ",800,0,1,0,0,0,nil,nil,nil");
        if (t % 300 == 0)
            add(t, std::string("SWING_DAMAGE,") + kPet + "," + kRag + ",90,0,1,0,0,0,nil,nil,nil");
    }
    // The death at 26.50 s ends a fight whose first hit came at 1.00 s, hence the duration of
    // 25.50 s expected below.
    add(2650, std::string("UNIT_DIED,0x0000000000000000,nil,0x80000000,0x0,") + kRag);
    for (int32_t t = 11650; t <= 12650; t += 100)
        add(t, std::string("SPELL_DAMAGE,") + kPlayers[1] + "," + kImp +
                   ",133,\"Fireball\",0x4,500,0,4,0,0,0,nil,nil,nil");
    return lines;
}

struct Parsed {
    LoadedLog log;
    AppContext app;
    SilentHost host;
    AnalysisInputs inputs;
    LineParser parser;

    Parsed() {
        // The stamps carry month and day but no year, so it has to be supplied.
        app.year = 2011;
        // Ragnaros as the NPC parameter file would give him.
        auto rag = std::make_unique<tUnitInfo>("Ragnaros", UnitKind::npc, kRagnaros, 0, 0, 0);
        rag->params.options = NpcOption::IsBoss | NpcOption::CheckForDeath;
        // One death is enough for a kill, so the single UNIT_DIED line brings remainingDeaths to
        // 0.
        rag->params.deathCount = 1;
        // Done in the constructor so that the boss options exist before any line is parsed.
        log.units.setNpcEntry(kRagnaros, std::move(rag));
    }
    void parse(const std::vector<std::string>& lines, size_t from, size_t to) {
        // Takes lines from up to but not including to. A failed ASSERT leaves only this function,
        // not the calling test.
        for (size_t i = from; i < to; ++i)
            ASSERT_EQ(parser.parseLine(lines[i], log, app), LineStatus::Event) << lines[i];
    }
    void analyse() { runAnalysis(log, app, host, inputs); }
};

// Joins everything compared into one string, so a failed comparison shows both sets of fights in
// readable form.
std::string fights(const LoadedLog& log) {
    std::string s;
    for (const BossEncounter& c : log.analysis.encounters)
        s += std::to_string(c.bossId) + " " + std::to_string(c.firstIndex) + ".." +
             std::to_string(c.lastIndex) + " r" + std::to_string(c.remainingDeaths) + " a" +
             std::to_string(c.activePlayers) + ";";
    for (const tcombatBlock& b : log.analysis.combatBlocks)
        s += b.code + " " + b.name + " " + b.startText + " " + b.durationText + " " + b.unitsText +
             ";";
    return s;
}

TEST(AnalysisOfLines, BossKillInOneGoAndAsLiveUpdates) {
    const auto lines = raidLines();
    Parsed once;
    once.parse(lines, 0, lines.size());
    once.analyse();
    const LoadedLog& log = once.log;
    ASSERT_EQ(log.analysis.encounters.size(), 1u);
    const BossEncounter& c = log.analysis.encounters[0];
    EXPECT_EQ(c.bossId, kRagnaros);
    EXPECT_EQ(c.remainingDeaths, 0);
    EXPECT_EQ(c.activePlayers, 3);
    ASSERT_EQ(log.analysis.combatBlocks.size(), 2u);
    const tcombatBlock& kill = log.analysis.combatBlocks[0];
    EXPECT_EQ(kill.name, "Ragnaros");
    EXPECT_EQ(kill.code, "00CCB90");
    EXPECT_TRUE(kill.kill);
    // The block opens with the first hit at 1.00 s; the summon at 0 lies before it.
    EXPECT_EQ(kill.startText, "21:00:01");
    EXPECT_EQ(kill.durationText, "00.25'50''");
    EXPECT_EQ(log.analysis.combatBlocks[1].name, "Trash-mobs");
    EXPECT_EQ(log.analysis.combatBlocks[1].unitsText, "Lava Imp");
    const tUnitData* pet = log.events[0].dest;
    ASSERT_NE(pet, nullptr);
    // The pet's owner comes from the summon line, whose source is Aria.
    EXPECT_EQ(pet->owner, log.events[0].source);

    for (size_t parts : {2u, 4u}) {
        SCOPED_TRACE(parts);
        Parsed live;
        size_t done = 0;
        for (size_t k = 1; k <= parts; ++k) {
            const size_t upTo = lines.size() * k / parts;
            live.parse(lines, done, upTo);
            done = upTo;
            live.analyse();
        }
        EXPECT_EQ(fights(live.log), fights(log));
        // Stops the test on a length mismatch, since the loop below indexes both lists.
        ASSERT_EQ(live.log.events.size(), log.events.size());
        for (size_t i = 0; i < log.events.size(); ++i) {
            EXPECT_EQ(live.log.events[i].tags, log.events[i].tags) << i;
            EXPECT_EQ(live.log.events[i].flags, log.events[i].flags) << i;
        }
        EXPECT_EQ(live.log.events[0].dest->owner, live.log.events[0].source);
    }
}

// Every real log analyses without failing and keeps the invariants the
// views rely on: blocks in time order inside the event list, owners absent
// or players.
TEST(AnalysisOfLines, RealLogs) {
    namespace fs = std::filesystem;
    const fs::path dir = OSK_SHARED_LOGS_DIR;
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no logs at " << dir;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        if (item.path().extension() != ".txt") continue;
        SCOPED_TRACE(item.path().string());
        const std::string text = osk::test::readFile(item.path().string());
        // A fresh log and parser for each file, so nothing carries over from the one before.
        auto p = std::make_unique<Parsed>();
        for (size_t start = 0; start < text.size() && !stopsReading(p->log.load.loadState);) {
            size_t end = text.find('\n', start);
            // The last line may lack a line feed; it then ends with the text, and the next start
            // lies past the size and ends the loop.
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + start, end - start);
            // Files with CRLF endings leave a carriage return that is not part of the line.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            start = end + 1;
            (void)p->parser.parseLine(line, p->log, p->app);
        }
        if (p->log.events.empty()) continue;
        p->analyse();
        const AnalysisResult& r = p->log.analysis;
        // Starting at -1 allows the first block to begin at event 0. The strict comparison below
        // means that no two blocks share an event.
        int32_t lastEnd = -1;
        for (const tcombatBlock& b : r.combatBlocks) {
            EXPECT_LE(b.firstIndex, b.lastIndex);
            EXPECT_LT(b.lastIndex, int32_t(p->log.events.size()));
            // 500 hundredths: no block is shorter than five seconds.
            EXPECT_GE(b.endTime - b.startTime, 500);
            EXPECT_GT(b.firstIndex, lastEnd);
            lastEnd = b.lastIndex;
        }
        for (const tUnitInfo* entry : r.allUnits)
            for (const auto& u : entry->instances) {
                if (u->owner) {
                    EXPECT_EQ(u->owner->kind, UnitKind::player);
                }
            }
    }
}

} // namespace
} // namespace osk
