#include "report/StatsReport.h"

#include "model/Text.h"

#include "model/LoadedLog.h"
#include "model/TimeText.h"
#include "model/UnitOps.h"
#include "report/Json.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <cstdio>

namespace osk {
namespace {

// A stat option and the button it sets. Inverted flags name the opposite
// of their button: --friend-damage releases "no friend damage".
struct StatOptionFlag {
    std::string_view name;
    bool StatOptions::*field;
    bool inverted;
};
constexpr StatOptionFlag kStatFlags[] = {
    {"use-filter", &StatOptions::useFilter, false},
    {"use-unit-ref", &StatOptions::useUnitRef, false},
    {"only-combat", &StatOptions::onlyCombat, false},
    {"show-absorbs", &StatOptions::showAbsorbs, false},
    {"merge-absorbs", &StatOptions::mergeAbsorbs, false},
    {"assign-affiliates", &StatOptions::assignAffiliates, false},
    {"friend-damage", &StatOptions::noFriendDamage, true},
    {"enemy-heal", &StatOptions::noEnemyHeal, true},
};

template <class... Args> void appendf(std::string& out, const char* format, Args... args) {
    char text[512];
    const int n = std::snprintf(text, sizeof text, format, args...);
    out.append(text, size_t(std::clamp(n, 0, int(sizeof text) - 1)));
}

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

// --- JSON

void appendPairs(std::string& out, const StatTotals& t) {
    out += '[';
    for (int st = 1; st <= Stat::count; ++st)
        appendf(out, "%s[%d,%d]", st > 1 ? "," : "", t[size_t(st)].in, t[size_t(st)].out);
    out += ']';
}

template <class F> void appendSeven(std::string& out, const char* format, F value) {
    out += '[';
    for (int st = 1; st <= Stat::count; ++st) {
        if (st > 1) out += ',';
        appendf(out, format, value(st));
    }
    out += ']';
}

void appendSelectionJson(std::string& out, const rSelection& s) {
    if (s.state == SelectionState::none) {
        out += ",\"selection\":{\"state\":0,\"start\":0,\"end\":0,\"firstIndex\":0,\"name\":\"\"}";
        return;
    }
    appendf(out, ",\"selection\":{\"state\":%d,\"start\":%d,\"end\":%d,\"firstIndex\":%d,\"name\":",
            int(s.state), s.start, s.end, s.firstIndex);
    appendJsonString(out, s.name);
    out += '}';
}

void appendGroupsJson(std::string& out, const Statistics& stats) {
    out += ",\"groups\":[";
    for (size_t g = 0; g < stats.groups.size(); ++g) {
        const tGlobalNode& node = stats.groups[g];
        out += g ? ",{\"name\":" : "{\"name\":";
        appendJsonString(out, node.name);
        out += ",\"total\":";
        appendSeven(out, "%lld", [&](int st) { return (long long)node.stats[size_t(st)].total; });
        out += ",\"largestMerged\":";
        appendSeven(out, "%lld",
                    [&](int st) { return (long long)node.stats[size_t(st)].largestMerged; });
        out += ",\"share\":";
        appendSeven(out, "%.6g", [&](int st) { return node.stats[size_t(st)].share; });
        out += '}';
    }
    out += ']';
}

void appendUnitJson(std::string& out, const tUnitData& u, const UnitStats& s) {
    out += "{\"name\":";
    appendJsonString(out, displayName(&u, DisplayName::withMerged));
    out += ",\"entry\":";
    appendJsonString(out, u.entry ? u.entry->name : std::string("Nil"));
    appendf(out,
            ",\"displayId\":%d,\"kind\":%d,\"group\":%d,\"role\":%d,\"owner\":%d,\"listed\":%s",
            u.displayId, int(u.kind), int(s.group), int(s.role), u.owner ? u.owner->displayId : 0,
            s.has(StatFlag::listed) ? "true" : "false");
    out += ",\"own\":";
    appendPairs(out, s.own);
    out += ",\"merged\":";
    appendPairs(out, s.merged);
    appendf(out, ",\"activity\":%d,\"mergedActivity\":%d,\"healthEstimate\":%d}", s.activity,
            s.mergedActivity, u.healthEstimate);
}

void appendUnitsJson(std::string& out, const LoadedLog& log, const Statistics& stats) {
    out += ",\"units\":[";
    bool first = true;
    const UnitStats none;
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances) {
            if (!first) out += ',';
            first = false;
            const UnitStats* s = stats.of(u.get());
            appendUnitJson(out, *u, s ? *s : none);
        }
    out += ']';
}

// --- spell lines: what both outputs show of one line

struct LineSummary {
    int64_t damage, effectiveHeal, rawHeal, hits, crits, misses, average;
    int32_t min, max;
};

LineSummary summarise(const tRotationLine& l) {
    LineSummary s{};
    s.damage = int64_t(l[C::dmg]) + l[C::dotDmg];
    s.effectiveHeal = int64_t(l[C::effHeal]) + l[C::effHot];
    s.rawHeal = int64_t(l[C::rawHeal]) + l[C::rawHot];
    s.crits = int64_t(l[C::crit]) + l[C::tickCrit] + l[C::healCrit] + l[C::hotCrit];
    s.misses = l.swings() - l.directHits() + l[C::tickMiss];
    const int64_t damageHits = l.directHits() + l[C::tick] + l[C::tickCrit];
    const int64_t healHits = l.healHits() + l.periodicHealTicks();
    s.hits = damageHits + healHits;
    s.average = s.damage != 0 ? roundedRatio(double(s.damage), double(damageHits))
                              : roundedRatio(double(s.effectiveHeal), double(healHits));
    for (int n = C::minHit; n < C::maxHit; ++n) {
        const int32_t lo = l[n];
        if (lo > 0 && (s.min == 0 || lo < s.min)) s.min = lo;
        s.max = std::max(s.max, l[n + C::maxOffset]);
    }
    return s;
}

void appendLineJson(std::string& out, const tRotationLine& l, const LoadedLog& log) {
    const LineSummary s = summarise(l);
    out += "{\"name\":";
    appendJsonString(out, l.totalLine ? std::string("Total") : l.name(log.spells, log.units));
    appendf(out,
            ",\"spell\":%d,\"affiliateId\":%d,\"passed\":%d,\"kinds\":%d,\"damage\":%lld,"
            "\"effectiveHeal\":%lld,\"rawHeal\":%lld,\"hits\":%lld,\"crits\":%lld,"
            "\"misses\":%lld,\"average\":%lld,\"min\":%d,\"max\":%d,\"c\":[",
            l.spell, l.affiliateId, int(l.passed), int(l.kinds), (long long)s.damage,
            (long long)s.effectiveHeal, (long long)s.rawHeal, (long long)s.hits, (long long)s.crits,
            (long long)s.misses, (long long)s.average, s.min, s.max);
    for (int n = 1; n <= C::last; ++n) appendf(out, n > 1 ? ",%d" : "%d", l[n]);
    out += "]}";
}

void appendLinesJson(std::string& out, const std::vector<tRotationLine>& lines,
                     const LoadedLog& log) {
    out += '[';
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += ',';
        appendLineJson(out, lines[i], log);
    }
    out += ']';
}

