// The "ChatLog" and "Chat BlackList" tabs: the chat tree over the loaded
// log's chat lines with its buttons and menu, and the blacklist's list box
// with its menu. The import, the blacklist and their messages are core's
// (ingest/ChatLog.h); this class lays out the controls and forwards to it.
#pragma once

#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "ui/models/BlacklistModel.h"
#include "ui/models/ChatLineModel.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QListView;
class QMenu;
class QPushButton;
class QTreeView;
class QWidget;

namespace osk::ui {

// What the tabs work on; the window owns all of it and outlives the view.
struct ChatViewContext {
    AppContext& app;
    Host& host;
    // The loaded log, or null while a load has it in flux.
    std::function<LoadedLog*()> log;
    // The blacklist of the preferences, kept for the whole run.
    std::vector<std::string>& blacklist;
    // The game's live log ("PAT2="): the open dialog starts in its folder.
    std::function<std::string()> liveLogPath;
};

class ChatView : public QObject {
    Q_OBJECT
public:
    ChatView(ChatViewContext context, QObject* parent);

    // The pages, built once, owned by `parent`.
    QWidget* buildChatPage(QWidget* parent);
    QWidget* buildBlacklistPage(QWidget* parent);

    // "Load ChatLog": the import command (refusals, dialog, messages).
    void importChatLog();
    // The import of a given file, as the command does after its dialog.
    void importChatFile(const QString& path);
    // "Clear": no chat line left.
    void clearChat();
    // "send to BlackList": the focused line's text, edited in an input box,
    // becomes an entry.
    void sendToBlacklist();
    // "ApplyBlackList": removes the lines holding an entry.
    void applyBlacklistNow();
    // "DeleteEntry" (the selected entry) and "ClearList" of the list box.
    void deleteEntry();
    void clearList();

    // The load lifecycle: no rows while the log is in flux, its lines after.
    void logAboutToBeReplaced();
    void logReplaced();
    // The graph's window moved: grey rows change.
    void visibleWindowChanged();

    ChatLineModel* chatModel() const { return chatModel_; }

    // Controls, under their names.
    QPushButton* Button3 = nullptr; // "Load ChatLog"
    QPushButton* Button4 = nullptr; // "Clear"
    QCheckBox* autoclearchat = nullptr;
    QTreeView* ChatTree = nullptr;
    QMenu* ChatPopup = nullptr;
    QAction* SendToBlackList1 = nullptr;
    QAction* ApplyBlackList1 = nullptr;
    QListView* BlackList = nullptr;
    QMenu* BlackListPopup = nullptr;
    QAction* DeleteEntry1 = nullptr;
    QAction* ClearList1 = nullptr;

signals:
    // The chat lines changed (import, clear, blacklist): the graph's chat
    // band and the counts follow.
    void chatLinesChanged();
    // The focused chat line's time, for the graph's marker.
    void chatLineFocused(int32_t time);

private:
    // The log when it may be changed now: not in flux, no reader running.
    LoadedLog* changeableLog() const;
    void linesChanged();

    ChatViewContext context_;
    ChatLineModel* chatModel_ = nullptr;
    BlacklistModel* blacklistModel_ = nullptr;
};

} // namespace osk::ui
