// The context menu of the event list: its items' captions and states for
// the selected row, as the menu writes them when it opens.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace osk {

struct LoadedLog;

struct ListMenuItem {
    std::string caption;
    bool visible = true;
    bool enabled = true;
};

// In menu order.
struct EventListMenu {
    ListMenuItem source;        // "src: " name with owner ":" GUID low word, 8 hex digits
    ListMenuItem dest;          // "dest: " likewise
    ListMenuItem showAllAround; // "ShowAllAround"
    ListMenuItem editSpell;     // "EditSpellParams": enabled for a spell slot above 0
    ListMenuItem checkOnWeb;    // "CheckOnWeb [Spell]": enabled for a game spell
    ListMenuItem setStartGraph; // "SetStartGraph": enabled with a row
};

// The menu for the event of the selected row (an index into the log's
// events), or for no selected row (also without a log): then the row items
// are hidden and "SetStartGraph" is disabled. The commands' own
// availability (a dialog or graph that is missing) is for the window to add.
EventListMenu eventListMenu(const LoadedLog* log, std::optional<size_t> selectedEvent);

} // namespace osk
