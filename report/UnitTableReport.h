// What `osk units` prints of a unit's spell lines in one panel mode: the
// columns the unit table shows (caption and tag) and its rows, the totals
// line first, each with the texts of those columns.
#pragma once

#include "stats/UnitTable.h"

#include <string>

namespace osk {

class JsonWriter;
class tUnitData;

// Writes the fill as one JSON object: {"unit", "mode", "groupMode",
// "incoming", "sortColumn", "columns": [{"caption", "tag"}], "rows":
// [{"name", "total", "cells"}]}. sortColumn counts the shown columns.
void writeUnitTable(JsonWriter& w, const UnitTableFill& fill, const UnitCellContext& c,
                    const tUnitData& unit, bool groupMode);

// The same as a readable table.
void appendUnitTableText(std::string& out, const UnitTableFill& fill, const UnitCellContext& c,
                         const tUnitData& unit, bool groupMode);

} // namespace osk
