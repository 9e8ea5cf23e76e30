/*
 * Turns the counters gathered by a scan into finished statistics and then into a tree of rows. The
 * first phase goes entry by entry: it finds the largest deficit, finishes each instance and
 * appends those that took part to `s_.listed`. The second phase works from that list, so it has to
 * follow the first; it merges instances, adds the rows and sums the groups. Rows refer to each
 * other by index into `s_.rows`, where -1 means no parent or no row yet.
 */
#include "stats/StatsFinish.h"

#include "analysis/NpcOptions.h"
#include "model/ClassTable.h"
#include "model/LoadedLog.h"
#include "model/UnitOps.h"
#include "stats/ChildRows.h"
#include "stats/Statistics.h"

#include <algorithm>

namespace osk {
namespace {

constexpr int32_t kMinimumActivity = 600; // cs, for any unit that acted

const ClassStat& classOf(const UnitStats& u) {
    return classStat(u.unitClass);
}

// Looks at the direct owner and no further up.
bool flagOnSelfOrOwner(const tUnitData& u, uint16_t flag) {
    return (u.instanceFlags & flag) || (u.owner && (u.owner->instanceFlags & flag));
}

bool anyTotal(const UnitStats& u) {
    for (int s = 1; s <= Stat::count; ++s)
        if (u.own[size_t(s)].total() != 0) return true;
    return false;
}

class EntryFinish {
public:
    EntryFinish(Statistics& s, tUnitInfo& entry) : s_(s), entry_(entry) {}

    // Scans all instances before finishing the first, because each health estimate uses the
    // largest deficit of the whole entry.
    void run() {
        scanInstances();
        if (s_.range.blockBuild && entry_.kind != UnitKind::player) {
            int32_t registered = entry_.params.registeredHealth;
            // The deficit of a dead instance replaces the registered health even when it is lower.
            // With 1000 registered and a largest deficit of 900, a dead instance gives 900 and a
            // living one 1000.
            if (largestDead_) {
                registered = largest_;
                s_.registeredHealth.emplace_back(&entry_, registered);
            }
            largest_ = std::max(largest_, registered);
        }
        for (auto& inst : entry_.instances)
            if (UnitStats* u = s_.of(inst.get())) finish(*inst, *u);
    }

private:
    // The largest max deficit of the entry, whether the instance that
    // raised it is dead, and which instances count.
    void scanInstances() {
        // True from the start for the two boss options; otherwise it turns true at the first
        // instance owned by a raid member and stays so for those after it.
        bool counted =
            (entry_.params.options & (NpcOption::IsBoss | NpcOption::AffiliateToBoss)) != 0;
        for (auto& inst : entry_.instances) {
            UnitStats* u = s_.of(inst.get());
            if (!u) continue;
            // Strictly greater, so among equal deficits the first instance decides `largestDead_`.
            if (u->maxDeficit > largest_) {
                largest_ = u->maxDeficit;
                largestDead_ = u->dead;
            }
            if (inst->owner && (inst->owner->instanceFlags & kInstEntryRaidMember)) counted = true;
            if (counted) u->flags |= StatFlag::counted;
        }
    }

    void finish(tUnitData& inst, UnitStats& u) {
        const bool tank = u.has(StatFlag::tankingSpell);
        updateHealthEstimate(u.healthEstimate, inst.kind, largest_,
                             tank ? classOf(u).tankHealth : 0);
        if (inst.kind == UnitKind::player && u.has(StatFlag::counted)) setRole(u, tank);
        // Raid wins when both flags are present; with neither, the unit keeps the group it already
        // has.
        if (flagOnSelfOrOwner(inst, kInstEntryRaidMember))
            u.group = StatGroup::raid;
        else if (flagOnSelfOrOwner(inst, kInstFriendlyIdle))
            u.group = StatGroup::friendly;
        u.combatTime = s_.combatTime;
        finishActivity(u);
        // The owner is listed even without totals of its own, so that its pet has a row to hang
        // from.
        if (u.has(StatFlag::counted) && anyTotal(u)) {
            list(inst);
            if (inst.owner) list(*inst.owner);
        }
    }

    // With 500 healed and 300 damage, a class that can heal becomes healer; another class keeps
    // the role it had, as does a unit with equal amounts.
    static void setRole(UnitStats& u, bool tank) {
        if (tank) {
            u.role = Role::tank;
        } else if (classOf(u).canHeal && u.healsOnOthers > u.damageOnOthers) {
            u.role = Role::healer;
            u.flags |= StatFlag::healer;
        } else if (u.healsOnOthers < u.damageOnOthers) {
            u.role = Role::damageDealer;
            u.flags |= StatFlag::damageDealer;
        }
    }

