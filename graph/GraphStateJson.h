// The graph state after an input script, as `osk render --state-json`
// prints it (docs/cli-output.md).
#pragma once

#include <string>

namespace osk {

class JsonWriter;
struct Graph;

// status: status panel 3's text; hint: the hint waiting for its timer.
void writeGraphState(JsonWriter& w, const Graph& graph, const std::string& status,
                     const std::string& hint);

} // namespace osk
