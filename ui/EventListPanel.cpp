/*
 * Turns requests for events into rows of the list. The tool bar, the filter trees, the row menu
 * and the view state's callbacks lead to requestList, which has fillEventList fill rows_ between
 * the model's begin and end calls. Refreshes are put off instead: they set stale_ and start a
 * timer, and refillWhenDue fills when the tab is shown and auto refresh is down. Otherwise stale_
 * stays set, so a later change of tab can fill the list. The log is asked for through log_() and
 * not kept, as it is null during a load.
 */
#include "ui/EventListPanel.h"

#include "app/ViewState.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/filter/FilterState.h"
#include "report/EventHint.h"
#include "report/EventListCells.h"
#include "report/EventListMenu.h"
#include "stats/Selection.h"
#include "ui/IconIndex.h"
#include "ui/MenuActions.h"
#include "ui/TForm1.h"
#include "ui/models/EventListDelegate.h"
#include "ui/models/EventListModel.h"
#include "ui/models/FilterTreeModel.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace osk::ui {
namespace {

namespace Col = EventListColumn;

// Initial column widths: the texts they usually hold, in the list's font.
struct ColumnSample {
    int column;
    const char* text;
};
constexpr ColumnSample kColumnSamples[] = {
    {Col::marker, ">"},
    {Col::time, "-00.00'00''"}, // relative; the clock time is sized by kClockSample
    {Col::event, "SPELL_PERIODIC_DAMAGE"},
    {Col::source, "Flamewaker Sentinel"},
    {Col::dest, "Flamewaker Sentinel"},
    {Col::spell, "Illuminated Healing"},
    {Col::amount, "47649 (OD: 12345)"},
    {Col::special, "CRIT ABSORB:1234 "},
    {Col::spellId, "196606"},
};

// showTimesAs finds the time sample by using the column number as an index, so that entry must
// stand at its own column's place in the table.
static_assert(kColumnSamples[Col::time].column == Col::time, "the samples are in column order");
constexpr const char* kClockSample = "06/01  19:47:37.05";

int sampleWidth(const QTreeView* tree, const char* text) {
    return tree->fontMetrics().horizontalAdvance(text) + 12;
}

// No selection and a selection that starts at 0 stay distinct: requestList sizes the time column
// for clock times in the first case and for relative times in the second, while hoverRow takes
// both as 0.
std::optional<int32_t> startOf(const rSelection& s) {
    if (s.state == SelectionState::none) return std::nullopt;
    return s.start;
}

} // namespace

EventListPanel::EventListPanel(TForm1& window, ViewState& view, std::function<LoadedLog*()> log,
                               AppContext& app, Host& host)
    : QObject(&window), w_(window), view_(view), log_(std::move(log)), app_(app), host_(host) {
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    // With an interval of 0 the timer fires once the waiting events are handled, and a start while
    // it runs only restarts it, so three refreshes in one turn give one refill.
    refreshTimer_->setInterval(0);
    connect(refreshTimer_, &QTimer::timeout, this, &EventListPanel::refillWhenDue);

    // The order counts: buildMenu ends in prepareMenu, which asks the selection model that
    // setUpTree brings about, and the tab signal below runs refillWhenDue, which reads a button
    // that connectToolbar finds.
    setUpTree();
    buildMenu();
    connectToolbar();
    connectFilterTrees();
    connect(w_.PageControl1, &QTabWidget::currentChanged, this, &EventListPanel::refillWhenDue);
    view_.onListRequest = [this](const ListRequest& r) {
        if (isShown()) requestList(r);
    };
    view_.onListRefresh = [this] { refreshIfShown(); };
}

EventListPanel::~EventListPanel() {
    // Both callbacks capture this panel, so they are cleared before it goes; view_ must therefore
    // outlive the panel.
    view_.onListRequest = nullptr;
    view_.onListRefresh = nullptr;
}

