// The window's controls before their views exist: an enabled control acts,
// the others are disabled and say why; Ctrl+C copies from the focused text box.
#include "UiTestSupport.h"

#include "app/ViewState.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using osk::test::combatLog;
using osk::test::WindowFixture;
using osk::test::writeFile;

// The controls of the window that do something today.
const QSet<QString> kActing = {
    "LoadLogBut",      "LiveUpdateCheck", "LiveUpdateUpdate", "LoadLog1",       "LoadLiveLog1",
    "Clipboard1",      "Exit1",           "HomePage1",        "ImportChatLog1", "SendToBlackList1",
    "ApplyBlackList1", "DeleteEntry1",    "ClearList1",
    // the right-hand trees: the focus and filter buttons, the spell search,
    // the unit tree's and the spell tree's menus
    "btnFocusMode", "gfx_ResetFocus", "gfx_ResetFilter", "Edit1", "Unit1", "ToggleFocus1",
    "UncheckAllPlayers1", "ResetPlayerStates1", "Unittreesort0", "Unittreesort1", "Unittreesort2",
    "GfxNoNpc", "GfxNoPet", "GfxNoAffiliation", "GfxAlwaysBoss", "GfxShowInactive",
    "GfxNoExternal", "treeOnlyInCombat1", "CheckAll1", "Resetfullfilter2",
    // the Home tab, saving, options and the parameter dialogs
    "SaveOskFileBut", "SaveOsk1", "LogIndex1", "Options1", "OptionsBut", "Anon1",
    "RegisteredUnits1", "RegisteredSpells1", "EditUnitParams1", "CheckOnWeb1", "EditSpell2",
    "SpellInfo1",
    // the graph's tool bar: the curves and what the paint shows
    "gfxtb1", "gfxtb2", "gfxtb3", "relativeRatio", "LineOnBG", "HideEvents", "GfxDrawMarks",
    "GfxDrawStatsWidget", "useFilterInArray", "GfxRaidDpsOut", "GfxRaidDpsIn", "GfxRaidHpsOut",
    "GfxRaidEffHpsOut",
    // the graph's interaction: detail modes, focus types, the selection and
    // block buttons, the scroll bars, its menu and the aura watch
    "ToolButton10", "gfxDetail0", "gfxDetail1", "gfxDetail2", "gfxDetail3", "gfxDetail4",
    "Action5", "Action1", "Action2", "Action3", "Action4", "btnFocusType", "focusmode01",
    "focusmode11", "focusmode21", "ToolButton17", "PreviousBlockBut", "NextBlockBut", "GaugeBar2",
    "GaugeBar3", "DetailsOnUnit1", "ShowOnlyUnit1", "ShowOnlyAllUnit1", "ShowOnlySpell1",
    "SetAuraWatch1", "SetAuraWatchUnit2", "RemoveAuraWatch1", "ResetSel2", "ResetSel1",
    "ResetSel3", "ResetSel4", "ViewEventInList1", "UpdateUnit2", "UpdateUnitAff2", "EditSpell1",
    "CheckUnitOnWeb1", "CheckSpell2",
    // the compare tool's menu
    "AddRaidGfx1", "EditLine1", "Supprimer1", "Clear1", "Load1", "Save1",
    // the event list
    "ListBut_UseSelection", "ListBut_ApplyFullFilter", "ListBut_UseUnitRef", "ListBut_AutoRefresh",
    "ListBut_Security", "ListBut_Refresh",
    // the statistics: the tool bar (and the graph's btnAbsorb, which mirrors
    // Stat_absorb), the tree's menu and the spell menu's aura watch
    "Stats_UseFilter", "Stat_UseUnitRef", "Stat_assignAff", "Stat_absorb", "Stat_MergeAbsorb",
    "Stat_NoEnemyHeal", "Stat_NoFriendDamage", "Stat_ShowActDps", "Stat_LaunchStat", "ToolButton15",
    "Stat_OnlyCombat", "btnAbsorb", "Stat_SetFocus", "CheckUnitOnWeb2", "ResetFullFilter4",
    "ResetFocus4", "ExpandAll", "CollapseAll", "SetAuraWatch2", "SetAuraWatchUnit1",
    "RemoveAuraWatch2"};

