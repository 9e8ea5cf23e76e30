// The line of one event in `osk events`: a JSON object with its index,
// time, kind, units, spell, values, tags and flags, and a line break.
#pragma once

#include <cstddef>
#include <string>

namespace osk {

struct LoadedLog;

// Appends the line of log.events[i] (i < log.events.size()).
void appendEventLine(std::string& out, const LoadedLog& log, size_t i);

} // namespace osk
