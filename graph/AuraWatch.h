// The aura watch: one aura spell (optionally from one caster) followed
// through the range selection, one line per unit that received it, each
// caster with a colour of its own.
#pragma once

#include <array>
#include <cstdint>

namespace osk {

struct Graph;
struct LoadedLog;

// The first six caster colours (ARGB); later casters get random ones.
inline constexpr std::array<uint32_t, 6> kWatchPalette = {0x779999FF, 0x77FF9999, 0x7799FF99,
                                                          0x77FFFF99, 0x77FF99FF, 0x7799FFFF};

// Rebuilds graph.watch from the events of the range selection: nothing
// without a watched spell or a range. The random colours come from a
// generator seeded anew each time: one state gives one picture.
void buildWatchLines(Graph& graph, const LoadedLog& log);

} // namespace osk
