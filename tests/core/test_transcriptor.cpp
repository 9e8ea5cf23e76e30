// The Transcriptor import: the descriptor file, the line step (sections,
// depth, separators, event and chat lines), the import through the load
// operation, the bundled sample's Transcriptor file against its combat log,
// and a log of events out of time order saved and loaded back.
#include "tests/support/OskProcess.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ShippedProgram.h"
#include "tests/support/TempFiles.h"

#include "ingest/Transcriptor.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/TimeText.h"
#include "model/UnitOps.h"
#include "persist/savedlog/SavedLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace osk;
using osk::test::RecordingHost;
using osk::test::TempDir;

constexpr int32_t kHour = 360000;

TranscriptorDescriptors shippedLikeDescriptors() {
    return {"[CLEU]", "[\"total\"]", {"[\"MONSTER_YELL\"]", "[\"RAID_BOSS_EMOTE\"]"}};
}

struct StepFixture {
    TranscriptorDescriptors descriptors = shippedLikeDescriptors();
    LoadedLog log;
    TranscriptorLines step{descriptors, log};

    // Lines of a file, each through the step; false once one ended the import.
    bool feed(const std::vector<std::string>& lines) {
        for (const std::string& l : lines)
            if (!step.step(l)) return false;
        return true;
    }
    std::string name(const tUnitData* u) const { return displayName(u, 0, "-"); }
    std::string spell(const pEvent& e) const { return log.spells.spellName(e.spell, false); }
};

// A recording table around lines of its "total" section.
std::vector<std::string> recording(std::vector<std::string> total) {
    std::vector<std::string> lines = {"TranscriptDB = {", "\t[\"ignoredEvents\"] = {", "\t},",
                                      "\t[\"[21:04:05] - Firelands/Firelands/none@1/1 (r1)\"] = {",
                                      "\t\t[\"total\"] = {"};
    lines.insert(lines.end(), total.begin(), total.end());
    lines.insert(lines.end(), {"\t\t},", "\t},"});
    return lines;
}

std::string quoted(const std::string& text, int n) {
    return "\t\t\t\"" + text + "\", -- [" + std::to_string(n) + "]";
}

TEST(Transcriptor, DescriptorFile) {
    struct Case {
        const char* name;
        const char* text;
        bool found;
        TranscriptorDescriptors want;
    };
    const Case cases[] = {
        {"complete",
         "logevent=[CLEU]\nmainsection=total\nchatsection=A\nchatsection=B\n",
         true,
         {"[CLEU]", "total", {"A", "B"}}},
        {"comments, blank lines, CR LF, values trimmed",
         "# about the file\r\n\r\nlogevent= [CLEU] \r\nmainsection=total\r\n#chatsection=X\r\n",
         true,
         {"[CLEU]", "total", {}}},
        {"the value after the last '='", "logevent=a=b\nmainsection=x==y\n", true, {"b", "y", {}}},
        {"the last of each counts",
         "logevent=a\nlogevent=b\nmainsection=c\nmainsection=d\n",
         true,
         {"b", "d", {}}},
        {"no logevent", "mainsection=total\nchatsection=A\n", false, {"", "total", {"A"}}},
        {"no mainsection", "logevent=[CLEU]\n", false, {"[CLEU]", "", {}}},
        {"a blank before '=' makes another key",
         "logevent =[CLEU]\nmainsection=total\n",
         false,
         {"", "total", {}}},
        {"an empty value is no descriptor",
         "logevent=\nmainsection=total\n",
         false,
         {"", "total", {}}},
        {"a line without '='", "logevent\nmainsection=total\n", false, {"", "total", {}}},
    };
    TempDir dir;
    const std::string path = dir.file("TranscriptorData.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        osk::test::writeFile(path, c.text);
        TranscriptorDescriptors got;
        EXPECT_EQ(ReadTranscriptorDescriptors(path, got), c.found);
        EXPECT_EQ(got.logEvent, c.want.logEvent);
        EXPECT_EQ(got.mainSection, c.want.mainSection);
        EXPECT_EQ(got.chatSections, c.want.chatSections);
    }
    TranscriptorDescriptors none;
    EXPECT_FALSE(ReadTranscriptorDescriptors(dir.file("missing.txt"), none));
}

TEST(Transcriptor, ShippedDescriptorsAreComplete) {
    TranscriptorDescriptors d;
    ASSERT_TRUE(ReadTranscriptorDescriptors(
        std::string(OSK_SOURCE_DIR) + "/datas/" + kTranscriptorDataFile, d));
    EXPECT_EQ(d.logEvent, "[CLEU]");
    EXPECT_EQ(d.mainSection, "[\"total\"]");
    EXPECT_GE(d.chatSections.size(), 2u);
}