void EventListPanel::setUpTree() {
    QTreeView* tree = w_.EventListTree;
    const QList<QIcon> roles = {w_.icons().unit(kIconTank), w_.icons().unit(kIconHealer),
                                w_.icons().unit(kIconDamage)};
    model = new EventListModel([this]() -> const LoadedLog* { return log_(); }, rows_.rows,
                               [this] { return &view_.stats; }, roles, this);
    tree->setModel(model);
    tree->setItemDelegate(new EventListDelegate(tree));
    tree->setUniformRowHeights(true);
    tree->setRootIsDecorated(false);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setMouseTracking(true);
    const int line = tree->fontMetrics().height();
    // At most 16 pixels and no higher than the text: a font height of 13 gives 13, one of 20 gives
    // 16. The widths below read this size.
    tree->setIconSize(QSize(std::min(16, line), std::min(16, line)));
    // Sized once from sample texts: sizing to the contents would read every row.
    QHeaderView* header = tree->header();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    for (const ColumnSample& c : kColumnSamples)
        header->resizeSection(
            c.column,
            sampleWidth(tree, c.text) +
                (c.column == Col::source || c.column == Col::dest ? tree->iconSize().width() : 0));
    // Mouse events of a scroll area arrive at its viewport, so the filter sits there and not on
    // the tree.
    tree->viewport()->installEventFilter(this);
    // setModel gives the tree a new selection model, so this connection must come after it.
    connect(tree->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { model->setMarkedRow(current.row()); });
}

void EventListPanel::buildMenu() {
    rowMenu = new QMenu(w_.EventListTree);
    // The items act on the selected row, not on the one under the pointer.
    popUpOnRightClick(w_.EventListTree, rowMenu, [this](const QModelIndex&) { prepareMenu(); });
    const auto add = [this](const char* caption, auto slot) {
        QAction* a = rowMenu->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    sourceItem = add("src: ", [this] {
        runOnSelected([this](size_t i) { requestList(sourceRequest(*log_(), i)); });
    });
    destItem = add("dest: ", [this] {
        runOnSelected([this](size_t i) { requestList(destRequest(*log_(), i)); });
    });
    showAllAroundItem = add("ShowAllAround", [this] {
        runOnSelected([this](size_t i) { requestList(aroundRequest(i)); });
    });
    // This command and the two below are set from outside once the panel exists, so each is tested
    // when its item runs, not when the menu is built.
    editSpellItem = add("EditSpellParams", [this] {
        runOnSelected([this](size_t i) {
            if (editSpell) editSpell(log_()->events[i].spell);
        });
    });
    checkOnWebItem = add("CheckOnWeb [Spell]", [this] {
        runOnSelected([this](size_t i) {
            if (openSpellLink) openSpellLink(log_()->events[i].spell);
        });
    });
    setStartGraphItem = add("SetStartGraph", [this] {
        runOnSelected([this](size_t i) {
            if (setStartGraph) setStartGraph(i);
        });
    });
    prepareMenu();
}

void EventListPanel::connectToolbar() {
    QWidget* sheet = w_.EventsListSheet;
    ListBut_UseSelection = sheet->findChild<QToolButton*>("ListBut_UseSelection");
    ListBut_ApplyFullFilter = sheet->findChild<QToolButton*>("ListBut_ApplyFullFilter");
    ListBut_UseUnitRef = sheet->findChild<QToolButton*>("ListBut_UseUnitRef");
    ListBut_AutoRefresh = sheet->findChild<QToolButton*>("ListBut_AutoRefresh");
    ListBut_Security = sheet->findChild<QToolButton*>("ListBut_Security");
    ListBut_Refresh = sheet->findChild<QToolButton*>("ListBut_Refresh");
    // These three refill at once only while auto refresh is down; ListBut_Refresh below does so
    // regardless. setChecked does not emit clicked, so setting a button in code does not refill.
    for (QToolButton* b : {ListBut_UseSelection, ListBut_ApplyFullFilter, ListBut_UseUnitRef})
        connect(b, &QToolButton::clicked, this, [this] {
            if (ListBut_AutoRefresh->isChecked()) requestList(selectionRequest());
        });
    connect(ListBut_Refresh, &QToolButton::clicked, this,
            [this] { requestList(selectionRequest()); });
}

// Focusing a row of the spell, event-kind or tag tree while the tab is
// shown lists the events of that spell, kind or tag.
void EventListPanel::connectFilterTrees() {
    struct FilterTreeView {
        QTreeView* tree;
        const FilterTree* rows;
        ListRequest (*request)(const FilterTreeRow&);
    };
    // Lambdas without captures convert to the plain function pointer in request. A negative tag id
    // becomes 0, because -1 as uint32_t would be 4294967295.
    const FilterTreeView views[] = {
        {w_.SpellTree, &view_.filters.spellTree,
         [](const FilterTreeRow& r) { return spellRequest(r.id); }},
        {w_.EventTree, &view_.filters.kindTree,
         [](const FilterTreeRow& r) { return kindRequest(r.id); }},
        {w_.FilterTree, &view_.filters.tagTree,
         [](const FilterTreeRow& r) { return tagRequest(uint32_t(std::max(0, r.id))); }},
    };
    // The trees need their models by now: a tree without a FilterTreeModel is passed over, and the
    // connection is to the selection model the tree has at this moment.
    for (const FilterTreeView& v : views) {
        auto* rowsModel = qobject_cast<FilterTreeModel*>(v.tree->model());
        if (!rowsModel) continue;
        connect(v.tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, v, rowsModel](const QModelIndex& current) {
                    if (!current.isValid() || !isShown() || !log_()) return;
                    // The view's row is mapped to an index into the filter's tree. With 10 entries
                    // there, a result of 10 or more lists nothing.
                    const uint32_t row = rowsModel->coreRow(current.row());
                    if (row < v.rows->size()) requestList(v.request((*v.rows)[row]));
                });
    }
}

