/*
 * Prints one statistics run as JSON members or as readable text. Both outputs start with the
 * selection and the combat time and end with the spell lines of the chosen unit, if there is one.
 * In between, the JSON lists every unit of the log with its raw totals, while the text prints the
 * sorted rows of statsTable under each group. Spell lines of both outputs go through summarise, so
 * a change to its arithmetic shows up in both.
 */
#include "report/StatsReport.h"

#include "model/LoadedLog.h"
#include "model/Text.h"
#include "model/TimeText.h"
#include "model/UnitOps.h"
#include "report/Appendf.h"
#include "report/JsonWriter.h"

#include <algorithm>

namespace osk {

const char* roleText(uint8_t role) {
    switch (role) {
    case Role::tank:
        return "tank";
    case Role::healer:
        return "healer";
    case Role::damageDealer:
        return "damage";
    default:
        return "-";
    }
}

void writeSelection(JsonWriter& w, const rSelection& s) {
    // With no selection the fields are written as 0 and an empty name, whatever the struct still
    // holds, so the object has the same keys in either case.
    const bool none = s.state == SelectionState::none;
    w.beginObject();
    w.key("state").integer(int(s.state));
    w.key("start").integer(none ? 0 : s.start);
    w.key("end").integer(none ? 0 : s.end);
    w.key("firstIndex").integer(none ? 0 : s.firstIndex);
    w.key("name").string(none ? std::string_view() : std::string_view(s.name));
    w.endObject();
}

void appendSelectionText(std::string& out, const LoadedLog& log, const rSelection& s) {
    if (s.state == SelectionState::none) {
        out += "selection: none (the whole log)\n";
        return;
    }
    appendf(out, "selection: %s %s to %s\n", s.name.c_str(),
            timeText(s.start, 0, TimeStyle::clockCs, log.timeBase).c_str(),
            timeText(s.end, 0, TimeStyle::clockCs, log.timeBase).c_str());
}

namespace {

// --- JSON

void writePairs(JsonWriter& w, const StatTotals& t) {
    w.beginArray();
    // Totals are indexed from 1 to Stat::count, so the first pair written, at JSON index 0, is
    // total 1. Each pair is [in, out].
    for (int st = 1; st <= Stat::count; ++st)
        w.beginArray().integer(t[size_t(st)].in).integer(t[size_t(st)].out).endArray();
    w.endArray();
}

void writeGroups(JsonWriter& w, const Statistics& stats) {
    w.beginArray();
    for (const tGlobalNode& node : stats.groups) {
        w.beginObject();
        w.key("name").string(node.name);
        w.key("total").beginArray();
        // The three arrays of a group run over the same totals 1 to Stat::count, so equal
        // positions in them describe the same total.
        for (int st = 1; st <= Stat::count; ++st) w.integer(node.stats[size_t(st)].total);
        w.endArray();
        w.key("largestMerged").beginArray();
        for (int st = 1; st <= Stat::count; ++st) w.integer(node.stats[size_t(st)].largestMerged);
        w.endArray();
        w.key("share").beginArray();
        for (int st = 1; st <= Stat::count; ++st) w.general(node.stats[size_t(st)].share, 6);
        w.endArray();
        w.endObject();
    }
    w.endArray();
}

void writeUnit(JsonWriter& w, const tUnitData& u, const UnitStats& s) {
    w.beginObject();
    w.key("name").string(displayName(&u, DisplayName::withMerged));
    // A unit without an entry is written as "Nil", and one without an owner gets owner 0 below.
    w.key("entry").string(u.entry ? std::string_view(u.entry->name) : std::string_view("Nil"));
    w.key("displayId").integer(u.displayId);
    w.key("kind").integer(int(u.kind));
    w.key("group").integer(int(s.group));
    w.key("role").integer(int(s.role));
    w.key("owner").integer(u.owner ? u.owner->displayId : 0);
    w.key("listed").boolean(s.has(StatFlag::listed));
    w.key("own");
    writePairs(w, s.own);
    w.key("merged");
    writePairs(w, s.merged);
    w.key("activity").integer(s.activity);
    w.key("mergedActivity").integer(s.mergedActivity);
    w.key("healthEstimate").integer(u.healthEstimate);
    w.endObject();
}

void writeUnits(JsonWriter& w, const LoadedLog& log, const Statistics& stats) {
    // Stands in for units that the statistics build has no record of, so they are still listed,
    // with default values, and the list covers every instance in the log.
    const UnitStats none;
    w.beginArray();
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances) {
            const UnitStats* s = stats.of(u.get());
            writeUnit(w, *u, s ? *s : none);
        }
    w.endArray();
}

// --- spell lines: what both outputs show of one line

struct LineSummary {
    int64_t damage, effectiveHeal, rawHeal, hits, crits, misses, average;
    int32_t min, max;
};

LineSummary summarise(const tRotationLine& l) {
    // Value-initialised, so min and max start at 0; the loop below relies on 0 meaning "nothing
    // found yet".
    LineSummary s{};
    // The first operand is widened to 64 bits, which makes the whole sum 64-bit and keeps two
    // large 32-bit counters from overflowing.
    s.damage = int64_t(l[C::dmg]) + l[C::dotDmg];
    s.effectiveHeal = int64_t(l[C::effHeal]) + l[C::effHot];
    s.rawHeal = int64_t(l[C::rawHeal]) + l[C::rawHot];
    s.crits = int64_t(l[C::crit]) + l[C::tickCrit] + l[C::healCrit] + l[C::hotCrit];
    // Swings that were not direct hits, plus the missed ticks: 10 swings with 8 direct hits and 1
    // missed tick give 3.
    s.misses = l.swings() - l.directHits() + l[C::tickMiss];
    const int64_t damageHits = l.directHits() + l[C::tick] + l[C::tickCrit];
    const int64_t healHits = l.healHits() + l.periodicHealTicks();
    s.hits = damageHits + healHits;
    // Damage decides which average is shown. A line with 900 damage in 3 damage hits shows 300,
    // even if it healed as well; effective healing per heal hit is used only when damage is 0. The
    // hits figure counts both sorts, so average times hits need not give the damage back.
    s.average = s.damage != 0 ? roundedRatio(double(s.damage), double(damageHits))
                              : roundedRatio(double(s.effectiveHeal), double(healHits));
    // Each minimum slot n has its maximum at n + maxOffset, so one loop covers both.
    for (int n = C::minHit; n < C::maxHit; ++n) {
        const int32_t lo = l[n];
        // A slot of 0 is skipped, or it would win as the smallest value: slots 0, 120 and 80 give
        // a minimum of 80. If all slots are 0, the minimum stays 0.
        if (lo > 0 && (s.min == 0 || lo < s.min)) s.min = lo;
        s.max = std::max(s.max, l[n + C::maxOffset]);
    }
    return s;
}

void writeLine(JsonWriter& w, const tRotationLine& l, const LoadedLog& log) {
    const LineSummary s = summarise(l);
    w.beginObject();
    // A total line gets a fixed label instead of a name looked up from the spells and units.
    w.key("name").string(l.totalLine ? std::string("Total") : l.name(log.spells, log.units));
    w.key("spell").integer(l.spell);
    w.key("affiliateId").integer(l.affiliateId);
    w.key("passed").integer(int(l.passed));
    w.key("kinds").integer(int(l.kinds));
    w.key("damage").integer(s.damage);
    w.key("effectiveHeal").integer(s.effectiveHeal);
    w.key("rawHeal").integer(s.rawHeal);
    w.key("hits").integer(s.hits);
    w.key("crits").integer(s.crits);
    w.key("misses").integer(s.misses);
    w.key("average").integer(s.average);
    w.key("min").integer(s.min);
    w.key("max").integer(s.max);
    w.key("c").beginArray();
    // The raw counters follow the derived figures. They start at index 1, so counter n is at
    // position n - 1 of the JSON array.
    for (int n = 1; n <= C::last; ++n) w.integer(l[n]);
    w.endArray();
    w.endObject();
}

void writeLines(JsonWriter& w, const std::vector<tRotationLine>& lines, const LoadedLog& log) {
    w.beginArray();
    for (const tRotationLine& l : lines) writeLine(w, l, log);
    w.endArray();
}

// --- readable text

// amount per second of `timeCs` centiseconds; 0 for no time.
double perSecond(int64_t amount, int32_t timeCs) {
    // The factor 100 turns centiseconds into seconds: 50000 over 2000 cs, which is 20 seconds,
    // gives 2500 per second.
    return timeCs > 0 ? double(amount) * 100.0 / timeCs : 0.0;
}

// activity as a percentage of the combat time; 0 for no combat time.
double activityPercent(int32_t activity, int32_t combatTime) {
    // Both times are in the same unit, so it cancels out: 1500 active out of 2000 gives 75.
    return combatTime > 0 ? double(activity) * 100.0 / combatTime : 0.0;
}

void appendLinesText(std::string& out, const char* title, const std::vector<tRotationLine>& lines,
                     const tRotationLine& total, const LoadedLog& log) {
    // The widths in this heading have to match those of the row format below, 32 for the name and
    // then 10, 10, 6, 6, 6, 8, 8, 8, or the columns drift apart.
    appendf(out, "%s:\n  %-32s %10s %10s %6s %6s %6s %8s %8s %8s\n", title, "spell", "damage",
            "eff.heal", "hits", "crits", "misses", "average", "min", "max");
    const auto row = [&](const tRotationLine& l) {
        const LineSummary s = summarise(l);
        const std::string name = l.totalLine ? "Total" : l.name(log.spells, log.units);
        // The casts to long long match %lld, since int64_t may be a different type on some
        // platforms; min and max are 32-bit and use %d.
        appendf(out, "  %s %10lld %10lld %6lld %6lld %6lld %8lld %8d %8d\n",
                fitColumn(name, 32).c_str(), (long long)s.damage, (long long)s.effectiveHeal,
                (long long)s.hits, (long long)s.crits, (long long)s.misses, (long long)s.average,
                s.min, s.max);
    };
    for (const tRotationLine& l : lines) row(l);
    row(total);
}

void appendTableText(std::string& out, const Statistics& stats) {
    const std::vector<StatsTableRow> rows = statsTable(stats);
    for (uint8_t g = 0; g < StatGroup::count; ++g) {
        appendf(out, "\n%s\n  %-32s %10s %9s %10s %10s %10s %9s %6s %s\n",
                std::string(stats.groups[g].name).c_str(), "unit", "damage", "dps", "eff.heal",
                "raw.heal", "taken", "absorbs", "active", "role");
        // Picks this group's rows from the one list built above, which is already in order of
        // damage. A group without rows still gets its heading.
        for (const StatsTableRow& r : rows) {
            if (r.group != g) continue;
            const std::string name = displayName(r.unit, DisplayName::withMerged);
            appendf(out, "  %s %10lld %9.1f %10lld %10lld %10lld %9lld %5.1f%% %s\n",
                    fitColumn(name, 32).c_str(), (long long)r.damageDone,
                    perSecond(r.damageDone, stats.combatTime), (long long)r.effectiveHeal,
                    (long long)r.rawHeal, (long long)r.damageTaken, (long long)r.absorbs,
                    activityPercent(r.activity, stats.combatTime), roleText(r.role));
        }
    }
}

} // namespace

