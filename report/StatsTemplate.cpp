/*
 * Fills the named statistics placeholders of a template with the numbers of one unit. numbersOf
 * first copies what is needed from the build into a plain UnitNumbers, choosing own or merged
 * totals by mode. The callback then finds each placeholder's name in a table and appends an
 * amount, a share, a rate or the name. A unit without statistics leaves UnitNumbers at its zero
 * defaults, which the later steps turn into zeros and empty shares.
 */
#include "report/StatsTemplate.h"

#include "model/Text.h"
#include "model/UnitData.h"
#include "model/UnitOps.h"
#include "report/Appendf.h"
#include "report/Placeholders.h"
#include "stats/Statistics.h"
#include "stats/tRotationLine.h"

#include <array>

namespace osk {
namespace {

// The values are positions in kStatsPlaceholders, so both lists must keep the same order.
// Inserting a name in only one of them would shift every later placeholder to the wrong number.
enum StatsPlaceholder : int {
    kUnitName,
    kDpsOut,
    kDpsOutPercent,
    kDpsIn,
    kDpsInPercent,
    kHpsIn,
    kHpsInPercent,
    kHpsOut,
    kHpsOutPercent,
    kEffHpsOut,
    kEffHpsOutPercent,
    kOhPercent,
    kActivity,
    kActiveDps,
    kTotalDps,
    kActiveHps,
    kTotalHps,
    kActiveEhps,
    kTotalEhps,
};
constexpr std::array<std::string_view, 19> kStatsPlaceholders = {
    "STATS_UNITNAME",      "STATS_DPS_OUT",     "STATS_DPS_OUT_PERCENT", "STATS_DPS_IN",
    "STATS_DPS_IN_PERCENT", "STATS_HPS_IN",     "STATS_HPS_IN_PERCENT",  "STATS_HPS_OUT",
    "STATS_HPS_OUT_PERCENT", "STATS_EFFHPS_OUT", "STATS_EFFHPS_OUT_PERCENT", "STATS_OH_PERCENT",
    "STATS_ACTIVITY",      "STATS_ACTIVEDPS",   "STATS_TOTALDPS",        "STATS_ACTIVEHPS",
    "STATS_TOTALHPS",      "STATS_ACTIVEEHPS",  "STATS_TOTALEHPS"};

// The numbers of one unit in one mode.
struct UnitNumbers {
    // Indexed by the Stat constants; slot 0 stays unused.
    std::array<int64_t, Stat::count + 1> in{}; // "in" value of totals 1..7
    std::array<int64_t, Stat::count + 1> groupTotal{};
    int64_t activity = 0;
    int64_t combatTime = 0;
    bool player = false;
    bool petsAssigned = false;
};

UnitNumbers numbersOf(const Statistics& stats, const tUnitData* unit, int mode) {
    UnitNumbers n;
    const UnitStats* s = stats.of(unit);
    // Returning here leaves player false, so the shares of an unknown unit are empty and its
    // amounts are 0.
    if (!s) return n;
    const bool merged = mode == 2;
    const StatTotals& totals = merged ? s->merged : s->own;
    // A group number outside the array falls back to group 1, which keeps the index in range.
    const tGlobalNode& group = stats.groups[s->group < StatGroup::count ? s->group : 1];
    for (int k = 1; k <= Stat::count; ++k) {
        n.in[size_t(k)] = totals[size_t(k)].in;
        n.groupTotal[size_t(k)] = group.stats[size_t(k)].total;
    }
    n.activity = merged ? s->mergedActivity : s->activity;
    n.combatTime = s->combatTime;
    n.player = unit->kind == UnitKind::player;
    // Needs merged mode as well as the flag, so the "(+pets)" mark never appears beside the unit's
    // own numbers.
    n.petsAssigned = merged && s->has(StatFlag::affiliatesAssigned);
    return n;
}

void appendPercent(std::string& out, double part, double whole) {
    // A part of 25 in a whole of 200 gives "12.5%". A whole of 0 gives "0.0%" instead of a
    // division by zero.
    appendf(out, "%.1f%%", whole == 0 ? 0.0 : part * 100.0 / whole);
}

// Empty for units that are not players.
void appendShare(std::string& out, const UnitNumbers& n, int stat) {
    if (n.player) appendPercent(out, double(n.in[size_t(stat)]), double(n.groupTotal[size_t(stat)]));
}

// value per second of `cs` centiseconds, rounded.
void appendRate(std::string& out, int64_t value, int64_t cs) {
    // The factor 100 turns centiseconds into seconds: 90000 over 6000 cs, one minute, gives 1500.
    out += std::to_string(roundedRatio(double(value) * 100.0, double(cs)));
}

} // namespace

std::string FillStatsTemplate(std::string_view text, const Statistics& stats,
                              const tUnitData* unit, int mode) {
    const UnitNumbers n = numbersOf(stats, unit, mode);
    // Read once before the replacement, so each placeholder works on the same numbers however
    // often it occurs in the text.
    const int64_t DD = n.in[Stat::damageDone], DT = n.in[Stat::damageTaken],
                  EH = n.in[Stat::effectiveHealDone], RH = n.in[Stat::rawHealDone],
                  HT = n.in[Stat::healingTaken];
    return replacePlaceholders(text, [&](std::string_view inner, std::string& out) {
        switch (placeholderIndex(inner, kStatsPlaceholders)) {
        case kUnitName:
            appendHtmlEscaped(out, displayName(unit, DisplayName::withOwner));
            if (n.petsAssigned) out += " (+pets)";
            break;
        case kDpsOut: out += std::to_string(DD); break;
        case kDpsOutPercent: appendShare(out, n, Stat::damageDone); break;
        case kDpsIn: out += std::to_string(DT); break;
        case kDpsInPercent: appendShare(out, n, Stat::damageTaken); break;
        case kHpsIn: out += std::to_string(HT); break;
        case kHpsInPercent: appendShare(out, n, Stat::healingTaken); break;
        case kHpsOut: out += std::to_string(RH); break;
        case kHpsOutPercent: appendShare(out, n, Stat::rawHealDone); break;
        case kEffHpsOut: out += std::to_string(EH); break;
        case kEffHpsOutPercent: appendShare(out, n, Stat::effectiveHealDone); break;
        case kOhPercent:
            // Overheal is the raw healing that had no effect: 1000 raw and 800 effective give
            // (1000 - 800) / 1000, "20.0%". Without raw healing it is "0.0%".
            if (n.player) appendPercent(out, double(RH - EH), double(RH));
            break;
        case kActivity: appendPercent(out, double(n.activity), double(n.combatTime)); break;
        // The Active rates divide by the unit's activity and the Total rates by the combat time.
        // With 60000 damage, 2000 cs of activity and 3000 cs of combat, the active rate is 3000
        // and the total rate 2000.
        case kActiveDps: appendRate(out, DD, n.activity); break;
        case kTotalDps: appendRate(out, DD, n.combatTime); break;
        case kActiveHps: appendRate(out, RH, n.activity); break;
        case kTotalHps: appendRate(out, RH, n.combatTime); break;
        case kActiveEhps: appendRate(out, EH, n.activity); break;
        case kTotalEhps: appendRate(out, EH, n.combatTime); break;
        // Names not in the table end here, and false reports to replacePlaceholders that nothing
        // was filled in.
        default: return false;
        }
        return true;
    });
}

} // namespace osk
