/*
 * Joins the window's trees to the view state: it builds their models, turns clicks and typed text
 * into calls on the view, and repaints when the view reports back through callbacks. A log change
 * is framed by two steps: logAboutToBeReplaced or liveUpdateStarts suspends models, and
 * analysisShown resumes them and then restores open rows, the search and the time row. Changes the
 * panel makes to the trees itself are marked by restoring_ or a signal blocker, so that they are
 * not taken for choices of the user.
 */
#include "ui/TreesPanel.h"

#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "ui/TForm1.h"
#include "ui/models/CustomFilterModel.h"
#include "ui/models/FilterTreeModel.h"
#include "ui/models/TimeTreeModel.h"
#include "ui/models/TreeDelegates.h"
#include "ui/models/UnitTreeModel.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

namespace osk::ui {
namespace {

using L = UnitTreeNode::Level;

// What the current row of the unit tree stands for, kept across a reset
// (node indexes of instances change when an entry's instances are sorted).
struct CurrentUnitRow {
    // The level root doubles as "nothing kept": nodeOfCurrent finds no row for it.
    UnitTreeNode::Level level = L::root;
    const void* unit = nullptr; // tUnitInfo* of an entry, tUnitData* of an instance
    uint32_t group = 0;
};

CurrentUnitRow currentOf(const UnitTree& tree, UnitTreeNode node) {
    switch (node.level) {
    case L::group:
        return {L::group, nullptr, node.index};
    case L::entry:
        return {L::entry, tree.entries[node.index].entry, 0};
    case L::instance:
        return {L::instance, tree.instances[node.index].instance, 0};
    default:
        return {};
    }
}

// Looks the unit up by its pointer, so an entry that moved from index 3 to 5 is found at 5. The
// level test in each loop condition lets at most one loop run. A unit that has left the tree gives
// nullopt.
std::optional<UnitTreeNode> nodeOfCurrent(const UnitTree& tree, const CurrentUnitRow& c) {
    if (c.level == L::group) return UnitTreeNode{L::group, c.group};
    for (uint32_t e = 0; c.level == L::entry && e < tree.entries.size(); ++e)
        if (tree.entries[e].entry == c.unit) return UnitTreeNode{L::entry, e};
    for (uint32_t i = 0; c.level == L::instance && i < tree.instances.size(); ++i)
        if (tree.instances[i].instance == c.unit) return UnitTreeNode{L::instance, i};
    return std::nullopt;
}

// Uniform heights spare Qt from measuring every row, but they hold only as long as the delegates
// draw all rows equally high.
void flatList(QTreeView* tree) {
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
}

} // namespace

TreesPanel::TreesPanel(TForm1& window, ViewState& view) : QObject(&window), w_(window), view_(view) {
    // The callbacks use the models, so nothing may refresh the view or apply filters before
    // buildModels() has run.
    view_.statOptions = [this] { return statOptionsFromControls(); };
    view_.onUnitTreeChanged = [this](UnitTreeChange c) {
        onUnitTreeChanged(c == UnitTreeChange::rows);
    };
    view_.onRefreshed = [this](int flags) { onRefreshed(flags); };
    view_.filters.onApplied = [this] { onFiltersApplied(); };
    view_.filters.addTagRows();
    buildModels();
    buildMenus();
    connectTrees();
    connectButtons();
    // The tag rows need no log, so they are shown from the start.
    tagModel->reload();
}

// These callbacks hold this; a refresh after the panel's end would otherwise call into a deleted
// object.
TreesPanel::~TreesPanel() {
    view_.onUnitTreeChanged = nullptr;
    view_.onRefreshed = nullptr;
    view_.filters.onApplied = nullptr;
}

void TreesPanel::buildModels() {
    // Passed as functions and not as values, so that the models see the present log and button
    // state whenever they ask.
    const auto readable = [this] { return w_.readableLog() != nullptr; };
    const auto focusBoth = [this] { return w_.btnFocusMode->isChecked(); };

    unitModel = new UnitTreeModel(view_, readable, w_.icons(), focusBoth, w_.unitTree);
    w_.unitTree->setModel(unitModel);
    // A view does not own its delegate; the tree as parent is what deletes it.
    w_.unitTree->setItemDelegate(new UnitTreeDelegate(w_.unitTree));
    w_.unitTree->setDragEnabled(true);
    w_.unitTree->setAcceptDrops(true);
    w_.unitTree->setDropIndicatorShown(true);
    w_.unitTree->setDragDropMode(QAbstractItemView::InternalMove);
    w_.unitTree->setDefaultDropAction(Qt::MoveAction);

    tagModel = new FilterTreeModel(view_, FilterTreeModel::Which::Tags, [] { return true; },
                                   w_.FilterTree);
    spellModel = new FilterTreeModel(view_, FilterTreeModel::Which::Spells, readable, w_.SpellTree);
    kindModel = new FilterTreeModel(view_, FilterTreeModel::Which::Kinds, readable, w_.EventTree);
    for (auto [tree, model] : {std::pair{w_.FilterTree, tagModel}, std::pair{w_.SpellTree, spellModel},
                               std::pair{w_.EventTree, kindModel}}) {
        tree->setModel(model);
        tree->setItemDelegate(new CheckBoxDelegate(tree));
        flatList(tree);
    }
    // A column's delegate goes before the one of the whole tree, so column 0 keeps its check
    // boxes.
    w_.SpellTree->setItemDelegateForColumn(1, new UsageBarsDelegate(w_.SpellTree));
    // The last column would otherwise stretch over the spare width and ignore its fixed 25 pixels.
    w_.SpellTree->header()->setStretchLastSection(false);
    w_.SpellTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    w_.SpellTree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    w_.SpellTree->header()->resizeSection(1, 25);

    customModel = new CustomFilterModel(view_, readable, w_.CustomFilterTree);
    w_.CustomFilterTree->setModel(customModel);
    flatList(w_.CustomFilterTree);

    timeModel = new TimeTreeModel(view_, readable, w_.TimeTree);
    w_.TimeTree->setModel(timeModel);
    w_.TimeTree->setItemDelegate(new TimeTreeDelegate(w_.TimeTree));
    w_.TimeTree->setRootIsDecorated(false);
    w_.TimeTree->header()->setStretchLastSection(false);
    w_.TimeTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    w_.TimeTree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    w_.TimeTree->header()->resizeSection(1, 24);
}

void TreesPanel::connectTrees() {
    // A view gets a new selection model with setModel, so buildModels() must run first, and
    // setting another model later would lose this connection.
    connect(w_.unitTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onUnitTreeCurrentChanged(current); });
    connect(w_.unitTree, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { rememberExpansion(i, true); });
    connect(w_.unitTree, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { rememberExpansion(i, false); });
    connect(w_.TimeTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // showTimeNode moves the current row to follow the selection; without the
                // restoring_ test that move would select the encounter once more.
                if (restoring_ || !current.isValid() || !w_.readableLog()) return;
                view_.selectEncounter(current.row());
            });
    connect(w_.Edit1, &QLineEdit::textChanged, this, &TreesPanel::searchSpells);
    connect(w_.spellSearchButton, &QToolButton::clicked, this, &TreesPanel::onSpellSearchButton);
}

