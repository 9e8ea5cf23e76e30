/*
 * Keeps a side bar and a tree in step with the statistics in view_. Choosing a row stores its
 * number in column_ and has the model show that category; a statistics refresh rewrites the
 * captions and shows the stored category again. Expansion goes both ways: what the user opens or
 * closes is written to view_.stats, and restoreExpansion applies what is stored there to the rows,
 * with restoring_ keeping the two apart.
 */
#include "ui/DispelPanel.h"

#include "app/ViewState.h"
#include "stats/DispelOverview.h"
#include "ui/CoreText.h"
#include "ui/TForm1.h"
#include "ui/models/OverviewModel.h"
#include "ui/models/StatsDelegates.h"

#include <QFont>
#include <QHeaderView>
#include <QListWidget>
#include <QTreeView>

namespace osk::ui {

DispelPanel::DispelPanel(TForm1& window, ViewState& view)
    : QObject(&window), w_(window), view_(view) {
    OverviewSideBar = w_.findChild<QListWidget*>("OverviewSideBar");
    DispelTree = w_.findChild<QTreeView*>("DispelTree");
    model = new OverviewModel(view_.stats, [this] { return w_.readableLog(); }, DispelTree);
    DispelTree->setModel(model);
    DispelTree->setItemDelegate(new OverviewDelegate(DispelTree));
    DispelTree->setUniformRowHeights(false); // the group rows are taller
    DispelTree->setAllColumnsShowFocus(true);
    // The header has sections only after setModel, so the widths are set here.
    DispelTree->header()->resizeSection(OverviewColumn::unit, 200);
    DispelTree->header()->resizeSection(OverviewColumn::count, 50);
    connect(DispelTree, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { onExpansion(i, true); });
    connect(DispelTree, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { onExpansion(i, false); });
    buildSideBar();
}

void DispelPanel::buildSideBar() {
    auto* overview = new QListWidgetItem(kOverviewCaption, OverviewSideBar);
    QFont bold = overview->font();
    bold.setBold(true);
    overview->setFont(bold);
    overview->setFlags(Qt::ItemIsEnabled);
    for (int c = 1; c <= kWatchedColumns; ++c)
        new QListWidgetItem(qs(kWatchedCaptions[size_t(c - 1)]), OverviewSideBar);
    // Row 0 is the heading, so a row number is also its category number. The row is set before the
    // signal is connected, so building the bar does not fill the tree.
    OverviewSideBar->setCurrentRow(column_);
    connect(OverviewSideBar, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 1 && row <= kWatchedColumns) showCategory(row);
    });
}

void DispelPanel::updateSideBarTexts() {
    const bool built = w_.readableLog() && view_.stats.built;
    for (int c = 1; c <= kWatchedColumns; ++c)
        OverviewSideBar->item(c)->setText(
            built ? QString::fromStdString(overviewItemText(view_.stats, c))
                  : qs(kWatchedCaptions[size_t(c - 1)]));
}

void DispelPanel::logAboutToBeReplaced() {
    model->showColumn(0);
    updateSideBarTexts();
}

void DispelPanel::refreshed(int flags) {
    if (!(flags & Refresh::statistics)) return;
    updateSideBarTexts();
    showCategory(column_);
}

void DispelPanel::showCategory(int column) {
    // Stored before the log check: a choice made while no log is readable takes effect at the next
    // statistics refresh.
    column_ = column;
    if (!w_.readableLog()) return;
    model->showColumn(column);
    restoreExpansion();
}

void DispelPanel::restoreExpansion() {
    // setExpanded emits expanded and collapsed at once, which lead to onExpansion; without the
    // flag, restoring would write the state back.
    restoring_ = true;
    const OverviewCategory& c = model->category();
    for (size_t row = 0; row < c.rows.size(); ++row)
        if (c.rows[row].childCount > 0)
            DispelTree->setExpanded(model->indexOfRow(int32_t(row)),
                                    overviewRowExpanded(c, view_.stats, int32_t(row)));
    restoring_ = false;
}

void DispelPanel::onExpansion(const QModelIndex& index, bool expanded) {
    if (restoring_ || !w_.readableLog()) return;
    setOverviewRowExpanded(model->category(), view_.stats, model->rowOf(index), expanded);
}

} // namespace osk::ui