std::vector<StatsTableRow> statsTable(const Statistics& stats) {
    std::vector<StatsTableRow> rows;
    for (const StatRow& r : stats.rows) {
        // The test parent >= 0 guards the index into stats.rows. Rows below a merged row have a
        // parent that is not a group and are left out, since the totals of the merged row are used
        // for them.
        const bool top = r.parent >= 0 && stats.rows[size_t(r.parent)].kind == StatRow::Kind::Group;
        if (!top) continue;
        // Dereferenced without a check: the instance of each such row must be known to the same
        // statistics build.
        const UnitStats& u = *stats.of(r.instance);
        // Adds the in and out halves of the merged totals. FillStatsTemplate reads the in half
        // alone, so its numbers can differ from this table.
        const auto total = [&u](int st) { return u.merged[size_t(st)].total(); };
        rows.push_back({r.instance, r.group, u.role, total(Stat::damageDone),
                        total(Stat::effectiveHealDone), total(Stat::rawHealDone),
                        total(Stat::damageTaken), total(Stat::absorbDone), u.mergedActivity});
    }
    // Stable, so units of one group with equal damage keep the order they have in stats.rows,
    // which follows the last sort of the tree.
    std::stable_sort(rows.begin(), rows.end(), [](const StatsTableRow& a, const StatsTableRow& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.damageDone > b.damageDone;
    });
    return rows;
}

