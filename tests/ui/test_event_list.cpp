// The "EventsList" tab on the bundled sample: the model under Qt's tester,
// the fill when the tab shows, the tool bar's buttons, the remembered row,
// the row hint and the row menu.
#include "UiTestSupport.h"

#include "app/ViewState.h"
#include "model/UnitInfo.h"
#include "report/EventList.h"
#include "report/EventListCells.h"
#include "ui/EventListPanel.h"
#include "ui/TCartoHint.h"
#include "ui/TreesPanel.h"
#include "ui/models/EventListModel.h"
#include "ui/models/FilterTreeModel.h"
#include "ui/models/TimeTreeModel.h"
#include "ui/models/UnitTreeModel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using osk::test::WindowFixture;
namespace Col = osk::EventListColumn;

const QString kSample = OSK_BIN_DIR "/../samples/sample-raid.txt";

struct EventListTab : ::testing::Test {
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    osk::ui::EventListPanel& list = w.eventList();
    osk::ui::EventListModel& model = *list.model;
    QTreeView& tree = *w.EventListTree;

    void SetUp() override {
        if (!QFileInfo::exists(kSample)) GTEST_SKIP() << "no sample";
        w.resize(1200, 800);
        w.show();
        w.loadLog(kSample);
        ASSERT_EQ(w.loadedLog().events.size(), 21863u);
    }
    const osk::LoadedLog& log() { return w.loadedLog(); }
    // The tab shown: the list of the selection fills at once.
    void showTab() {
        w.showPage("EventsList");
        QCoreApplication::processEvents();
    }
    QString cell(int row, int column) { return model.index(row, column).data().toString(); }
    QString status() { return w.StatusPanels[2]->text(); }
    const osk::tUnitInfo* entryNamed(const std::string& name) {
        for (const osk::tUnitInfo* e : log().analysis.allUnits)
            if (e->name == name && !e->instances.empty()) return e;
        return nullptr;
    }
    // The row index shows `row` in the viewport, `fromCentre` pixels at most
    // from its middle.
    void expectInView(int row, int fromCentre) {
        const QRect r = tree.visualRect(model.index(row, 0));
        ASSERT_TRUE(tree.viewport()->rect().contains(r.center())) << row;
        EXPECT_LE(std::abs(r.center().y() - tree.viewport()->rect().center().y()), fromCentre);
    }
};

TEST_F(EventListTab, TheModelPassesQtsTesterThroughFillsAndLoads) {
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0); // not filled while the tab was hidden
    showTab();
    EXPECT_GT(model.rowCount(), 1000);
    for (int c = 0; c < Col::count; ++c) (void)model.index(0, c).data(Qt::DecorationRole);
    list.requestList(osk::kindRequest(osk::EventKind::UNIT_DIED));
    list.requestList(osk::ListRequest{});
    w.loadLog(kSample); // emptied while the log is replaced
    showTab();
    EXPECT_GT(model.rowCount(), 1000);
}

TEST_F(EventListTab, ShowsTheSelectionWhenTheTabIsShown) {
    showTab();
    const osk::tcombatBlock& first = log().analysis.combatBlocks.front(); // Argaloth
    ASSERT_GT(model.rowCount(), 0);
    EXPECT_EQ(model.eventAt(0), size_t(first.firstIndex));
    EXPECT_EQ(status(), QString("Events: %1/21863").arg(model.rowCount()));
    EXPECT_EQ(model.headerData(Col::special, Qt::Horizontal).toString(), QString("Spécial"));
    EXPECT_EQ(cell(0, Col::time), QString("+00.00'00''"));
    EXPECT_FALSE(w.ProgressBar->isVisible());
    // The unit statistics band shows with the tab.
    EXPECT_TRUE(w.Panel25->isVisible());
}

TEST_F(EventListTab, ToolbarButtonsRefillOnlyWithAutoRefreshDown) {
    showTab();
    const int selectionRows = model.rowCount();
    list.ListBut_AutoRefresh->click(); // up
    list.ListBut_UseSelection->click();
    EXPECT_FALSE(list.ListBut_UseSelection->isChecked());
    EXPECT_EQ(model.rowCount(), selectionRows);
    list.ListBut_Refresh->click(); // the whole log now
    EXPECT_EQ(model.rowCount(), 21863);
    list.ListBut_AutoRefresh->click(); // down
    list.ListBut_UseSelection->click();
    EXPECT_EQ(model.rowCount(), selectionRows);
    // The cap: the default 50000 holds the whole log; with the limit up too.
    list.ListBut_Security->click();
    list.ListBut_Refresh->click();
    EXPECT_EQ(model.rowCount(), selectionRows);
}