TEST(Transcriptor, EventLinesOfBothSeparators) {
    StepFixture f;
    ASSERT_TRUE(f.feed(recording({
        // Before the first combat line the separator is unknown: no event.
        quoted("<0.0> [REGEN_DISABLED]  ++ > Regen Disabled : Entering combat! ++ > ", 1),
        quoted("<2.1> [CLEU] SPELL_DAMAGE#0x0180000000000001#Aria#1300#0xF130CCB900000123#"
               "Ragnaros#68168#133#Fireball#4#1000#-1#4#0#0#0#nil#nil#nil",
               2),
        // The aura type is the last field: the string's quote is not part of it.
        quoted("<2.5> [CLEU] SPELL_AURA_APPLIED#0x0180000000000001#Aria#1300#0x0180000000000001#"
               "Aria#1300#79470#Flask of the \\\"Draconic\\\" Mind#8#BUFF",
               3),
        // Another tag in the main section gives no event.
        quoted("<3.0> [MONSTER_YELL] CHAT_MSG_MONSTER_YELL#Too soon!#Ragnaros", 4),
    })));
    ASSERT_EQ(f.log.events.size(), 2u);
    const pEvent& damage = f.log.events[0];
    EXPECT_EQ(damage.kind, EventKind::SPELL_DAMAGE);
    EXPECT_EQ(damage.time, 2 * kHour + 210);
    EXPECT_EQ(f.name(damage.source), "Aria");
    EXPECT_EQ(f.name(damage.dest), "Ragnaros");
    EXPECT_EQ(f.spell(damage), "Fireball");
    EXPECT_EQ(damage.value1, 1000);
    const pEvent& aura = f.log.events[1];
    EXPECT_EQ(aura.kind, EventKind::SPELL_AURA_APPLIED);
    EXPECT_TRUE(aura.tags.has(EventTag::eventIsBuff));
    EXPECT_EQ(f.spell(aura), "Flask of the Draconic Mind"); // registry names drop quotes
    EXPECT_EQ(f.log.eventTypes.count(EventKind::SPELL_DAMAGE), 1);

    // The older builds join with ":", and names may hold ": ".
    StepFixture colon;
    ASSERT_TRUE(colon.feed(recording(
        {quoted("<5.0> [CLEU] SPELL_DAMAGE:0x0180000000000001:Aria:1300:0xF130CCB900000123:"
                "Lord: The Burning:68168:133:Fireball:4:1000:-1:4:0:0:0:nil:nil:nil:",
                1)})));
    ASSERT_EQ(colon.log.events.size(), 1u);
    EXPECT_EQ(colon.name(colon.log.events[0].dest), "Lord: The Burning");
    EXPECT_EQ(colon.spell(colon.log.events[0]), "Fireball");
    EXPECT_EQ(colon.log.events[0].value1, 1000);
}

TEST(Transcriptor, LinesThatDoNotParse) {
    StepFixture f;
    ASSERT_TRUE(f.feed(recording({
        quoted("<1.0> [CLEU] SPELL_CAST_START#0x0180000000000001#Aria#1300#0x0#nil#2147483648#"
               "133#Fireball#4",
               1),
        // No "<": the line never reaches the name, an event of unknown kind
        // at the section's hour.
        quoted("a line without a time", 2),
        // A keyword of no known kind.
        quoted("<4.0> [CLEU] SPELL_LATER_KIND#0x0180000000000001#Aria#1300", 3),
        quoted("", 4),
    })));
    ASSERT_EQ(f.log.events.size(), 4u);
    EXPECT_EQ(f.log.events[1].kind, EventKind::UNKNOWN);
    EXPECT_EQ(f.log.events[1].time, 2 * kHour);
    EXPECT_EQ(f.log.events[2].kind, EventKind::UNKNOWN);
    EXPECT_EQ(f.log.load.unknownEventNames.back(), "SPELL_LATER_KIND");
    EXPECT_EQ(f.log.events[3].kind, EventKind::UNKNOWN);
}

