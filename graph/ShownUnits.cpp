/*
 * Picks the unit instances that get a row and orders them. One pass over the window's events notes
 * when each unit was first and last active, indexed by display id. Each tree node is then judged
 * from that activity, its check state, the options and its flags. NPCs are gathered apart from the
 * other units, sorted and appended at the end.
 */
#include "graph/ShownUnits.h"

#include "analysis/NpcOptions.h"
#include "model/LoadedLog.h"
#include "model/UnitTree.h"
#include "persist/Prefs.h"

#include <algorithm>

namespace osk {

TreeOptions treeOptions(const rPrefs& prefs) {
    TreeOptions o;
    o.noNpc = prefs.GfxNoNpc;
    o.noPet = prefs.GfxNoPet;
    o.noAffiliation = prefs.GfxNoAffiliation;
    o.alwaysBoss = prefs.GfxAlwaysBoss;
    o.showInactive = prefs.GfxShowInactive;
    return o;
}

namespace {

struct Activity {
    int32_t first = 0; // 0: not active in the window
    int32_t last = 0;
};

class WindowRules {
public:
    // The table has one place more than the display id counter, so an id serves directly as its
    // index; place 0 stays unused.
    WindowRules(const LoadedLog& log, const UnitWindow& w, const TreeOptions& o)
        : options_(o), start_(std::max(1, w.start)), end_(std::max(1, w.end)),
          activity_(size_t(std::max(0, log.units.displayIdCounter)) + 1) {
        // Stops at the first event after end_, which relies on the events being in time order.
        // Events before start_ are noted too if fromIndex reaches back that far.
        for (size_t i = size_t(std::max(0, w.fromIndex));
             i < log.events.size() && log.events[i].time <= end_; ++i) {
            const pEvent& e = log.events[i];
            note(e.source, e.time);
            note(e.dest, e.time);
        }
    }

    int32_t firstActivity(const tUnitData* u) const { return of(u).first; }
    bool active(const tUnitData* u) const {
        const Activity& a = of(u);
        // The span of activity must touch the window. For a window of 100 to 200, a unit seen from
        // 50 to 120 counts, one seen from 50 to 90 does not.
        return a.first != 0 && a.first <= end_ && a.last >= start_;
    }

    bool shown(const UnitTreeInstance& node) const {
        const tUnitData* u = node.instance;
        switch (u->kind) {
        case UnitKind::player: return playerShown(node);
        case UnitKind::pet: return active(u) && !options_.noPet;
        case UnitKind::npc: return npcShown(u);
        default: return node.checkState == CheckState::userChecked;
        }
    }

private:
    void note(const tUnitData* u, int32_t time) {
        if (!u || u->displayId <= 0 || size_t(u->displayId) >= activity_.size()) return;
        Activity& a = activity_[size_t(u->displayId)];
        // Times are raised to at least 1 because 0 in Activity means not active.
        const int32_t t = std::max(1, time);
        if (a.first == 0) a.first = t;
        a.last = t;
    }
    const Activity& of(const tUnitData* u) const {
        static const Activity none;
        if (!u || u->displayId <= 0 || size_t(u->displayId) >= activity_.size()) return none;
        return activity_[size_t(u->displayId)];
    }

    bool playerShown(const UnitTreeInstance& node) const {
        const uint8_t state = node.checkState;
        // An explicit choice by the user beats the automatic rules; those apply only to the
        // remaining states.
        if (state == CheckState::userUnchecked) return false;
        if (state == CheckState::userChecked) return true;
        const tUnitData* u = node.instance;
        return active(u) || (options_.showInactive && (u->instanceFlags & kInstEntryRaidMember));
    }

    // The order of the rules matters, as later ones override earlier ones. NeverShow ends the
    // matter at once. alwaysBoss comes last, so an active boss is shown even when noNpc has just
    // hidden it.
    bool npcShown(const tUnitData* u) const {
        const uint16_t o = u->entry ? u->entry->params.options : 0;
        const bool a = active(u);
        const auto engaged = [](const tUnitData* x) {
            return x && (x->instanceFlags & kInstEngaged);
        };
        // Being engaged carries over from the owner, so an active NPC also shows when only its
        // owner is engaged.
        bool v = (engaged(u) || engaged(u->owner)) && a;
        if (u->instanceFlags & kInstRaidMember) v = a;
        if (o & NpcOption::NeverShow) return false;
        if (options_.noAffiliation && (u->instanceFlags & kInstRaidMember) && u->owner) v = false;
        if (options_.noNpc) v = false;
        if (options_.alwaysBoss && (o & (NpcOption::IsBoss | NpcOption::AffiliateToBoss))) v = a;
        return v;
    }

    // Held by reference, so the options must outlive this object.
    const TreeOptions& options_;
    int32_t start_;
    int32_t end_;
    std::vector<Activity> activity_;
};

} // namespace

std::vector<tUnitData*> shownUnits(const LoadedLog& log, const UnitWindow& window,
                                   const TreeOptions& options) {
    const WindowRules rules(log, window, options);
    const UnitTree& tree = log.analysis.unitTree;
    std::vector<tUnitData*> rows, npcs;
    for (const UnitTreeGroup& group : tree.groups)
        for (const uint32_t e : group.entries)
            for (const UnitTreeInstance& node : tree.instancesOf(tree.entries[e])) {
                if (!node.instance || !rules.shown(node)) continue;
                (group.kind == UnitKind::npc ? npcs : rows).push_back(node.instance);
            }
    // A stable sort keeps NPCs with the same first activity in tree order.
    std::stable_sort(npcs.begin(), npcs.end(), [&](const tUnitData* a, const tUnitData* b) {
        return rules.firstActivity(a) < rules.firstActivity(b);
    });
    rows.insert(rows.end(), npcs.begin(), npcs.end());
    return rows;
}

} // namespace osk
