// The right-hand pane on the bundled sample: the tree models under Qt's
// model tester, clicks that reach the filter state and the view state, the
// spell search, saving filters, the menus' captions, the time tree, drag and
// drop, the links of the filter's description in the unit panel, and
// `ostrakon --dump-ui`.
#include "UiTestSupport.h"

#include "app/ViewState.h"
#include "model/SpellRegistry.h"
#include "model/Text.h"
#include "stats/UnitTreeCells.h"
#include "ui/EventListPanel.h"
#include "ui/StatTreePanel.h"
#include "ui/StatsViews.h"
#include "ui/TreesPanel.h"
#include "ui/UnitPanel.h"
#include "ui/models/CustomFilterModel.h"
#include "ui/models/FilterTreeModel.h"
#include "ui/models/TimeTreeModel.h"
#include "ui/models/TreeRoles.h"
#include "ui/models/UnitTreeModel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using osk::test::WindowFixture;
using namespace osk;
using namespace osk::ui;

// OSK_BIN_DIR has to expand to a string literal, because the path is joined by literal
// concatenation. The sample is then looked up relative to the directory of the built program, not
// the working directory.
const QString kSample = OSK_BIN_DIR "/../samples/sample-raid.txt";

// The references point into the window held by `f`, and members are initialised in declaration
// order, so `f` has to stay the first member. A copy of the struct would still refer to the window
// of the original.
struct SampleWindow {
    WindowFixture f;
    TForm1& w = *f.window;
    TreesPanel& trees = f.window->trees();
    ViewState& view = f.window->view();
    // The unit panel follows the links of the page that describes the filter.
    UnitPanel& panel = f.window->statsViews().unitPanel();

    // A missing file and a log that gives no events both return false, so either one makes
    // LOAD_SAMPLE skip the test.
    bool load() {
        if (!QFileInfo::exists(kSample)) return false;
        w.loadLog(kSample);
        return !w.loadedLog().events.empty();
    }
    // Group rows are fixed by position. The tests below use 0 for the players, 1 for the pets and
    // 2 for the NPCs.
    QModelIndex group(int g) { return trees.unitModel->index(g, 0); }
    // The index is built anew on each call. After a sort, a move or a load, call this again to get
    // the entry that now stands in the row, instead of keeping an older index.
    QModelIndex entry(int g, int row) { return trees.unitModel->index(row, 0, group(g)); }
    // The first spell row whose game id satisfies `pick`, -1 for none.
    template <class Pick> int spellRow(Pick pick) {
        for (int r = 0; r < trees.spellModel->rowCount(); ++r) {
            // A visible row is no position in the core tree, since the model sorts and hides rows,
            // so coreRow has to translate it. The id found there is a slot of the spell registry,
            // not the game's spell id. That one is read from the tSpellInfo, and a slot without
            // one is passed over.
            const int32_t slot = view.filters.spellTree[trees.spellModel->coreRow(r)].id;
            const tSpellInfo* s = w.loadedLog().spells.at(slot);
            if (s && pick(*s)) return r;
        }
        return -1;
    }
    // Reads the core's own state, which tells apart values such as neutralOn and include. An index
    // outside the model yields an invalid QVariant, which toInt turns into 0, so the row has to
    // exist for the answer to mean anything.
    uint8_t spellState(int row) {
        return uint8_t(trees.spellModel->index(row, 0).data(CoreStateRole).toInt());
    }
    // The value written stands for a click, not for the state wanted. On a player entry the same
    // call made three times gives userChecked, userUnchecked and autoChecked in turn.
    void click(QAbstractItemModel* model, const QModelIndex& i) {
        model->setData(i, Qt::Checked, Qt::CheckStateRole);
    }
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper. It also declares the window in the scope of the test, and the
// caller supplies the closing semicolon.
#define LOAD_SAMPLE(s)                                                                             \
    SampleWindow s;                                                                                \
    if (!s.load()) GTEST_SKIP() << "no sample at " << kSample.toStdString()

TEST(Trees, EveryModelPassesTheModelTester) {
    LOAD_SAMPLE(s);
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    // The testers stay alive to the end of the test, so they also watch the changes made further
    // down. Declared after the window, they are destroyed before the models they are attached to.
    // In Fatal mode a broken model rule ends the whole test program.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
             s.trees.unitModel, s.trees.tagModel, s.trees.spellModel, s.trees.kindModel,
             s.trees.customModel, s.trees.timeModel})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(m, Mode::Fatal));
    s.w.unitTree->expandAll();
    EXPECT_EQ(s.trees.unitModel->rowCount(), 4);
    EXPECT_GT(s.trees.unitModel->rowCount(s.group(0)), 5);
    EXPECT_GT(s.trees.spellModel->rowCount(), 20);
    EXPECT_GT(s.trees.tagModel->rowCount(), 10);
    EXPECT_EQ(s.trees.timeModel->rowCount(), int(s.w.loadedLog().analysis.encounters.size()));
    // Changes under the testers: a sort, a search, an apply, a new load.
    s.trees.Unittreesort1->trigger();
    s.trees.treeOnlyInCombat1->trigger();
    s.w.Edit1->setText("a");
    // Row 0 is taken from the rows the search for "a" has left, so this click applies a filter
    // while part of the spell tree is hidden.
    s.click(s.trees.spellModel, s.trees.spellModel->index(0, 0));
    s.w.loadLog(kSample);
    EXPECT_EQ(s.trees.unitModel->rowCount(), 4);
}

