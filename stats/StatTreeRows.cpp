/*
 * Reads and changes two states behind the rows, expansion and focus. The rows themselves hold
 * neither: both live in flags on the units, or in the group for a group row's expansion, so rows
 * that show the same instance share them. Focus is judged from the leaves of the row tree, and the
 * toggle uses that verdict to choose between setting and clearing.
 */
#include "stats/StatTreeRows.h"

#include "model/UnitData.h"
#include "model/Units.h"
#include "stats/Statistics.h"

namespace osk {
namespace {

bool isUnitRow(const Statistics& stats, int32_t row) {
    return row >= 0 && size_t(row) < stats.rows.size() &&
           stats.rows[size_t(row)].kind != StatRow::Kind::Group && stats.rows[size_t(row)].instance;
}

bool inFocus(const tUnitData* u) {
    return u && (u->instanceFlags & kInstFocus);
}

void setFocus(tUnitData* u, bool on) {
    if (!u) return;
    // The bit operators work in int; the cast drops the high bits that ~ sets.
    u->instanceFlags = uint16_t(on ? u->instanceFlags | kInstFocus : u->instanceFlags & ~kInstFocus);
}

// Counts the leaves beneath `row` (the row itself when it has none) and
// those in focus.
void countLeaves(const Statistics& stats, int32_t row, uint32_t& leaves, uint32_t& focused) {
    const uint32_t n = stats.childCount(row);
    // A row with children is not counted itself: its instance matters only through a leaf that
    // shows it, such as an own row.
    if (n == 0) {
        ++leaves;
        if (inFocus(stats.rows[size_t(row)].instance)) ++focused;
        return;
    }
    for (uint32_t k = 0; k < n; ++k) countLeaves(stats, stats.child(row, k), leaves, focused);
}

void setFocusBeneath(Statistics& stats, int32_t row, bool on) {
    setFocus(stats.rows[size_t(row)].instance, on);
    for (uint32_t k = 0; k < stats.childCount(row); ++k)
        setFocusBeneath(stats, stats.child(row, k), on);
}

} // namespace

bool statRowExpanded(const Statistics& stats, int32_t row) {
    if (row < 0 || size_t(row) >= stats.rows.size()) return false;
    const StatRow& r = stats.rows[size_t(row)];
    if (r.kind == StatRow::Kind::Group) return stats.groups[r.group].startExpanded;
    // The level test keeps a deeper row collapsed even when its instance carries the flag from
    // another row.
    return (r.level == 1 || r.level == 2) && r.instance &&
           (r.instance->instanceFlags & kInstStatExpanded);
}

void setStatRowExpanded(Statistics& stats, int32_t row, bool expanded) {
    if (row < 0 || size_t(row) >= stats.rows.size()) return;
    StatRow& r = stats.rows[size_t(row)];
    if (r.kind == StatRow::Kind::Group) {
        stats.groups[r.group].startExpanded = expanded;
    } else if ((r.level == 1 || r.level == 2) && r.instance) {
        uint16_t& f = r.instance->instanceFlags;
        f = uint16_t(expanded ? f | kInstStatExpanded : f & ~kInstStatExpanded);
    }
}

void setAllStatRowsExpanded(Statistics& stats, bool expanded) {
    for (size_t i = 0; i < stats.rows.size(); ++i)
        if (stats.childCount(int32_t(i)) > 0) setStatRowExpanded(stats, int32_t(i), expanded);
}

StatFocus statRowFocus(const Statistics& stats, int32_t row) {
    if (!isUnitRow(stats, row)) return StatFocus::none;
    uint32_t leaves = 0, focused = 0;
    countLeaves(stats, row, leaves, focused);
    if (focused == 0) return StatFocus::none;
    // At least one leaf is counted, so full never stands for an empty set. Two of three leaves in
    // focus give partial.
    return focused == leaves ? StatFocus::full : StatFocus::partial;
}

bool toggleStatRowFocus(Statistics& stats, int32_t row) {
    if (!isUnitRow(stats, row)) return false;
    if (stats.childCount(row) == 0) {
        tUnitData* u = stats.rows[size_t(row)].instance;
        setFocus(u, !inFocus(u));
        return true;
    }
    // The verdict is taken before the first write. Partial counts as in focus, so the first toggle
    // clears a mixed row and the second sets it whole.
    setFocusBeneath(stats, row, statRowFocus(stats, row) == StatFocus::none);
    return true;
}

} // namespace osk
