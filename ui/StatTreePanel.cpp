/*
 * Connects the statistics tree to the view state in both directions. Tool bar clicks, row focus
 * and menu commands go to the view state; its refreshes come back through refreshed(), which
 * reloads the model and then restores the expansion kept with the statistics. While that runs,
 * restoring_ marks the tree's signals as the program's own, so they are not taken for user input.
 * Column fitting is split in two: several events only set fitPending_, and the next paint of the
 * tree does the work.
 */
#include "ui/StatTreePanel.h"

#include "app/StatMenus.h"
#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "stats/StatTreeRows.h"
#include "stats/StatsRun.h"
#include "ui/MenuActions.h"
#include "ui/TForm1.h"
#include "ui/models/StatTreeModel.h"
#include "ui/models/StatsDelegates.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace osk::ui {
// buildTree goes first because the menu and the tool bar use the model it creates. With the
// preference on, fitPending_ starts true and the first paint fits the columns.
StatTreePanel::StatTreePanel(TForm1& window, ViewState& view)
    : QObject(&window), w_(window), view_(view), fitPending_(window.prefs().autoResizeStats) {
    buildTree();
    buildMenu();
    connectToolBar();
}

QToolButton* StatTreePanel::button(const char* name) const {
    return w_.findChild<QToolButton*>(name);
}

void StatTreePanel::buildTree() {
    QTreeView* tree = w_.StatTree;
    // Found once: the model asks for their states at every cell.
    const QToolButton* merge = button("Stat_MergeAbsorb");
    const QToolButton* actDps = button("Stat_ShowActDps");
    // The states are passed as functions, so the model reads the current ones whenever it asks. A
    // missing button counts as not checked.
    StatTreeModel::Inputs in{[this] { return w_.readableLog() != nullptr; },
                             [merge] { return merge && merge->isChecked(); },
                             [actDps] { return actDps && actDps->isChecked(); },
                             [this] { return w_.btnFocusMode->isChecked(); },
                             w_.templates(),
                             w_.icons()};
    model = new StatTreeModel(view_.stats, std::move(in), tree);
    tree->setModel(model);
    tree->setItemDelegate(new StatTreeDelegate(*model, tree));
    tree->setUniformRowHeights(false); // the group rows are taller
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);

    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(model->sortColumn(), Qt::AscendingOrder);
    for (int c = 0; c < StatColumn::count; ++c)
        header->resizeSection(c, statColumnWidth(c, w_.prefs().statNameColumnWidth));
    // Fills the visual places from left to right, so later moves do not push away a column already
    // placed. With A B C shown and C A B wanted, the first pass moves C to place 0 and the others
    // already fit. sectionMoved is connected afterwards, so its handler cannot interfere.
    for (int position = 0; position < StatColumn::count; ++position)
        for (int c = 0; c < StatColumn::count; ++c)
            if (statColumnPosition(c) == position) header->moveSection(header->visualIndex(c), position);
    // The name column stays first.
    connect(header, &QHeaderView::sectionMoved, this, [header] {
        // The move made here emits sectionMoved again; the nested call finds the name column at 0
        // and ends.
        if (header->visualIndex(StatColumn::name) != 0)
            header->moveSection(header->visualIndex(StatColumn::name), 0);
    });
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        model->clickHeader(column);
        header->setSortIndicator(column,
                                 model->ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    });

    connect(tree, &QTreeView::expanded, this, [this](const QModelIndex& i) { onExpansion(i, true); });
    connect(tree, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { onExpansion(i, false); });
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // During a reload the current row can change without the user; passing that on
                // would start another refresh from inside the running one.
                if (!restoring_ && w_.readableLog()) view_.selectStatRow(model->rowOf(current));
            });

    // The fit's occasions.
    tree->viewport()->installEventFilter(this);
    w_.installEventFilter(this);
    connect(w_.MainSplitter, &QSplitter::splitterMoved, this, &StatTreePanel::markFitPending);
    connect(w_.PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (w_.PageControl1->currentWidget() == w_.StatsSheet) markFitPending();
    });
}

