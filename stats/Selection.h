// The time selection that the graph, the statistics, the event list and the
// save dialog all follow.
#pragma once

#include <cstdint>
#include <string>

namespace osk {

struct LoadedLog;

namespace SelectionState {
inline constexpr uint8_t none = 0;
inline constexpr uint8_t startOnly = 1; // a start chosen
inline constexpr uint8_t range = 2;     // start and end chosen
} // namespace SelectionState

inline constexpr const char* kCustomSelectionName = "CustomSelection";

struct rSelection {
    int32_t start = -1;     // cs; -1 after a reset
    int32_t end = 0;        // cs; after a reset the time of the last event
    int32_t firstIndex = 0; // index of the first event at or after start
    uint8_t state = SelectionState::none;
    // "CustomSelection" for a selection made with the mouse, else the name
    // of the chosen combat block or time-tree entry.
    std::string name;
    uint8_t fromList = 0;  // 1 when taken from a combat block or the time tree
    int32_t timeNode = -1; // index of the boss encounter it came from, -1 none
};

// Selects a combat block or encounter: start and end chosen, from the list.
void selectBlock(rSelection& s, std::string name, int32_t firstIndex, int32_t end, int32_t start);

// Selects combat block `index` of the log as the first view after a load
// does (its name, first index, end and start; its encounter as the time
// node). False, with nothing changed, for an index out of range.
bool selectCombatBlock(rSelection& s, const LoadedLog& log, int32_t index);

// Selects boss encounter `index` as a click on the time tree does: the
// boss's name, the encounter's first index, last time and start time, and
// the encounter as the time node. False, with nothing changed, for an index
// out of range.
bool selectEncounter(rSelection& s, const LoadedLog& log, int32_t index);

// Back to no selection (start -1, end = lastEventTime). True when there
// was one.
bool clearSelection(rSelection& s, int32_t lastEventTime);

} // namespace osk
