/*
 * Fills and resets the selection record. The two index-based functions check their index, pass the
 * entry's data to selectBlock and then set the time node themselves, while clearSelection starts
 * over from the defaults.
 */
#include "stats/Selection.h"

#include "model/LoadedLog.h"
#include "stats/TimeTreeRows.h"

#include <utility>

namespace osk {

// timeNode keeps its old value here, so a caller must set it afterwards. End comes before start,
// and swapped they would still compile.
void selectBlock(rSelection& s, std::string name, int32_t firstIndex, int32_t end, int32_t start) {
    s.start = start;
    s.end = end;
    s.firstIndex = firstIndex;
    s.state = SelectionState::range;
    s.name = std::move(name);
    s.fromList = 1;
}

bool selectCombatBlock(rSelection& s, const LoadedLog& log, int32_t index) {
    const auto& blocks = log.analysis.combatBlocks;
    if (index < 0 || size_t(index) >= blocks.size()) return false;
    const tcombatBlock& b = blocks[size_t(index)];
    selectBlock(s, b.name, b.firstIndex, b.endTime, b.startTime);
    s.timeNode = b.encounter;
    return true;
}

bool selectEncounter(rSelection& s, const LoadedLog& log, int32_t index) {
    const auto& encounters = log.analysis.encounters;
    if (index < 0 || size_t(index) >= encounters.size()) return false;
    const BossEncounter& e = encounters[size_t(index)];
    selectBlock(s, bossName(log, e.bossId), e.firstIndex, e.lastTime, e.startTime);
    s.timeNode = index;
    return true;
}

bool clearSelection(rSelection& s, int32_t lastEventTime) {
    const bool existed = s.state != SelectionState::none;
    // Without a selection the record stays as it is, its end included.
    if (!existed) return false;
    s = rSelection{};
    s.end = lastEventTime;
    return true;
}

} // namespace osk