TEST(Trees, SpellRowsAreSortedAndTheSearchHidesRows) {
    LOAD_SAMPLE(s);
    FilterTreeModel& m = *s.trees.spellModel;
    const int all = m.rowCount();
    // The name comes from the registry by way of coreRow, not from the displayed text, so the
    // order is checked against the data that the row stands for.
    const auto nameAt = [&s, &m](int r) {
        return s.w.loadedLog().spells.spellName(s.view.filters.spellTree[m.coreRow(r)].id, false);
    };
    // Neighbours may compare as equal, because two spells can share a name. Only a descending pair
    // fails.
    for (int r = 1; r < all; ++r) EXPECT_LE(compareNoCase(nameAt(r - 1), nameAt(r)), 0);
    s.w.Edit1->setText(" fire");
    const int shown = m.rowCount();
    // Both bounds are needed: a search that hides every row would pass the loop below without a
    // single check, and one that hides nothing must fail as well.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, all);
    for (int r = 0; r < shown; ++r)
        EXPECT_TRUE(m.index(r, 0).data().toString().contains("fire", Qt::CaseInsensitive));
    // The button clears a text; with none it searches again.
    s.w.spellSearchButton->click();
    EXPECT_TRUE(s.w.Edit1->text().isEmpty());
    EXPECT_EQ(m.rowCount(), all);
    s.w.spellSearchButton->click();
    EXPECT_EQ(m.rowCount(), all);
}

