/*
 * Builds what the unit tree shows for a node, namely its text, its painted cell and its hint, plus
 * the role and rate of a ranked player. A node is a level and an index, and the level decides
 * which array of UnitTree the index refers to, so node and tree must belong together. unitNodeCell
 * and unitNodeHint build on unitNodeText and take roles from roleOf; both accept a null Statistics
 * and then leave the role out.
 */
#include "stats/UnitTreeCells.h"

#include "analysis/NpcOptions.h"
#include "model/ClassTable.h"
#include "model/EventKinds.h"
#include "model/UnitInfo.h"
#include "model/UnitOps.h"
#include "stats/Statistics.h"

#include <cmath>

namespace osk {
namespace {

using L = UnitTreeNode::Level;

constexpr uint32_t kBossBrown = 0xAA7744;
constexpr uint32_t kGrey = 0x777777;

// Indexed by the Role constants, so the order has to stay none, tank, healer, damage dealer.
constexpr const char* kRoleNames[] = {"none", "tank", "healer", "damage dealer"};

const tUnitData* firstInstance(const UnitTree& tree, const UnitTreeEntry& e) {
    return e.instanceCount > 0 ? tree.instances[e.firstInstance].instance : nullptr;
}

int classIndexOf(const tUnitData* u) {
    return knownClass(u->unitClass != 0 ? u->unitClass : u->lastClass);
}

// A registered NPC's entry, by its options: the last that applies gives the
// colour.
void entryColour(const tUnitInfo& entry, UnitNodeCell& cell) {
    if (!(entry.registryFlags & kEntryRegisteredNpc)) return;
    const uint16_t o = entry.params.options;
    // Later tests overwrite the colour but not the bold flag: an NPC with both IsBoss and
    // NeverShow ends up grey and bold.
    if (o & NpcOption::IsBoss) {
        cell.textColour = kBossBrown;
        cell.bold = true;
    }
    if (o & NpcOption::AffiliateToBoss) cell.textColour = kBossBrown;
    if (o & NpcOption::NeverShow) cell.textColour = kGrey;
}

bool greyInstance(const tUnitData& u) {
    // Units that are not registered NPCs are never greyed here; registered ones are grey until
    // engaged, or throughout when their entry has NeverShow.
    if (!(u.instanceFlags & kInstRegisteredNpc)) return false;
    return !(u.instanceFlags & kInstEngaged) ||
           (u.entry && (u.entry->params.options & NpcOption::NeverShow));
}

std::string stateText(bool player, uint8_t state) {
    // Any state but userChecked reads as not shown for a non-player, the automatic ones included.
    if (!player) return state == CheckState::userChecked ? "Shown on the graph" : "Not shown";
    switch (state) {
    case CheckState::userUnchecked:
        return "Unchecked by you: not shown";
    case CheckState::autoUnchecked:
        return "Unchecked automatically: not active in the window";
    case CheckState::userChecked:
        return "Checked by you: shown";
    default:
        return "Checked automatically: active in the window";
    }
}

} // namespace

std::string unitNodeText(const UnitTree& tree, UnitTreeNode node) {
    switch (node.level) {
    case L::group:
        return std::string(UnitKindEventNames[tree.groups[node.index].kind]);
    case L::entry: {
        const tUnitInfo& entry = *tree.entries[node.index].entry;
        std::string text = entry.name;
        if (entry.rememberedOwner) {
            text += " (";
            text += displayName(entry.rememberedOwner, 0);
            text += ") ";
        }
        return text;
    }
    case L::instance:
        return displayName(tree.instances[node.index].instance, DisplayName::withOwner);
    case L::root:
        break;
    }
    return {};
}

UnitNodeCell unitNodeCell(const UnitTree& tree, UnitTreeNode node, bool focusBoth,
                          const Statistics* stats) {
    UnitNodeCell cell;
    cell.text = unitNodeText(tree, node);
    if (node.level == L::entry) {
        const UnitTreeEntry& e = tree.entries[node.index];
        const bool player = e.entry->kind == UnitKind::player;
        const tUnitData* first = firstInstance(tree, e);
        // Only player entries carry a box at this level; other units are checked instance by
        // instance.
        cell.hasBox = player;
        cell.checkState = e.checkState;
        if (player && first) {
            cell.classBar = int32_t(rClasseStat[size_t(classIndexOf(first))].colour);
            if (stats) cell.role = roleOf(*stats, first);
        }
        if (e.entry->anyFocused == 1)
            cell.fill = int32_t(focusBoth ? FocusFill::entryDown : FocusFill::entryUp);
        entryColour(*e.entry, cell);
    } else if (node.level == L::instance) {
        const UnitTreeInstance& inst = tree.instances[node.index];
        cell.hasBox = true;
        cell.checkState = inst.checkState;
        if (inst.instance->instanceFlags & kInstFocus)
            cell.fill = int32_t(focusBoth ? FocusFill::instanceDown : FocusFill::instanceUp);
        if (greyInstance(*inst.instance)) cell.textColour = kGrey;
    }
    return cell;
}

std::string unitNodeHint(const UnitTree& tree, UnitTreeNode node, const Statistics* stats) {
    // This must return first: the code below takes the index as one into instances or entries,
    // which a group's index is not.
    if (node.level == L::group || node.level == L::root) return unitNodeText(tree, node);
    // For an entry with no instances this is null, so the class and role lines test it before use.
    const tUnitData* u = node.level == L::instance
                             ? tree.instances[node.index].instance
                             : firstInstance(tree, tree.entries[node.index]);
    const UnitTreeEntry& e = tree.entries[node.level == L::instance
                                              ? tree.instances[node.index].entry
                                              : node.index];
    const bool player = e.entry->kind == UnitKind::player;
    std::string hint = node.level == L::instance
                           ? displayName(u, DisplayName::withOwner | DisplayName::withMarks |
                                                DisplayName::withHealth)
                           : unitNodeText(tree, node);
    if (e.entry->kind == UnitKind::npc) {
        hint += "\nNPC id ";
        hint += std::to_string(e.entry->npcId);
    }
    if (node.level == L::entry && !player) {
        hint += '\n';
        hint += std::to_string(e.instanceCount);
        hint += " instances";
    }
    // A player's class line appears even when unitClass is still 0 and lastClass has to serve;
    // another unit needs a current unitClass.
    if (u && (player || u->unitClass != 0)) {
        hint += "\nClass: ";
        hint += rClasseStat[size_t(classIndexOf(u))].name;
    }
    if (u && stats && player) {
        hint += "\nRole: ";
        // The mask keeps the index within the four names whatever value the role holds.
        hint += kRoleNames[roleOf(*stats, u) & 3];
    }
    const bool focused = node.level == L::instance ? (u->instanceFlags & kInstFocus) != 0
                                                   : e.entry->anyFocused == 1;
    if (focused) hint += "\nIn focus";
    if (node.level == L::instance || player) {
        const uint8_t state = node.level == L::instance
                                  ? tree.instances[node.index].checkState
                                  : e.checkState;
        hint += '\n';
        hint += stateText(player, state);
    }
    return hint;
}

uint8_t roleOf(const Statistics& stats, const tUnitData* u) {
    const UnitStats* s = stats.of(u);
    // A unit that has no statistics block, or is not listed, reads as none whatever role its block
    // holds.
    return s && s->has(StatFlag::listed) ? s->role : Role::none;
}

PlayerRank playerRank(const Statistics& stats, const tUnitData& u) {
    const UnitStats* s = stats.of(&u);
    if (!s || !s->has(StatFlag::listed)) return {};
    // Tanks are ranked by damage taken and healers by effective healing; any other role, none
    // included, falls to damage done.
    const int stat = s->role == Role::tank     ? Stat::damageTaken
                     : s->role == Role::healer ? Stat::effectiveHealDone
                                               : Stat::damageDone;
    const double seconds = s->combatTime / 100.0;
    // combatTime is in hundredths of a second, and only the part of the total that passed the
    // filter and focus tests counts: 90000 over 6000 is 60 seconds and a rate of 1500. Without
    // combat time the rate is 0 and the division is not evaluated.
    const int64_t rate =
        s->combatTime > 0 ? std::llround(double(s->merged[size_t(stat)].in) / seconds) : 0;
    return {s->role, rate};
}

} // namespace osk
