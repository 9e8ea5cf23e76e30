// The event list: which events of the loaded log get a row for one list
// request, under the list tool bar's buttons. A row is the index of its
// event; nothing of the event is copied, and the list's texts are made by
// report/EventListCells.h only for the rows being looked at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace osk {

class FilterState;
class Host;
class tUnitData;
class tUnitInfo;
struct AppContext;
struct UnitTree;
struct UnitTreeNode;
struct LoadedLog;
struct rSelection;

// Bits of ListRequest::criteria. Every criterion set must hold for an event
// to get a row; a request of 0 lists every event of the range.
namespace ListCriterion {
inline constexpr uint16_t nameEquals = 0x0001;    // source or destination name is `text`
inline constexpr uint16_t kind = 0x0002;          // the event's kind is `kind`
inline constexpr uint16_t unitGuid = 0x0004;      // source or destination has `guidLow`
inline constexpr uint16_t unitNpc = 0x0008;       // source or destination has `npcId`
inline constexpr uint16_t spell = 0x0010;         // the event's spell slot is `spell`
inline constexpr uint16_t scrollToEvent = 0x0020; // focus the row of `event`
inline constexpr uint16_t sourceGuid = 0x0040;    // the source has `guidLow`
inline constexpr uint16_t destGuid = 0x0080;      // the destination has `guidLow`
inline constexpr uint16_t nameContains = 0x0100;  // source or destination name contains `text`
inline constexpr uint16_t tag = 0x0800;           // the event has tag `tag`
inline constexpr uint16_t selection = 0x1000;     // no criterion: the events of the range
} // namespace ListCriterion

// What one fill of the list asks for; every field 0 or empty unless set.
struct ListRequest {
    std::string text;            // a unit name, compared with the entry names
    std::optional<size_t> event; // index of the event to scroll to
    uint32_t guidLow = 0;        // low 32 bits of a unit's GUID
    int32_t npcId = 0;
    int32_t spell = 0;     // spell registry slot
    int32_t kind = 0;      // event kind
    uint32_t tag = 0;      // tag number; above 63 it never matches
    uint16_t criteria = 0; // ListCriterion bits
};

// The requests of the list's callers.
// The list tool bar's buttons and the tab's refresh: the range's events.
ListRequest selectionRequest();
// A unit-tree entry: a player by its GUID low word, another kind by its NPC id.
ListRequest entryRequest(const tUnitInfo& entry);
// A unit-tree instance, by its GUID low word.
ListRequest instanceRequest(const tUnitData& instance);
// The request of a unit-tree node: its entry's or its instance's; none for
// a group (or a node out of range).
std::optional<ListRequest> unitNodeRequest(const UnitTree& tree, UnitTreeNode node);
ListRequest spellRequest(int32_t slot);
ListRequest kindRequest(int32_t kind);
ListRequest tagRequest(uint32_t tag);
// The events of the range, the row of event `index` focused ("ShowAllAround",
// the graph's "ViewEventInList").
ListRequest aroundRequest(size_t index);
// The events of the source (destination) of event `index` by its GUID low
// word, that event's row focused; the row menu's "src: " and "dest: ".
ListRequest sourceRequest(const LoadedLog& log, size_t index);
ListRequest destRequest(const LoadedLog& log, size_t index);

// The list tool bar and the settings a fill follows.
struct ListToolbar {
    bool useSelection = true;    // ListBut_UseSelection: only the selection's range
    bool applyFullFilter = true; // ListBut_ApplyFullFilter: only events that pass the filters
    bool useUnitRef = true;      // ListBut_UseUnitRef: only events in focus, while a unit is
    bool security = true;        // ListBut_Security: at most maxRows rows
    int32_t maxRows = 50000;     // "Max number of events in list (when secure)"
    // The focus test's mode (btnFocusMode down: both units; else focusType
    // 1 source, 2 destination, any other value either).
    bool focusBoth = false;
    int focusType = 0;
};

// The result of a fill.
struct EventListRows {
    std::vector<uint32_t> rows;     // event indexes, in log order
    std::optional<size_t> focusRow; // the row to focus, select and centre
    std::string status;             // "Events: " rows "/" events of the log
};

// Fills `out` for the request: the events from the range's first index
// while their time is at most its end (the whole log, or the selection's
// range when useSelection), those that pass the filters (applyFullFilter),
// are in focus (useUnitRef, while some unit is) and meet every criterion,
// up to the cap. With scrollToEvent, the last row listed when the asked
// event is reached becomes the focus row. Shows "Sorting Events..." and
// then the status text in status panel 2, and the progress over the log's
// events every 20000 events.
//
// One pass over the events: the name criteria are compiled into a bitmap of
// the matching instances by display id first, so no name is compared per
// event, and the filter verdicts of the range are filled once (they are
// kept until the filters change). The rows' memory is reserved once and
// fits the rows afterwards: four bytes per row.
void fillEventList(EventListRows& out, const ListRequest& request, const ListToolbar& toolbar,
                   LoadedLog& log, const FilterState& filters, AppContext& app,
                   const rSelection& selection, Host& host);

} // namespace osk