    // Counts the time after the last action only if it is at most 600, then applies the floor and
    // last the cap, so the floor can't exceed the combat time. Activity 200 with a gap of 300
    // gives 500, raised to 600; a combat time of 400 cuts that to 400.
    void finishActivity(UnitStats& u) const {
        const int64_t gap = int64_t(s_.lastScannedTime) - u.lastAction;
        // Added as unsigned because signed overflow is undefined in C++.
        if (gap <= kMinimumActivity) u.activity = int32_t(uint32_t(u.activity) + uint32_t(gap));
        if (u.activity < kMinimumActivity) u.activity = u.lastAction != 0 ? kMinimumActivity : 0;
        if (u.activity > s_.combatTime) u.activity = s_.combatTime;
    }

    // The flag keeps an owner with several pets from being listed more than once.
    void list(tUnitData& inst) {
        UnitStats* u = s_.of(&inst);
        if (!u || u->has(StatFlag::listed)) return;
        u->flags |= StatFlag::listed;
        s_.listed.push_back(&inst);
    }

    Statistics& s_;
    tUnitInfo& entry_;
    int32_t largest_ = 0;
    bool largestDead_ = false;
};

// --- rows

class RowBuilder {
public:
    explicit RowBuilder(Statistics& s) : s_(s) {}

    // Each step needs the earlier ones: the rows need the merge counts, the group totals need the
    // merged sums that `addUnitRow` completes, and the linking must also see the own rows.
    void run() {
        merge();
        for (uint8_t g = 0; g < StatGroup::count; ++g)
            s_.groups[g].row = add(StatRow::Kind::Group, g, nullptr, -1);
        // Merged rows first, so that every unit row finds its parent
        // whatever the listing order; instances without owner before those
        // with one.
        for (const bool owned : {false, true}) {
            for (tUnitData* x : s_.listed)
                if (bool(x->owner) == owned) addMergedRow(*x);
            for (tUnitData* x : s_.listed)
                if (bool(x->owner) == owned) addUnitRow(*x);
        }
        groupTotals();
        addOwnRows();
        linkChildRows(s_.rows, s_.childRows);
    }

private:
    // Each listed non-player goes into the first listed instance of its
    // entry that has the same owner (possibly itself).
    void merge() {
        // If A, B and C are listed, ownerless and of one entry, all three get A as representative.
        // A ends with a count of 3, and only A gets a merged row.
        for (tUnitData* x : s_.listed) {
            if (x->kind == UnitKind::player) continue;
            UnitStats& u = *s_.of(x);
            for (auto& candidate : x->entry->instances) {
                const UnitStats* c = s_.of(candidate.get());
                if (c && c->has(StatFlag::listed) && candidate->owner == x->owner) {
                    u.representative = candidate.get();
                    break;
                }
            }
            // `x` itself passes the test above, being listed and among its entry's instances, so a
            // representative is set by now.
            UnitStats& rep = *s_.of(u.representative);
            ++rep.mergedCount;
            for (int st = 1; st <= Stat::count; ++st) rep.merged[size_t(st)].add(u.own[size_t(st)]);
            rep.mergedActivity = int32_t(uint32_t(rep.mergedActivity) + uint32_t(u.activity));
        }
    }

    int32_t add(StatRow::Kind kind, uint8_t group, tUnitData* instance, int32_t parent) {
        // The parent's level is read here, so a parent must be added before its children.
        const uint8_t level = parent >= 0 ? uint8_t(s_.rows[size_t(parent)].level + 1) : 0;
        s_.rows.push_back({kind, group, level, instance, parent});
        return int32_t(s_.rows.size() - 1);
    }

    // Every first-level row whose instance's own row has children gets one
    // more child for that instance: a player beside its pets, a merged
    // entry beside the summons of its representative. The instance keeps
    // its own row; the new one is not counted in the group totals.
    void addOwnRows() {
        std::vector<StatRow>& rows = s_.rows;
        std::vector<uint8_t> hasChildren(rows.size(), 0);
        for (const StatRow& r : rows)
            if (r.parent >= 0) hasChildren[size_t(r.parent)] = 1;
        const size_t built = rows.size();
        // The bound was taken before the loop, so rows appended here are not visited.
        for (size_t i = 0; i < built; ++i) {
            // A copy, since `add` may reallocate the vector and leave a reference dangling.
            const StatRow r = rows[i];
            if (r.level != 1) continue;
            const int32_t own = s_.of(r.instance)->row;
            if (own >= 0 && hasChildren[size_t(own)])
                add(StatRow::Kind::Own, r.group, r.instance, int32_t(i));
        }
    }

