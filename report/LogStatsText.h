// The text of the Log Stats tab.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

struct LoadedLog;

// Events, highest spell and NPC ids, spell rows, display-id counter, combat
// blocks, first and last time, "MaxAbsorbRow", raid mark interval counts,
// and chat lines when there are any, one "label: value" line each. Empty
// when there are no events.
std::string logStatsText(const LoadedLog& log, int32_t chatLines);

// The text in its place after a load that read no event: the file, the
// reason (LoadDispatcher::noEventReason, as `osk` prints it), then what the
// load's message boxes said, if anything.
std::string noEventText(std::string_view path, std::string_view reason,
                        const std::vector<std::string>& messages);

} // namespace osk