TEST_F(EventListTab, AUnitsEventsAndTheRememberedRow) {
    showTab();
    const osk::tUnitInfo* rhonin = entryNamed("Rhonin");
    ASSERT_NE(rhonin, nullptr);
    list.requestList(osk::entryRequest(*rhonin));
    ASSERT_GT(model.rowCount(), 100);
    for (int r = 0; r < model.rowCount(); r += 37)
        EXPECT_TRUE(cell(r, Col::source).startsWith("Rhonin") ||
                    cell(r, Col::dest).startsWith("Rhonin"))
            << r;

    // The graph's "ViewEventInList" on an event deep in the selection: its
    // row is focused, selected, marked and centred.
    const size_t event = *model.eventAt(model.rowCount() - 40);
    list.viewEventInList(event);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.EventsListSheet);
    const std::optional<size_t> row = list.rows().focusRow;
    ASSERT_TRUE(row);
    EXPECT_EQ(model.eventAt(int(*row)), event);
    EXPECT_EQ(tree.currentIndex().row(), int(*row));
    EXPECT_EQ(cell(int(*row), Col::marker), QString(">"));
    EXPECT_EQ(cell(int(*row) - 1, Col::marker), QString());
    QCoreApplication::processEvents();
    expectInView(int(*row), tree.fontMetrics().height());
}

TEST_F(EventListTab, TheRowHintFollowsTheMouse) {
    showTab();
    QWidget* viewport = tree.viewport();
    const QPoint inRow3 = tree.visualRect(model.index(3, Col::event)).center();
    QMouseEvent move(QEvent::MouseMove, inRow3, viewport->mapToGlobal(inRow3), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_EQ(model.hoverRow(), 3);
    EXPECT_EQ(list.hoveredEvent(), model.eventAt(3));
    const QString hint = model.index(3, Col::spell).data(Qt::ToolTipRole).toString();
    const osk::pEvent& e = log().events[*model.eventAt(3)];
    const std::string kind = osk::eventKindText(log(), e);
    EXPECT_TRUE(hint.contains(QString::fromStdString(kind))) << hint.toStdString();
    EXPECT_FALSE(model.index(4, Col::spell).data(Qt::ToolTipRole).isValid());
    // The hint window shows it when the mouse rests.
    QHelpEvent rest(QEvent::ToolTip, inRow3, viewport->mapToGlobal(inRow3));
    QCoreApplication::sendEvent(viewport, &rest);
    ASSERT_NE(w.CartoHint, nullptr);
    EXPECT_TRUE(w.CartoHint->isVisible());
    EXPECT_EQ(w.CartoHint->hint(), hint);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(model.hoverRow(), -1);
    EXPECT_FALSE(list.hoveredEvent());
    EXPECT_FALSE(model.index(3, Col::spell).data(Qt::ToolTipRole).isValid());
}

TEST_F(EventListTab, TheRowMenu) {
    showTab();
    QMenu* menu = list.rowMenu;
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    // Before a row is selected: only "SetStartGraph", disabled.
    list.prepareMenu();
    EXPECT_EQ(captions, (QStringList{"src: ", "dest: ", "ShowAllAround", "EditSpellParams",
                                     "CheckOnWeb [Spell]", "SetStartGraph"}));
    for (QAction* a : {list.sourceItem, list.destItem, list.showAllAroundItem, list.editSpellItem,
                       list.checkOnWebItem})
        EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
    EXPECT_TRUE(list.setStartGraphItem->isVisible());
    EXPECT_FALSE(list.setStartGraphItem->isEnabled());

    // A row of Argaloth's: his events around it.
    const osk::tUnitInfo* argaloth = entryNamed("Argaloth");
    ASSERT_NE(argaloth, nullptr);
    list.requestList(osk::entryRequest(*argaloth));
    int row = 0;
    while (row < model.rowCount() && !cell(row, Col::source).startsWith("Argaloth")) ++row;
    ASSERT_LT(row, model.rowCount());
    tree.setCurrentIndex(model.index(row, 0));
    const size_t event = *model.eventAt(row);
    list.prepareMenu();
    EXPECT_TRUE(list.sourceItem->text().startsWith("src: Argaloth:"))
        << list.sourceItem->text().toStdString();
    EXPECT_TRUE(list.sourceItem->isVisible() && list.sourceItem->isEnabled());
    // The spell dialog and the web link are the window's; the graph is not
    // there yet: its item stays off.
    const bool gameSpell = log().spells.isGameSpell(log().events[event].spell);
    EXPECT_TRUE(list.editSpellItem->isVisible());
    EXPECT_EQ(list.editSpellItem->isEnabled(), log().events[event].spell > 0);
    EXPECT_EQ(list.checkOnWebItem->isEnabled(), gameSpell);
    EXPECT_FALSE(list.setStartGraphItem->isEnabled());
    int32_t edited = -1;
    size_t started = 0;
    list.editSpell = [&edited](int32_t slot) { edited = slot; };
    list.setStartGraph = [&started](size_t i) { started = i; };
    list.prepareMenu();
    ASSERT_TRUE(list.editSpellItem->isEnabled());
    list.editSpellItem->trigger();
    EXPECT_EQ(edited, log().events[event].spell);
    ASSERT_TRUE(list.setStartGraphItem->isEnabled());
    list.setStartGraphItem->trigger();
    EXPECT_EQ(started, event);

    list.sourceItem->trigger(); // Argaloth as the source, the row focused
    const std::optional<size_t> focus = list.rows().focusRow;
    ASSERT_TRUE(focus);
    EXPECT_EQ(model.eventAt(int(*focus)), event);
    for (int r = 0; r < model.rowCount(); r += 11)
        EXPECT_TRUE(cell(r, Col::source).startsWith("Argaloth")) << r;

    list.showAllAroundItem->trigger(); // every event of the selection around it
    ASSERT_TRUE(list.rows().focusRow);
    EXPECT_EQ(model.eventAt(int(*list.rows().focusRow)), event);
    EXPECT_GT(model.rowCount(), 1000);
}

} // namespace