    // The row a unit hangs from when it has an owner: the owner's row, else
    // (an owner whose row comes later) the group's row.
    int32_t ownerRow(const tUnitData& x, uint8_t group) const {
        const UnitStats* o = s_.of(x.owner);
        return o && o->row >= 0 ? o->row : s_.groups[group].row;
    }

    void addMergedRow(tUnitData& x) {
        UnitStats& u = *s_.of(&x);
        if (u.mergedCount <= 0) return;
        // An owner that has an owner itself gets its row later in this pass, so its summons'
        // merged rows fall back to the group.
        const int32_t parent = x.owner ? ownerRow(x, u.group) : s_.groups[u.group].row;
        u.groupRow = add(StatRow::Kind::Merged, u.group, &x, parent);
    }

    void addUnitRow(tUnitData& x) {
        UnitStats& u = *s_.of(&x);
        // The representative has the same owner as `x`, so its merged row was added earlier in the
        // same pass.
        if (u.representative) {
            u.row = add(StatRow::Kind::Unit, u.group, &x, s_.of(u.representative)->groupRow);
        } else if (!x.owner) {
            u.row = add(StatRow::Kind::Unit, u.group, &x, s_.groups[u.group].row);
            // Overwrites `merged`, so it must happen before pets add to it in `assignToOwner`; the
            // ownerless pass running first ensures that.
            u.merged = u.own;
            u.mergedActivity = std::max(u.mergedActivity, u.activity);
        } else {
            u.row = add(StatRow::Kind::Unit, u.group, &x, ownerRow(x, u.group));
        }
        tGlobalNode& g = s_.groups[u.group];
        for (int st = 1; st <= Stat::count; ++st) {
            g.stats[size_t(st)].inSum += u.own[size_t(st)].in;
            g.stats[size_t(st)].outSum += u.own[size_t(st)].out;
        }
        g.filtering = u.has(StatFlag::filtering);
        if (x.owner && s_.options.assignAffiliates) assignToOwner(u, x);
    }

    // The owner's row also shows what its pets and summons did (damage and
    // healing done, absorbs), not what they took.
    void assignToOwner(const UnitStats& u, const tUnitData& x) {
        UnitStats* o = s_.of(x.owner);
        if (!o) return;
        for (const int st :
             {Stat::damageDone, Stat::effectiveHealDone, Stat::rawHealDone, Stat::absorbDone})
            o->merged[size_t(st)].add(u.own[size_t(st)]);
        // The larger value, not the sum: an owner at 3000 with a pet at 2000 stays at 3000.
        o->mergedActivity = std::max(o->mergedActivity, u.activity);
        o->flags |= StatFlag::affiliatesAssigned;
    }

    void groupTotals() {
        for (const tUnitData* x : s_.listed) {
            const UnitStats& u = *s_.of(x);
            tGlobalNode& g = s_.groups[u.group];
            for (int st = 1; st <= Stat::count; ++st) {
                GroupStat& gs = g.stats[size_t(st)];
                // Sums own values, so amounts also assigned to an owner enter the total once; the
                // largest row is taken from merged values.
                gs.total += u.own[size_t(st)].total();
                gs.largestMerged = std::max(gs.largestMerged, u.merged[size_t(st)].total());
                gs.largestMergedIn = std::max<int64_t>(gs.largestMergedIn, u.merged[size_t(st)].in);
            }
        }
        for (tGlobalNode& g : s_.groups) {
            g.combatTime = s_.combatTime;
            for (GroupStat& gs : g.stats)
                gs.share =
                    gs.total != 0 ? double(gs.largestMerged) / double(gs.total) * 100.0 : 0.0;
        }
    }

    Statistics& s_;
};

} // namespace

void finishEntries(Statistics& s, LoadedLog& log) {
    for (tUnitInfo* entry : log.analysis.allUnits) EntryFinish(s, *entry).run();
}

void buildRows(Statistics& s) {
    RowBuilder(s).run();
}

} // namespace osk