// Qt's own parts of a tool bar, tab bar or line edit (scroll arrows, the
// clear button) carry names of Qt's.
bool qtsOwn(const QString& name) {
    return name.startsWith("qt_") || name.startsWith("_q_") || name.startsWith("Scroll");
}

bool enabled(QObject* control) {
    if (auto* a = qobject_cast<QAction*>(control)) return a->isEnabled();
    return static_cast<QWidget*>(control)->isEnabled();
}

// Buttons, actions, line edits and scroll bars with a name: what a user can
// press, type into or drag.
QList<QObject*> namedControls(osk::ui::TForm1& w) {
    QList<QObject*> controls;
    auto add = [&controls](const auto& found) {
        for (QObject* o : found)
            if (!o->objectName().isEmpty() && !qtsOwn(o->objectName())) controls << o;
    };
    add(w.findChildren<QToolButton*>());
    add(w.findChildren<QAction*>());
    add(w.findChildren<QLineEdit*>());
    add(w.findChildren<QScrollBar*>(QRegularExpression("^GaugeBar")));
    return controls;
}

// After a load of a log with a live-log path, as many controls are on as
// ever will be: each one that is on must act.
TEST(MainWindowControls, OnlyControlsThatActAreEnabled) {
    QTemporaryDir dir;
    const QString live = dir.filePath("Logs/WoWCombatLog.txt");
    writeFile(live, combatLog(5));
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    w.setConfiguredLiveLogPath(live);
    w.show();
    w.loadLog(live);
    ASSERT_EQ(w.loadedLog().events.size(), 5u);

    const QList<QObject*> controls = namedControls(w);
    EXPECT_GT(controls.size(), 50);
    for (QObject* c : controls) {
        if (!enabled(c)) continue;
        EXPECT_TRUE(kActing.contains(c->objectName()))
            << c->objectName().toStdString() << " is enabled but does nothing";
    }
    // The hint of res.txt is the tooltip.
    EXPECT_TRUE(w.LoadLogBut->toolTip().startsWith("Open a combat log"));
    EXPECT_TRUE(f.host->messages.empty());
}

// The clipboard command takes Ctrl+C for the whole window; it copies the
// selection of whichever text box has the focus.
TEST(MainWindowControls, CtrlCCopiesTheSelectionOfTheFocusedTextBox) {
    QTemporaryDir dir;
    writeFile(dir.filePath("raid.txt"), combatLog(5));
    writeFile(dir.filePath("lf.txt"), combatLog(5).replace("\r\n", "\n"));
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.loadLog(dir.filePath("raid.txt"));
    w.loadLog(dir.filePath("lf.txt")); // the Log Stats text says why it read nothing
    w.showPage("Log Stats");

    auto copyAllWithCtrlC = [](QWidget* box, auto selectAll) {
        QGuiApplication::clipboard()->clear();
        box->setFocus();
        selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    const QString logStats = copyAllWithCtrlC(w.LogStatsMemo, [&] { w.LogStatsMemo->selectAll(); });
    EXPECT_TRUE(logStats.startsWith("No event could be read from ")) << logStats.toStdString();
    EXPECT_EQ(logStats, w.LogStatsMemo->toPlainText());

    w.ErrorLogMemo->setPlainText("12:00:00:   Fatal Read Error");
    w.showPage("Log Stats");
    EXPECT_EQ(copyAllWithCtrlC(w.ErrorLogMemo, [&] { w.ErrorLogMemo->selectAll(); }),
              QString("12:00:00:   Fatal Read Error"));

    w.showPage("Home");
    EXPECT_TRUE(
        copyAllWithCtrlC(w.ReadMeViewer, [&] { w.ReadMeViewer->selectAll(); }).contains("v1.07a"));
}

} // namespace
