// The item roles the tree models give beyond Qt's own, for their delegates
// and tests.
#pragma once

#include <Qt>

namespace osk::ui {

enum TreeRole : int {
    // bool: the box's state was set by the program, not by the user (check
    // states 1 and 3); drawn dimmed with a dot.
    AutoCheckRole = Qt::UserRole + 1,
    // int 0xRRGGBB or -1: filled behind the text.
    FillRole,
    // int 0xRRGGBB or -1: the class bar at the left edge of a player entry.
    ClassBarRole,
    // QList<int> of four 0xRRGGBB colours, 0 for an empty place: the usage
    // bars of the spell tree's second column.
    UsageBarsRole,
    // bool: the row is the selected one (the time tree's timeNode).
    SelectedRowRole,
    // int: the check state 0..3 as core keeps it.
    CoreStateRole,
};

} // namespace osk::ui