TEST(Transcriptor, SectionsDepthAndHourOffsets) {
    StepFixture f;
    const std::vector<std::string> lines = {
        "TranscriptDB = {",
        "\t[\"[19:00:00] - A\"] = {",
        // A chat section before any main section: hour offset -1.
        "\t\t[\"MONSTER_YELL\"] = {",
        "\t\t\t\"<0.3> CHAT_MSG_MONSTER_YELL#You <will> die!#Boss#Universal\", -- [1]",
        "\t\t},",
        "\t\t[\"total\"] = {",
        quoted("<1.5> [CLEU] UNIT_DIED#0x0#nil#2147483648#0xF130CCB900000123#Ragnaros#68168", 1),
        "\t\t},",
        "\t\t[\"RAID_BOSS_EMOTE\"] = {",
        "\t\t\t\"<7.2> Ragnaros emotes#raid\", -- [1]",
        "\t\t},",
        // A section that is neither: its lines are no chat lines.
        "\t\t[\"CAST_START\"] = {",
        "\t\t\t\"<8.0> boss1:Sulfuras Smash\", -- [1]",
        "\t\t},",
        "\t},",
        "\t[\"[20:00:00] - B\"] = {",
        "\t\t[\"total\"] = {",
        quoted("<2.0> [CLEU] UNIT_DIED#0x0#nil#2147483648#0xF130CCB900000123#Ragnaros#68168", 1),
        "\t\t},",
        "\t},",
        "}",
        // The depth falls below 0: nothing after it is read.
        "}",
        quoted("<3.0> [CLEU] UNIT_DIED#0x0#nil#2147483648#0xF130CCB900000123#Ragnaros#68168", 1),
    };
    EXPECT_FALSE(f.feed(lines));
    ASSERT_EQ(f.log.events.size(), 2u);
    EXPECT_EQ(f.log.events[0].time, 2 * kHour + 150);
    EXPECT_EQ(f.log.events[1].time, 5 * kHour + 200);
    ASSERT_EQ(f.log.chatLines.size(), 2u);
    EXPECT_EQ(f.log.chatLines[0].time, -kHour + 30);
    EXPECT_EQ(f.log.chatLines[0].text, "CHAT_MSG_MONSTER_YELL:You will die!:Boss:Universal");
    EXPECT_EQ(f.log.chatLines[1].time, 2 * kHour + 720);
    EXPECT_EQ(f.log.chatLines[1].text, "Ragnaros emotes:raid");
}

TEST(Transcriptor, TimeBaseIsTodayAtTheMinute) {
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // 29 July 2011 21:05:42 UTC.
    const auto now = std::chrono::system_clock::from_time_t(1311973542);
    const TimeBase base = transcriptorTimeBase(now);
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(base.date, dayNumber(2011, 7, 29));
    EXPECT_EQ(base.minute, (21 * 60 + 5) * 60000);
}

TEST(Transcriptor, ImportSaysWhenTheDescriptorsAreMissing) {
    TempDir dir;
    const std::string lua = dir.file("Transcriptor.lua");
    osk::test::writeFile(lua, "TranscriptDB = {\n}\n");
    AppContext app;
    RecordingHost host;
    LoadedLog log;
    ImportTranscriptor(lua, log, app, host, dir.file("missing.txt"), {});
    EXPECT_EQ(host.messages, std::vector<std::string>{kDescriptorsMissing});
    EXPECT_EQ(app.checkpoint, 12);
    EXPECT_TRUE(log.events.empty());
}

TEST(Transcriptor, EscStopsTheImport) {
    TempDir dir;
    const std::string data = dir.file("TranscriptorData.txt");
    osk::test::writeFile(data, "logevent=[CLEU]\nmainsection=[\"total\"]\n");
    std::vector<std::string> total;
    for (int i = 0; i < 30000; ++i)
        total.push_back(quoted("<1.0> [CLEU] UNIT_DIED#0x0#nil#2147483648#0xF130CCB900000123#"
                               "Ragnaros#68168",
                               i + 1));
    std::string text;
    for (const std::string& l : recording(total)) text += l + "\n";
    const std::string lua = dir.file("Transcriptor.lua");
    osk::test::writeFile(lua, text);
    AppContext app;
    RecordingHost host;
    host.onPump = [](RecordingHost& h) { h.interrupt = true; };
    LoadedLog log;
    const TimeBase base{dayNumber(2011, 7, 29), 21 * 3600000};
    ImportTranscriptor(lua, log, app, host, data, base);
    EXPECT_EQ(log.load.loadState, LoadState::interrupted);
    EXPECT_EQ(log.timeBase.date, base.date);
    EXPECT_EQ(log.timeBase.minute, base.minute);
    // The first turn comes after 20000 lines, five of them before the events.
    EXPECT_EQ(log.events.size(), size_t(kTranscriptorLinesPerTurn - 5));
    EXPECT_FALSE(app.busy);
}

// The events of one pull as kinds and counts, and their span.
struct Pull {
    std::map<int, int> kinds;
    int32_t first = INT32_MAX, last = INT32_MIN;
};

std::map<int, int> kindsBetween(const LoadedLog& log, int32_t from, int32_t to) {
    std::map<int, int> kinds;
    for (const pEvent& e : log.events)
        if (e.time >= from && e.time <= to) ++kinds[int(e.kind)];
    return kinds;
}

