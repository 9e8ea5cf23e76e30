// The state the window's views share for the whole run: the filters, the
// time selection, the statistics the window shows, the unit tree's options
// and sort key, and the fields of the graph state that the trees and the
// focus use (in the graph's own record when a graph shows this state). Its
// commands are the tree, selection and focus commands of the window; the
// window, `osk trees`, `osk render` and the tests drive the same code.
//
// The refresh pipeline lives here: refreshViews (its bits below, and
// statsDirty), refreshWindow and updateWindow. What the graph does in it
// (its rebuild, the aura-watch lines, the paint) it does through ViewGraph.
#pragma once

#include "analysis/UnitTree.h"
#include "app/ViewGraph.h"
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

// What a change did to the unit tree, for its view.
enum class UnitTreeChange : uint8_t {
    states, // check states, focus marks or texts: repaint
    rows,   // order or visibility: the rows are laid out again
};

class ViewState {
    GraphTreeFields ownGraphFields_; // used while no graph record is given

public:
    // graphRecord: the record of the graph that will show this state (its
    // rGraph); none: the state keeps the fields itself (`osk trees`).
    ViewState(LoadedLog& log, AppContext& app, Host& host, GraphTreeFields* graphRecord = nullptr);

    FilterState filters;
    GraphTreeFields& graph;
    rSelection& selection; // graph.selection
    Statistics stats;
    UnitTreeOptions treeOptions;
    int playerSortKey = PlayerSort::role;
    // The focus test's side while btnFocusMode is up: 0 either, 1 the
    // source, 2 the destination (btnFocusType's menu).
    int focusType = 0;
    // The options of the next statistics build; by default those of a new
    // window.
    std::function<StatOptions()> statOptions;

    // Told after every command that changed the unit tree, and after every
    // refresh (with the refresh bits; the selection, statistics or detail
    // unit may have changed).
    std::function<void(UnitTreeChange)> onUnitTreeChanged;
    std::function<void(int flags)> onRefreshed;
    // Then the statistics views (the statistics tree, the unit panel, the
    // dispel overview) are told, with the same bits.
    std::function<void(int flags)> onStatsViewsRefreshed;

    // --- the unit panel and the aura watch
    // The lines of the last refresh with bit 4, of linesUnit (in group mode:
    // with its merged units and pets), sorted by name.
    UnitLines unitLines;
    tUnitData* linesUnit = nullptr;
    bool linesGroupMode = false;
    UnitPanelState unitPanel;
    // The watched aura (graph.auraWatch); the graph draws its lines over
    // the range selection (stats/AuraWatch.h).
    AuraWatch& auraWatch;
    // The event list: selecting a unit-tree node asks it for the node's
    // events (it lists them while its tab is shown), and a new selection, a
    // focus reset or applied filters (the refreshes 34 and 14) ask it to
    // refresh; so do the commands that refresh it themselves (refreshList).
    std::function<void(const ListRequest&)> onListRequest;
    std::function<void()> onListRefresh;

    // The graph that shows this state; none: the refreshes do the trees'
    // and the statistics' part only, over the whole log.
    void setGraph(ViewGraph* graph) { graph_ = graph; }

    // --- the lifecycle of the loaded log
    // A new log replaces the old one: the filters forget its spells and
    // kinds, and the selection, statistics and graph fields go.
    void clearLog();
    // After an analysis: the tree rows join the filter trees, the filters
    // are applied again and the focus follows the analysis. After a load the
    // block the analysis picked (or else the next block from the view's
    // start) is selected and centred; after a live update the selection
    // the user had stays. Then the statistics and the window follow.
    void firstView(bool liveUpdate = false);

    // --- the refresh pipeline
    // Nothing refreshes while busy, but in the first view (which a live
    // update's analysis runs while busy), nor without events.
    bool canRefresh() const;
    // The window update over the selection, or with none over the events in
    // view (the whole log without a graph), then the aura-watch lines and a
    // repaint.
    void refreshWindow();
    // The activity of the units in [start, end] from the event fromIndex
    // on, the tree's check states, extraRows, the NPC order and
    // only-in-combat; then the graph's rebuild (a repaint when asked).
    void updateWindow(size_t fromIndex, int32_t start, int32_t end, bool repaint);
    // 1 chooses a detail unit when none is set (or one whose row is not
    // checked), 2 (or statsDirty) rebuilds the statistics (the build the
    // window shows: published, then the players sorted), 4 the unit panel's
    // detail unit's lines, 32 marks the tree dirty (the graph's next rebuild
    // does 1 and 4 first; without a graph the refresh does them), 8 rebuilds
    // the graph, 16 the same in a detail mode only.
    void refreshViews(int flags);
    // The event list refreshes (when its tab is shown and its auto refresh
    // is on).
    void refreshList();

    // --- selection
    // A combat block or a time-tree row becomes the selection, its
    // statistics and window follow; with centre the graph places it in the
    // middle of its view. False for an index out of range.
    bool selectBlock(int32_t blockIndex, bool centre = false);
    bool selectEncounter(int32_t encounterIndex, bool centre = true);
    // No selection (start -1, end the last event's time), then refresh 6;
    // false (and nothing refreshed) when there was none.
    bool clearSelection();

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
    // The graph menu's "Toggle focus on": the instance's own flag; with
    // allInstances every instance of its entry takes the flag it did not
    // have. Then refresh 15.
    bool toggleUnitFocus(tUnitData* unit, bool allInstances);
    // With refreshFlags the refresh that follows a change (14 for the reset
    // button, Esc and the links, 15 for "Unit(s) Focus").
    bool resetFocus(int refreshFlags);

    LoadedLog& log() { return log_; }
    const LoadedLog& log() const { return log_; }
    FilterScope filterScope();

    // needsRecompute: the graph rebuilds at the next idle turn.
    void requestRecompute();

private:
    void endFocusCommand();
    void chooseDetailUnit();
    void selectionChosen(bool centre);
    int32_t lastEventTime() const;
    void buildShownStatistics();
    void sortPlayerEntries();
    void buildDetailLines();
    void treeChanged(UnitTreeChange change);

    LoadedLog& log_;
    AppContext& app_;
    Host& host_;
    ViewGraph* graph_ = nullptr;
    bool inFirstView_ = false;
};

// The unit tree options and the player sort key kept in the preferences
// (PSUM: 1 class, 2 role, anything else name), into the view and back.
void applyTreePrefs(ViewState& view, const rPrefs& prefs);
void storeTreePrefs(const ViewState& view, rPrefs& prefs);

} // namespace osk
