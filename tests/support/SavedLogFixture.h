// A small combat log read through the tokenizer, the saving and loading of
// it, and a text description of a loaded log that two logs can be compared
// by.
#pragma once

#include "tests/support/PersistFixtures.h"
#include "model/EventKinds.h"
#include "model/Tokenizer.h"
#include "persist/savedlog/SavedLog.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace osk::test {

// Units of the sample, with their unit flags and raid flags fields.
inline const std::string kAria = "0x0400000004941D08,\"Aria\",0x514,0x1";     // raid, icon 1
inline const std::string kBram = "0x0400000004941D09,\"Bram\",0x514,0x0";     // raid
inline const std::string kZed = "0x0400000004941D0A,\"Zed\",0x548,0x0";       // outsider
inline const std::string kRag = "0xF13000CCB9001234,\"Ragnaros\",0xa48,0x80"; // icon 8
inline const std::string kRag2 = "0xF13000CCB9001235,\"Ragnaros\",0xa48,0x0";
inline const std::string kWolf = "0xF140001234000042,\"Wolf\",0x1114,0x0"; // pet
inline const std::string kNobody = "0x0000000000000000,nil,0x80000000,0x80000000";

inline std::string logLine(const std::string& clock, const std::string& keyword,
                           const std::string& src, const std::string& dst,
                           const std::string& suffix = "") {
    std::string line = "7/30 " + clock + "  " + keyword + "," + src + "," + dst;
    if (!suffix.empty()) line += "," + suffix;
    return line;
}

// One event of most field families, a pet, an overflow pseudo-spell, a
// second spell, raid marks on two units and an event of unknown kind whose
// units and spell appear nowhere else.
inline std::vector<std::string> sampleLines() {
    return {
        logLine("21:04:35.123", "SPELL_AURA_APPLIED", kBram, kAria,
                "17,\"Power Word: Shield\",0x2,BUFF,8000"),
        logLine("21:04:36.000", "SPELL_DAMAGE", kAria, kRag,
                "133,\"Fireball\",0x4,1000,0,4,0,0,50,1,nil,nil"),
        logLine("21:04:36.500", "SWING_DAMAGE", kRag, kAria, "5000,0,1,0,0,0,nil,nil,nil"),
        logLine("21:04:37.000", "SPELL_HEAL", kBram, kAria,
                "2061,\"Flash Heal\",0x2,3000,500,0,nil"),
        logLine("21:04:38.000", "SPELL_SUMMON", kAria, kWolf, "883,\"Call Pet\",0x1"),
        logLine("21:04:39.000", "SPELL_CAST_SUCCESS", kWolf, kRag, "16827,\"Claw\",0x1"),
        logLine("21:04:40.000", "SPELL_DISPEL", kBram, kRag,
                "527,\"Dispel Magic\",0x2,20000,\"Burning\",0x4,BUFF"),
        logLine("21:04:41.000", "ENVIRONMENTAL_DAMAGE", kNobody, kAria, "FALLING,1200,1"),
        logLine("21:04:42.000", "SPELL_MISSED", kAria, kRag2, "133,\"Fireball\",0x4,RESIST,700"),
        logLine("21:04:43.000", "SPELL_FROBNICATE", kZed, kZed, "99999,\"Frob\",0x1"),
        logLine("21:04:44.000", "SWING_DAMAGE", kRag, kAria, "6000,10,1,0,0,0,nil,nil,nil"),
        logLine("21:04:45.000", "UNIT_DIED", kNobody, kRag),
    };
}

inline std::unique_ptr<LoadedLog> logFromLines(const std::vector<std::string>& lines) {
    auto log = std::make_unique<LoadedLog>();
    AppContext app;
    app.year = 2011;
    LineParser parser;
    for (const std::string& line : lines) {
        const LineStatus status = parser.parseLine(line, *log, app);
        EXPECT_EQ(status, LineStatus::Event) << line;
    }
    return log;
}

// The sample with what the analysis and the chat import would add: the
// wolf owned by Aria, two chat lines.
inline std::unique_ptr<LoadedLog> sampleLog() {
    auto log = logFromLines(sampleLines());
    for (pEvent& e : log->events)
        if (e.kind == EventKind::SPELL_SUMMON) e.dest->owner = e.source;
    log->chatLines = {{150, "[Raid] Aria: pull in 5"}, {900, "[Raid] Bram: Ça va"}};
    return log;
}

// "6/29 21:MM:SS.mmm  " for t centiseconds after 21:00:00.
inline std::string stamp(int32_t t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "6/29 21:%02d:%02d.%03d  ", t / 6000, t / 100 % 60,
                  t % 100 * 10);
    return buf;
}

