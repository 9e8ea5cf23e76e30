// What the statistics tree's rows keep beyond a build and what the user
// changes on them: whether a row is expanded (on its group, or on its
// instance, so that it survives the next build) and the focus of the units
// beneath a row.
#pragma once

#include <cstdint>

namespace osk {

class Statistics;

// Group rows keep their state in their group (tGlobalNode::startExpanded:
// "Raid" starts expanded, the others collapsed), rows of levels 1 and 2 in
// their instance's flag kInstStatExpanded; deeper rows are always shown
// collapsed (they have no children).
bool statRowExpanded(const Statistics& stats, int32_t row);
void setStatRowExpanded(Statistics& stats, int32_t row, bool expanded);
// "ExpandAll" and "CollapseAll".
void setAllStatRowsExpanded(Statistics& stats, bool expanded);

// Whether the units of a row are in focus (instance flag kInstFocus): a
// row without children by its own unit, a row with children by every leaf
// beneath it (full), some of them (partial) or none.
enum class StatFocus : uint8_t { none, partial, full };
StatFocus statRowFocus(const Statistics& stats, int32_t row);

// "Toggle focus" on a unit row: a row without children inverts its unit's
// focus flag; on a row with children the flag is cleared on the row's unit
// and every unit beneath when some leaf beneath is in focus, else set on
// all of them. False for a group row (nothing changes).
bool toggleStatRowFocus(Statistics& stats, int32_t row);

} // namespace osk
