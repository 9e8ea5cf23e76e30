// The captions and show rules of the statistics tree's context menu
// (`StatPopup`), written when it opens on the row under the pointer.
#pragma once

#include "app/TreeMenus.h"

#include <cstdint>

namespace osk {

class Statistics;

struct StatMenu {
    MenuItemState setFocus;        // Stat_SetFocus
    MenuItemState checkUnitOnWeb;  // CheckUnitOnWeb2
    MenuItemState resetFullFilter; // ResetFullFilter4
    MenuItemState resetFocus;      // ResetFocus4
    MenuItemState expandAll;       // ExpandAll
    MenuItemState collapseAll;     // CollapseAll
};

// row: the statistics row under the pointer, -1 for none. On a unit row
// "Toggle Focus on: " + its name with owner and "Check [name] on Web";
// both hidden on a group row or no row. The resets are enabled with their
// tool buttons (gfx_ResetFilter, gfx_ResetFocus).
StatMenu statMenu(const Statistics& stats, int32_t row, bool resetFilterEnabled,
                  bool resetFocusEnabled);

} // namespace osk