// A log file: trash, then a Ragnaros kill (a boss of the shipped parameter
// file) by three players and a pet (with raid marks and a summon), then
// trash again 160 s later; CR LF line ends as the game writes them. 97
// lines: 11 of trash, the summon at 110 s, 73 of the fight up to 136 s, the
// boss's death at 136.5 s, 11 of trash from 300 s.
inline std::string bossKillLog() {
    const char* const players[] = {"0x0100000000000001,\"Aria\",0x511,0x1",
                                   "0x0100000000000002,\"Bren\",0x514,0x0",
                                   "0x0100000000000003,\"Cael\",0x514,0x0"};
    const std::string rag = "0xF130CCB900000123,\"Ragnaros\",0x10a48,0x80";
    const std::string imp = "0xF130000D2A000456,\"Lava Imp\",0xa48,0x0";
    const std::string pet = "0xF140000D2B000789,\"Wolf\",0x1114,0x0";
    std::string text;
    const auto add = [&](int32_t t, const std::string& rest) { text += stamp(t) + rest + "\r\n"; };
    for (int32_t t = 0; t <= 1000; t += 100)
        add(t, std::string("SPELL_DAMAGE,") + players[1] + "," + imp +
                   ",133,\"Fireball\",0x4,500,0,4,0,0,0,nil,nil,nil");
    add(11000, std::string("SPELL_SUMMON,") + players[0] + "," + pet + ",883,\"Call Pet\",0x1");
    for (int32_t t = 11100; t <= 13600; t += 50) {
        const char* p = players[t / 50 % 3];
        add(t, std::string("SPELL_DAMAGE,") + p + "," + rag +
                   ",133,\"Fireball\",0x4,1000,0,4,0,0,0,nil,nil,nil");
        if (t % 200 == 0)
            add(t, std::string("SWING_DAMAGE,") + rag + "," + p + ",800,0,1,0,0,0,nil,nil,nil");
        if (t % 300 == 0)
            add(t, std::string("SWING_DAMAGE,") + pet + "," + rag + ",90,0,1,0,0,0,nil,nil,nil");
    }
    add(13650, "UNIT_DIED,0x0000000000000000,nil,0x80000000,0x0," + rag);
    for (int32_t t = 30000; t <= 31000; t += 100)
        add(t, std::string("SPELL_DAMAGE,") + players[1] + "," + imp +
                   ",133,\"Fireball\",0x4,500,0,4,0,0,0,nil,nil,nil");
    return text;
}

// A selection of the views: state 1 (start only) or 2 (start and end).
inline rSelection selection(uint8_t state, int32_t start, int32_t end, std::string name = "") {
    rSelection s;
    s.state = state;
    s.start = start;
    s.end = end;
    s.name = std::move(name);
    return s;
}

inline bool saveLog(LoadedLog& log, const std::string& path, std::string_view comment = "",
                    bool fullLog = true, const rSelection& selection = {}) {
    AppContext app;
    SilentHost host;
    return PackSavedLog(path, comment, fullLog, log, selection, app, host);
}

// A boss encounter as boss detection leaves it.
inline BossEncounter encounter(int32_t bossId, int32_t start, int32_t last, uint8_t flags,
                               bool kill) {
    BossEncounter e;
    e.bossId = bossId;
    e.startTime = start;
    e.lastTime = last;
    e.flags = flags;
    e.remainingDeaths = kill ? 0 : 1;
    return e;
}

struct LoadResult {
    std::unique_ptr<LoadedLog> log = std::make_unique<LoadedLog>();
    RecordingHost host;
    bool ok = false;
};

inline std::unique_ptr<LoadResult> loadLog(const std::string& path) {
    auto r = std::make_unique<LoadResult>();
    AppContext app;
    r->ok = LoadSavedLog(path, *r->log, app, r->host);
    return r;
}

inline std::string describeUnit(const tUnitData* u) {
    if (!u) return "-";
    std::ostringstream s;
    s << u->entry->name << "/" << int(u->entry->kind) << "/" << u->entry->npcId << "/" << u->guidLow
      << "/" << std::hex << u->instanceFlags << std::dec;
    if (u->owner) s << "<" << u->owner->guidLow;
    return s.str();
}

// Everything a save keeps of the events, their units and spells, the chat
// lines and the raid marks; display ids left out.
inline std::string describeLog(const LoadedLog& log) {
    std::ostringstream s;
    s << "base " << log.timeBase.date << " " << log.timeBase.minute << "\n";
    for (const pEvent& e : log.events) {
        const tSpellInfo* spell = log.spells.at(e.spell);
        s << e.time << " " << kindName(e.kind) << " " << describeUnit(e.source) << " "
          << describeUnit(e.dest) << " " << e.spell << ":"
          << (spell ? spell->name + "/" + std::to_string(spell->spellId) + "/" +
                          std::to_string(spell->schools)
                    : "none")
          << " [" << e.value1 << " " << e.value2 << " " << e.value3 << " " << e.value4 << " "
          << e.value5 << "] " << std::hex << e.tags.bits << " " << e.flags << std::dec << "\n";
    }
    for (const pChatEvent& c : log.chatLines) s << "chat " << c.time << " " << c.text << "\n";
    for (size_t i = 0; i < log.units.raidMarks.size(); ++i)
        for (const RaidMarkInterval& m : log.units.raidMarks[i])
            s << "mark " << i << " " << describeUnit(m.instance) << " " << m.firstTime << " "
              << m.lastTime << "\n";
    return s.str();
}

inline std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

} // namespace osk::test