void StatTreePanel::buildMenu() {
    StatPopup = popupMenu(w_.StatTree, "StatPopup",
                          [this](const QModelIndex& at) { prepareStatMenu(at); });
    Stat_SetFocus = namedAction(StatPopup, "Stat_SetFocus", "Toggle Focus on: ");
    CheckUnitOnWeb2 = namedAction(StatPopup, "CheckUnitOnWeb2", "CheckUnitOnWeb");
    StatPopup->addSeparator();
    ResetFullFilter4 = namedAction(StatPopup, "ResetFullFilter4", "Reset FullFilter");
    ResetFocus4 = namedAction(StatPopup, "ResetFocus4", "Reset Focus");
    StatPopup->addSeparator();
    ExpandAll = namedAction(StatPopup, "ExpandAll", "ExpandAll");
    CollapseAll = namedAction(StatPopup, "CollapseAll", "CollapseAll");
    // Gives the items their state for no row before the first right click. All six actions must
    // exist by now, as each one is written.
    prepareStatMenu({});

    connect(Stat_SetFocus, &QAction::triggered, this, [this] {
        if (w_.readableLog()) view_.toggleStatRowFocus(popupRow);
    });
    connect(CheckUnitOnWeb2, &QAction::triggered, this, [this] {
        // popupRow was stored when the menu was prepared, and a refresh may have replaced the rows
        // since, so it is checked against the current size.
        if (!w_.readableLog() || popupRow < 0 || size_t(popupRow) >= view_.stats.rows.size())
            return;
        const tUnitData* u = view_.stats.rows[size_t(popupRow)].instance;
        if (u && u->entry) w_.openUnitLink(u->entry);
    });
    connect(ResetFullFilter4, &QAction::triggered, this, [this] {
        if (w_.readableLog()) view_.filters.resetDefaultFilter(view_.filterScope());
    });
    connect(ResetFocus4, &QAction::triggered, this, [this] {
        if (w_.readableLog()) view_.resetFocus(Refresh::focusReset);
    });
    connect(ExpandAll, &QAction::triggered, this, [this] { setAllExpanded(true); });
    connect(CollapseAll, &QAction::triggered, this, [this] { setAllExpanded(false); });
}

bool StatTreePanel::selectUnitRow(const std::string& name) {
    const LoadedLog* log = w_.readableLog();
    if (!log) return false;
    const UnitStats* u = view_.stats.of(findUnitByName(*log, view_.stats, name));
    if (!u) return false;
    // A unit with a group row is focused there: groupRow 4 and row 6 give 4, while groupRow -1
    // gives 6.
    const int32_t row = u->groupRow >= 0 ? u->groupRow : u->row;
    const QModelIndex index = model->indexOfRow(row);
    if (!index.isValid()) return false;
    // This emits currentChanged, whose handler selects the row in the view state; if the row is
    // already current, Qt emits nothing.
    w_.StatTree->setCurrentIndex(index);
    return true;
}

void StatTreePanel::prepareStatMenu(const QModelIndex& at) {
    popupRow = w_.readableLog() ? model->rowOf(at) : -1;
    const StatMenu m = statMenu(view_.stats, popupRow, w_.gfx_ResetFilter->isEnabled(),
                                w_.gfx_ResetFocus->isEnabled());
    applyMenuItem(Stat_SetFocus, m.setFocus);
    applyMenuItem(CheckUnitOnWeb2, m.checkUnitOnWeb);
    applyMenuItem(ResetFullFilter4, m.resetFullFilter);
    applyMenuItem(ResetFocus4, m.resetFocus);
    applyMenuItem(ExpandAll, m.expandAll);
    applyMenuItem(CollapseAll, m.collapseAll);
}

