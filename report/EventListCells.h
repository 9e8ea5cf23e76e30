// What a row of the event list shows: the texts of its nine columns, its
// colour (eventColour, model/EventQueries.h) and the role images of its
// units; its hint is the event hint (FillEventHint, report/EventHint.h).
// Made on demand for the rows being painted; nothing is stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace osk {

class Statistics;
class tUnitData;
struct LoadedLog;
struct pEvent;

namespace EventListColumn {
inline constexpr int marker = 0; // ">" on the selected row
inline constexpr int time = 1;
inline constexpr int event = 2;
inline constexpr int source = 3;
inline constexpr int dest = 4;
inline constexpr int spell = 5;
inline constexpr int amount = 6;
inline constexpr int special = 7;
inline constexpr int spellId = 8;
inline constexpr int count = 9;
} // namespace EventListColumn

inline constexpr std::array<std::string_view, EventListColumn::count> kEventListCaptions = {
    "", "Time", "Event", "Source", "Dest", "Spell", "Amount", "Spécial", "SpellID"};

// The text of one cell of the row of `e`. The time is relative to the
// selection's start, with its sign, whenever a selection start is given
// (also at 0), else the date and clock time "MM/DD  hh:mm:ss.cc"; units
// show their owner and read "Nil" when absent; an unknown spell shows
// "spell:" and its slot; `selectedRow` puts the ">" of column 0.
std::string eventListCell(const LoadedLog& log, const pEvent& e, int column,
                          std::optional<int32_t> selectionStart, bool selectedRow = false);

// The event kind's name without its leading blank, or for an event of
// unknown kind the keyword read from its line.
std::string eventKindText(const LoadedLog& log, const pEvent& e);
// "Amount": the amount when above 0, then the drained amount, the overkill,
// the effective heal and overheal, the shield's pool and its estimated
// absorb, each when above 0.
std::string eventAmountText(const pEvent& e);
// "Spécial": the hit label, the power type, the miss type (when nothing was
// absorbed, blocked or resisted), "BUFF" or "DEBUFF", the extra spell's
// name, then the absorbed, blocked and resisted amounts, run together.
std::string eventListSpecialText(const LoadedLog& log, const pEvent& e);

// The image of a unit in the "Source" and "Dest" columns: its role in the
// statistics shown, less one (0 tank, 1 healer, 2 damage dealer); -1 for
// no role, no unit or no statistics.
int unitRoleImage(const Statistics* stats, const tUnitData* u);

} // namespace osk