void writeStatsMembers(JsonWriter& w, const LoadedLog& log, const StatsRun& run) {
    w.key("maxAbsorbRow").integer(log.analysis.maxAbsorbRow);
    w.key("selection");
    writeSelection(w, run.selection);
    w.key("combatTime").integer(run.stats.combatTime);
    w.key("groups");
    writeGroups(w, run.stats);
    w.key("units");
    writeUnits(w, log, run.stats);
    // Without a unit the "unitLines" key is left out altogether, not written as empty.
    if (!run.unit) return;
    w.key("unitLines").beginObject();
    w.key("unit").string(displayName(run.unit, DisplayName::withMerged));
    w.key("outgoing");
    writeLines(w, run.lines.outgoing, log);
    w.key("incoming");
    writeLines(w, run.lines.incoming, log);
    w.key("outgoingTotal");
    writeLine(w, run.lines.outgoingTotal, log);
    w.key("incomingTotal");
    writeLine(w, run.lines.incomingTotal, log);
    w.endObject();
}

std::string statsJson(const LoadedLog& log, const StatsRun& run) {
    std::string out;
    // The writer appends to out, so the string is complete only after the closing endObject.
    JsonWriter w(out);
    w.beginObject();
    writeStatsMembers(w, log, run);
    w.endObject();
    return out;
}

void appendStatsText(std::string& out, const LoadedLog& log, const StatsRun& run) {
    appendSelectionText(out, log, run.selection);
    appendf(out, "combat time: %s\nmax absorb row: %d\n",
            durationText(run.stats.combatTime, false).c_str(), log.analysis.maxAbsorbRow);
    appendTableText(out, run.stats);
    // The selection, combat time and group tables are printed for any run; only the spell lines
    // need a unit.
    if (!run.unit) return;
    appendf(out, "\nunit: %s\n", displayName(run.unit, DisplayName::withMerged).c_str());
    appendLinesText(out, "outgoing", run.lines.outgoing, run.lines.outgoingTotal, log);
    appendLinesText(out, "incoming", run.lines.incoming, run.lines.incomingTotal, log);
}

} // namespace osk