// Follows one click from the spell row through the core filter state to the places that show it:
// the reset button, the default filter's box, the description in the unit panel and the
// statistics. The reset then has to undo the state and the two controls.
TEST(Trees, ABoxClickReachesTheFilterStateAndTheResetButton) {
    LOAD_SAMPLE(s);
    EXPECT_FALSE(s.w.gfx_ResetFilter->isEnabled());
    EXPECT_TRUE(s.w.htmlstats->toPlainText().contains("No Default Filter"));
    const int row = s.spellRow([](const tSpellInfo& sp) { return sp.spellId > 6; });
    ASSERT_GE(row, 0);
    EXPECT_EQ(s.spellState(row), FilterCheck::neutralOn);
    EXPECT_TRUE(s.trees.spellModel->index(row, 0).data(AutoCheckRole).toBool());
    s.click(s.trees.spellModel, s.trees.spellModel->index(row, 0));
    EXPECT_EQ(s.spellState(row), FilterCheck::include);
    EXPECT_FALSE(s.trees.spellModel->index(row, 0).data(AutoCheckRole).toBool());
    // The other rows no longer pass; the default filter is active.
    EXPECT_EQ(s.spellState(row == 0 ? 1 : 0), FilterCheck::neutralOff);
    EXPECT_TRUE(s.w.gfx_ResetFilter->isEnabled());
    // Row 0 of the custom filter tree is the default filter. Nobody clicked its box here; it has
    // to follow the filter state by itself.
    EXPECT_EQ(s.trees.customModel->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    const QString name = s.trees.spellModel->index(row, 0).data().toString();
    EXPECT_TRUE(s.w.htmlstats->toPlainText().contains(name)) << s.w.htmlstats->toPlainText().toStdString();
    // The statistics were built again with the filter.
    EXPECT_TRUE(s.view.stats.filtering);

    s.w.gfx_ResetFilter->click();
    EXPECT_FALSE(s.w.gfx_ResetFilter->isEnabled());
    EXPECT_EQ(s.spellState(row), FilterCheck::neutralOn);
    EXPECT_EQ(s.trees.customModel->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST(Trees, SavingRenamingAndDeletingFilters) {
    LOAD_SAMPLE(s);
    // This count is the base for the rest of the test. If the window starts with one row, the
    // default filter, then the saved filter becomes row 1, the tree has two rows, the preferences
    // hold one filter, and deleting it brings the tree back to one row.
    const int rows = s.trees.customModel->rowCount();
    // An environmental or enchant spell cannot be saved: nothing is.
    const int odd = s.spellRow([](const tSpellInfo& sp) {
        return sp.spellId < 0 || sp.spellId > SpellRegistry::kLastGameSlot;
    });
    ASSERT_GE(odd, 0);
    s.click(s.trees.spellModel, s.trees.spellModel->index(odd, 0));
    // Preparing the menu sets which actions are enabled for the current filter state, so it comes
    // before every look at an action and every trigger. The empty index stands for a menu opened
    // on no row.
    s.trees.prepareCustomFilterMenu({});
    ASSERT_TRUE(s.trees.saveFilter->isEnabled());
    s.trees.saveFilter->trigger();
    // An ASSERT, because back() on an empty container is undefined. The number of input prompts is
    // printed to show whether the program asked for a name instead of refusing.
    ASSERT_FALSE(s.f.host->messages.empty()) << s.f.host->inputCaptions.size();
    EXPECT_EQ(s.f.host->messages.back(),
              "Enchants and Environnement spells can't be saved in custom filter");
    // The refusal has to come before the prompt, so that nobody types a name for a filter that is
    // then turned down.
    EXPECT_TRUE(s.f.host->inputCaptions.empty());
    EXPECT_EQ(s.trees.customModel->rowCount(), rows);

    s.w.gfx_ResetFilter->click();
    s.trees.prepareCustomFilterMenu({});
    // After the reset no filter is active, so there is nothing to save and the action has to be
    // disabled.
    EXPECT_FALSE(s.trees.saveFilter->isEnabled());
    const int fine = s.spellRow([](const tSpellInfo& sp) { return sp.spellId > 6; });
    s.click(s.trees.spellModel, s.trees.spellModel->index(fine, 0));
    // The answer is queued before the action is triggered, because the prompt takes it from the
    // host during the trigger. The name holds &, < and > to show that the row keeps them as typed
    // while the tooltip, which is rich text, escapes them.
    s.f.host->inputs = {std::string("Mine & <yours>")};
    s.trees.prepareCustomFilterMenu({});
    s.trees.saveFilter->trigger();
    ASSERT_EQ(s.f.host->inputCaptions.size(), 1u);
    EXPECT_EQ(s.f.host->inputCaptions.back(), "Enter filter name");
    ASSERT_EQ(s.trees.customModel->rowCount(), rows + 1);
    const QModelIndex saved = s.trees.customModel->index(rows, 0);
    EXPECT_EQ(saved.data().toString(), QString("Mine & <yours>"));
    EXPECT_EQ(saved.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(saved.data(Qt::ToolTipRole).toString().contains("Mine &amp; &lt;yours&gt;"));

    // Renaming and deleting only on a custom row; the default one stays.
    s.trees.prepareCustomFilterMenu(s.trees.customModel->index(0, 0));
    EXPECT_FALSE(s.trees.renameFilter->isEnabled());
    EXPECT_FALSE(s.trees.deleteFilter->isEnabled());
    // The row chosen here serves both the rename and the delete further down; the menu is not
    // prepared again between them.
    s.trees.prepareCustomFilterMenu(saved);
    s.f.host->inputs = {std::string("")};
    s.trees.renameFilter->trigger();
    ASSERT_EQ(s.f.host->inputCaptions.size(), 2u);
    EXPECT_EQ(s.f.host->inputCaptions.back(), "Filter Name");
    EXPECT_EQ(s.trees.customModel->index(rows, 0).data().toString(), QString(""));
    s.w.savePrefs(); // the window's own settings: nothing written
    EXPECT_EQ(s.w.prefs().customFilters.size(), size_t(rows)); // the new one, the default not
    s.trees.deleteFilter->trigger();
    EXPECT_EQ(s.trees.customModel->rowCount(), rows);
}

// The captions carry over from one preparation to the next, so the order of the calls matters:
// first a player, then an NPC, then a group row, which leaves no node and the name Nil, and last
// an empty index.
TEST(Trees, UnitTreeMenuCaptionsOnAPlayerAnNpcAndAGroup) {
    LOAD_SAMPLE(s);
    TreesPanel& t = s.trees;
    EXPECT_EQ(t.ToggleFocus1->text(), QString("Toggle Focus"));
    const QModelIndex player = s.entry(0, 0);
    const QString name = player.data().toString();
    t.prepareUnitTreeMenu(player);
    EXPECT_EQ(t.Unit1->text(), "Unit: [" + name + "] ");
    EXPECT_EQ(t.ToggleFocus1->text(), "Toggle Focus [" + name + "] ");
    EXPECT_FALSE(t.EditUnitParams1->isVisible());
    EXPECT_TRUE(t.CheckOnWeb1->isVisible());
    EXPECT_TRUE(t.CheckOnWeb1->isEnabled()); // the player's profile
    EXPECT_FALSE(t.RegisteredUnits1->isVisible());

    const QModelIndex npc = s.entry(2, 0);
    t.prepareUnitTreeMenu(npc);
    EXPECT_TRUE(t.EditUnitParams1->isVisible());
    EXPECT_EQ(t.EditUnitParams1->text(), "Edit Params for: " + npc.data().toString());

    t.prepareUnitTreeMenu(s.group(1));
    EXPECT_EQ(t.Unit1->text(), QString("Unit: [Nil] "));
    EXPECT_FALSE(t.popupNode.has_value());
    t.prepareUnitTreeMenu({});
    EXPECT_EQ(t.ToggleFocus1->text(), QString("Toggle Focus [Nil] ")); // kept

    // Focus through the menu, reset through the filter panel's link.
    t.prepareUnitTreeMenu(player);
    // The player was prepared again just above, because the group row had left popupNode empty and
    // the action needs a unit to work on.
    t.ToggleFocus1->trigger();
    EXPECT_TRUE(s.view.graph.focusActive);
    EXPECT_TRUE(s.w.gfx_ResetFocus->isEnabled());
    // A FillRole of -1 means no fill. The focused player must have one, and after the reset link
    // the value has to be back at -1.
    EXPECT_NE(player.data(FillRole).toInt(), -1);
    s.panel.followLink("#rfo");
    EXPECT_FALSE(s.view.graph.focusActive);
    EXPECT_FALSE(s.w.gfx_ResetFocus->isEnabled());
    EXPECT_EQ(player.data(FillRole).toInt(), -1);
}

// A right click on a view pops up its menu where it was clicked, the items
// first set for the row there.
TEST(Trees, ARightClickPopsUpTheMenuOfEachView) {
    LOAD_SAMPLE(s);
    s.w.show();
    TreesPanel& t = s.trees;
    // SpellPopup stands here twice, since the spell tree and the unit statistics tree share it.
    // The loop therefore hides each menu before it goes on; otherwise the check that a menu starts
    // hidden would fail on the second use.
    const struct {
        QAbstractItemView* view;
        QMenu* menu;
    } kMenus[] = {
        {s.w.unitTree, t.UnitTreePopup},
        {s.w.SpellTree, t.SpellPopup},
        {s.w.FilterTree, t.tagPopup},
        {s.w.EventTree, t.eventPopup},
        {s.w.CustomFilterTree, t.customFilterPopup},
        {s.w.UnitStatTree, t.SpellPopup},
        {s.w.StatTree, s.w.statsViews().statTree().StatPopup},
        {s.w.EventListTree, s.w.eventList().rowMenu},
    };
    for (const auto& [view, menu] : kMenus) {
        SCOPED_TRACE(view->objectName().toStdString());
        ASSERT_FALSE(menu->isVisible());
        // The signal is emitted directly, so the test depends on the connected slot and not on how
        // the platform turns a mouse press into a menu request.
        emit view->customContextMenuRequested(QPoint(2, 2));
        EXPECT_TRUE(menu->isVisible());
        menu->hide();
    }

    // The unit tree's menu names the entry under the pointer.
    s.w.unitTree->expand(s.group(0));
    const QModelIndex player = s.entry(0, 0);
    // The position is the middle of the player's row in viewport coordinates. The group had to be
    // expanded first, because visualRect gives an empty rectangle for a row under a collapsed
    // parent.
    emit s.w.unitTree->customContextMenuRequested(s.w.unitTree->visualRect(player).center());
    t.UnitTreePopup->hide();
    ASSERT_TRUE(t.popupNode.has_value());
    // The ids are compared along with the caption, since a name alone would not prove that the
    // same node was found.
    EXPECT_EQ(t.popupNode->id(), s.trees.unitModel->nodeOf(player).id());
    EXPECT_EQ(t.Unit1->text(), "Unit: [" + player.data().toString() + "] ");
}

TEST(Trees, PlayerBoxesTakeTurnsAndShowTheAutomaticStates) {
    LOAD_SAMPLE(s);
    const QModelIndex player = s.entry(0, 0);
    EXPECT_EQ(player.data(CoreStateRole).toInt(), CheckState::autoChecked);
    EXPECT_TRUE(player.data(AutoCheckRole).toBool());
    EXPECT_EQ(player.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(player.data(Qt::ToolTipRole).toString().contains("Checked automatically"));
    // One full round of clicks: from autoChecked to userChecked, then userUnchecked, then back to
    // autoChecked. The first child under the player has to take the same state at each step.
    for (const int want : {CheckState::userChecked, CheckState::userUnchecked,
                           CheckState::autoChecked}) {
        s.click(s.trees.unitModel, player);
        EXPECT_EQ(player.data(CoreStateRole).toInt(), want);
        EXPECT_EQ(s.trees.unitModel->index(0, 0, player).data(CoreStateRole).toInt(), want);
    }
    EXPECT_TRUE(s.view.graph.needsRecompute);
    EXPECT_FALSE(s.group(0).data(Qt::CheckStateRole).isValid()); // groups have no box
}

TEST(Trees, ATimeTreeRowSelectsItsEncounter) {
    LOAD_SAMPLE(s);
    TimeTreeModel& m = *s.trees.timeModel;
    ASSERT_GE(m.rowCount(), 2);
    EXPECT_TRUE(m.index(0, 0).data(SelectedRowRole).toBool()); // the first block's encounter
    // The row is chosen through the view, not by writing the selection, so the path from the
    // view's current row to the view state and the statistics range is covered too. Row 1 of the
    // tree stands for encounters[1].
    s.w.TimeTree->setCurrentIndex(m.index(1, 0));
    EXPECT_EQ(s.view.selection.timeNode, 1);
    EXPECT_TRUE(m.index(1, 0).data(SelectedRowRole).toBool());
    EXPECT_FALSE(m.index(0, 1).data(SelectedRowRole).toBool());
    EXPECT_TRUE(m.index(1, 0).data().toString().contains("Shannox"));
    EXPECT_EQ(s.view.stats.range.firstIndex, s.w.loadedLog().analysis.encounters[1].firstIndex);
}

TEST(Trees, PlayerEntriesDropOnlyFromTheirOwnTree) {
    LOAD_SAMPLE(s);
    UnitTreeModel& m = *s.trees.unitModel;
    const QString second = s.entry(0, 1).data().toString();
    // mimeData returns an object that the caller owns, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(m.mimeData({s.entry(0, 1)}));
    ASSERT_TRUE(mime);
    // A drop at row 0 with the group as parent means "before the first entry", so the second
    // player has to become the first.
    ASSERT_TRUE(m.dropMimeData(mime.get(), Qt::MoveAction, 0, 0, s.group(0)));
    EXPECT_EQ(s.entry(0, 0).data().toString(), second);
    // Dropped on an entry: not moved; from elsewhere: refused.
    EXPECT_FALSE(m.dropMimeData(mime.get(), Qt::MoveAction, -1, -1, s.entry(0, 3)));
    // The foreign data has the same format name and differs only in its first eight bytes, so the
    // model has to look at the content to refuse it. The replacement works on a temporary byte
    // array and leaves `mime` as it was.
    QMimeData foreign;
    foreign.setData(m.mimeTypes().front(), mime->data(m.mimeTypes().front()).replace(0, 8, "ABCDEFGH"));
    EXPECT_FALSE(m.canDropMimeData(&foreign, Qt::MoveAction, 0, 0, s.group(0)));
    EXPECT_FALSE(m.mimeData({s.entry(2, 0)})); // NPC entries are not dragged
}

TEST(Trees, TheFilterPanelFollowsOnlyItsLinks) {
    LOAD_SAMPLE(s);
    const int row = s.spellRow([](const tSpellInfo& sp) { return sp.spellId > 6; });
    // The links carry the registry slot, neither the row nor the game's spell id. For slot 57 the
    // link "#+ft:57" includes the spell, and the page then offers "#-ft:57" to take it out again.
    const int32_t slot = s.view.filters.spellTree[s.trees.spellModel->coreRow(row)].id;
    const QString link = QString("#+ft:%1").arg(slot);
    s.panel.followLink(link);
    EXPECT_EQ(s.spellState(row), FilterCheck::include);
    // The panel now describes the filter with a link back.
    EXPECT_TRUE(s.w.htmlstats->toHtml().contains(QString("#-ft:%1").arg(slot)));
    // In order: no number, a negative slot, a missing number, a slot beyond the registry, an
    // unknown link and an outside address. None of them may change the filter, which the state
    // check after the loop confirms.
    for (const char* ignored : {"#+ft:abc", "#+ft:-3", "#-ft:", "#-ft:999999999", "#zzz", "http://x"})
        s.panel.followLink(ignored);
    EXPECT_EQ(s.spellState(row), FilterCheck::include);
    s.panel.followLink(QString("#-ft:%1").arg(slot));
    EXPECT_EQ(s.spellState(row), FilterCheck::neutralOn); // nothing else is included
    // The spell is included once more so that the reset link has something to undo.
    s.panel.followLink(link);
    s.panel.followLink("#rfi");
    EXPECT_EQ(s.spellState(row), FilterCheck::neutralOn);
    EXPECT_FALSE(s.w.gfx_ResetFilter->isEnabled());
}

TEST(Trees, OptionItemsApplyAtOnceAndGoToThePreferences) {
    LOAD_SAMPLE(s);
    // The count has to be taken before the option is switched, as the next check compares against
    // it.
    const int pets = s.trees.unitModel->rowCount(s.group(1));
    s.trees.treeOnlyInCombat1->trigger();
    EXPECT_LT(s.trees.unitModel->rowCount(s.group(1)), pets); // no pet is added by default
    s.trees.GfxNoPet->trigger();
    EXPECT_FALSE(s.view.treeOptions.noPet);
    s.trees.Unittreesort0->trigger();
    EXPECT_EQ(s.view.playerSortKey, 0);
    for (int r = 1; r < s.trees.unitModel->rowCount(s.group(0)); ++r)
        EXPECT_LE(s.entry(0, r - 1).data().toString().compare(s.entry(0, r).data().toString(),
                                                              Qt::CaseInsensitive),
                  0);
    // The options act on the live view state at once and reach the preferences only here, so the
    // preferences are read after this call.
    s.w.savePrefs();
    EXPECT_FALSE(s.w.prefs().GfxNoPet);
    EXPECT_EQ(s.w.prefs().unitSortOrder, 0);
}

// While a load has the log in flux the trees show no rows of it, and the
// filter rows can be neither checked (that applies filters to the events
// being read) nor described.
TEST(Trees, NothingReadsTheLogWhileItIsInFlux) {
    if (!QFileInfo::exists(kSample)) GTEST_SKIP() << "no sample";
    WindowFixture f({}, false, 256 * 1024); // a load of several chunks
    TForm1& w = *f.window;
    TreesPanel& trees = w.trees();
    int turns = 0;
    // The host calls this from inside loadLog, between chunks. Pumps that come while the log is
    // not in flux are left out, since the trees may show rows then.
    f.host->onPump = [&](int) {
        if (!w.logInFlux()) return;
        ++turns;
        EXPECT_EQ(trees.unitModel->rowCount(), 0);
        EXPECT_EQ(trees.spellModel->rowCount(), 0);
        EXPECT_EQ(trees.timeModel->rowCount(), 0);
        const QModelIndex filter = trees.customModel->index(0, 0);
        EXPECT_FALSE(trees.customModel->flags(filter) & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(trees.customModel->setData(filter, Qt::Checked, Qt::CheckStateRole));
        EXPECT_FALSE(filter.data(Qt::ToolTipRole).isValid());
        // This link has no expectation of its own: following it in the middle of a load must
        // simply return without reading the log.
        w.statsViews().unitPanel().followLink("#rfi");
    };
    w.loadLog(kSample);
    // Without this count the test would also pass if the callback had never met a log in flux,
    // since its checks would not have run.
    EXPECT_GT(turns, 3);
    EXPECT_EQ(trees.unitModel->rowCount(), 4);
    EXPECT_TRUE(trees.customModel->flags(trees.customModel->index(0, 0)) & Qt::ItemIsUserCheckable);
}

// A live update reads on while the trees show the analysis of the events
// read before, then rebuilds the core tree under the models (which show no
// rows meanwhile) and its first view builds the statistics although the
// update runs busy.
TEST(Trees, ALiveUpdateRebuildsTheTreesUnderTheModels) {
    if (!QFileInfo::exists(kSample)) GTEST_SKIP() << "no sample";
    QFile sampleFile(kSample);
    ASSERT_TRUE(sampleFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = sampleFile.readAll();
    // Cuts the sample at the first line end at or after the middle. In a file of 1000 bytes with a
    // line end found at 530, `half` is 532: the first part closes with a whole line and the
    // appended part opens with the next one.
    const qsizetype half = bytes.indexOf("\r\n", bytes.size() / 2) + 2;
    QTemporaryDir dir;
    const QString live = dir.filePath("Logs/WoWCombatLog.txt");
    osk::test::writeFile(live, bytes.left(half));
    WindowFixture f;
    TForm1& w = *f.window;
    // The file becomes the live log before it is loaded, so that the later update tick reads on in
    // this same file.
    w.setConfiguredLiveLogPath(live);
    w.loadLog(live);
    TreesPanel& trees = w.trees();
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    QAbstractItemModelTester unitTester(trees.unitModel, Mode::Fatal);
    QAbstractItemModelTester timeTester(trees.timeModel, Mode::Fatal);
    const int encountersBefore = trees.timeModel->rowCount();
    w.unitTree->expandAll();

    osk::test::writeFile(live, bytes.mid(half), QIODevice::Append);
    // Cleared by hand so that the last check proves that the update built the statistics, and not
    // the load before it.
    w.view().stats.built = false;
    // Stays at -1 if the update never pumps, which fails the check below. Otherwise it holds the
    // number of players seen at the last pump.
    int playersDuringRead = -1;
    f.host->onPump = [&](int) {
        playersDuringRead = trees.unitModel->rowCount(trees.unitModel->index(0, 0));
    };
    w.liveUpdateTick();
    EXPECT_GT(playersDuringRead, 5);
    EXPECT_FALSE(trees.unitModel->suspended());
    EXPECT_EQ(trees.unitModel->rowCount(), 4);
    EXPECT_GT(trees.unitModel->rowCount(trees.unitModel->index(0, 0)), 5);
    EXPECT_GT(trees.timeModel->rowCount(), encountersBefore);
    EXPECT_TRUE(w.view().stats.built);
}

// --- the program

osk::test::ProgramRun dumpUi(const QStringList& args) {
    // Starts the built program as a process of its own, with --dump-ui ahead of the other
    // arguments, so the tests judge it by its exit code and standard output alone.
    return osk::test::runOstrakon(OSK_BIN_DIR "/ostrakon", QStringList{"--dump-ui"} + args,
                                  osk::test::Screen::none);
}

TEST(DumpUi, ListsTheNamedControlsWithTheirCaptions) {
    if (!QFileInfo::exists(kSample)) GTEST_SKIP() << "no sample";
    const osk::test::ProgramRun r = dumpUi({kSample});
    ASSERT_EQ(r.exitCode, 0);
    const QJsonDocument doc = QJsonDocument::fromJson(r.stdoutBytes);
    ASSERT_TRUE(doc.isObject());
    EXPECT_EQ(doc["window"].toString(), QString("Form1"));
    // Items without a name are left out, as they would all fall on one key. They are looked for by
    // their text further down.
    QMap<QString, QJsonObject> byName;
    for (const QJsonValue v : doc["items"].toArray()) {
        const QJsonObject item = v.toObject();
        EXPECT_FALSE(item["objectName"].toString().startsWith("qt_"));
        if (!item["objectName"].toString().isEmpty()) byName[item["objectName"].toString()] = item;
    }
    const std::pair<const char*, const char*> named[] = {
        {"unitTree", "Units"},
        {"FilterTree", "Tags"},
        {"EventTree", "Events"},
        {"SpellTree", ""},
        {"Edit1", ""},
        {"CustomFilterTree", ""},
        {"TimeTree", ""},
        {"UnitTreePopup", ""},
        {"Unit1", "Unit:"},
        {"ToggleFocus1", "Toggle Focus"},
        {"UncheckAllPlayers1", "Uncheck All Players"},
        {"ResetPlayerStates1", "Reset Player States"},
        {"EditUnitParams1", "Edit Params for: "},
        {"CheckOnWeb1", "CheckUnitOnWeb"},
        {"Unittreesort0", "Name"},
        {"Unittreesort1", "Class"},
        {"Unittreesort2", "Role"},
        {"GfxNoNpc", "Don't dynamically add NPC"},
        {"GfxNoPet", "Don't dynamically add Pet"},
        {"GfxNoAffiliation", "Don't dynamically add AffiliatedNPC"},
        {"GfxAlwaysBoss", "Always add Boss Npc"},
        {"GfxShowInactive", "Show inactive raid player"},
        {"GfxNoExternal", "Hide external player"},
        {"treeOnlyInCombat1", "ShowOnlyUnitInCombat"},
        {"RegisteredUnits1", "Registered Units"},
        {"RegisteredSpells1", "Registered Spells"},
        {"SpellPopup", ""},
        {"CheckAll1", "Reset SpellDefaultSelection"},
        {"Resetfullfilter2", "Reset FullDefaultFilter"},
        {"SetAuraWatch2", "Set AuraWatch [All Sources]"},
        {"SetAuraWatchUnit1", "Set AuraWatch [Source: Nil]"},
        {"RemoveAuraWatch2", "Remove auraWatch"},
        {"EditSpell2", "EditSpellParams: "},
        {"gfx_ResetFilter", "Reset filter"},
        {"gfx_ResetFocus", "Reset focus"},
    };
    for (const auto& [name, caption] : named) {
        SCOPED_TRACE(name);
        // The name has to be checked first. Reading a missing key with [] would insert an empty
        // object, whose text is "", and a missing control with no caption would then pass.
        ASSERT_TRUE(byName.contains(name));
        EXPECT_EQ(byName[name]["text"].toString(), QString(caption));
    }
    EXPECT_EQ(byName["Unit1"]["parent"].toString(), QString("UnitTreePopup"));
    EXPECT_TRUE(byName["GfxNoPet"]["checkable"].toBool());
    EXPECT_TRUE(byName["Unittreesort2"]["checked"].toBool()); // PSUM=2 by default
    EXPECT_FALSE(byName["SetAuraWatch2"]["enabled"].toBool()); // only on an aura spell
    EXPECT_TRUE(byName["unitTree"]["visible"].toBool());
    // The captions the program names by their text alone.
    QStringList texts;
    for (const QJsonValue v : doc["items"].toArray()) texts << v.toObject()["text"].toString();
    for (const char* t : {"Filter:", "Save Filter", "Rename Filter", "Delete Filter",
                          "Reset TagDefaultFilter", "Reset DefaultFilter",
                          "Reset EventDefaultSelection", "ResetDefaultFilter", "Autosort List by"})
        EXPECT_TRUE(texts.contains(t)) << t;
}

// The exit code tells the failures apart: 1 for an unknown option or more than one file, 2 for a
// file that cannot be read. With no file at all the program still writes its JSON and returns 0.
TEST(DumpUi, BadArgumentsAndUnreadableFiles) {
    EXPECT_EQ(dumpUi({"--bogus"}).exitCode, 1);
    EXPECT_EQ(dumpUi({"a.txt", "b.txt"}).exitCode, 1);
    EXPECT_EQ(dumpUi({"/nonexistent/raid.txt"}).exitCode, 2);
    const osk::test::ProgramRun empty = dumpUi({});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(QJsonDocument::fromJson(empty.stdoutBytes).isObject());
}

} // namespace

// --- pictures

using osk::test::showsColour;

// The window as a raid leader sees it: players by role with a focused
// unit, the spells with their usage bars under a search, a saved filter
// checked. With OSK_SCREENSHOT_DIR set the pictures are kept there.
TEST(TreesPictures, FocusFillsUsageBarsAndFilterRows) {
    LOAD_SAMPLE(s);
    s.w.resize(1280, 800);
    s.w.show();
    const QString dir = qEnvironmentVariable("OSK_SCREENSHOT_DIR");
    // The window, and the right-hand pane three times as large.
    const auto keep = [&](const char* name) {
        // Without the directory no picture is written, but the checks on colours and rows below
        // still run.
        if (dir.isEmpty()) return;
        s.w.saveScreenshot(QDir(dir).filePath(name));
        const QImage pane = s.w.Panel6->grab().toImage();
        pane.scaled(pane.size() * 3).save(QDir(dir).filePath(QString("pane-") + name));
    };
    s.w.PageControl1->setCurrentWidget(s.w.GraphicSheet);
    const QModelIndex focused = s.entry(0, 2);
    s.trees.prepareUnitTreeMenu(focused);
    s.trees.ToggleFocus1->trigger();
    // The current row is a different one from the focused unit, so the fill looked for below does
    // not lie on the current row.
    s.w.unitTree->setCurrentIndex(s.entry(0, 0));
    // Lets pending layout and paint events run before pixels are read from the viewport.
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsColour(s.w.unitTree->viewport(), FocusFill::entryUp));
    keep("trees-units.png");

    s.w.PageControl2->setCurrentIndex(2); // Spells
    s.w.Edit1->setText("shot");
    QCoreApplication::processEvents();
    EXPECT_GT(s.trees.spellModel->rowCount(), 0);
    EXPECT_TRUE(showsColour(s.w.SpellTree->viewport(), 0xFFFF00)); // damage bars
    keep("trees-spells.png");

    // The search has to be cleared first, because spellRow looks only at visible rows and would
    // otherwise choose among those that match "shot".
    s.w.Edit1->clear();
    const int row = s.spellRow([](const tSpellInfo& sp) { return sp.spellId > 6; });
    s.click(s.trees.spellModel, s.trees.spellModel->index(row, 0));
    s.f.host->inputs = {std::string("Shots")};
    s.trees.prepareCustomFilterMenu({});
    s.trees.saveFilter->trigger();
    // Clears the default filter, which still includes the clicked spell. Only the saved filter,
    // appended as the last row, is then checked, so exactly one filter is active at the end.
    s.w.gfx_ResetFilter->click();
    const int saved = s.trees.customModel->rowCount() - 1;
    s.trees.customModel->setData(s.trees.customModel->index(saved, 0), Qt::Checked,
                                 Qt::CheckStateRole);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.w.gfx_ResetFilter->isEnabled());
    EXPECT_EQ(s.view.filters.active().size(), 1u);
    keep("trees-filter.png");
}