void TreesPanel::connectButtons() {
    connect(w_.gfx_ResetFilter, &QToolButton::clicked, this,
            [this] { view_.filters.resetDefaultFilter(view_.filterScope()); });
    connect(w_.gfx_ResetFocus, &QToolButton::clicked, this, [this] {
        view_.resetFocus(Refresh::focusReset);
        updateFocusButton();
    });
    connect(w_.btnFocusMode, &QToolButton::clicked, this, &TreesPanel::onFocusModeClicked);
}

// --- the lifecycle

void TreesPanel::logAboutToBeReplaced() {
    // Open entries are remembered by pointer, so the marks of the outgoing log must not meet the
    // tree of the next one.
    expandedEntries_.clear();
    unitModel->setSuspended(true);
    timeModel->setSuspended(true);
    spellModel->setSuspended(true);
    kindModel->setSuspended(true);
}

// Unlike a replacement, this keeps expandedEntries_, so entries that the user opened are open
// again after analysisShown.
void TreesPanel::liveUpdateStarts() {
    unitModel->setSuspended(true);
    timeModel->setSuspended(true);
}

void TreesPanel::logReplaced() {
    // An empty log has nothing to analyse, so the trees are resumed at once; they would stay
    // suspended otherwise.
    if (!view_.log().events.empty()) return; // the analysis follows
    analysisShown();
}