// The bundled sample's Transcriptor file holds one recording per boss pull,
// tapped from the combat log while it was written: each pull's events are
// the combat log's events of that span, with the same kinds and counts, and
// the pulls lie at 2 h, 5 h, 8 h after the time base.
TEST(Transcriptor, SampleRecordingsMatchTheCombatLog) {
    const std::string text = osk::test::samplePath("sample-raid.txt");
    const std::string lua = osk::test::samplePath("sample-raid.lua");
    if (!std::filesystem::exists(text) || !std::filesystem::exists(lua))
        GTEST_SKIP() << "no sample log";

    osk::test::ShippedProgram program;
    program.hooks.runAnalysis = nullptr;
    LoadedLog combat, imported;
    // Failed casts count too: the recordings keep them.
    combat.load.dropFailedCasts = false;
    program.load(combat, text);
    program.load(imported, lua);
    ASSERT_FALSE(combat.events.empty());
    ASSERT_FALSE(imported.events.empty());

    std::vector<Pull> pulls;
    for (const pEvent& e : imported.events) {
        const size_t k = size_t((e.time / kHour - 2) / 3);
        ASSERT_EQ((e.time / kHour - 2) % 3, 0) << "an event outside the pulls' hours";
        if (pulls.size() <= k) pulls.resize(k + 1);
        Pull& p = pulls[k];
        ++p.kinds[int(e.kind)];
        p.first = std::min(p.first, e.time - int32_t(2 + 3 * k) * kHour);
        p.last = std::max(p.last, e.time - int32_t(2 + 3 * k) * kHour);
    }
    // The recordings start at these clock times (to the second).
    std::vector<int32_t> starts;
    const std::string file = osk::test::readFile(lua);
    const std::regex name(R"(\["\[(\d\d):(\d\d):(\d\d)\] - )");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), name);
         it != std::sregex_iterator(); ++it) {
        const int32_t ms =
            ((std::stoi((*it)[1]) * 60 + std::stoi((*it)[2])) * 60 + std::stoi((*it)[3])) * 1000;
        starts.push_back((ms - combat.timeBase.minute) / 10);
    }
    ASSERT_EQ(pulls.size(), 3u);
    ASSERT_EQ(starts.size(), pulls.size());
    for (size_t k = 0; k < pulls.size(); ++k) {
        SCOPED_TRACE(k);
        const Pull& p = pulls[k];
        EXPECT_GE(p.first, 0);
        // Within the second of the recording's name; the recording's times
        // are rounded to 0.1 s.
        bool matched = false;
        for (int32_t d = 0; d < 100 && !matched; ++d)
            matched = kindsBetween(combat, starts[k] + d + p.first - 5,
                                   starts[k] + d + p.last + 5) == p.kinds;
        EXPECT_TRUE(matched) << "no span of the combat log has the pull's kinds and counts";
    }
    // The yells of the recordings are chat lines.
    EXPECT_FALSE(imported.chatLines.empty());
}

// Events out of time order stay as the file has them, and a save of such a
// log still loads: the saved-log reader wants them in time order.
TEST(Transcriptor, EventsOutOfOrderAreKeptAndSaveLoadsBack) {
    TempDir dir;
    const std::string lua = dir.file("Transcriptor.lua");
    std::string text;
    for (const std::string& l : recording({
             quoted("<9.0> [CLEU] SPELL_DAMAGE#0x0180000000000001#Aria#1300#0xF130CCB900000123#"
                    "Ragnaros#68168#133#Fireball#4#1000#-1#4#0#0#0#nil#nil#nil",
                    1),
             quoted("<3.0> [CLEU] SPELL_DAMAGE#0x0180000000000001#Aria#1300#0xF130CCB900000123#"
                    "Ragnaros#68168#133#Fireball#4#2000#-1#4#0#0#0#nil#nil#nil",
                    2),
             quoted("<5.0> [CLEU] UNIT_DIED#0x0#nil#2147483648#0xF130CCB900000123#Ragnaros#68168",
                    3),
         }))
        text += l + "\n";
    osk::test::writeFile(lua, text);

    osk::test::ShippedProgram program;
    LoadedLog log;
    program.load(log, lua);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].time, 2 * kHour + 900);
    EXPECT_EQ(log.events[1].time, 2 * kHour + 300);

    const std::string saved = dir.file("out.osk");
    const auto r = osk::test::runOsk("save '" + lua + "' '" + saved + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    LoadedLog back;
    ASSERT_TRUE(LoadSavedLog(saved, back, program.app, program.host))
        << testing::PrintToString(program.host.messages);
    ASSERT_EQ(back.events.size(), 3u);
    EXPECT_EQ(back.events[0].time, 2 * kHour + 300);
    EXPECT_EQ(back.events[1].time, 2 * kHour + 500);
    EXPECT_EQ(back.events[2].time, 2 * kHour + 900);
    EXPECT_EQ(back.events[2].value1, 1000);

    const auto analyzed = osk::test::runOsk("analyze '" + lua + "'");
    EXPECT_EQ(analyzed.status, 0) << analyzed.out;
}

} // namespace
