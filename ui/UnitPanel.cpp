/*
 * Shows the lines already built in the view state as two HTML pages and a table, and turns clicks
 * on them into changes of that state. `refreshed` leads to `render`, which writes both pages and
 * then calls `fillTable`; a mode link calls `render` directly, since the same lines serve another
 * mode. Filter, focus and watch commands go to `view_`. Sort columns are kept there per mode, so
 * each mode gets its own back. Rendering, sorting, links and marker clicks do nothing while there
 * is no readable log.
 */
#include "ui/UnitPanel.h"

#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "model/filter/FilterTree.h"
#include "report/StatsPage.h"
#include "report/Templates.h"
#include "ui/CoreText.h"
#include "ui/MenuActions.h"
#include "ui/TForm1.h"
#include "ui/TreesPanel.h"
#include "ui/WaitCursor.h"
#include "ui/models/StatsDelegates.h"
#include "ui/models/UnitTableModel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeView>

namespace osk::ui {
namespace {

// Room left and right of a cell's text, as the table measures it.
constexpr int kTextMargin = 4;

} // namespace

// The window is the QObject parent and deletes the panel. Each connection captures its own page,
// so a "#" link scrolls the page that was clicked.
UnitPanel::UnitPanel(TForm1& window, ViewState& view) : QObject(&window), w_(window), view_(view) {
    buildTable();
    for (QTextBrowser* page : {w_.htmlstats, w_.htmlstatsMenu})
        connect(page, &QTextBrowser::anchorClicked, this,
                [this, page](const QUrl& url) { followLink(url.toString(), page); });
}

void UnitPanel::buildTable() {
    QTreeView* tree = w_.UnitStatTree;
    // The log is passed as a callable, so it can be looked up when needed instead of being held as
    // a pointer across loads.
    model = new UnitTableModel([this] { return w_.readableLog(); }, view_.filters, w_.templates(),
                               tree);
    tree->setModel(model);
    tree->setItemDelegate(new UnitTableDelegate(tree));
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false); // the totals row never collapses
    tree->setIndentation(0);
    tree->setAllColumnsShowFocus(true);
    // Without tracking, mouse moves arrive only while a button is held, and `eventFilter` relies
    // on plain moves.
    tree->setMouseTracking(true);
    tree->setStyleSheet("QTreeView { background: #CCCCCC; }"
                        "QHeaderView { background: #CCCCCC; font-family: Arial; font-weight: bold; }"
                        "QHeaderView::section { background: #AAAAAA; border: none; padding: 0 2px; }");
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    // Lowers the style's own minimum, which could otherwise widen narrow columns beyond the width
    // computed for them.
    header->setMinimumSectionSize(2);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        if (!w_.readableLog()) return;
        // Stores the result of the click under the current mode, from where `fillTable` passes it
        // to the next fill. The header flips its indicator by itself on a click, so the arrow is
        // then set again from the fill's real order.
        view_.unitPanel.sortColumn[size_t(model->fill().mode)] = model->clickHeader(column);
        header->setSortIndicator(model->fill().sortColumn, model->fill().ascending
                                                                ? Qt::AscendingOrder
                                                                : Qt::DescendingOrder);
    });
    connect(tree, &QTreeView::clicked, this, &UnitPanel::clickMarker);
    // `SpellPopup` is read here, so the trees panel must have built its menus before this panel is
    // constructed.
    popUpOnRightClick(tree, w_.trees().SpellPopup,
                      [this](const QModelIndex& at) { prepareSpellMenu(at); });
    // Mouse events of an item view go to its viewport, not to the view itself.
    tree->viewport()->installEventFilter(this);
}

void UnitPanel::logAboutToBeReplaced() {
    model->clear();
}

void UnitPanel::refreshed(int flags) {
    if (flags & Refresh::unitPanel) render();
}

void UnitPanel::render() {
    const LoadedLog* log = w_.readableLog();
    if (!log || !view_.linesUnit) return;
    const WaitCursor wait;
    const Templates& t = w_.templates();
    const StatsPageContext context{t, view_.stats, view_.filters, log->spells};
    // Selects the page variant: 2 for a group, 1 for a single unit.
    const int statsMode = view_.linesGroupMode ? 2 : 1;
    const int mode = view_.unitPanel.mode;
    w_.htmlstats->setHtml(QString::fromStdString(
        joinPage(ExpandPage(context, t.pageItems, view_.linesUnit, statsMode, mode))));
    w_.htmlstatsMenu->setHtml(QString::fromStdString(
        joinPage(ExpandPage(context, t.menuItems, view_.linesUnit, statsMode, mode))));
    // Must follow `setHtml`, as the height is measured on the new content.
    fitMenuHeight();
    fillTable();
}