void TreesPanel::analysisShown() {
    loadedOnce_ = loadedOnce_ || !view_.log().events.empty();
    // Each model is resumed before its rows are expanded or made current, as the indexes come from
    // the model.
    unitModel->setSuspended(false);
    restoreUnitTreeExpansion();
    timeModel->setSuspended(false);
    showTimeNode();
    spellModel->setSuspended(false);
    kindModel->setSuspended(false);
    tagModel->reload();
    customModel->reload();
    // The search text outlives the log, so it is applied to the spells of the new one.
    if (!w_.Edit1->text().trimmed().isEmpty()) searchSpells();
    updateFocusButton();
    w_.gfx_ResetFilter->setEnabled(view_.filters.resetEnabled());
}

// --- the unit tree

void TreesPanel::onUnitTreeChanged(bool rowsChanged) {
    // A change reported in the meantime can be dropped, because analysisShown brings the whole
    // tree up to date.
    if (unitModel->suspended()) return;
    if (rowsChanged)
        reloadUnitTree();
    else
        unitModel->repaintAll();
}

// A model reset makes the view forget its current row and its open rows. The row is therefore
// noted first by what it stands for and looked up afterwards; if its unit is gone, no row is made
// current.
void TreesPanel::reloadUnitTree() {
    const UnitTree& tree = view_.log().analysis.unitTree;
    const QModelIndex current = w_.unitTree->currentIndex();
    const std::optional<CurrentUnitRow> kept =
        current.isValid() ? std::optional(currentOf(tree, unitModel->nodeOf(current)))
                          : std::nullopt;
    unitModel->reload();
    restoreUnitTreeExpansion();
    if (!kept) return;
    const std::optional<UnitTreeNode> node = nodeOfCurrent(tree, *kept);
    if (!node) return;
    // Putting the row back is no new choice of the user.
    const QSignalBlocker block(w_.unitTree->selectionModel());
    w_.unitTree->setCurrentIndex(unitModel->indexOf(*node));
}

void TreesPanel::restoreUnitTreeExpansion() {
    if (!w_.readableLog()) return;
    // setExpanded sends the same signals as a click, and rememberExpansion would record them as
    // the user's.
    restoring_ = true;
    const UnitTree& tree = view_.log().analysis.unitTree;
    for (uint32_t g = 0; g < tree.groups.size(); ++g) {
        const QModelIndex group = unitModel->indexOf({L::group, g});
        w_.unitTree->setExpanded(group, tree.groups[g].expanded);
        // Entries of a closed group stay in the set and are opened by a later restore, once the
        // group is open.
        if (!tree.groups[g].expanded || expandedEntries_.isEmpty()) continue;
        for (const uint32_t e : tree.groups[g].visibleEntries)
            if (expandedEntries_.contains(tree.entries[e].entry))
                w_.unitTree->setExpanded(unitModel->indexOf({L::entry, e}), true);
    }
    restoring_ = false;
}

// Groups keep their expansion in core, entries here; instances have none.
void TreesPanel::rememberExpansion(const QModelIndex& index, bool expanded) {
    if (restoring_ || !w_.readableLog()) return;
    const UnitTreeNode n = unitModel->nodeOf(index);
    UnitTree& tree = view_.log().analysis.unitTree;
    if (n.level == L::group) tree.groups[n.index].expanded = expanded;
    if (n.level != L::entry) return;
    if (expanded)
        expandedEntries_.insert(tree.entries[n.index].entry);
    else
        expandedEntries_.remove(tree.entries[n.index].entry);
}

