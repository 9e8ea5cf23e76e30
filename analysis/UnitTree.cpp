/*
 * Builds the unit tree, sorts it, and updates its check states and visibility. Entries and
 * instances sit in two flat arrays and refer to each other by index: sorting or dragging entries
 * only reorders a group's index list, while instances move inside their entry's own run. Changes
 * to order or visibility end in refreshVisibleChildren, except that adding an entry extends the
 * visible lists directly. A window update records activity from the events, derives check states
 * from it, and then applies the only-in-combat rule to those states. Focus lives in the units' own
 * flags, outside the tree's nodes.
 */
#include "analysis/UnitTree.h"

#include "analysis/NpcOptions.h"
#include "model/Event.h"
#include "model/Text.h"
#include "model/UnitInfo.h"
#include "model/UnitOps.h"

#include <algorithm>

namespace osk {
namespace {

using L = UnitTreeNode::Level;

UnitTreeGroup& playerGroup(UnitTree& tree) {
    return *tree.group(UnitKind::player);
}

// The range test comes first, so an index past the end answers false instead of reading outside
// entries.
bool isPlayerEntry(const UnitTree& tree, uint32_t e) {
    return e < tree.entries.size() && tree.entries[e].entry->kind == UnitKind::player;
}

// An entry's state and its first instance's state move together.
void setEntryState(UnitTree& tree, UnitTreeEntry& e, uint8_t state) {
    e.checkState = state;
    if (e.instanceCount > 0) tree.instances[e.firstInstance].checkState = state;
}

// Unsigned order of the GUID low words: a strict weak order, unlike the
// sign of their 32-bit difference, which is not transitive.
void sortInstancesOf(UnitTree& tree, const UnitTreeEntry& e) {
    // An entry's instances are contiguous from firstInstance, so sorting inside that run leaves
    // firstInstance and the nodes' entry indexes valid. Which instance comes first may change,
    // though, and with it the one that setEntryState and selectedUnitOf reach.
    const auto first = tree.instances.begin() + e.firstInstance;
    std::stable_sort(first, first + e.instanceCount,
                     [](const UnitTreeInstance& a, const UnitTreeInstance& b) {
                         return a.instance->guidLow < b.instance->guidLow;
                     });
}

bool nameLess(const UnitTree& tree, uint32_t a, uint32_t b) {
    return compareNoCase(tree.entries[a].entry->name, tree.entries[b].entry->name) < 0;
}

const tUnitData* firstInstanceOf(const UnitTree& tree, uint32_t e) {
    const UnitTreeEntry& entry = tree.entries[e];
    return entry.instanceCount > 0 ? tree.instances[entry.firstInstance].instance : nullptr;
}

int classOf(const tUnitData* u) {
    if (!u) return 0;
    return u->unitClass != 0 ? u->unitClass : u->lastClass;
}

// The role key: roles 1..3 first, no role (0) last; within a role the
// higher rate first. The role decides before the rate whatever the rates
// (a role difference times 1000000 would not outweigh the rate of a very
// short combat time).
struct RoleKey {
    int role;
    int64_t rate;
    // The rate comparison is reversed to put high rates first: {1, 50} sorts before {1, 20}, and
    // both sort before {2, 900}.
    bool operator<(const RoleKey& o) const { return role != o.role ? role < o.role : rate > o.rate; }
};

RoleKey roleKey(const UnitTree& tree, uint32_t e, const PlayerRankOf& rankOf) {
    const tUnitData* u = firstInstanceOf(tree, e);
    const PlayerRank rank = u && rankOf ? rankOf(*u) : PlayerRank{};
    // Role 0 becomes 4 so that it sorts after role 3. An entry without instances, or a call
    // without rankOf, gets {4, 0} and keeps its place among its equals.
    return {rank.role == 0 ? 4 : rank.role, u ? rank.rate : 0};
}

bool engaged(const tUnitData* u) {
    return u && (u->instanceFlags & kInstEngaged);
}

// Later rules override earlier ones, so their order matters. NeverShow returns before the options
// are looked at and beats even alwaysBoss; alwaysBoss comes last and can restore what
// noAffiliation or noNpc took away. For example, an active boss with noNpc set goes from true to
// false and back to true. No rule checks a unit that is inactive.
uint8_t npcState(const tUnitData& u, bool a, const UnitTreeOptions& o) {
    const uint16_t options = npcOptions(&u, true);
    const bool raidMember = u.instanceFlags & kInstRaidMember;
    bool v = (engaged(&u) || engaged(u.owner)) && a;
    // A raid member needs activity alone; neither it nor its owner has to be engaged.
    if (raidMember) v = a;
    if (options & NpcOption::NeverShow) return CheckState::userUnchecked;
    if (o.noAffiliation && raidMember && u.owner) v = false;
    if (o.noNpc) v = false;
    if (o.alwaysBoss && (options & (NpcOption::IsBoss | NpcOption::AffiliateToBoss))) v = a;
    return v ? CheckState::userChecked : CheckState::userUnchecked;
}

// Time 0 means "no activity": a real time or bound of 0 counts as 1.
int32_t atLeastOne(int32_t t) {
    return t == 0 ? 1 : t;
}

} // namespace

void createUnitTreeGroups(UnitTree& tree) {
    // Entries and instances go as well, so node indexes kept from before this call no longer mean
    // anything.
    tree = UnitTree{};
}

void addUnitTreeEntry(UnitTree& tree, tUnitInfo& entry) {
    UnitTreeGroup* g = tree.group(entry.kind);
    if (!g) return;
    const bool player = entry.kind == UnitKind::player;
    const uint8_t state = player ? CheckState::autoChecked : CheckState::userUnchecked;
    const uint32_t e = uint32_t(tree.entries.size());
    // Both indexes are taken before anything is appended. With 5 instances already in the tree, an
    // entry with 3 gets first = 5 and owns the run 5 to 7.
    const uint32_t first = uint32_t(tree.instances.size());
    const uint32_t count = uint32_t(entry.instances.size());
    // New nodes are visible: they go straight to the end of the visible lists.
    tree.entries.push_back({&entry, uint8_t(entry.kind - 1), state, true,
                            uint32_t(g->visibleEntries.size()), first, count, count});
    // The new entry's visible position was read as the list's size above, so the push to
    // visibleEntries has to come after that.
    g->entries.push_back(e);
    g->visibleEntries.push_back(e);
    for (uint32_t n = 0; n < count; ++n) {
        // The node only borrows the unit; the registry entry owns it and must outlive the tree.
        tree.instances.push_back({entry.instances[n].get(), e, state, true, n});
        tree.visibleInstances.push_back(first + n);
    }
}

void sortOtherGroups(UnitTree& tree) {
    for (uint8_t kind : {UnitKind::pet, UnitKind::npc, UnitKind::object}) {
        std::vector<uint32_t>& entries = tree.group(kind)->entries;
        std::stable_sort(entries.begin(), entries.end(),
                         [&tree](uint32_t a, uint32_t b) { return nameLess(tree, a, b); });
        for (const uint32_t e : entries) sortInstancesOf(tree, tree.entries[e]);
    }
    // The visible lists depend on the order of both entries and instances, so they are rebuilt
    // once, after all the sorting.
    refreshVisibleChildren(tree);
}

void sortPlayers(UnitTree& tree, int key, const PlayerRankOf& rankOf) {
    std::vector<uint32_t>& entries = playerGroup(tree).entries;
    if (key == PlayerSort::unitClass) {
        std::stable_sort(entries.begin(), entries.end(), [&tree](uint32_t a, uint32_t b) {
            const int ca = classOf(firstInstanceOf(tree, a));
            const int cb = classOf(firstInstanceOf(tree, b));
            return ca != cb ? ca < cb : nameLess(tree, a, b);
        });
    } else if (key == PlayerSort::role) {
        // One key per entry, computed once rather than at every comparison.
        std::vector<RoleKey> keys(tree.entries.size());
        // keys is indexed by entry index, not by position in the group, so it has a slot for every
        // entry of the tree. The slots of other kinds stay unused.
        for (const uint32_t e : entries) keys[e] = roleKey(tree, e, rankOf);
        std::stable_sort(entries.begin(), entries.end(),
                         [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    } else {
        std::stable_sort(entries.begin(), entries.end(),
                         [&tree](uint32_t a, uint32_t b) { return nameLess(tree, a, b); });
    }
    // Instances are sorted after the entries, so the class and role keys above come from the
    // instance that was first before this call.
    for (const uint32_t e : entries) sortInstancesOf(tree, tree.entries[e]);
    refreshVisibleChildren(tree);
}

void applyHideExternal(UnitTree& tree, bool hideExternal) {
    for (const uint32_t i : playerGroup(tree).entries) {
        UnitTreeEntry& e = tree.entries[i];
        const bool visible = !hideExternal || (e.entry->registryFlags & 0x01);
        e.visible = visible;
        if (e.instanceCount > 0) tree.instances[e.firstInstance].visible = visible;
        // This overwrites a state the user set by hand. A hidden player's first instance gets
        // userUnchecked, which dynamicCheckState leaves alone, so window updates cannot check it
        // again until this function runs and finds the player visible.
        setEntryState(tree, e, visible ? CheckState::autoChecked : CheckState::userUnchecked);
    }
    refreshVisibleChildren(tree);
}

void applyOnlyInCombat(UnitTree& tree, bool on) {
    for (uint8_t kind : {UnitKind::pet, UnitKind::npc, UnitKind::object}) {
        for (const uint32_t i : tree.group(kind)->entries) {
            UnitTreeEntry& e = tree.entries[i];
            // The entry starts from its own state; the loop below can only turn it visible, so one
            // checked instance is enough to keep an unchecked entry on show.
            e.visible = !on || CheckState::isChecked(e.checkState);
            for (uint32_t k = e.firstInstance; k < e.firstInstance + e.instanceCount; ++k) {
                UnitTreeInstance& inst = tree.instances[k];
                inst.visible = !on || CheckState::isChecked(inst.checkState);
                if (inst.visible) e.visible = true;
            }
        }
    }
    refreshVisibleChildren(tree);
}

// --- check states

uint8_t dynamicCheckState(const tUnitData& u, uint8_t current, bool active,
                          const UnitTreeOptions& o) {
    // Only players and objects look at the current state. For pets and NPCs the result replaces
    // whatever a click left, so such a click lasts until the next window update.
    switch (u.kind) {
    case UnitKind::player: {
        const bool a = active || (o.showInactive && (u.instanceFlags & kInstEntryRaidMember));
        if (current == CheckState::userUnchecked || current == CheckState::userChecked)
            return current;
        return a ? CheckState::autoChecked : CheckState::autoUnchecked;
    }
    case UnitKind::pet:
        return active && !o.noPet ? CheckState::userChecked : CheckState::userUnchecked;
    case UnitKind::npc:
        return npcState(u, active, o);
    default:
        return current;
    }
}

bool clickCheck(UnitTree& tree, UnitTreeNode node) {
    if (node.level == L::entry) {
        if (!isPlayerEntry(tree, node.index)) return false;
        UnitTreeEntry& e = tree.entries[node.index];
        const uint8_t s = e.checkState;
        setEntryState(tree, e,
                      s == CheckState::userChecked   ? CheckState::userUnchecked
                      : s == CheckState::autoChecked ? CheckState::userChecked
                                                     : CheckState::autoChecked);
        return true;
    }
    if (node.level != L::instance || node.index >= tree.instances.size()) return false;
    UnitTreeInstance& inst = tree.instances[node.index];
    UnitTreeEntry& e = tree.entries[inst.entry];
    const uint8_t s = inst.checkState;
    if (e.entry->kind == UnitKind::player)
        inst.checkState = s == CheckState::userChecked   ? CheckState::userUnchecked
                          : s == CheckState::autoChecked ? CheckState::userChecked
                                                         : CheckState::autoChecked;
    else
        inst.checkState = s == CheckState::userUnchecked ? CheckState::userChecked
                                                         : CheckState::userUnchecked;
    // For a player the state then goes on to the first instance too. Clicking the third instance
    // from autoChecked sets it, the entry and the first instance to userChecked, while the second
    // keeps its state.
    e.checkState = inst.checkState;
    if (e.entry->kind == UnitKind::player) setEntryState(tree, e, e.checkState);
    return true;
}

void setAllPlayers(UnitTree& tree, uint8_t state) {
    for (const uint32_t e : playerGroup(tree).entries) setEntryState(tree, tree.entries[e], state);
}

bool movePlayerEntry(UnitTree& tree, uint32_t dragged, uint32_t target, DropPosition where) {
    // Equal indexes must be refused here: the erase below would remove the target as well, and it
    // could not be found again.
    if (where == DropPosition::on || dragged == target || !isPlayerEntry(tree, dragged) ||
        !isPlayerEntry(tree, target))
        return false;
    std::vector<uint32_t>& entries = playerGroup(tree).entries;
    entries.erase(std::find(entries.begin(), entries.end(), dragged));
    // The target is looked up after the erase because removal shifts positions. Dragging A below C
    // in A B C D leaves B C D, steps past C and inserts, giving B C A D.
    auto at = std::find(entries.begin(), entries.end(), target);
    if (where == DropPosition::below) ++at;
    entries.insert(at, dragged);
    refreshVisibleChildren(tree);
    return true;
}

tUnitData* selectedUnitOf(const UnitTree& tree, UnitTreeNode node) {
    if (node.level == L::instance && node.index < tree.instances.size())
        return tree.instances[node.index].instance;
    if (node.level == L::entry && isPlayerEntry(tree, node.index)) {
        const UnitTreeEntry& e = tree.entries[node.index];
        return e.instanceCount > 0 ? tree.instances[e.firstInstance].instance : nullptr;
    }
    return nullptr;
}

// --- the window

void WindowActivity::reset(int32_t maxDisplayId) {
    // The extra slot lets a display id serve directly as the index; slot 0 stays unused. A
    // negative maximum still yields one slot.
    const size_t n = size_t(std::max(maxDisplayId, 0)) + 1;
    first_.assign(n, 0);
    last_.assign(n, 0);
}

void WindowActivity::record(const tUnitData* u, int32_t time) {
    // Units whose id lies beyond the last reset are ignored, which covers event units that have no
    // place in the tree.
    if (!u || u->displayId <= 0 || size_t(u->displayId) >= first_.size()) return;
    const size_t id = size_t(u->displayId);
    // 0 marks an empty slot, so callers must pass a nonzero time. Calls must also come in time
    // order, since the latest call sets the last time.
    if (first_[id] == 0) first_[id] = time;
    last_[id] = time;
}

int32_t WindowActivity::valueOf(const std::vector<int32_t>& v, const tUnitData* u) {
    if (!u || u->displayId <= 0 || size_t(u->displayId) >= v.size()) return 0;
    return v[size_t(u->displayId)];
}

bool WindowActivity::active(const tUnitData* u, int32_t start, int32_t end) const {
    const int32_t first = firstOf(u);
    // With first 100 and last 300, the window 250 to 400 matches and 350 to 400 does not.
    // updateTreeWindow records nothing after the end, so a last time at or after the start means a
    // real event inside the window.
    return first != 0 && first <= atLeastOne(end) && lastOf(u) >= atLeastOne(start);
}

void updateTreeWindow(UnitTree& tree, std::span<const pEvent> events, size_t fromIndex,
                      int32_t start, int32_t end, const UnitTreeOptions& options,
                      TreeWindow& out) {
    int32_t maxId = 0;
    for (const UnitTreeInstance& i : tree.instances) maxId = std::max(maxId, i.instance->displayId);
    out.activity.reset(maxId);
    const int32_t last = atLeastOne(end);
    // The loop stops at the first event past the end, so the events must be sorted by time.
    for (size_t i = fromIndex; i < events.size() && events[i].time <= last; ++i) {
        const int32_t t = atLeastOne(events[i].time);
        out.activity.record(events[i].source, t);
        out.activity.record(events[i].dest, t);
    }

    int32_t shown = 0;
    out.npcRows.clear();
    for (uint32_t k = 0; k < tree.instances.size(); ++k) {
        UnitTreeInstance& inst = tree.instances[k];
        UnitTreeEntry& e = tree.entries[inst.entry];
        if (e.entry->kind != UnitKind::object) {
            const bool active = out.activity.active(inst.instance, start, end);
            inst.checkState = dynamicCheckState(*inst.instance, inst.checkState, active, options);
            if (e.entry->kind == UnitKind::player) e.checkState = inst.checkState;
        }
        if (!CheckState::isChecked(inst.checkState)) continue;
        ++shown;
        if (e.entry->kind == UnitKind::npc) out.npcRows.push_back(k);
    }
    // With nothing checked this gives -1, the same as the field's default.
    out.extraRows = shown - 1;
    // npcState checks a unit only when it is active, so each row here has a nonzero first time.
    // Equal times keep the tree order in which the rows were collected.
    std::stable_sort(out.npcRows.begin(), out.npcRows.end(), [&](uint32_t a, uint32_t b) {
        return out.activity.firstOf(tree.instances[a].instance) <
               out.activity.firstOf(tree.instances[b].instance);
    });
    // This has to come last, because it reads the check states just written.
    applyOnlyInCombat(tree, options.onlyInCombat);
}

// --- focus

bool recomputeFocus(std::span<tUnitInfo* const> allUnits) {
    bool any = false;
    for (tUnitInfo* entry : allUnits) {
        // The mark is cleared before the scan so that it drops once the last focused instance has
        // lost its flag.
        entry->anyFocused = 0;
        for (const auto& u : entry->instances)
            if (u->instanceFlags & kInstFocus) entry->anyFocused = 1;
        any = any || entry->anyFocused;
    }
    return any;
}

bool toggleFocus(UnitTree& tree, UnitTreeNode node) {
    const auto toggle = [](tUnitData* u) { u->instanceFlags ^= kInstFocus; };
    if (node.level == L::instance && node.index < tree.instances.size()) {
        toggle(tree.instances[node.index].instance);
        return true;
    }
    if (node.level != L::entry || node.index >= tree.entries.size()) return false;
    tUnitInfo& entry = *tree.entries[node.index].entry;
    if (entry.kind == UnitKind::player) {
        if (tUnitData* first = selectedUnitOf(tree, node)) toggle(first);
        return true;
    }
    // The decision rests on the stored mark, not on the flags. Run recomputeFocus between two
    // toggles, or the second repeats the first instead of undoing it.
    const bool clear = entry.anyFocused == 1;
    for (const auto& u : entry.instances) {
        if (clear)
            u->instanceFlags &= uint16_t(~kInstFocus);
        else
            u->instanceFlags |= kInstFocus;
    }
    return true;
}

bool resetFocus(std::span<tUnitInfo* const> allUnits, bool focusActive) {
    if (!focusActive) return false;
    for (tUnitInfo* entry : allUnits) {
        entry->anyFocused = 0;
        // Only the focus bit is cleared; the other instance flags keep their values.
        for (const auto& u : entry->instances) u->instanceFlags &= uint16_t(~kInstFocus);
    }
    return true;
}

} // namespace osk
