// The state the window's views share for the whole run: the filters, the
// time selection, the statistics the window shows, the unit tree's options
// and sort key, and the few fields of the graph state that the trees and the
// focus use (the graph state takes them over when it exists). Its commands
// are the tree and focus commands of the window; the window, `osk trees`
// and the tests drive the same code.
//
// The refresh pipeline (refreshWindow, refreshViews) is provisional: it runs
// the tree half of the window update and the statistics build, and tells
// the graph (its hooks below), which rebuilds its rows and curves.
#pragma once

#include "analysis/UnitTree.h"
#include "model/filter/FilterState.h"
#include "stats/AuraWatch.h"
#include "report/EventList.h"
#include "stats/Selection.h"
#include "stats/StatOptions.h"
#include "stats/Statistics.h"
#include "stats/UnitLines.h"
#include "stats/UnitTable.h"

#include <cstdint>
#include <functional>

namespace osk {

class Host;
class tUnitData;
struct AppContext;
struct LoadedLog;
struct rPrefs;

// Bits of refreshViews.
namespace Refresh {
inline constexpr int chooseDetailUnit = 1;
inline constexpr int statistics = 2;
inline constexpr int unitPanel = 4;
inline constexpr int rebuild = 8;
inline constexpr int rebuildInDetail = 16;
inline constexpr int treeDirty = 32;
// The combinations the commands use.
inline constexpr int focusReset = 14;
inline constexpr int focusChange = 15;
inline constexpr int detailUnitFromStats = 20;
inline constexpr int detailUnitFromTree = 21;
inline constexpr int selection = 34;
// What a refresh does: the graph's rebuild refreshes the unit tree and the
// unit panel first when the tree is dirty (bit 32); without the graph the
// refresh does it.
constexpr int work(int flags) {
    return flags & treeDirty ? flags | chooseDetailUnit | unitPanel : flags;
}
} // namespace Refresh

// Fields of the graph state (rGraph) that the trees and the focus read and
// write; the graph copies them into its record at every rebuild
// (graph/GraphRefresh.h, takeViewState).
struct GraphTreeFields {
    tUnitData* detailUnit = nullptr;  // the unit of the detail modes and the unit panel
    bool detailUnitFromStats = false; // chosen on a child row of the statistics tree
    bool focusActive = false;         // some instance carries the focus flag
    bool needsRecompute = false;      // the graph rebuilds at the next idle turn
    TreeWindow window;                // extraRows and the NPC row order
};

// What a change did to the unit tree, for its view.
enum class UnitTreeChange : uint8_t {
    states, // check states, focus marks or texts: repaint
    rows,   // order or visibility: the rows are laid out again
};

class ViewState {
public:
    ViewState(LoadedLog& log, AppContext& app, Host& host);

    FilterState filters;
    rSelection selection;
    Statistics stats;
    UnitTreeOptions treeOptions;
    int playerSortKey = PlayerSort::role;
    GraphTreeFields graph;
    // The options of the next statistics build; by default those of a new
    // window.
    std::function<StatOptions()> statOptions;

    // Told after every command that changed the unit tree, and after every
    // refresh (with the refresh bits; the selection, statistics or detail
    // unit may have changed).
    std::function<void(UnitTreeChange)> onUnitTreeChanged;
    std::function<void(int flags)> onRefreshed;
    // Then the statistics views (the statistics tree, the unit panel, the
    // dispel overview) are told, with the same bits (Refresh::work says
    // what was rebuilt).
    std::function<void(int flags)> onStatsViewsRefreshed;

    // --- the unit panel and the aura watch
    // The lines of the last refresh with bit 4, of linesUnit (in group mode:
    // with its merged units and pets), sorted by name.
    UnitLines unitLines;
    tUnitData* linesUnit = nullptr;
    bool linesGroupMode = false;
    UnitPanelState unitPanel;
    // The watched aura; the graph takes it at every rebuild and draws its
    // lines over the range selection (stats/AuraWatch.h).
    AuraWatch auraWatch;
    // The event list: selecting a unit-tree node asks it for the node's
    // events (it lists them while its tab is shown), and a new selection, a
    // focus reset or applied filters (the refreshes 34 and 14) ask it to
    // refresh.
    std::function<void(const ListRequest&)> onListRequest;
    std::function<void()> onListRefresh;