// The menu is as high as its content at its width.
void UnitPanel::fitMenuHeight() {
    QTextDocument* doc = w_.htmlstatsMenu->document();
    // The width decides where lines wrap, so it is set before the height is read. The cast drops
    // the fraction: a height of 57.6 gives 57 + 2 = 59 pixels.
    doc->setTextWidth(w_.htmlstatsMenu->viewport()->width());
    w_.htmlstatsMenu->setFixedHeight(int(doc->size().height()) + 2);
}

void UnitPanel::fillTable() {
    const LoadedLog* log = w_.readableLog();
    if (!log || !view_.linesUnit) return;
    QTreeView* tree = w_.UnitStatTree;
    // `keepPosition` holds for one fill only: it is read and cleared here, so the next fill starts
    // at the top unless it is set again. The offset is taken before `setFill` replaces the rows.
    const int offset = view_.unitPanel.keepPosition ? tree->verticalScrollBar()->value() : 0;
    view_.unitPanel.keepPosition = false;
    const QFontMetrics normal(tree->font());
    QFont boldFont = tree->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    // Bold text has other widths than normal text, so each is measured with its own metrics;
    // otherwise bold cells could be cut off.
    const auto measure = [&](std::string_view text, bool isBold) {
        const QString s = qs(text);
        return int32_t((isBold ? bold : normal).horizontalAdvance(s));
    };
    const int mode = view_.unitPanel.mode;
    const UnitCellContext context{log->spells, log->units, view_.filters};
    model->setFill(fillUnitTable(view_.unitLines, mode, view_.unitPanel.sortColumn[size_t(mode)],
                                 context, measure, kTextMargin));

    QHeaderView* header = tree->header();
    const UnitTableFill& fill = model->fill();
    // Runs after `setFill`, when the header has the sections of the new fill. The hidden flag is
    // written for visible columns too, so one hidden in the previous mode comes back.
    for (int c = 0; c < int(fill.columns.size()); ++c) {
        const UnitTableColumn& col = fill.columns[size_t(c)];
        header->setSectionResizeMode(c, QHeaderView::Fixed);
        header->resizeSection(c, col.width);
        header->setSectionHidden(c, !col.visible);
    }
    header->setSortIndicator(fill.sortColumn,
                             fill.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The lines sit below the totals row, which the user cannot expand. The scroll offset comes
    // last because the bar limits it to its current range; with fewer rows than before it ends at
    // the bottom.
    tree->expandAll();
    tree->verticalScrollBar()->setValue(offset);
}

void UnitPanel::followLink(const QString& href, QTextBrowser* page) {
    if (!w_.readableLog()) return;
    const std::string link = href.toStdString();
    const UnitPanelLink l = parseUnitPanelLink(link);
    switch (l.kind) {
    case UnitPanelLink::Kind::mode:
        // `render` redraws the menu as well as the table, because the mode is an input of both
        // pages.
        view_.unitPanel.mode = l.value;
        render();
        break;
    case UnitPanelLink::Kind::filter:
        view_.filters.followLink(view_.filterScope(), link);
        break;
    case UnitPanelLink::Kind::resetFocus:
        view_.resetFocus(Refresh::focusReset);
        break;
    case UnitPanelLink::Kind::removeWatch:
        view_.removeAuraWatch();
        // Removing the watch is followed by an explicit repaint of the graph; the panel itself is
        // not rendered again.
        w_.Imagemap->update();
        break;
    case UnitPanelLink::Kind::none:
        // `page` is null when the caller names none, and then an anchor link does nothing.
        if (page && href.startsWith('#')) page->scrollToAnchor(href.mid(1));
        break;
    }
}

void UnitPanel::clickMarker(const QModelIndex& index) {
    if (!w_.readableLog() || index.column() != 0 || model->isTotalsRow(index)) return;
    const tRotationLine* line = model->lineOf(index);
    if (!line) return;
    // The marker on display decides the new state: "-" sets `neutralOff`, and any other text sets
    // `include`.
    const bool minus = index.data().toString() == "-";
    view_.filters.setSpellState(view_.filterScope(), line->spell,
                                minus ? FilterCheck::neutralOff : FilterCheck::include);
}

void UnitPanel::prepareSpellMenu(const QModelIndex& at) {
    // The totals row and rows without a line both end as no spell.
    const tRotationLine* line = model->isTotalsRow(at) ? nullptr : model->lineOf(at);
    w_.trees().prepareSpellMenuFor(line ? std::optional<int32_t>(line->spell) : std::nullopt,
                                   false);
}

// The table takes the keyboard focus when the mouse is over it, but not
// from a text field: typing into the spell search would lose keys.
bool UnitPanel::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        QWidget* focus = QApplication::focusWidget();
        // The `hasFocus` test avoids setting the focus again on every mouse move. With no focus
        // widget at all the cast gives null and the table takes the focus.
        if (!qobject_cast<QLineEdit*>(focus) && !w_.UnitStatTree->hasFocus())
            w_.UnitStatTree->setFocus(Qt::MouseFocusReason);
    }
    // The event is only observed; returning true would keep hover and clicks from the table.
    return false;
}

} // namespace osk::ui
