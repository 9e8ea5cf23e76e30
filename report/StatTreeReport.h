// What `osk analyze --stats` prints of a statistics build: the statistics
// tree fully expanded, in tree order, sorted as the window sorts it, each
// row with its level, kind, view and the ten cell texts as shown.
#pragma once

#include "stats/StatTreeCells.h"

#include <string>

namespace osk {

class JsonWriter;
class Statistics;

struct StatTreeOutput {
    int sortColumn = 1; // the window's initial sort: "Damages Done", ascending
    bool ascending = true;
    StatCellOptions cells;       // Stat_ShowActDps
    StatCaptionOptions captions; // Stat_MergeAbsorb, Stat_ShowActDps
};

// "group", "merged", "unit" or "own".
const char* statRowKindName(uint8_t kind);

// Sorts `stats` as asked, then writes "statTree": {"sortColumn", "ascending",
// "columns": [ten captions], "rows": [{"level", "kind", "view", "cells"}]}
// as a member of the object open in w.
void writeStatTreeMember(JsonWriter& w, Statistics& stats, const StatTreeOutput& o);

// The same as a readable table: one line per row, indented by level.
void appendStatTreeText(std::string& out, Statistics& stats, const StatTreeOutput& o);

} // namespace osk
