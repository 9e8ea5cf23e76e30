// The text of the Log Stats tab.
#pragma once

#include <cstdint>
#include <string>

namespace osk {

struct LoadedLog;

// Events, highest spell and NPC ids, spell rows, display-id counter, combat
// blocks, first and last time, "MaxAbsorbRow", raid mark interval counts,
// and chat lines when there are any, one "label: value" line each. Empty
// when there are no events.
std::string logStatsText(const LoadedLog& log, int32_t chatLines);

} // namespace osk
