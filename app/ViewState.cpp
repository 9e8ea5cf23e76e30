/*
 * Keeps the state behind the views of one loaded log and brings them up to date after a command. A
 * command changes the selection, tree, focus or detail unit, then goes through refreshViews for
 * statistics and unit panel, refreshWindow for the tree's window and the graph, or both. The graph
 * is optional: its calls are skipped without one. Results reach the window through callbacks. Both
 * refresh paths do nothing while the program is busy, outside firstView, or while the log has no
 * events.
 */
#include "app/ViewState.h"

#include "analysis/NpcOptions.h"
#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "model/Units.h"
#include "persist/Prefs.h"
#include "stats/StatTreeRows.h"
#include "stats/UnitTreeCells.h"

#include <algorithm>
#include <utility>

namespace osk {

// Works on the caller's graph record if there is one, else on ownGraphFields_. selection and
// auraWatch are initialised from graph, so graph must be declared before them.
ViewState::ViewState(LoadedLog& log, AppContext& app, Host& host, GraphTreeFields* graphRecord)
    : graph(graphRecord ? *graphRecord : ownGraphFields_), selection(graph.selection),
      statOptions([] { return StatOptions{}; }), auraWatch(graph.auraWatch), log_(log), app_(app),
      host_(host) {}

FilterScope ViewState::filterScope() {
    return filterScopeOf(log_, app_);
}

void ViewState::treeChanged(UnitTreeChange change) {
    if (onUnitTreeChanged) onUnitTreeChanged(change);
}

// --- the lifecycle

void ViewState::clearLog() {
    filters.clearLog();
    // The build and the graph fields name the old log's units by pointer.
    stats = Statistics();
    // Resets the whole record at once: selection, detail unit, pending flags, tree window and aura
    // watch.
    graph = GraphTreeFields{};
    unitLines = UnitLines{};
    linesUnit = nullptr;
    linesGroupMode = false;
}

void ViewState::firstView(bool liveUpdate) {
    // Part of the analysis, which a live update runs while busy.
    const bool wasFirstView = std::exchange(inFirstView_, true);
    AnalysisResult& r = log_.analysis;
    filters.addTreeRows(r);
    // The refresh of an apply would build the statistics once more than
    // the selection below does.
    auto applied = std::exchange(filters.onApplied, nullptr);
    filters.applyFilters(filterScope(), true, false);
    filters.onApplied = std::move(applied);
    // Set before the refreshes below, which read the graph record.
    graph.focusActive = r.focusActive;
    // The option may have changed since the analysis read it.
    applyHideExternal(r.unitTree, treeOptions.noExternal);
    // A live update keeps the selection: its events keep their indexes.
    // A new log's view starts at 0, so without the remembered block the
    // next block from the view's start is the first.
    const bool kept = liveUpdate && selection.state != SelectionState::none;
    // A kept selection skips selectBlock through the short circuit. Otherwise a remembered block
    // of -1 becomes 0, and selectBlock does its own refreshes. The body runs for a kept selection
    // or when the block can't be selected; only the latter clears the selection.
    if (kept || !selectBlock(std::max(r.selectedBlock, 0), true)) {
        if (!kept) osk::clearSelection(selection, lastEventTime());
        refreshViews(Refresh::selection);
        refreshWindow();
    }
    // Puts back the earlier value rather than false, so a nested call would not end the outer
    // one's permission to refresh.
    inFirstView_ = wasFirstView;
}

// --- the refresh pipeline

int32_t ViewState::lastEventTime() const {
    return log_.events.empty() ? 0 : log_.events.back().time;
}

// The refresh functions rely on this before they touch events.front(), which is undefined on an
// empty log.
bool ViewState::canRefresh() const {
    return (!app_.busy || inFirstView_) && !log_.events.empty();
}

// Picks the time span to evaluate. A range gives its own start and end; any other selection runs
// from its start to the last event, so a start of 5000 in a log ending at 90000 covers 5000 to
// 90000. With no selection it is the graph's view, or the whole log without a graph.
void ViewState::refreshWindow() {
    if (!canRefresh()) return;
    size_t from = 0;
    int32_t start = log_.events.front().time;
    int32_t end = lastEventTime();
    if (selection.state != SelectionState::none) {
        // A negative index would wrap to a huge size_t, hence the clamp before the cast.
        from = size_t(std::max(selection.firstIndex, 0));
        start = selection.start;
        if (selection.state == SelectionState::range) end = selection.end;
    } else if (graph_) {
        graph_->viewedWindow(from, start, end);
    }
    // No repaint here, because windowRefreshed ends with one.
    updateWindow(from, start, end, false);
    if (graph_) graph_->windowRefreshed();
}

void ViewState::updateWindow(size_t fromIndex, int32_t start, int32_t end, bool repaint) {
    if (!canRefresh()) return;
    updateTreeWindow(log_.analysis.unitTree, log_.events, fromIndex, start, end, treeOptions,
                     graph.window);
    // With onlyInCombat the window decides which rows exist, so the rows are announced; otherwise
    // only their states. This precedes the graph's rebuild.
    treeChanged(treeOptions.onlyInCombat ? UnitTreeChange::rows : UnitTreeChange::states);
    if (graph_) graph_->rebuildView(true, repaint);
}

// Runs the steps whose bits are set, in a fixed order: the detail unit is chosen first, and the
// statistics are built before the panel, whose lines are computed from them.
void ViewState::refreshViews(int flags) {
    if (!canRefresh()) return;
    // Without a graph no rebuild follows a dirty tree: its part now.
    const int work =
        (flags & Refresh::treeDirty) && !graph_ ? flags | Refresh::detailAndPanel : flags;
    if (work & Refresh::chooseDetailUnit) chooseDetailUnit();
    // statsDirty forces a build even if the caller's flags don't ask for one.
    if ((work & Refresh::statistics) || graph.statsDirty) {
        graph.statsDirty = false;
        buildShownStatistics();
    }
    if (work & Refresh::unitPanel) buildDetailLines();
    if (work & Refresh::treeDirty) graph.treeDirty = true;
    if (graph_ && ((work & Refresh::rebuild) ||
                   ((work & Refresh::rebuildInDetail) && graph_->inDetailMode())))
        graph_->rebuildView(true, true);
    // Compared as whole values, not bits: focusChange (15) contains all bits of focusReset (14)
    // and still leaves the list alone.
    if (flags == Refresh::selection || flags == Refresh::focusReset) refreshList();
    // Gets the flags as the caller passed them, while the next callback gets the extended set.
    if (onRefreshed) onRefreshed(flags);
    if (onStatsViewsRefreshed) onStatsViewsRefreshed(work);
}

// The lines of the detail unit over the shown build's range; without a
// detail unit the panel keeps the lines it has.
void ViewState::buildDetailLines() {
    tUnitData* unit = graph.detailUnit;
    if (!unit || !stats.built) return;
    unitLines = buildUnitLines(log_, filters, app_, stats, *unit, graph.detailUnitFromStats);
    sortByName(unitLines.outgoing, log_);
    sortByName(unitLines.incoming, log_);
    // Remember which unit and mode the lines belong to, since graph.detailUnit can change before
    // the next build.
    linesUnit = unit;
    linesGroupMode = graph.detailUnitFromStats;
}

void ViewState::refreshList() {
    if (onListRefresh) onListRefresh();
}

void ViewState::requestRecompute() {
    graph.needsRecompute = true;
    if (graph_) graph_->requestIdleRebuild();
}

// The order matters: players are ranked by the new statistics, so sorting comes last. If nothing
// was built, neither publishing nor sorting takes place.
void ViewState::buildShownStatistics() {
    buildStatistics(stats, log_, filters, app_, selection, statOptions(), host_);
    if (!stats.built) return;
    publishStatistics(stats, log_);
    sortPlayerEntries();
}

// The player entries by the sort key, ranked by the shown statistics.
void ViewState::sortPlayerEntries() {
    sortPlayers(log_.analysis.unitTree, playerSortKey,
                [this](const tUnitData& u) { return playerRank(stats, u); });
    treeChanged(UnitTreeChange::rows);
}

// Without a detail unit the first shown instance of the player group; a
// detail unit whose row is not shown gives way to the first shown instance
// of its entry, or for a boss without one to the first shown boss.
void ViewState::chooseDetailUnit() {
    const UnitTree& tree = log_.analysis.unitTree;
    const auto firstShown = [&](const UnitTreeEntry& e) -> tUnitData* {
        for (const UnitTreeInstance& i : tree.instancesOf(e))
            if (CheckState::isChecked(i.checkState)) return i.instance;
        return nullptr;
    };
    if (!graph.detailUnit) {
        if (tUnitData* u = tree.firstCheckedInstance(UnitKind::player)) {
            graph.detailUnit = u;
            graph.detailUnitFromStats = false;
        }
        return;
    }
    const auto own = std::find_if(tree.instances.begin(), tree.instances.end(),
                                  [&](const UnitTreeInstance& i) { return i.instance == graph.detailUnit; });
    // A unit that is not in the tree at all is kept, as is one whose row is checked.
    if (own == tree.instances.end() || CheckState::isChecked(own->checkState)) return;
    tUnitData* other = firstShown(tree.entries[own->entry]);
    const auto isBoss = [](const tUnitInfo* entry) {
        return entry && (entry->params.options & NpcOption::IsBoss);
    };
    // Stops at the first boss entry with a shown instance. A unit that is no boss never enters the
    // loop.
    for (size_t e = 0; !other && isBoss(graph.detailUnit->entry) && e < tree.entries.size(); ++e)
        if (isBoss(tree.entries[e].entry)) other = firstShown(tree.entries[e]);
    // If no replacement is shown, the hidden unit stays.
    if (other) graph.detailUnit = other;
}

// --- selection

bool ViewState::selectBlock(int32_t blockIndex, bool centre) {
    if (!selectCombatBlock(selection, log_, blockIndex)) return false;
    selectionChosen(centre);
    return true;
}

bool ViewState::selectEncounter(int32_t encounterIndex, bool centre) {
    if (!osk::selectEncounter(selection, log_, encounterIndex)) return false;
    selectionChosen(centre);
    return true;
}

// Centring moves the view without refreshing, so it comes before refreshWindow, whose rebuild then
// draws the new position.
void ViewState::selectionChosen(bool centre) {
    refreshViews(Refresh::selection);
    if (centre && graph_) graph_->centreSelection();
    refreshWindow();
}

bool ViewState::clearSelection() {
    if (!osk::clearSelection(selection, lastEventTime())) return false;
    refreshViews(Refresh::selectionCleared);
    return true;
}

// --- the unit tree

void ViewState::clickUnitCheck(UnitTreeNode node) {
    if (!clickCheck(log_.analysis.unitTree, node)) return;
    requestRecompute();
    treeChanged(UnitTreeChange::states);
}

void ViewState::uncheckAllPlayers() {
    setAllPlayers(log_.analysis.unitTree, CheckState::userUnchecked);
    requestRecompute();
    treeChanged(UnitTreeChange::states);
}

void ViewState::resetPlayerStates() {
    setAllPlayers(log_.analysis.unitTree, CheckState::autoChecked);
    treeChanged(UnitTreeChange::states);
    // The automatic states are worked out again over the current window at once, instead of by the
    // idle rebuild that unchecking uses.
    refreshWindow();
}

void ViewState::sortPlayersBy(int key) {
    playerSortKey = key;
    sortPlayerEntries();
    refreshWindow();
}

bool ViewState::dropPlayerEntry(uint32_t dragged, uint32_t target, DropPosition where) {
    if (!movePlayerEntry(log_.analysis.unitTree, dragged, target, where)) return false;
    treeChanged(UnitTreeChange::rows);
    refreshWindow();
    return true;
}

void ViewState::setTreeOptions(const UnitTreeOptions& options) {
    // Compared before treeOptions is overwritten; afterwards the difference would be lost.
    const bool external = options.noExternal != treeOptions.noExternal;
    treeOptions = options;
    if (external) applyHideExternal(log_.analysis.unitTree, options.noExternal);
    treeChanged(UnitTreeChange::rows);
    refreshWindow();
}

bool ViewState::selectUnitNode(UnitTreeNode node) {
    // The list request goes out even when the node yields no unit, so a false result speaks only
    // of the detail unit.
    if (onListRequest)
        if (const std::optional<ListRequest> r = unitNodeRequest(log_.analysis.unitTree, node))
            onListRequest(*r);
    tUnitData* unit = selectedUnitOf(log_.analysis.unitTree, node);
    if (!unit) return false;
    graph.detailUnit = unit;
    graph.detailUnitFromStats = false;
    // These flags include chooseDetailUnit, so a unit whose row is unchecked may give way to a
    // shown one. The flags used by selectStatRow leave that bit out and keep the chosen unit.
    refreshViews(Refresh::detailUnitFromTree);
    return true;
}

// --- the statistics tree

bool ViewState::selectStatRow(int32_t row) {
    if (row < 0 || size_t(row) >= stats.rows.size()) return false;
    const StatRow& r = stats.rows[size_t(row)];
    if (r.kind == StatRow::Kind::Group || !r.instance) return false;
    // A row with children selects the group mode, a leaf the plain one. The same unit in the other
    // mode therefore counts as a change.
    const bool groupMode = r.childCount > 0;
    if (graph.detailUnit == r.instance && graph.detailUnitFromStats == groupMode) return true;
    graph.detailUnit = r.instance;
    graph.detailUnitFromStats = groupMode;
    refreshViews(Refresh::detailUnitFromStats);
    return true;
}

bool ViewState::toggleStatRowFocus(int32_t row) {
    if (!osk::toggleStatRowFocus(stats, row)) return false;
    endFocusCommand();
    return true;
}

// --- the aura watch: the graph draws its lines, rebuilt with its rows
// and curves

void ViewState::setAuraWatch(int32_t spell, tUnitData* source) {
    osk::setAuraWatch(auraWatch, spell, source);
    if (graph_) graph_->windowRefreshed();
}

void ViewState::removeAuraWatch() {
    osk::removeAuraWatch(auraWatch);
    if (graph_) graph_->windowRefreshed();
}

// --- focus

void ViewState::endFocusCommand() {
    // Must precede the refresh, so that statistics and graph see whether any focus is left.
    graph.focusActive = recomputeFocus(log_.analysis.allUnits);
    treeChanged(UnitTreeChange::states);
    refreshViews(Refresh::focusChange);
}

bool ViewState::toggleFocus(UnitTreeNode node) {
    if (!osk::toggleFocus(log_.analysis.unitTree, node)) return false;
    endFocusCommand();
    return true;
}

bool ViewState::toggleUnitFocus(tUnitData* unit, bool allInstances) {
    if (!unit) return false;
    // The given unit decides for all: if it has no focus but two siblings do, all three end up
    // focused. Flipping each one separately would leave them mixed.
    const bool on = !(unit->instanceFlags & kInstFocus);
    if (!allInstances || !unit->entry) {
        unit->instanceFlags = uint16_t(unit->instanceFlags ^ kInstFocus);
    } else {
        for (const auto& u : unit->entry->instances)
            u->instanceFlags = on ? uint16_t(u->instanceFlags | kInstFocus)
                                  : uint16_t(u->instanceFlags & ~kInstFocus);
    }
    endFocusCommand();
    return true;
}

bool ViewState::resetFocus(int refreshFlags) {
    // Passes the old focusActive, so the flag may be cleared only after this call. Views are
    // refreshed only if something changed, though the tree is always told.
    const bool changed = osk::resetFocus(log_.analysis.allUnits, graph.focusActive);
    graph.focusActive = false;
    treeChanged(UnitTreeChange::states);
    if (changed) refreshViews(refreshFlags);
    return changed;
}

// --- preferences

void applyTreePrefs(ViewState& view, const rPrefs& prefs) {
    UnitTreeOptions& o = view.treeOptions;
    o.noNpc = prefs.GfxNoNpc;
    o.noPet = prefs.GfxNoPet;
    o.noAffiliation = prefs.GfxNoAffiliation;
    o.alwaysBoss = prefs.GfxAlwaysBoss;
    o.showInactive = prefs.GfxShowInactive;
    o.noExternal = prefs.GfxNoExternal;
    const int key = prefs.unitSortOrder;
    // Any stored number other than the class and role keys falls back to sorting by name.
    view.playerSortKey = key == PlayerSort::unitClass || key == PlayerSort::role ? key
                                                                                  : PlayerSort::name;
}

// Counterpart of applyTreePrefs; an option added to one needs adding to the other. onlyInCombat is
// in neither, so it isn't carried over here.
void storeTreePrefs(const ViewState& view, rPrefs& prefs) {
    const UnitTreeOptions& o = view.treeOptions;
    prefs.GfxNoNpc = o.noNpc;
    prefs.GfxNoPet = o.noPet;
    prefs.GfxNoAffiliation = o.noAffiliation;
    prefs.GfxAlwaysBoss = o.alwaysBoss;
    prefs.GfxShowInactive = o.showInactive;
    prefs.GfxNoExternal = o.noExternal;
    prefs.unitSortOrder = view.playerSortKey;
}

} // namespace osk
