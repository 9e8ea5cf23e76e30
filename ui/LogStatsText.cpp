/*
 * Appends label and number pairs to one string in a fixed order, with the numbers as plain decimal
 * integers.
 */
#include "ui/LogStatsText.h"

namespace osk::ui {

std::string formatLogStats(const LogStatsNumbers& n) {
    std::string text;
    auto line = [&text](const std::string& label, int64_t value) {
        // The break goes before every line but the first, so the text has no trailing newline.
        if (!text.empty()) text += '\n';
        text += label;
        text += std::to_string(value);
    };
    line("Events: ", n.events);
    line("SpellIdMax: ", n.spellIdMax);
    line("NpcIdMax: ", n.npcIdMax);
    line("SpellCount: ", n.spellCount);
    line("NPCCount: ", n.npcCount);
    line("CombatBlock: ", n.combatBlocks);
    // Times stay in centiseconds: 12.34 s shows as 1234.
    line("time Min: ", n.timeMin);
    line("time Max: ", n.timeMax);
    line("MaxAbsorbRow: ", n.maxAbsorbRow);
    for (size_t i = 0; i < n.raidMarkIntervals.size(); ++i)
        line("markedlist" + std::to_string(i + 1) + " count: ", n.raidMarkIntervals[i]);
    if (n.chatLines > 0) line("ChatLines: ", n.chatLines);
    return text;
}

} // namespace osk::ui