// Without a current row the view keeps its selection. There is no restoring_ test, since
// reloadUnitTree blocks the signal itself.
void TreesPanel::onUnitTreeCurrentChanged(const QModelIndex& current) {
    if (!current.isValid() || !w_.readableLog()) return;
    view_.selectUnitNode(unitModel->nodeOf(current));
}

// --- the filters

void TreesPanel::onFiltersApplied() {
    tagModel->repaintAll();
    spellModel->repaintAll();
    kindModel->repaintAll();
    customModel->repaintAll();
    w_.gfx_ResetFilter->setEnabled(view_.filters.resetEnabled());
    // The unit panel's next fill keeps its scroll position.
    view_.unitPanel.keepPosition = true;
    view_.refreshViews(Refresh::focusReset);
}

// Every change of the text: the spell rows whose name holds it stay.
void TreesPanel::searchSpells() {
    // Without a log the text just stays in the box until analysisShown searches for it.
    if (!w_.readableLog()) return;
    view_.filters.searchSpells(w_.Edit1->text().toStdString(), view_.log().spells);
    spellModel->reload();
}

// Clearing a text sends textChanged, which already runs searchSpells, so that branch needs no
// call. An empty box sends nothing when cleared, hence the direct call.
void TreesPanel::onSpellSearchButton() {
    if (!w_.Edit1->text().isEmpty())
        w_.Edit1->clear();
    else
        searchSpells();
}

// --- focus and refreshes

void TreesPanel::onRefreshed(int flags) {
    // flags is a set of bits; the time row moves only when the selection bit is among them, the
    // focus button is updated each time.
    if (flags & Refresh::selection) showTimeNode();
    updateFocusButton();
}

// The time tree's current row follows the selection's time node, however
// the selection was made.
void TreesPanel::showTimeNode() {
    timeModel->repaintAll();
    const int row = view_.selection.timeNode;
    // The selection may have no time node, or one the model does not show: with 5 rows, 0 to 4
    // pass and -1 or 5 leave the current row alone.
    if (row < 0 || row >= timeModel->rowCount()) return;
    restoring_ = true;
    w_.TimeTree->setCurrentIndex(timeModel->index(row, 0));
    restoring_ = false;
}

void TreesPanel::updateFocusButton() {
    w_.gfx_ResetFocus->setEnabled(view_.graph.focusActive);
}

// The mode changes figures only while a focus is active, so the views are refreshed just then. The
// tree is repainted in both cases, because its model asks for the mode.
void TreesPanel::onFocusModeClicked() {
    w_.btnFocusType->setEnabled(!w_.btnFocusMode->isChecked());
    if (view_.graph.focusActive) {
        view_.refreshViews(Refresh::focusChange);
        view_.refreshList();
    }
    unitModel->repaintAll();
}

// The statistics tool bar's buttons and the focus mode.
StatOptions TreesPanel::statOptionsFromControls() const {
    // Finds a button by its object name, which must match exactly: it is "Stats_UseFilter" but
    // "Stat_UseUnitRef". A name that is not found silently gives the default of StatOptions.
    const auto down = [this](const char* name, bool fallback) {
        const auto* b = w_.findChild<QToolButton*>(name);
        return b ? b->isChecked() : fallback;
    };
    StatOptions o;
    o.useFilter = down("Stats_UseFilter", o.useFilter);
    o.useUnitRef = down("Stat_UseUnitRef", o.useUnitRef);
    o.assignAffiliates = down("Stat_assignAff", o.assignAffiliates);
    o.showAbsorbs = down("Stat_absorb", o.showAbsorbs);
    o.mergeAbsorbs = down("Stat_MergeAbsorb", o.mergeAbsorbs);
    o.noEnemyHeal = down("Stat_NoEnemyHeal", o.noEnemyHeal);
    o.noFriendDamage = down("Stat_NoFriendDamage", o.noFriendDamage);
    o.onlyCombat = down("Stat_OnlyCombat", o.onlyCombat);
    o.focusBoth = w_.btnFocusMode->isChecked();
    // The type comes from the view state and not from a button.
    o.focusType = view_.focusType;
    return o;
}

} // namespace osk::ui