namespace {

// A name from the log stays text: plain in the cells, escaped in the hint.
TEST(EventListNames, StayPlainTextInCellsAndHints) {
    QTemporaryDir dir;
    const QString path = dir.filePath("raid.txt");
    osk::test::writeFile(path, osk::test::combatLog(20).replace("\"Aria\"", "\"<b>Aria</b>\""));
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    w.show();
    w.loadLog(path);
    w.showPage("EventsList");
    QCoreApplication::processEvents();
    osk::ui::EventListModel& model = *w.eventList().model;
    ASSERT_EQ(model.rowCount(), 20);
    EXPECT_EQ(model.index(0, Col::source).data().toString(), QString("<b>Aria</b>"));

    QWidget* viewport = w.EventListTree->viewport();
    const QPoint at = w.EventListTree->visualRect(model.index(0, Col::source)).center();
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    const QString hint = model.index(0, Col::source).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(hint.contains("&lt;b&gt;Aria&lt;/b&gt;")) << hint.toStdString();
    EXPECT_FALSE(hint.contains("<b>Aria")) << hint.toStdString();
}

} // namespace

namespace {

// The trees, the time tree and the filters reach the list while its tab is
// shown.
TEST_F(EventListTab, TheTreesListTheirRowsEvents) {
    osk::ui::TreesPanel& trees = w.trees();
    osk::ViewState& view = w.view();
    // Hidden: a unit-tree click changes nothing in the list.
    const QModelIndex players = trees.unitModel->index(0, 0);
    const QModelIndex firstPlayer = trees.unitModel->index(0, 0, players);
    ASSERT_TRUE(firstPlayer.isValid());
    w.unitTree->setCurrentIndex(firstPlayer);
    EXPECT_EQ(model.rowCount(), 0);

    showTab();
    const int selectionRows = model.rowCount();
    const QModelIndex another = trees.unitModel->index(1, 0, players);
    w.unitTree->setCurrentIndex(another);
    const std::string name = another.data().toString().toStdString();
    ASSERT_GT(model.rowCount(), 50);
    EXPECT_LT(model.rowCount(), selectionRows);
    for (int r = 0; r < model.rowCount(); r += 23)
        EXPECT_TRUE(cell(r, Col::source).toStdString().starts_with(name) ||
                    cell(r, Col::dest).toStdString().starts_with(name))
            << r << " " << name;

    // A spell row: its events.
    const int spellRow = 3;
    w.SpellTree->setCurrentIndex(trees.spellModel->index(spellRow, 0));
    const int32_t slot = view.filters.spellTree[trees.spellModel->coreRow(spellRow)].id;
    const std::string spell = log().spells.spellName(slot, false);
    ASSERT_GT(model.rowCount(), 0);
    for (int r = 0; r < model.rowCount(); ++r)
        ASSERT_EQ(cell(r, Col::spell).toStdString(), spell) << r;
    // An event-kind row.
    w.EventTree->setCurrentIndex(trees.kindModel->index(0, 0));
    const int32_t kind = view.filters.kindTree[trees.kindModel->coreRow(0)].id;
    ASSERT_GT(model.rowCount(), 0);
    EXPECT_EQ(cell(0, Col::event).toStdString(), osk::kindName(kind));

    // Another encounter of the time tree: the list refills with its events
    // at the next idle turn.
    ASSERT_GE(trees.timeModel->rowCount(), 2);
    w.TimeTree->setCurrentIndex(trees.timeModel->index(1, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(model.eventAt(0), size_t(view.selection.firstIndex));
    const int encounterRows = model.rowCount();

    // Applied filters too, unless the auto refresh button is up.
    list.ListBut_AutoRefresh->click(); // up
    trees.spellModel->setData(trees.spellModel->index(spellRow, 0), Qt::Checked,
                              Qt::CheckStateRole);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), encounterRows);
    list.ListBut_AutoRefresh->click(); // down: the next filter change refills
    trees.spellModel->setData(trees.spellModel->index(spellRow + 1, 0), Qt::Checked,
                              Qt::CheckStateRole);
    QCoreApplication::processEvents();
    EXPECT_LT(model.rowCount(), encounterRows);
    for (int r = 0; r < model.rowCount(); r += 7) {
        const std::string s = cell(r, Col::spell).toStdString();
        const int32_t other = view.filters.spellTree[trees.spellModel->coreRow(spellRow + 1)].id;
        EXPECT_TRUE(s == spell || s == log().spells.spellName(other, false)) << s;
    }
}

} // namespace
