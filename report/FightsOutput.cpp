#include "report/FightsOutput.h"
#include "report/Json.h"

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

std::string flagText(uint8_t flags) {
    std::string s;
    if (flags & EncounterFlag::hardMode) s += "HM";
    if (flags & EncounterFlag::raid25) s += s.empty() ? "25" : " 25";
    return s.empty() ? "-" : s;
}

const char* outcomeText(const BossEncounter& c) {
    if (!c.outcomeKnown) return "unknown";
    return c.kill() ? "kill" : "wipe";
}

std::string boolText(bool b) {
    return b ? "true" : "false";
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
    for (const tcombatBlock& b : r.combatBlocks)
        std::fprintf(out, "  %s  %-30s %s  %s  %-4s  %s\n", b.code.c_str(), b.name.c_str(),
                     b.startText.c_str(), b.durationText.c_str(),
                     !b.isBoss() ? "-"
                     : b.kill    ? "kill"
                                 : "wipe",
                     b.unitsText.c_str());
}

std::string encountersJson(const LoadedLog& log) {
    std::string s = "[";
    for (const BossEncounter& c : log.analysis.encounters) {
        if (s.size() > 1) s += ",";
        s += "{\"bossId\":" + std::to_string(c.bossId);
        s += ",\"name\":" + jsonQuoted(bossName(log, c.bossId));
        s += ",\"start\":" + std::to_string(c.startTime);
        s += ",\"last\":" + std::to_string(c.lastTime);
        s += ",\"firstIndex\":" + std::to_string(c.firstIndex);
        s += ",\"lastIndex\":" + std::to_string(c.lastIndex);
        s += ",\"count\":" + std::to_string(c.count);
        s += ",\"outcomeKnown\":" + boolText(c.outcomeKnown);
        s += ",\"remainingDeaths\":" + std::to_string(c.remainingDeaths);
        s += ",\"activePlayers\":" + std::to_string(c.activePlayers);
        s += ",\"netDeaths\":" + std::to_string(c.netDeaths);
        s += ",\"flags\":" + std::to_string(c.flags) + "}";
    }
    return s + "]";
}

std::string blocksJson(const LoadedLog& log) {
    std::string s = "[";
    for (const tcombatBlock& b : log.analysis.combatBlocks) {
        if (s.size() > 1) s += ",";
        s += "{\"code\":" + jsonQuoted(b.code);
        s += ",\"name\":" + jsonQuoted(b.name);
        s += ",\"bossId\":" + std::to_string(b.bossId);
        s += ",\"start\":" + std::to_string(b.startTime);
        s += ",\"end\":" + std::to_string(b.endTime);
        s += ",\"firstIndex\":" + std::to_string(b.firstIndex);
        s += ",\"lastIndex\":" + std::to_string(b.lastIndex);
        s += ",\"kill\":" + boolText(b.kill);
        s += ",\"flags\":" + std::to_string(b.flags);
        s += ",\"units\":" + jsonQuoted(b.unitsText) + "}";
    }
    return s + "]";
}

std::optional<int32_t> blockForOption(const LoadedLog& log, std::string_view code,
                                      std::string& error) {
    const bool wellFormed = code.size() == 7 && std::all_of(code.begin(), code.end(), [](char c) {
                                return std::isdigit(uint8_t(c)) || (c >= 'A' && c <= 'F');
                            });
    const int32_t index = wellFormed ? blockIndexOfCode(log, code) : -1;
    if (index >= 0) return index;
    error = "no combat block with code '" + std::string(code) + "'";
    if (!wellFormed) error += " (a code is 7 upper-case hexadecimal digits)";
    return std::nullopt;
}

} // namespace osk