// --- readable text

void appendLinesText(std::string& out, const char* title, const std::vector<tRotationLine>& lines,
                     const tRotationLine& total, const LoadedLog& log) {
    appendf(out, "%s:\n  %-32s %10s %10s %6s %6s %6s %8s %8s %8s\n", title, "spell", "damage",
            "eff.heal", "hits", "crits", "misses", "average", "min", "max");
    const auto row = [&](const tRotationLine& l) {
        const LineSummary s = summarise(l);
        const std::string name = l.totalLine ? "Total" : l.name(log.spells, log.units);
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

bool applyStatOptionFlag(std::string_view arg, StatOptions& o) {
    if (!arg.starts_with("--")) return false;
    std::string_view name = arg.substr(2);
    const bool no = name.starts_with("no-");
    if (no) name.remove_prefix(3);
    for (const StatOptionFlag& f : kStatFlags)
        if (f.name == name) {
            o.*f.field = no == f.inverted;
            return true;
        }
    return false;
}

std::vector<StatsTableRow> statsTable(const Statistics& stats) {
    std::vector<StatsTableRow> rows;
    for (const StatRow& r : stats.rows) {
        const bool top = r.parent >= 0 && stats.rows[size_t(r.parent)].kind == StatRow::Kind::Group;
        if (!top) continue;
        const UnitStats& u = *stats.of(r.instance);
        const auto total = [&u](int st) { return u.merged[size_t(st)].total(); };
        rows.push_back({r.instance, r.group, u.role, total(Stat::damageDone),
                        total(Stat::effectiveHealDone), total(Stat::rawHealDone),
                        total(Stat::damageTaken), total(Stat::absorbDone), u.mergedActivity});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const StatsTableRow& a, const StatsTableRow& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.damageDone > b.damageDone;
    });
    return rows;
}

double perSecond(int64_t amount, int32_t timeCs) {
    return timeCs > 0 ? double(amount) * 100.0 / timeCs : 0.0;
}

double activityPercent(int32_t activity, int32_t combatTime) {
    return combatTime > 0 ? double(activity) * 100.0 / combatTime : 0.0;
}

tUnitData* findUnitByName(const LoadedLog& log, const Statistics& stats, std::string_view name) {
    tUnitData* first = nullptr;
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances) {
            if (entry->name != name && displayName(u.get(), DisplayName::withMerged) != name)
                continue;
            const UnitStats* s = stats.of(u.get());
            if (s && s->has(StatFlag::listed)) return u.get();
            if (!first) first = u.get();
        }
    return first;
}

