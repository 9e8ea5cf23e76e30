/*
 * Lists the boss encounters and combat blocks already stored in log.analysis, as aligned text
 * lines or as JSON arrays, and turns a typed block code into a block index. Text and JSON read the
 * same two vectors, and encounters get their names from bossName in both. The array writers put
 * their array wherever the caller's JsonWriter stands; the string versions run them on a writer
 * over a new string.
 */
#include "report/FightsOutput.h"
#include "report/JsonWriter.h"

#include "analysis/AnalysisDriver.h"
#include "analysis/CombatBlocks.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"

#include <algorithm>
#include <cctype>

namespace osk {
namespace {

std::string bossName(const LoadedLog& log, int32_t id) {
    const tUnitInfo* e = log.units.npcEntry(id);
    return e ? e->name : "Nil";
}

// Joins the parts with a blank: both flags give "HM 25", raid25 alone gives "25", and no flag
// gives "-", so the column is not left empty.
std::string flagText(uint8_t flags) {
    std::string s;
    if (flags & EncounterFlag::hardMode) s += "HM";
    if (flags & EncounterFlag::raid25) s += s.empty() ? "25" : " 25";
    return s.empty() ? "-" : s;
}

// outcomeKnown is tested first, so kill() decides between the two words only for an encounter
// whose outcome is known.
const char* outcomeText(const BossEncounter& c) {
    if (!c.outcomeKnown) return "unknown";
    return c.kill() ? "kill" : "wipe";
}

} // namespace

void printFights(std::FILE* out, const LoadedLog& log) {
    const AnalysisResult& r = log.analysis;
    std::fprintf(out, "Encounters: %zu\n", r.encounters.size());
    for (const BossEncounter& c : r.encounters)
        std::fprintf(out, "  %-30s %s  %s  %-7s %-5s %s\n", bossName(log, c.bossId).c_str(),
                     timeText(c.startTime, 0, TimeStyle::clock, log.timeBase).c_str(),
                     durationText(c.lastTime - c.startTime, false).c_str(), outcomeText(c),
                     flagText(c.flags).c_str(), blockCode(c.bossId, c.flags).c_str());
    std::fprintf(out, "Combat blocks: %zu\n", r.combatBlocks.size());
    // isBoss() is asked before kill, so a block without a boss shows "-" whatever its kill flag
    // holds.
    for (const tcombatBlock& b : r.combatBlocks)
        std::fprintf(out, "  %s  %-30s %s  %s  %-4s  %s\n", b.code.c_str(), b.name.c_str(),
                     b.startText.c_str(), b.durationText.c_str(),
                     !b.isBoss() ? "-"
                     : b.kill    ? "kill"
                                 : "wipe",
                     b.unitsText.c_str());
}

void writeEncounters(JsonWriter& w, const LoadedLog& log) {
    w.beginArray();
    // Times go out as the stored integers, not as the clock text of printFights. There is no kill
    // member here: the outcome is given by outcomeKnown and the death and player counts.
    for (const BossEncounter& c : log.analysis.encounters) {
        w.beginObject();
        w.key("bossId").integer(c.bossId);
        w.key("name").string(bossName(log, c.bossId));
        w.key("start").integer(c.startTime);
        w.key("last").integer(c.lastTime);
        w.key("firstIndex").integer(c.firstIndex);
        w.key("lastIndex").integer(c.lastIndex);
        w.key("count").integer(c.count);
        w.key("outcomeKnown").boolean(c.outcomeKnown);
        w.key("remainingDeaths").integer(c.remainingDeaths);
        w.key("activePlayers").integer(c.activePlayers);
        w.key("netDeaths").integer(c.netDeaths);
        w.key("flags").integer(c.flags);
        w.endObject();
    }
    w.endArray();
}

void writeBlocks(JsonWriter& w, const LoadedLog& log) {
    w.beginArray();
    for (const tcombatBlock& b : log.analysis.combatBlocks) {
        w.beginObject();
        w.key("code").string(b.code);
        w.key("name").string(b.name);
        w.key("bossId").integer(b.bossId);
        w.key("start").integer(b.startTime);
        w.key("end").integer(b.endTime);
        w.key("firstIndex").integer(b.firstIndex);
        w.key("lastIndex").integer(b.lastIndex);
        w.key("kill").boolean(b.kill);
        w.key("flags").integer(b.flags);
        w.key("units").string(b.unitsText);
        w.endObject();
    }
    w.endArray();
}

std::string encountersJson(const LoadedLog& log) {
    std::string s;
    JsonWriter w(s);
    writeEncounters(w, log);
    return s;
}

std::string blocksJson(const LoadedLog& log) {
    std::string s;
    JsonWriter w(s);
    writeBlocks(w, log);
    return s;
}

std::optional<int32_t> blockForOption(const LoadedLog& log, std::string_view code,
                                      std::string& error) {
    // "00D1BB0" passes, while "00d1bb0" fails on its lower-case letters. The cast to uint8_t
    // matters because std::isdigit is undefined for negative values, which a plain char above 0x7F
    // can have.
    const bool wellFormed = code.size() == 7 && std::all_of(code.begin(), code.end(), [](char c) {
                                return std::isdigit(uint8_t(c)) || (c >= 'A' && c <= 'F');
                            });
    // A malformed code gets -1 without a lookup, so both kinds of failure share the error path
    // below. On success `error` keeps what the caller had in it.
    const int32_t index = wellFormed ? blockIndexOfCode(log, code) : -1;
    if (index >= 0) return index;
    error = "no combat block with code '" + std::string(code) + "'";
    if (!wellFormed) error += " (a code is 7 upper-case hexadecimal digits)";
    return std::nullopt;
}

} // namespace osk
