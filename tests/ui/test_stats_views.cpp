// The statistics views on the bundled sample: their models under Qt's model
// tester, the tool bar's refreshes and captions, the tree's rows, sort,
// hints, menu and the detail unit its focused row chooses, the unit panel's
// links, marker and spell menu, the dispel overview's side bar, the aura
// watch of the spell menu, and the pictures (kept with OSK_SCREENSHOT_DIR).
#include "UiTestSupport.h"

#include "app/ViewState.h"
#include "graph/GraphRefresh.h"
#include "graph/rGraph.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "stats/AuraLines.h"
#include "stats/StatTreePaint.h"
#include "ui/DispelPanel.h"
#include "ui/GraphView.h"
#include "ui/StatTreePanel.h"
#include "ui/StatsViews.h"
#include "ui/TreesPanel.h"
#include "ui/UnitPanel.h"
#include "ui/models/OverviewModel.h"
#include "ui/models/StatTreeModel.h"
#include "ui/models/UnitTableModel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

using osk::test::showsColour;
using osk::test::WindowFixture;
using namespace osk;
using namespace osk::ui;

const QString kSample = OSK_BIN_DIR "/../samples/sample-raid.txt";

struct StatsWindow {
    WindowFixture f;
    TForm1& w = *f.window;
    ViewState& view = f.window->view();
    StatTreePanel& tree = f.window->statsViews().statTree();
    UnitPanel& panel = f.window->statsViews().unitPanel();
    DispelPanel& dispels = f.window->statsViews().dispels();
    std::vector<int> refreshes;

    bool load() {
        if (!QFileInfo::exists(kSample)) return false;
        w.loadLog(kSample);
        if (w.loadedLog().events.empty()) return false;
        // Every refresh, recorded, before the trees see it.
        auto trees = std::move(view.onRefreshed);
        view.onRefreshed = [this, trees](int flags) {
            refreshes.push_back(flags);
            if (trees) trees(flags);
        };
        return true;
    }
    // The n-th block of a code (the pulls of a boss share it).
    bool selectBlock(const std::string& code, int n = 1) {
        const auto& blocks = w.loadedLog().analysis.combatBlocks;
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].code == code && --n == 0) return view.selectBlock(int32_t(i));
        return false;
    }
    QToolButton* button(const char* name) { return w.findChild<QToolButton*>(name); }
    QString header(int column) {
        return tree.model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // The tree's row of a player by its name cell.
    QModelIndex playerRow(const QString& name) {
        const QModelIndex raid = tree.model->index(0, 0);
        for (int r = 0; r < tree.model->rowCount(raid); ++r) {
            const QModelIndex i = tree.model->index(r, 0, raid);
            if (i.data().toString().startsWith(name)) return i;
        }
        return {};
    }
    int lastRefresh() { return refreshes.empty() ? -1 : refreshes.back(); }
};

#define LOAD_SAMPLE(s)                                                                             \
    StatsWindow s;                                                                                 \
    if (!s.load()) GTEST_SKIP() << "no sample at " << kSample.toStdString()

TEST(StatsViews, EveryModelPassesTheModelTester) {
    LOAD_SAMPLE(s);
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
             s.tree.model, s.panel.model, s.dispels.model})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(m, Mode::Fatal));
    EXPECT_EQ(s.tree.model->rowCount(), 3);
    EXPECT_GT(s.tree.model->rowCount(s.tree.model->index(0, 0)), 5);
    EXPECT_EQ(s.panel.model->rowCount(), 1); // the totals row
    EXPECT_EQ(s.dispels.model->rowCount(), 3);
    // Changes under the testers: sorts, a new build, a mode, categories,
    // another block, a new load.
    s.w.StatTree->header()->sectionClicked(1);
    s.w.StatTree->header()->sectionClicked(0);
    s.button("Stat_LaunchStat")->click();
    s.panel.followLink("#mode2");
    s.w.UnitStatTree->header()->sectionClicked(4);
    for (int row = 1; row <= 5; ++row) s.dispels.OverviewSideBar->setCurrentRow(row);
    ASSERT_TRUE(s.selectBlock("0000000"));
    s.w.loadLog(kSample);
    EXPECT_EQ(s.tree.model->rowCount(), 3);
}