    // The graph's share of the pipeline, set by the graph that shows this
    // state: the window of the events in view, which the window update
    // covers when nothing is selected (unset: the whole log); the rebuild of
    // rows and curves after each window update, and after each refresh
    // with the refresh bits; the rebuild at the next idle turn that a check
    // click asks for (needsRecompute).
    std::function<void(size_t& fromIndex, int32_t& start, int32_t& end)> viewedWindow;
    std::function<void()> onWindowUpdated;
    std::function<void(int flags)> onGraphRefresh;
    std::function<void()> onRecomputeNeeded;

    // --- the lifecycle of the loaded log
    // A new log replaces the old one: the filters forget its spells and
    // kinds, and the selection, statistics and graph fields go.
    void clearLog();
    // After an analysis: the tree rows join the filter trees, the filters
    // are applied again, the focus follows the analysis, and the block the
    // analysis picked is selected (or, without one, the whole log viewed).
    void firstView();

    // --- the provisional refresh pipeline
    // The tree half of the window update over the selection (over the whole
    // log without one).
    void refreshWindow();
    // 1 chooses a detail unit when none is set, 2 rebuilds the statistics
    // (the build the window shows: published, then the players sorted), 4
    // builds the detail unit's lines for the unit panel; 32 (the tree and
    // unit panel of the next graph rebuild) does 1 and 4 too; the other bits
    // are the graph's. Nothing while busy, but in the first view (which a
    // live update's analysis runs while busy).
    void refreshViews(int flags);

    // --- selection
    // A combat block or a time-tree row becomes the selection; false for an
    // index out of range.
    bool selectBlock(int32_t blockIndex);
    bool selectEncounter(int32_t encounterIndex);

    // --- the unit tree
    void clickUnitCheck(UnitTreeNode node);
    void uncheckAllPlayers();
    void resetPlayerStates();
    // "Unittreesort0".."2": the key, then the sort and the window update.
    void sortPlayersBy(int key);
    // A player entry dropped on another; false when nothing moved.
    bool dropPlayerEntry(uint32_t dragged, uint32_t target, DropPosition where);
    // An option of the unit tree's menu changed: the rules apply at once.
    void setTreeOptions(const UnitTreeOptions& options);
    // The node's events are asked of the event list (an entry's or an
    // instance's), then its unit becomes the detail unit; false for a node
    // without one.
    bool selectUnitNode(UnitTreeNode node);

    // --- the statistics tree
    // Its focused row became a unit row: the row's unit becomes the detail
    // unit, in group mode when the row has children; refreshViews(20) when
    // either changed. False for a group row or no row (nothing changes).
    bool selectStatRow(int32_t row);
    // "Toggle focus" of its menu; false for a group row.
    bool toggleStatRowFocus(int32_t row);

    // --- the aura watch ("Set AuraWatch", "Set AuraWatchUnit", "Remove
    // AuraWatch"): the graph rebuilds its lines at once.
    void setAuraWatch(int32_t spell, tUnitData* source);
    void removeAuraWatch();

    // --- focus: each returns whether it changed anything
    bool toggleFocus(UnitTreeNode node);
    // With refreshFlags the refresh that follows a change (14 for the reset
    // button, Esc and the links, 15 for "Unit(s) Focus").
    bool resetFocus(int refreshFlags);

    LoadedLog& log() { return log_; }
    const LoadedLog& log() const { return log_; }
    FilterScope filterScope();

private:
    void endFocusCommand();
    void needsRecompute();
    void chooseDetailUnit();
    void buildShownStatistics();
    void buildDetailLines();
    void treeChanged(UnitTreeChange change);

    LoadedLog& log_;
    AppContext& app_;
    Host& host_;
    bool inFirstView_ = false;
};

// The unit tree options and the player sort key kept in the preferences
// (PSUM: 1 class, 2 role, anything else name), into the view and back.
void applyTreePrefs(ViewState& view, const rPrefs& prefs);
void storeTreePrefs(const ViewState& view, rPrefs& prefs);

} // namespace osk
