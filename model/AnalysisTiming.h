// Seconds spent in each pass of the last analysis run, for `osk analyze
// --timing` and the benchmark. Recorded with steady_clock, never printed by
// the core.
#pragma once

#include <string_view>
#include <vector>

namespace osk {

struct PassTime {
    std::string_view name; // a literal: "summon tracking", "bosses", ...
    double seconds = 0;
};

struct AnalysisTiming {
    // In the order the passes ran; a re-run after a parameter edit replaces
    // the list with the passes it ran.
    std::vector<PassTime> passes;
};

} // namespace osk