TEST(StatsViews, ToolBarButtonsAskForTheirRefreshesAndCaptionsFollow) {
    LOAD_SAMPLE(s);
    struct Case {
        const char* button;
        int flags;
    };
    const Case cases[] = {
        {"Stats_UseFilter", 7},    {"Stat_UseUnitRef", 7},      {"Stat_assignAff", 7},
        {"Stat_absorb", 15},       {"Stat_MergeAbsorb", 6},     {"Stat_NoEnemyHeal", 15},
        {"Stat_NoFriendDamage", 15}, {"Stat_LaunchStat", 7},    {"btnAbsorb", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QToolButton* b = s.button(c.button);
        ASSERT_TRUE(b && b->isEnabled());
        s.refreshes.clear();
        b->click();
        EXPECT_EQ(s.refreshes, std::vector<int>{c.flags});
    }
    // The mirror: Stat_absorb and btnAbsorb went down, then up again.
    EXPECT_EQ(s.button("Stat_absorb")->isChecked(), s.w.btnAbsorb->isChecked());
    EXPECT_FALSE(s.w.btnAbsorb->isChecked());
    s.button("Stat_absorb")->click();
    EXPECT_TRUE(s.w.btnAbsorb->isChecked());

    // Stat_MergeAbsorb went up: the heal captions lose "+Abs"; the rate's
    // caption follows Stat_ShowActDps without a refresh.
    EXPECT_EQ(s.header(3), QString("Eff.H Done"));
    EXPECT_EQ(s.header(4), QString("Raw.H Done"));
    EXPECT_EQ(s.header(9), QString("Act.dps"));
    s.refreshes.clear();
    s.button("Stat_ShowActDps")->click();
    EXPECT_TRUE(s.refreshes.empty());
    EXPECT_EQ(s.header(9), QString("Dps"));
    s.button("Stat_MergeAbsorb")->click();
    EXPECT_EQ(s.header(3), QString("Eff.H+Abs Done"));
    // The hidden one is there, down.
    QToolButton* onlyCombat = s.button("Stat_OnlyCombat");
    ASSERT_TRUE(onlyCombat);
    EXPECT_TRUE(onlyCombat->isChecked());
    EXPECT_FALSE(onlyCombat->isVisible());
    s.refreshes.clear();
    onlyCombat->click();
    EXPECT_EQ(s.refreshes, std::vector<int>{7});
    EXPECT_FALSE(s.view.stats.options.onlyCombat);
}

TEST(StatsViews, TheFocusedRowChoosesTheDetailUnitAndItsLines) {
    LOAD_SAMPLE(s);
    const QModelIndex rhonin = s.playerRow("Rhonin");
    ASSERT_TRUE(rhonin.isValid());
    ASSERT_GT(s.tree.model->rowCount(rhonin), 0); // a hunter with his pet
    s.refreshes.clear();
    s.w.StatTree->setCurrentIndex(rhonin);
    EXPECT_EQ(s.refreshes, std::vector<int>{Refresh::detailUnitFromStats});
    EXPECT_EQ(s.view.graph.detailUnit->entry->name, "Rhonin");
    EXPECT_TRUE(s.view.graph.detailUnitFromStats); // a row with children: group mode
    EXPECT_TRUE(s.w.htmlstats->toPlainText().contains("Rhonin"));
    // The own row beneath: the same unit alone.
    QModelIndex own;
    for (int r = 0; r < s.tree.model->rowCount(rhonin); ++r) {
        const QModelIndex i = s.tree.model->index(r, 0, rhonin);
        if (s.view.stats.rows[size_t(s.tree.model->rowOf(i))].kind == StatRow::Kind::Own) own = i;
    }
    ASSERT_TRUE(own.isValid());
    s.w.StatTree->setCurrentIndex(own);
    EXPECT_FALSE(s.view.graph.detailUnitFromStats);
    EXPECT_EQ(s.lastRefresh(), Refresh::detailUnitFromStats);
    // A group row changes nothing.
    s.refreshes.clear();
    s.w.StatTree->setCurrentIndex(s.tree.model->index(0, 0));
    EXPECT_TRUE(s.refreshes.empty());
    // The row hint: the stats template for the name cell of unit rows only.
    EXPECT_FALSE(rhonin.data(Qt::ToolTipRole).toString().isEmpty());
    EXPECT_TRUE(rhonin.siblingAtColumn(1).data(Qt::ToolTipRole).toString().isEmpty());
    EXPECT_TRUE(s.tree.model->index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());
}

// The role image of a player's row is the role icon the unit tree shows,
// not another cell of the strip (the raid marks share it).
TEST(StatsViews, RowsShowTheRoleIconsOfTheUnitTree) {
    LOAD_SAMPLE(s);
    const QModelIndex players = s.w.unitTree->model()->index(0, 0);
    int compared = 0;
    for (int r = 0; r < s.w.unitTree->model()->rowCount(players); ++r) {
        const QModelIndex entry = s.w.unitTree->model()->index(r, 0, players);
        const QModelIndex row = s.playerRow(entry.data().toString());
        const auto unitIcon = entry.data(Qt::DecorationRole).value<QIcon>();
        if (!row.isValid() || unitIcon.isNull()) continue;
        const auto statIcon = row.data(Qt::DecorationRole).value<QIcon>();
        SCOPED_TRACE(entry.data().toString().toStdString());
        ASSERT_FALSE(statIcon.isNull());
        EXPECT_EQ(statIcon.pixmap(16, 16).toImage(), unitIcon.pixmap(16, 16).toImage());
        ++compared;
    }
    EXPECT_GT(compared, 3);
}

TEST(StatsViews, HeaderClicksSortAndTheNameColumnStaysFirst) {
    LOAD_SAMPLE(s);
    QHeaderView* header = s.w.StatTree->header();
    EXPECT_EQ(header->visualIndex(0), 0);
    EXPECT_EQ(header->visualIndex(8), 1); // "Act." next
    EXPECT_EQ(header->logicalIndex(3), 1); // then damage done
    const QModelIndex raid = s.tree.model->index(0, 0);
    const auto firstName = [&] { return s.tree.model->index(0, 0, raid).data().toString(); };
    const auto lastName = [&] {
        return s.tree.model->index(s.tree.model->rowCount(raid) - 1, 0, raid).data().toString();
    };
    const QString most = firstName(); // damage done ascending: the largest first
    header->sectionClicked(1);
    EXPECT_FALSE(s.tree.model->ascending());
    EXPECT_EQ(lastName(), most);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    header->sectionClicked(0);
    EXPECT_TRUE(s.tree.model->ascending());
    EXPECT_LE(firstName().compare(lastName(), Qt::CaseInsensitive), 0);
    // Moving the name column elsewhere puts it back.
    header->moveSection(0, 4);
    EXPECT_EQ(header->visualIndex(0), 0);
}

TEST(StatsViews, TheMenuOfTheTreeOnAUnitAGroupAndNoRow) {
    LOAD_SAMPLE(s);
    const QModelIndex rhonin = s.playerRow("Rhonin");
    s.tree.prepareStatMenu(rhonin);
    EXPECT_EQ(s.tree.Stat_SetFocus->text(), QString("Toggle Focus on: Rhonin"));
    EXPECT_EQ(s.tree.CheckUnitOnWeb2->text(), QString("Check [Rhonin] on Web"));
    EXPECT_TRUE(s.tree.Stat_SetFocus->isVisible());
    EXPECT_FALSE(s.tree.ResetFocus4->isEnabled());
    s.tree.Stat_SetFocus->trigger();
    EXPECT_TRUE(s.view.graph.focusActive);
    EXPECT_TRUE(s.w.gfx_ResetFocus->isEnabled());
    EXPECT_EQ(s.lastRefresh(), Refresh::focusChange);
    s.tree.prepareStatMenu(s.tree.model->index(0, 0));
    EXPECT_FALSE(s.tree.Stat_SetFocus->isVisible());
    EXPECT_FALSE(s.tree.CheckUnitOnWeb2->isVisible());
    EXPECT_TRUE(s.tree.ResetFocus4->isEnabled());
    s.tree.ResetFocus4->trigger();
    EXPECT_FALSE(s.view.graph.focusActive);
    EXPECT_EQ(s.lastRefresh(), Refresh::focusReset);
    s.tree.prepareStatMenu({});
    EXPECT_FALSE(s.tree.Stat_SetFocus->isVisible());
    s.tree.CollapseAll->trigger();
    EXPECT_FALSE(s.w.StatTree->isExpanded(s.tree.model->index(0, 0)));
    s.tree.ExpandAll->trigger();
    EXPECT_TRUE(s.w.StatTree->isExpanded(s.tree.model->index(0, 0)));
    EXPECT_TRUE(s.w.StatTree->isExpanded(s.playerRow("Rhonin")));
    // Kept across a build.
    s.button("Stat_LaunchStat")->click();
    EXPECT_TRUE(s.w.StatTree->isExpanded(s.playerRow("Rhonin")));
}

TEST(StatsViews, UnitPanelLinksMarkerAndSpellMenu) {
    LOAD_SAMPLE(s);
    s.w.StatTree->setCurrentIndex(s.playerRow("Rhonin").siblingAtColumn(0));
    // "#mode" and a digit: that mode, bold in the menu; a letter: mode 0.
    s.panel.followLink("#mode7");
    EXPECT_EQ(s.view.unitPanel.mode, 7);
    EXPECT_TRUE(s.w.htmlstatsMenu->toHtml().contains("font-weight:700"));
    s.panel.followLink("#modeX");
    EXPECT_EQ(s.view.unitPanel.mode, 0);
    UnitTableModel& m = *s.panel.model;
    const QModelIndex totals = m.index(0, 0);
    ASSERT_GT(m.rowCount(totals), 1);
    // Every shown column of the damage table; separators never side by side.
    bool previousSeparator = false;
    for (int c = 0; c < m.columnCount(); ++c) {
        if (s.w.UnitStatTree->header()->isSectionHidden(c)) continue;
        const bool separator = m.fill().columns[size_t(c)].spec->tag == 0;
        EXPECT_FALSE(separator && previousSeparator) << c;
        previousSeparator = separator;
    }
    // The marker "+": a click adds the spell to the default filter; after
    // the refresh it reads "-".
    const QModelIndex line = m.index(0, 0, totals);
    const int32_t spell = m.lineOf(line)->spell;
    EXPECT_EQ(line.data().toString(), QString("+"));
    s.panel.clickMarker(line);
    EXPECT_TRUE(s.w.gfx_ResetFilter->isEnabled());
    bool found = false;
    for (int r = 0; r < m.rowCount(m.index(0, 0)); ++r) {
        const QModelIndex i = m.index(r, 0, m.index(0, 0));
        if (m.lineOf(i)->spell != spell) continue;
        found = true;
        EXPECT_EQ(i.data().toString(), QString("-"));
        s.panel.clickMarker(i);
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(s.w.gfx_ResetFilter->isEnabled());
    // The cell hints: none on the marker, the content template elsewhere.
    const QModelIndex total = m.index(0, m.fill().sortColumn);
    EXPECT_FALSE(total.data(Qt::ToolTipRole).toString().isEmpty());
    EXPECT_TRUE(totals.data(Qt::ToolTipRole).toString().isEmpty());
    // The spell menu from the table: without "Reset SpellDefaultSelection".
    TreesPanel& trees = s.w.trees();
    trees.prepareSpellMenuFor(spell, false);
    EXPECT_FALSE(trees.CheckAll1->isVisible());
    trees.prepareSpellMenuFor(std::nullopt, false);
    EXPECT_FALSE(trees.SetAuraWatch2->isVisible());
    // Links that are none of the panel's do nothing.
    for (const char* ignored : {"#+ft:abc", "#+ft:-3", "#-ft:999999999", "#zzz", "http://x"})
        s.panel.followLink(ignored);
    EXPECT_FALSE(s.w.gfx_ResetFilter->isEnabled());
}

TEST(StatsViews, TheAuraWatchOfTheSpellMenu) {
    LOAD_SAMPLE(s);
    // The buff applied most often in the selection.
    const LoadedLog& log = s.w.loadedLog();
    const SpellRegistry& spells = log.spells;
    std::map<int32_t, int> applied;
    for (size_t i = size_t(s.view.selection.firstIndex);
         i < log.events.size() && log.events[i].time <= s.view.selection.end; ++i)
        if (auraChange(log.events[i]) == AuraChange::apply &&
            log.events[i].tags.has(EventTag::eventIsBuff))
            ++applied[log.events[i].spell];
    ASSERT_FALSE(applied.empty());
    const int32_t buff = std::max_element(applied.begin(), applied.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->first;
    const QString name = QString::fromStdString(spells.spellName(buff, false));
    TreesPanel& trees = s.w.trees();
    trees.prepareSpellMenuFor(buff, false);
    ASSERT_TRUE(trees.SetAuraWatch2->isEnabled());
    EXPECT_EQ(trees.SetAuraWatch2->text(), "Set AuraWatch for [" + name + "][All Sources]");
    trees.SetAuraWatch2->trigger();
    EXPECT_EQ(s.view.auraWatch.spell, buff);
    // The graph takes the watch and draws the lines of the units that got it.
    const Graph& graph = s.w.graphView().graph();
    EXPECT_EQ(graph.g.auraWatchSpell, buff);
    EXPECT_FALSE(graph.watch.lines.empty());
    trees.prepareSpellMenuFor(buff, false);
    EXPECT_EQ(trees.RemoveAuraWatch2->text(), "Remove auraWatch [actual: " + name + "]");
    trees.RemoveAuraWatch2->trigger();
    EXPECT_FALSE(s.view.auraWatch.active());
    EXPECT_TRUE(graph.watch.lines.empty());
    trees.prepareSpellMenuFor(buff, false);
    trees.SetAuraWatchUnit1->trigger();
    EXPECT_EQ(s.view.auraWatch.source, s.view.graph.detailUnit);
    s.panel.followLink("#rau");
    EXPECT_FALSE(s.view.auraWatch.active());
}

TEST(StatsViews, TheOverviewShowsTheChosenCategoryAfterEveryBuild) {
    LOAD_SAMPLE(s);
    QListWidget* bar = s.dispels.OverviewSideBar;
    ASSERT_EQ(bar->count(), 6);
    EXPECT_EQ(bar->item(0)->text(), QString("Overview"));
    EXPECT_EQ(bar->currentRow(), 1); // "Dispels (buff)" at start
    EXPECT_EQ(s.dispels.shownColumn(), 1);
    ASSERT_TRUE(s.selectBlock("0000000", 1)); // the trash, where casts are interrupted
    EXPECT_TRUE(bar->item(3)->text().startsWith("Interrupts ("));
    EXPECT_FALSE(bar->item(3)->text().startsWith("Interrupts (0 |"));
    bar->setCurrentRow(3);
    EXPECT_EQ(s.dispels.shownColumn(), 3);
    OverviewModel& m = *s.dispels.model;
    const QModelIndex raid = m.index(0, 0);
    EXPECT_EQ(raid.data().toString(), QString("Raid"));
    EXPECT_GT(m.rowCount(raid), 0);
    EXPECT_TRUE(s.w.findChild<QTreeView*>("DispelTree")->isExpanded(raid));
    // A new build shows the same category again.
    s.button("Stat_LaunchStat")->click();
    EXPECT_EQ(s.dispels.model->column(), 3);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("##"));
}

// --- pictures

// The Shannox kill in the tree, a hunter's damage table and the interrupts
// of the trash, as a raid leader looks at them.
TEST(StatsViewsPictures, BarsTablesAndTheOverview) {
    LOAD_SAMPLE(s);
    s.w.resize(1600, 900);
    s.w.show();
    const QString dir = qEnvironmentVariable("OSK_SCREENSHOT_DIR");
    const auto keep = [&](const char* name) {
        if (!dir.isEmpty()) s.w.saveScreenshot(QDir(dir).filePath(name));
    };
    ASSERT_TRUE(s.selectBlock("00D1BB0", 2)); // the Shannox kill
    s.w.showPage("Stats");
    s.w.StatTree->setCurrentIndex(s.playerRow("Rhonin"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsColour(s.w.StatTree->viewport(), 0x8888DD)); // damage done bars
    EXPECT_TRUE(showsColour(s.w.StatTree->viewport(), 0xFEEAC0)); // the raid's row
    EXPECT_TRUE(showsColour(s.w.UnitStatTree->viewport(), 0xCCCCFF)); // the totals row
    keep("stats-tree.png");

    // The unit panel given the room of the pages, to show more lines; the
    // graph over the selection.
    s.panel.followLink("#mode0");
    s.w.showPage("Graphic");
    GraphView& graph = s.w.graphView();
    graph.rebuild();
    centreSelection(graph.graph(), s.w.loadedLog());
    graph.rebuild();
    s.w.PagesSplitter->setSizes({250, 600});
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsColour(s.w.UnitStatTree->viewport(), 0xDADADA)); // odd lines
    keep("stats-unit-damage.png");

    ASSERT_TRUE(s.selectBlock("0000000", 1));
    s.w.showPage("Dispel Overview");
    s.dispels.OverviewSideBar->setCurrentRow(3);
    s.w.findChild<QTreeView*>("DispelTree")->expandAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsColour(s.w.findChild<QTreeView*>("DispelTree")->viewport(), 0xFEEAC0));
    keep("stats-overview-interrupts.png");
}

} // namespace
