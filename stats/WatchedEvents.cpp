#include "stats/WatchedEvents.h"

#include "model/Event.h"
#include "model/EventQueries.h"
#include "model/UnitData.h"
#include "model/Units.h"
#include "stats/Statistics.h"

namespace osk {

void WatchedEvents::clear() {
    for (auto& list : lists) list.clear();
}

uint8_t watchedGroup(const tUnitData& unit) {
    if (unit.instanceFlags & kInstRaidMember) return StatGroup::raid;
    if (unit.instanceFlags & kInstFriendlyIdle) return StatGroup::friendly;
    return StatGroup::opponents;
}

void WatchedEvents::count(const pEvent& e, int column, Statistics& stats) {
    if (!e.source || column < 1 || column > kWatchedColumns) return;
    tUnitData* credited = e.source->owner ? e.source->owner : e.source;
    const tUnitInfo* pet = e.source->owner ? e.source->entry : nullptr;
    const tUnitInfo* target = e.dest ? e.dest->entry : nullptr;
    const int32_t spell = extraSpell(e);
    const uint8_t group = watchedGroup(*credited);
    ++stats.groups[group].watched[size_t(column - 1)];

    std::vector<twatchedEvent>& list = lists[size_t(column - 1)];
    // The unit's entry of this category: its index in the unit's block, or
    // (a unit the build has no block for) found in the list.
    UnitStats* block = stats.of(credited);
    int32_t index = block ? block->watched[size_t(column - 1)] : -1;
    // An index another count left (the lists were cleared since) is none.
    if (index >= 0 && (size_t(index) >= list.size() || list[size_t(index)].unit != credited))
        index = -1;
    if (!block)
        for (size_t i = 0; i < list.size() && index < 0; ++i)
            if (list[i].unit == credited) index = int32_t(i);
    if (index < 0) {
        index = int32_t(list.size());
        list.push_back({credited, 0, group, {}});
        if (block) block->watched[size_t(column - 1)] = index;
    }
    twatchedEvent& w = list[size_t(index)];
    ++w.count;
    for (twatchedSpell& s : w.spells)
        if (s.spell == spell && s.pet == pet && s.target == target) {
            ++s.count;
            return;
        }
    w.spells.push_back({1, pet, target, spell});
}

} // namespace osk
