/*
 * Builds the texts and states of the statistics tree's context menu from one row. The row is
 * reduced to a unit pointer, null when there is nothing to act on, and that pointer decides both
 * unit items.
 */
#include "app/StatMenus.h"

#include "model/UnitInfo.h"
#include "model/UnitOps.h"
#include "stats/Statistics.h"

namespace osk {

StatMenu statMenu(const Statistics& stats, int32_t row, bool resetFilterEnabled,
                  bool resetFocusEnabled) {
    StatMenu m;
    // The sign is tested before the cast, since -1 as size_t would be a huge index.
    const StatRow* r = row >= 0 && size_t(row) < stats.rows.size() ? &stats.rows[size_t(row)] : nullptr;
    const tUnitData* unit = r && r->kind != StatRow::Kind::Group ? r->instance : nullptr;
    m.setFocus.caption = "Toggle Focus on: " + displayName(unit, DisplayName::withOwner);
    m.setFocus.visible = unit != nullptr;
    m.checkUnitOnWeb.caption = "Check" + bracketed(displayName(unit, 0)) + "on Web";
    m.checkUnitOnWeb.visible = unit != nullptr;
    m.resetFullFilter.caption = "Reset FullFilter";
    m.resetFullFilter.enabled = resetFilterEnabled;
    m.resetFocus.caption = "Reset Focus";
    m.resetFocus.enabled = resetFocusEnabled;
    m.expandAll.caption = "ExpandAll";
    m.collapseAll.caption = "CollapseAll";
    return m;
}

} // namespace osk
