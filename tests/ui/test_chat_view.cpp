// The "ChatLog" and "Chat BlackList" tabs: their models under Qt's model
// tester, grey rows outside the graph's window, and the window's commands
// (import, clear, the blacklist's menus) over a loaded log.
#include "UiTestSupport.h"
#include "ingest/ChatLog.h"
#include "ui/ChatView.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using osk::LoadedLog;
using osk::pChatEvent;
using osk::test::combatLog;
using osk::test::WindowFixture;
using osk::test::writeFile;
using osk::ui::BlacklistModel;
using osk::ui::ChatLineModel;
using osk::ui::TimeWindow;

// Reads column 0 of the top-level rows in the model's order, so a comparison checks count, order
// and text at once.
QStringList rowTexts(const QAbstractItemModel& model) {
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) texts << model.index(r, 0).data().toString();
    return texts;
}

TEST(ChatModels, PassTheModelTester) {
    LoadedLog log;
    log.chatLines = {{50, "before"}, {150, "inside <b>not bold</b>"}, {250, "after"}};
    // The model reaches the log through a callback, so the test can make it unreadable later by
    // setting this pointer to null.
    const LoadedLog* readable = &log;
    ChatLineModel chat([&] { return readable; });
    // Also read through a callback: resetting this variable below changes the rows' colours with
    // no further call on the model. Of the times 50, 150 and 250, only 150 lies within 100 to 200.
    std::optional<TimeWindow> window = TimeWindow{100, 200};
    chat.setVisibleWindow([&] { return window; });
    // The tester stays attached to the model, so the freezes, thaws and reloads below are checked
    // too; with Fatal, a broken model rule aborts the run.
    QAbstractItemModelTester chatTester(&chat,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rowTexts(chat), QStringList({"before", "inside <b>not bold</b>", "after"}));

    // Grey outside the window, the text's own colour inside it.
    const QColor grey(QRgb(11184810));
    EXPECT_EQ(chat.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), grey);
    EXPECT_FALSE(chat.index(1, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(chat.index(2, 0).data(Qt::ForegroundRole).value<QColor>(), grey);
    window.reset();
    // Without a window there is nothing to be outside of, so the row at 50 loses its grey.
    EXPECT_FALSE(chat.index(0, 0).data(Qt::ForegroundRole).isValid());

    // Frozen or in flux: no rows.
    chat.freeze();
    EXPECT_EQ(chat.rowCount(), 0);
    chat.thaw();
    EXPECT_EQ(chat.rowCount(), 3);
    readable = nullptr;
    chat.reload();
    EXPECT_EQ(chat.rowCount(), 0);
    readable = &log;
    // The log is changed while the model sees none and shows no rows; the reload afterwards picks
    // up the 3 - 1 = 2 lines left.
    log.chatLines.pop_back();
    chat.reload();
    EXPECT_EQ(chat.rowCount(), 2);

    std::vector<std::string> entries = {"Trade", "LFM"};
    // The model shows the caller's own vector: clearing that vector and reloading is enough to
    // empty it, so the vector must outlive the model.
    BlacklistModel blacklist(entries);
    QAbstractItemModelTester blacklistTester(&blacklist,
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rowTexts(blacklist), QStringList({"Trade", "LFM"}));
    entries.clear();
    blacklist.reload();
    EXPECT_EQ(blacklist.rowCount(), 0);
}

// A window on a small combat log (21:04:00 to 21:04:09) and a chat log of
// its span.
struct ChatWindow : WindowFixture {
    // The members depend on their order: the references bind to the window the base class has
    // already built, and chatFile needs dir to exist.
    QTemporaryDir dir;
    osk::ui::TForm1& w = *window;
    osk::ui::ChatView& chat = *window->chatView;
    QString chatFile = dir.filePath("chat.txt");

    ChatWindow() {
        // The combat log is loaded first because a chat import without one is refused. The chat
        // file's first line is skipped, so its four lines give three rows.
        writeFile(dir.filePath("raid.txt"), combatLog(10));
        w.loadLog(dir.filePath("raid.txt"));
        writeFile(chatFile, "5/14 21:04:00.000  never read\r\n"
                            "5/14 21:04:01.000  [Raid] Aria: pull\r\n"
                            "5/14 21:04:02.000  [Trade] WTS boots\r\n"
                            "5/14 21:04:03.000  [Raid] Brom: go go\r\n");
    }
    QStringList rows() const { return rowTexts(*chat.ChatTree->model()); }
};

TEST(ChatTab, ControlsCarryTheirNamesAndCaptions) {
    ChatWindow f;
    const struct {
        const char* name;
        const char* caption;
    } controls[] = {{"Button3", "Load ChatLog"},
                    {"Button4", "Clear"},
                    {"autoclearchat", "Auto clear chat on loading"}};
    for (const auto& c : controls) {
        auto* button = f.w.findChild<QAbstractButton*>(c.name);
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(button->text(), QString(c.caption));
    }
    // The tests below rely on this default: their first imports run with auto clear on.
    EXPECT_TRUE(f.chat.autoclearchat->isChecked());
    const struct {
        const char* name;
        const char* caption;
    } actions[] = {{"SendToBlackList1", "send to BlackList"},
                   {"ApplyBlackList1", "ApplyBlackList"},
                   {"DeleteEntry1", "DeleteEntry"},
                   {"ClearList1", "ClearList"}};
    for (const auto& a : actions) {
        auto* action = f.w.findChild<QAction*>(a.name);
        ASSERT_TRUE(action) << a.name;
        EXPECT_EQ(action->text(), QString(a.caption));
    }
    EXPECT_EQ(f.w.findChild<QTreeView*>("ChatTree"), f.w.ChatTree);
    EXPECT_TRUE(f.w.findChild<QListView*>("BlackList"));
    EXPECT_TRUE(f.w.ImportChatLog1->isEnabled());
}

TEST(ChatTab, ImportClearAndTheBlacklist) {
    ChatWindow f;
    // The file dialog is expected to start in the folder of the live log, here "Logs". Nothing
    // creates that folder; just the path handed to the host is compared.
    f.w.setConfiguredLiveLogPath(f.dir.filePath("Logs/WoWCombatLog.txt"));
    // The answer has to be queued before the click, because the dialog is answered during it and
    // an empty queue means cancelled.
    f.host->files.push_back(f.chatFile.toStdString());
    f.chat.Button3->click();
    EXPECT_EQ(f.host->openDirectories,
              std::vector<std::string>{f.dir.filePath("Logs").toStdString()});
    EXPECT_EQ(f.rows(),
              QStringList({"[Raid] Aria: pull", "[Trade] WTS boots", "[Raid] Brom: go go"}));
    EXPECT_TRUE(f.w.LogStatsMemo->toPlainText().contains("ChatLines: 3"));

    // "send to BlackList" offers the focused line, edited into an entry.
    f.w.ChatTree->setCurrentIndex(f.w.ChatTree->model()->index(1, 0));
    // The box is offered the whole line "[Trade] WTS boots"; the answer "[Trade]" is what gets
    // stored, in the list and in the preferences alike.
    f.host->inputs.push_back("[Trade]");
    f.chat.SendToBlackList1->trigger();
    EXPECT_EQ(f.host->inputDefaults, std::vector<std::string>{"[Trade] WTS boots"});
    EXPECT_EQ(rowTexts(*f.chat.BlackList->model()), QStringList({"[Trade]"}));
    EXPECT_EQ(f.w.prefs().chatBlacklist, std::vector<std::string>{"[Trade]"});
    // Adding an entry leaves the rows as they are until it is applied. The entry is just a part of
    // the line it removes, so a match does not need the whole text.
    f.chat.ApplyBlackList1->trigger();
    EXPECT_EQ(f.rows(), QStringList({"[Raid] Aria: pull", "[Raid] Brom: go go"}));

    // With auto clear the next import leaves the line out at once; without,
    // it stays.
    f.host->files.push_back(f.chatFile.toStdString());
    // The menu action takes the same route as the button. An import replaces the earlier lines:
    // the count is 2 here and 3 below, not a growing sum.
    f.w.ImportChatLog1->trigger();
    EXPECT_EQ(f.rows().size(), 2);
    f.chat.autoclearchat->setChecked(false);
    f.host->files.push_back(f.chatFile.toStdString());
    f.chat.Button3->click();
    EXPECT_EQ(f.rows().size(), 3);

    // Clearing drops the lines from the loaded log as well as from the tree, so a later reload of
    // the model cannot bring them back.
    f.chat.Button4->click();
    EXPECT_TRUE(f.rows().isEmpty());
    EXPECT_TRUE(f.w.loadedLog().chatLines.empty());

    // DeleteEntry acts on the blacklist's current row, so one has to be focused first. The entry
    // leaves the preferences too.
    f.chat.BlackList->setCurrentIndex(f.chat.BlackList->model()->index(0, 0));
    f.chat.DeleteEntry1->trigger();
    EXPECT_TRUE(f.w.prefs().chatBlacklist.empty());
    f.w.ChatTree->setCurrentIndex({});
    f.chat.SendToBlackList1->trigger(); // no focused line: nothing asked
    // The one recorded default is from the "[Trade]" entry added earlier.
    EXPECT_EQ(f.host->inputDefaults.size(), 1u);
    f.chat.ClearList1->trigger();
    EXPECT_EQ(f.chat.BlackList->model()->rowCount(), 0);
}

TEST(ChatTab, MessagesOfTheImport) {
    ChatWindow f;
    // The combat event stands on the second line because the first is not read. The import then
    // refuses the file with a message and leaves the tree empty.
    writeFile(f.chatFile, "first\r\n5/14 21:04:01.000  SPELL_CAST_SUCCESS,0x0,\"Aria\"\r\n");
    f.host->files.push_back(f.chatFile.toStdString());
    f.chat.Button3->click();
    EXPECT_EQ(f.host->messages, std::vector<std::string>{osk::kChatIsCombatLog});
    EXPECT_TRUE(f.rows().isEmpty());

    // No log is loaded in this window. The refusal comes before the file dialog, which is why no
    // start directory is recorded.
    osk::test::WindowFixture empty;
    empty.window->chatView->Button3->click();
    EXPECT_EQ(empty.host->messages, std::vector<std::string>{osk::kChatNoCombatLog});
    EXPECT_TRUE(empty.host->openDirectories.empty());
}

// A combat-log load empties the chat tree: while the log is in flux the tree
// has no rows, and the new log has no chat lines.
TEST(ChatTab, ACombatLogLoadLeavesNoChatLine) {
    // A damage line has 155 bytes, so the 10-event log fits into one chunk of 4096, while 100
    // events, about 15.5 kB, need four.
    WindowFixture fx({}, false, /*chunkSize=*/4096);
    QTemporaryDir dir;
    osk::ui::TForm1& w = *fx.window;
    writeFile(dir.filePath("raid.txt"), combatLog(10));
    w.loadLog(dir.filePath("raid.txt"));
    writeFile(dir.filePath("chat.txt"), "x\r\n5/14 21:04:01.000  hello\r\n");
    w.chatView->importChatFile(dir.filePath("chat.txt"));
    // There must be a chat line to lose, or the zero counts below would prove nothing.
    ASSERT_EQ(w.ChatTree->model()->rowCount(), 1);

    writeFile(dir.filePath("big.txt"), combatLog(100)); // several chunks
    int turns = 0, rowsSeen = 0;
    // Set after the first load, so it counts the turns of the second one alone. It runs inside
    // loadLog(), between chunks; the row counts are summed, so a row showing at any turn makes the
    // total nonzero.
    fx.host->onPump = [&](int) {
        ++turns;
        rowsSeen += w.ChatTree->model()->rowCount();
    };
    w.loadLog(dir.filePath("big.txt"));
    // Shows that the hook ran during the load; without turns, rowsSeen would be 0 whatever the
    // tree did.
    EXPECT_GT(turns, 1);
    EXPECT_EQ(rowsSeen, 0);
    EXPECT_EQ(w.ChatTree->model()->rowCount(), 0);
    EXPECT_TRUE(w.loadedLog().chatLines.empty());
}

} // namespace