// The buttons and the refresh each asks for; Stat_ShowActDps only repaints.
void StatTreePanel::connectToolBar() {
    // The flags are a bit mask: 7 is 1 + 2 + 4, 15 adds 8, and the merge button's 6 is 2 + 4. Each
    // contains bit 2, which makes refreshed() reload the tree.
    const auto refreshOn = [this](const char* name, int flags) {
        if (QToolButton* b = button(name))
            connect(b, &QToolButton::clicked, this, [this, flags] { view_.refreshViews(flags); });
    };
    for (const char* name : {"Stats_UseFilter", "Stat_UseUnitRef", "Stat_assignAff",
                             "Stat_LaunchStat", "Stat_OnlyCombat"})
        refreshOn(name, 7);
    for (const char* name : {"Stat_NoEnemyHeal", "Stat_NoFriendDamage"}) refreshOn(name, 15);
    if (QToolButton* merge = button("Stat_MergeAbsorb"))
        connect(merge, &QToolButton::clicked, this, [this] {
            model->captionsChanged();
            view_.refreshViews(6);
        });
    if (QToolButton* actDps = button("Stat_ShowActDps"))
        connect(actDps, &QToolButton::clicked, model, &StatTreeModel::captionsChanged);
    // Stat_absorb and the graph's btnAbsorb mirror each other.
    QToolButton* absorb = button("Stat_absorb");
    if (absorb && w_.btnAbsorb) {
        // setChecked does not emit clicked, so the two handlers cannot call each other and one
        // click asks for one refresh.
        connect(absorb, &QToolButton::clicked, this, [this, absorb] {
            w_.btnAbsorb->setChecked(absorb->isChecked());
            view_.refreshViews(15);
        });
        connect(w_.btnAbsorb, &QToolButton::clicked, this, [this, absorb] {
            absorb->setChecked(w_.btnAbsorb->isChecked());
            view_.refreshViews(15);
        });
        w_.btnAbsorb->setChecked(absorb->isChecked());
    }
    if (QToolButton* fit = button("ToolButton15"))
        connect(fit, &QToolButton::clicked, this, [this] {
            // Set directly, because markFitPending would clear the flag when the preference is off
            // and fitColumns would then do nothing.
            fitPending_ = true;
            fitColumns();
        });
}

// --- rows

void StatTreePanel::logAboutToBeReplaced() {
    model->setSuspended(true);
}

void StatTreePanel::refreshed(int flags) {
    if (!(flags & Refresh::statistics)) return;
    // Without the flag, signals the tree emits during these steps would be stored as the user's
    // choices. The expansion goes last because it needs the indexes of the reloaded model.
    restoring_ = true;
    model->reload();
    restoreExpansion();
    restoring_ = false;
}

void StatTreePanel::onExpansion(const QModelIndex& index, bool expanded) {
    if (restoring_ || !w_.readableLog()) return;
    setStatRowExpanded(view_.stats, model->rowOf(index), expanded);
}

// Every row with children takes its group's or instance's state.
void StatTreePanel::restoreExpansion() {
    if (!w_.readableLog()) return;
    const Statistics& s = view_.stats;
    for (size_t row = 0; row < s.rows.size(); ++row)
        if (s.rows[row].childCount > 0)
            w_.StatTree->setExpanded(model->indexOfRow(int32_t(row)),
                                     statRowExpanded(s, int32_t(row)));
}

void StatTreePanel::setAllExpanded(bool expanded) {
    if (!w_.readableLog()) return;
    setAllStatRowsExpanded(view_.stats, expanded);
    restoring_ = true;
    if (expanded)
        w_.StatTree->expandAll();
    else
        w_.StatTree->collapseAll();
    restoring_ = false;
}

// --- the column fit

void StatTreePanel::markFitPending() {
    // With the preference off, this also drops a fit that is still waiting.
    fitPending_ = w_.prefs().autoResizeStats;
}

void StatTreePanel::fitColumns() {
    if (!fitPending_) return;
    // Cleared first, because resizing the columns causes another paint, which comes back here
    // through eventFilter. Later paints then leave widths set by hand alone.
    fitPending_ = false;
    QHeaderView* header = w_.StatTree->header();
    const int width =
        fittedStatColumnWidth(w_.StatTree->viewport()->width(), header->sectionSize(0),
                              header->sectionSize(StatColumn::activity),
                              header->sectionSize(StatColumn::rate), header->minimumSectionSize());
    for (int c = 1; c <= Stat::count; ++c) header->resizeSection(c, width);
}

int StatTreePanel::nameColumnWidth() const {
    return w_.StatTree->header()->sectionSize(StatColumn::name);
}

// A resize of the window only marks the fit, since the tree may not have its new width yet. The
// filter sees the paint before the viewport does, so the columns are fitted in time. Returning
// false lets each event go on to its target.
bool StatTreePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &w_ && event->type() == QEvent::Resize) markFitPending();
    if (watched == w_.StatTree->viewport() && event->type() == QEvent::Paint) fitColumns();
    return false;
}

} // namespace osk::ui
