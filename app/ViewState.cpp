#include "app/ViewState.h"

#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "persist/Prefs.h"
#include "stats/StatTreeRows.h"
#include "stats/UnitTreeCells.h"

#include <algorithm>
#include <utility>

namespace osk {
namespace {

bool shownState(uint8_t s) {
    return s == CheckState::userChecked || s == CheckState::autoChecked;
}

} // namespace

ViewState::ViewState(LoadedLog& log, AppContext& app, Host& host)
    : statOptions([] { return StatOptions{}; }), log_(log), app_(app), host_(host) {}

FilterScope ViewState::filterScope() {
    return filterScopeOf(log_, app_);
}

void ViewState::treeChanged(UnitTreeChange change) {
    if (onUnitTreeChanged) onUnitTreeChanged(change);
}

// --- the lifecycle

void ViewState::clearLog() {
    filters.clearLog();
    selection = rSelection{};
    // The build names the old log's units by pointer.
    stats = Statistics();
    graph = GraphTreeFields{};
    unitLines = UnitLines{};
    linesUnit = nullptr;
    linesGroupMode = false;
    auraWatch = AuraWatch{};
}

void ViewState::firstView() {
    // Part of the analysis, which a live update runs while busy.
    const bool wasFirstView = std::exchange(inFirstView_, true);
    AnalysisResult& r = log_.analysis;
    filters.addTreeRows(r);
    // The refresh of an apply would build the statistics once more than
    // the selection below does.
    auto applied = std::exchange(filters.onApplied, nullptr);
    filters.applyFilters(filterScope(), true, false);
    filters.onApplied = std::move(applied);
    graph.focusActive = r.focusActive;
    // The option may have changed since the analysis read it.
    applyHideExternal(r.unitTree, treeOptions.noExternal);
    if (!selectBlock(r.selectedBlock)) {
        clearSelection(selection, log_.events.empty() ? 0 : log_.events.back().time);
        refreshViews(Refresh::selection);
        refreshWindow();
    }
    inFirstView_ = wasFirstView;
}

// --- the provisional refresh pipeline: the tree half of the window update
// and the statistics; the graph's rebuild joins it later.

void ViewState::refreshWindow() {
    if (log_.events.empty()) return;
    size_t from = 0;
    int32_t start = log_.events.front().time;
    int32_t end = log_.events.back().time;
    if (selection.state != SelectionState::none) {
        from = size_t(std::max(selection.firstIndex, 0));
        start = selection.start;
        if (selection.state == SelectionState::range) end = selection.end;
    } else if (viewedWindow) {
        viewedWindow(from, start, end);
    }
    updateTreeWindow(log_.analysis.unitTree, log_.events, from, start, end, treeOptions,
                     graph.window);
    treeChanged(treeOptions.onlyInCombat ? UnitTreeChange::rows : UnitTreeChange::states);
    if (onWindowUpdated) onWindowUpdated();
}

void ViewState::refreshViews(int flags) {
    if ((app_.busy && !inFirstView_) || log_.events.empty()) return;
    const int work = Refresh::work(flags);
    if (work & Refresh::chooseDetailUnit) chooseDetailUnit();
    if (work & Refresh::statistics) buildShownStatistics();
    if (work & Refresh::unitPanel) buildDetailLines();
    if (onGraphRefresh) onGraphRefresh(flags);
    if (onListRefresh && (flags == Refresh::selection || flags == Refresh::focusReset))
        onListRefresh();
    if (onRefreshed) onRefreshed(flags);
    if (onStatsViewsRefreshed) onStatsViewsRefreshed(flags);
}

// The lines of the detail unit over the shown build's range; without a
// detail unit the panel keeps the lines it has.
void ViewState::buildDetailLines() {
    tUnitData* unit = graph.detailUnit;
    if (!unit || !stats.built) return;
    unitLines = buildUnitLines(log_, filters, app_, stats, *unit, graph.detailUnitFromStats);
    sortByName(unitLines.outgoing, log_);
    sortByName(unitLines.incoming, log_);
    linesUnit = unit;
    linesGroupMode = graph.detailUnitFromStats;
}

void ViewState::buildShownStatistics() {
    buildStatistics(stats, log_, filters, app_, selection, statOptions(), host_);
    if (!stats.built) return;
    publishStatistics(stats, log_);
    sortPlayers(log_.analysis.unitTree, playerSortKey,
                [this](const tUnitData& u) { return playerRank(stats, u); });
    treeChanged(UnitTreeChange::rows);
}

// Without a detail unit: the first shown instance of the player group.
void ViewState::chooseDetailUnit() {
    if (graph.detailUnit) return;
    const UnitTree& tree = log_.analysis.unitTree;
    for (const uint32_t e : tree.groups.front().entries)
        for (const UnitTreeInstance& i : tree.instancesOf(tree.entries[e]))
            if (shownState(i.checkState)) {
                graph.detailUnit = i.instance;
                graph.detailUnitFromStats = false;
                return;
            }
}

// --- selection

bool ViewState::selectBlock(int32_t blockIndex) {
    if (!selectCombatBlock(selection, log_, blockIndex)) return false;
    refreshViews(Refresh::selection);
    refreshWindow();
    return true;
}

bool ViewState::selectEncounter(int32_t encounterIndex) {
    if (!osk::selectEncounter(selection, log_, encounterIndex)) return false;
    refreshViews(Refresh::selection);
    refreshWindow();
    return true;
}

// --- the unit tree

void ViewState::needsRecompute() {
    graph.needsRecompute = true;
    if (onRecomputeNeeded) onRecomputeNeeded();
}

void ViewState::clickUnitCheck(UnitTreeNode node) {
    if (!clickCheck(log_.analysis.unitTree, node)) return;
    needsRecompute();
    treeChanged(UnitTreeChange::states);
}

void ViewState::uncheckAllPlayers() {
    setAllPlayers(log_.analysis.unitTree, CheckState::userUnchecked);
    needsRecompute();
    treeChanged(UnitTreeChange::states);
}

void ViewState::resetPlayerStates() {
    setAllPlayers(log_.analysis.unitTree, CheckState::autoChecked);
    treeChanged(UnitTreeChange::states);
    refreshWindow();
}

void ViewState::sortPlayersBy(int key) {
    playerSortKey = key;
    sortPlayers(log_.analysis.unitTree, key,
                [this](const tUnitData& u) { return playerRank(stats, u); });
    treeChanged(UnitTreeChange::rows);
    refreshWindow();
}

bool ViewState::dropPlayerEntry(uint32_t dragged, uint32_t target, DropPosition where) {
    if (!movePlayerEntry(log_.analysis.unitTree, dragged, target, where)) return false;
    treeChanged(UnitTreeChange::rows);
    refreshWindow();
    return true;
}

void ViewState::setTreeOptions(const UnitTreeOptions& options) {
    const bool external = options.noExternal != treeOptions.noExternal;
    treeOptions = options;
    if (external) applyHideExternal(log_.analysis.unitTree, options.noExternal);
    treeChanged(UnitTreeChange::rows);
    refreshWindow();
}

bool ViewState::selectUnitNode(UnitTreeNode node) {
    if (onListRequest)
        if (const std::optional<ListRequest> r = unitNodeRequest(log_.analysis.unitTree, node))
            onListRequest(*r);
    tUnitData* unit = selectedUnitOf(log_.analysis.unitTree, node);
    if (!unit) return false;
    graph.detailUnit = unit;
    graph.detailUnitFromStats = false;
    refreshViews(Refresh::detailUnitFromTree);
    return true;
}

// --- the statistics tree

bool ViewState::selectStatRow(int32_t row) {
    if (row < 0 || size_t(row) >= stats.rows.size()) return false;
    const StatRow& r = stats.rows[size_t(row)];
    if (r.kind == StatRow::Kind::Group || !r.instance) return false;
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
    if (onWindowUpdated) onWindowUpdated();
}

void ViewState::removeAuraWatch() {
    osk::removeAuraWatch(auraWatch);
    if (onWindowUpdated) onWindowUpdated();
}

// --- focus

void ViewState::endFocusCommand() {
    graph.focusActive = recomputeFocus(log_.analysis.allUnits);
    treeChanged(UnitTreeChange::states);
    refreshViews(Refresh::focusChange);
}

bool ViewState::toggleFocus(UnitTreeNode node) {
    if (!osk::toggleFocus(log_.analysis.unitTree, node)) return false;
    endFocusCommand();
    return true;
}

bool ViewState::resetFocus(int refreshFlags) {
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
    view.playerSortKey = key == PlayerSort::unitClass || key == PlayerSort::role ? key
                                                                                  : PlayerSort::name;
}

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