std::string runStats(LoadedLog& log, AppContext& app, Host& host, const StatOptions& options,
                     int32_t block, const std::string* unitName, StatsRun& run) {
    run.selection = rSelection{};
    run.unit = nullptr;
    run.lines = UnitLines{};
    selectCombatBlock(run.selection, log, block);
    buildStatistics(run.stats, log, run.filters, app, run.selection, options, host);
    publishStatistics(run.stats, log);
    if (!unitName) return {};
    run.unit = findUnitByName(log, run.stats, *unitName);
    if (!run.unit) return "no unit named '" + *unitName + "'";
    run.lines = buildUnitLines(log, run.filters, app, run.stats, *run.unit,
                               unitRowHasChildren(run.stats, *run.unit));
    sortByName(run.lines.outgoing, log);
    sortByName(run.lines.incoming, log);
    return {};
}

void appendStatsJson(std::string& out, const LoadedLog& log, const StatsRun& run) {
    appendf(out, ",\"maxAbsorbRow\":%d", log.analysis.maxAbsorbRow);
    appendSelectionJson(out, run.selection);
    appendf(out, ",\"combatTime\":%d", run.stats.combatTime);
    appendGroupsJson(out, run.stats);
    appendUnitsJson(out, log, run.stats);
    if (!run.unit) return;
    out += ",\"unitLines\":{\"unit\":";
    appendJsonString(out, displayName(run.unit, DisplayName::withMerged));
    out += ",\"outgoing\":";
    appendLinesJson(out, run.lines.outgoing, log);
    out += ",\"incoming\":";
    appendLinesJson(out, run.lines.incoming, log);
    out += ",\"outgoingTotal\":";
    appendLineJson(out, run.lines.outgoingTotal, log);
    out += ",\"incomingTotal\":";
    appendLineJson(out, run.lines.incomingTotal, log);
    out += '}';
}

void appendStatsText(std::string& out, const LoadedLog& log, const StatsRun& run) {
    const rSelection& s = run.selection;
    if (s.state == SelectionState::none) {
        out += "selection: none (the whole log)\n";
    } else {
        appendf(out, "selection: %s %s to %s\n", s.name.c_str(),
                timeText(s.start, 0, TimeStyle::clockCs, log.timeBase).c_str(),
                timeText(s.end, 0, TimeStyle::clockCs, log.timeBase).c_str());
    }
    appendf(out, "combat time: %s\nmax absorb row: %d\n",
            durationText(run.stats.combatTime, false).c_str(), log.analysis.maxAbsorbRow);
    appendTableText(out, run.stats);
    if (!run.unit) return;
    appendf(out, "\nunit: %s\n", displayName(run.unit, DisplayName::withMerged).c_str());
    appendLinesText(out, "outgoing", run.lines.outgoing, run.lines.outgoingTotal, log);
    appendLinesText(out, "incoming", run.lines.incoming, run.lines.incomingTotal, log);
}

} // namespace osk
