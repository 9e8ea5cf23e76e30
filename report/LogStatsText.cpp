/*
 * Formats counters of a loaded log, or the explanation for a load that gave no event, as plain
 * text for display.
 */
#include "report/LogStatsText.h"

#include "model/LoadedLog.h"

#include <string_view>

namespace osk {

std::string logStatsText(const LoadedLog& log, int32_t chatLines) {
    // This return must stay ahead of the time lines below: front() and back() are undefined on an
    // empty vector.
    if (log.events.empty()) return {};
    const AnalysisResult& r = log.analysis;
    std::string text;
    auto line = [&](std::string_view label, long long value) {
        text += label;
        text += std::to_string(value);
        text += '\n';
    };
    line("Events: ", (long long)log.events.size());
    line("SpellIdMax: ", log.spells.highestSpellId());
    line("NpcIdMax: ", log.units.highestNpcId);
    line("SpellCount: ", (long long)r.spellRows.size());
    line("NPCCount: ", log.units.displayIdCounter);
    line("CombatBlock: ", (long long)r.combatBlocks.size());
    line("time Min: ", log.events.front().time);
    line("time Max: ", log.events.back().time);
    line("MaxAbsorbRow: ", r.maxAbsorbRow);
    // The labels count from 1, so raidMarks[0] with three intervals prints as "markedlist1 count:
    // 3".
    for (size_t n = 0; n < log.units.raidMarks.size(); ++n)
        line("markedlist" + std::to_string(n + 1) + " count: ",
             (long long)log.units.raidMarks[n].size());
    if (chatLines > 0) line("ChatLines: ", chatLines);
    return text;
}

std::string noEventText(std::string_view path, std::string_view reason,
                        const std::vector<std::string>& messages) {
    std::string text = "No event could be read from ";
    text += path;
    text += ":\n";
    text += reason;
    for (const std::string& m : messages) {
        // Two line breaks leave a blank line before each message, and the text ends without a
        // break.
        text += "\n\n";
        text += m;
    }
    return text;
}

} // namespace osk