ListToolbar EventListPanel::toolbar() const {
    ListToolbar t;
    t.useSelection = ListBut_UseSelection->isChecked();
    t.applyFullFilter = ListBut_ApplyFullFilter->isChecked();
    t.useUnitRef = ListBut_UseUnitRef->isChecked();
    t.security = ListBut_Security->isChecked();
    t.maxRows = w_.prefs().maxListEvents;
    t.focusBoth = w_.btnFocusMode->isChecked();
    // The focus button counts only when no statOptions is set; otherwise the view state's options
    // decide both focus values.
    if (view_.statOptions) {
        const StatOptions o = view_.statOptions();
        t.focusBoth = o.focusBoth;
        t.focusType = o.focusType;
    }
    return t;
}

bool EventListPanel::isShown() const {
    return w_.PageControl1->currentWidget() == w_.EventsListSheet;
}

// ------------------------------------------------------------------ filling

void EventListPanel::requestList(const ListRequest& request) {
    LoadedLog* log = log_();
    // Returning here leaves rows_ and stale_ as they were, so a list still due is tried again at
    // the next tab change or refresh.
    if (!log || app_.notReady || log->events.empty()) return;
    model->beginRowsChange();
    fillEventList(rows_, request, toolbar(), *log, view_.filters, app_, view_.selection, host_);
    const std::optional<int32_t> start = startOf(view_.selection);
    model->endRowsChange(start);
    showTimesAs(start.has_value());
    host_.setProgress(0, 0, 0); // the bar shows a running load only
    stale_ = false;
    hoveredEvent_.reset();
    showFocusRow();
}

// The time column fits the relative times or the clock times, whichever the
// rows show; a width the user gave stays until they change.
void EventListPanel::showTimesAs(bool relative) {
    // setUpTree uses the relative sample and relativeTimes_ starts true, so the first fill without
    // a selection is what switches the column to the clock sample.
    if (relative == relativeTimes_) return;
    relativeTimes_ = relative;
    QTreeView* tree = w_.EventListTree;
    tree->header()->resizeSection(
        Col::time, sampleWidth(tree, relative ? kColumnSamples[Col::time].text : kClockSample));
}

