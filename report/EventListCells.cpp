/*
 * Builds the texts of an event row afresh on each call. eventListCell picks the builder by column
 * number; the amount and special texts both start from eventValues and append the parts that apply
 * in a fixed order. No state is kept between calls, so cells can be asked for in any order.
 */
#include "report/EventListCells.h"

#include "analysis/EventValues.h"
#include "model/EventKinds.h"
#include "model/EventQueries.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/Schools.h"
#include "model/TimeText.h"
#include "model/UnitOps.h"
#include "report/Appendf.h"
#include "stats/Statistics.h"

namespace osk {
namespace {

namespace Col = EventListColumn;
using T = EventTag;

std::string timeCell(const LoadedLog& log, const pEvent& e, std::optional<int32_t> start) {
    // Widening to 64 bits before the subtraction keeps it from overflowing. An event at 57500 with
    // a start of 60000 gives -2500.
    if (start) return durationText(int64_t{e.time} - *start, true);
    return timeText(e.time, 0, TimeStyle::dateClockCs, log.timeBase);
}

} // namespace

std::string eventKindText(const LoadedLog& log, const pEvent& e) {
    const std::vector<std::string>& unknown = log.load.unknownEventNames;
    // For an unknown kind value1 is an index into the names collected at loading; an index out of
    // range falls back to the kind's name.
    if (e.kind == EventKind::UNKNOWN && e.value1 >= 0 && size_t(e.value1) < unknown.size())
        return unknown[size_t(e.value1)];
    return kindName(e.kind);
}

std::string eventAmountText(const pEvent& e) {
    const EventValues v = eventValues(e);
    std::string s = v.amount > 0 ? std::to_string(v.amount) : std::string();
    appendPositive(s, " (", v.drained, ")");
    appendPositive(s, " (OD: ", v.overkill, ")");
    // The amount includes the overheal: 5000 with 1200 overheal reads "5000 (EFF: 3800 | OH:
    // 1200)".
    if (v.overheal > 0)
        s += " (EFF: " + std::to_string(int64_t{v.amount} - v.overheal) +
             " | OH: " + std::to_string(v.overheal) + ")";
    appendPositive(s, " ABS(pool): ", v.auraAmount, " ");
    appendPositive(s, " eABS: ", v.absorbEffective, " ");
    return s;
}

std::string eventListSpecialText(const LoadedLog& log, const pEvent& e) {
    const EventValues v = eventValues(e);
    std::string s = hitText(true, hitType(e), " ");
    s += powerTypeName(v.powerType);
    // A partly absorbed, blocked or resisted hit shows those amounts instead of a miss type: 300
    // absorbed and 50 resisted end the text with "ABSORB:300 RESIST:50 ".
    s += missText(v.absorbed == 0 && v.blocked == 0 && v.resisted == 0, v.missType, "");
    s += auraTypeText(e);
    if (v.extraSpell > 0) s += log.spells.spellName(v.extraSpell, false);
    appendPositive(s, "ABSORB:", v.absorbed, " ");
    appendPositive(s, e.tags.has(T::eventIsCriticalBlock) ? "BLOCK(crit):" : "BLOCK:", v.blocked,
                   " ");
    appendPositive(s, "RESIST:", v.resisted, " ");
    return s;
}

std::string eventListCell(const LoadedLog& log, const pEvent& e, int column,
                          std::optional<int32_t> selectionStart, bool selectedRow) {
    switch (column) {
    case Col::marker:
        return selectedRow ? ">" : "";
    case Col::time:
        return timeCell(log, e, selectionStart);
    case Col::event:
        return eventKindText(log, e);
    case Col::source:
        return displayName(e.source, DisplayName::withOwner);
    case Col::dest:
        return displayName(e.dest, DisplayName::withOwner);
    case Col::spell:
        return log.spells.spellName(e.spell, false);
    case Col::amount:
        return eventAmountText(e);
    case Col::special:
        return eventListSpecialText(log, e);
    case Col::spellId:
        return e.spell > 0 ? std::to_string(e.spell) : std::string();
    default:
        return {};
    }
}

int unitRoleImage(const Statistics* stats, const tUnitData* u) {
    // A unit for which the statistics return null also ends as -1.
    const UnitStats* s = stats && u ? stats->of(u) : nullptr;
    return s && s->role != Role::none ? int(s->role) - 1 : -1;
}

} // namespace osk
