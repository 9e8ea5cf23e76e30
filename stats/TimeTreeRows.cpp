/*
 * Turns a boss encounter into display text and colours; the hover hint starts with the row text,
 * so a change to `encounterText` shows in both.
 */
#include "stats/TimeTreeRows.h"

#include "model/BossEncounter.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"

namespace osk {

std::string bossName(const LoadedLog& log, int32_t bossId) {
    const tUnitInfo* entry = log.units.npcEntry(bossId);
    return entry ? entry->name : "Nil";
}

std::string encounterText(const LoadedLog& log, const BossEncounter& e) {
    std::string text = timeText(e.startTime, 0, TimeStyle::dateClock, log.timeBase);
    text += ": ";
    text += bossName(log, e.bossId);
    text += " (";
    text += durationText(e.lastTime - e.startTime, false);
    text += ") ";
    return text;
}

EncounterColours encounterColours(const BossEncounter& e) {
    EncounterColours c;
    // The known flag is tested first, so remaining deaths matter only for a known outcome: 2 left
    // gives 0xFFCC55, none left 0xCCFF55.
    c.outcome = !e.outcomeKnown ? 0xCCCCCC : e.remainingDeaths > 0 ? 0xFFCC55 : 0xCCFF55;
    c.hardMode = (e.flags & EncounterFlag::hardMode) ? 0xBB5566 : 0x9999FF;
    return c;
}

std::string encounterHint(const LoadedLog& log, const BossEncounter& e) {
    std::string hint = encounterText(log, e);
    hint += !e.outcomeKnown ? "\nOutcome unknown" : e.kill() ? "\nKill" : "\nWipe";
    hint += '\n';
    // With 24 players and both flags set, the last line reads "24 active players, 25, hard mode".
    hint += std::to_string(e.activePlayers);
    hint += " active players";
    if (e.flags & EncounterFlag::raid25) hint += ", 25";
    if (e.flags & EncounterFlag::hardMode) hint += ", hard mode";
    return hint;
}

} // namespace osk