// The remembered row focused, selected and in the middle of the view.
void EventListPanel::showFocusRow() {
    if (!rows_.focusRow) return;
    QTreeView* tree = w_.EventListTree;
    const QModelIndex index = model->index(int(*rows_.focusRow), 0);
    tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// setCurrentWidget emits currentChanged before it returns, and that runs refillWhenDue. With
// stale_ false, a refresh still waiting on the timer is dropped as well.
void EventListPanel::viewEventInList(size_t eventIndex) {
    stale_ = false; // showing the tab must not fill the list first
    w_.PageControl1->setCurrentWidget(w_.EventsListSheet);
    requestList(aroundRequest(eventIndex));
}

void EventListPanel::refreshIfShown() {
    // Set even while the tab is hidden: the timer then finds nothing to do, and the flag waits for
    // currentChanged.
    stale_ = true;
    refreshTimer_->start();
}

void EventListPanel::refillWhenDue() {
    if (stale_ && isShown() && ListBut_AutoRefresh->isChecked()) requestList(selectionRequest());
}

// ------------------------------------------------------------------ lifecycle

void EventListPanel::clearRows() {
    // The rows stand for events of the log, so they go before the log changes. No refill is
    // started here; stale_ leaves it to a later refresh or tab change.
    model->beginRowsChange();
    rows_ = EventListRows{};
    model->endRowsChange(std::nullopt);
    hoveredEvent_.reset();
    stale_ = true;
}

void EventListPanel::logAboutToBeReplaced() {
    clearRows();
}

void EventListPanel::liveUpdateStarts() {
    clearRows();
}

void EventListPanel::analysisRebuilt() {
    refreshIfShown();
}

// ------------------------------------------------------------------ hover and menu

bool EventListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w_.EventListTree->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // indexAt gives an invalid index below the last row, whose row() is -1, the same value
            // as for Leave.
            hoverRow(w_.EventListTree->indexAt(move->position().toPoint()).row());
        } else if (event->type() == QEvent::Leave) {
            hoverRow(-1);
        }
    }
    return QObject::eventFilter(watched, event);
}

// The hint is made when the mouse enters a row and dropped when it leaves
// the rows.
void EventListPanel::hoverRow(int row) {
    // Moves within one row end here, so the text is built once per row entered.
    if (row == model->hoverRow()) return;
    hoveredEvent_ = model->eventAt(row);
    const LoadedLog* log = log_();
    if (!hoveredEvent_ || !log) {
        hoveredEvent_.reset();
        model->setHoverHint(-1, {});
        return;
    }
    // Relative to the selection's start only when it is above 0, as the
    // graph's hints are.
    const int32_t reference = startOf(view_.selection).value_or(0);
    model->setHoverHint(row, QString::fromStdString(FillEventHint(
                                 w_.templates(), *log, log->events[*hoveredEvent_], reference)));
}

std::optional<size_t> EventListPanel::selectedEvent() const {
    const QModelIndexList selected = w_.EventListTree->selectionModel()->selectedRows();
    return selected.isEmpty() ? std::nullopt : model->eventAt(selected.front().row());
}

void EventListPanel::runOnSelected(const std::function<void(size_t)>& command) {
    // Both are looked up when the item runs, so the commands in buildMenu may dereference log_()
    // without a test of their own.
    const std::optional<size_t> event = selectedEvent();
    if (event && log_()) command(*event);
}

void EventListPanel::prepareMenu() {
    const EventListMenu m = eventListMenu(log_(), selectedEvent());
    const auto apply = [](QAction* a, const ListMenuItem& item, bool available) {
        a->setText(QString::fromStdString(item.caption));
        a->setVisible(item.visible);
        // An item whose command is not set stays visible but disabled: enabled true with editSpell
        // empty gives false. The first three items run within this class, so they pass true.
        a->setEnabled(item.enabled && available);
    };
    apply(sourceItem, m.source, true);
    apply(destItem, m.dest, true);
    apply(showAllAroundItem, m.showAllAround, true);
    apply(editSpellItem, m.editSpell, bool(editSpell));
    apply(checkOnWebItem, m.checkOnWeb, bool(openSpellLink));
    apply(setStartGraphItem, m.setStartGraph, bool(setStartGraph));
}

} // namespace osk::ui
