// "AddRaidLine": the visible filtered raid curves (slots 5..8) over the
// selected range copied into new compare lines.
#pragma once

#include "app/CompareCommands.h"

#include <cstddef>
#include <random>
#include <string>

namespace osk {

struct Graph;
struct TimeBase;

// The name of a line taken from slot 5..8 over the graph's selection: the
// slot's label, the selection's name, " (" its start as "MM/DD  hh:mm" ")"
// and " (" its duration ")". The label's leading blank is the dialog's to
// trim.
std::string raidLineName(const Graph& graph, int slot, const TimeBase& base);

// Nothing unless the graph is in the overview with a range selected. Then
// for each visible slot 5, 6, 7, 8 in that order: a random colour (each
// component 0..254), the line dialog while "POLW=" (showWhenAdding) is on
// (so unchecking its box spares the dialog for the rest of the command),
// and a new unchecked line at the end of `lines` with the first
// curveLastBucket + 5 values of the curve (at most 7200), its max and scale
// 1. Returns how many lines were added.
size_t addRaidLines(const Graph& graph, const TimeBase& base, CompareLines& lines,
                    bool& showWhenAdding, const LineDialog& dialog, std::mt19937& random);

} // namespace osk
