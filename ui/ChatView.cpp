/*
 * Connects the chat tree and the blacklist box to the data they show. Commands that need the log
 * get it through changeableLog() and do nothing when it answers null. The log's lines and the
 * blacklist are plain data that cannot announce a change, so each command that alters them has to
 * refresh the model afterwards, and chatLinesChanged tells the rest of the window. The page
 * builders have to run before the commands that use a control, because the control pointers are
 * null until then.
 */
#include "ui/ChatView.h"

#include "ingest/ChatLog.h"
#include "ui/MenuActions.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace osk::ui {

ChatView::ChatView(ChatViewContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {
    // The model gets a function to ask for the log instead of a pointer to it, so it can follow a
    // log that is replaced or is null during a load.
    chatModel_ = new ChatLineModel([this]() -> const LoadedLog* { return context_.log(); }, this);
    blacklistModel_ = new BlacklistModel(context_.blacklist, this);
}

QWidget* ChatView::buildChatPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 0);
    Button3 = new QPushButton("Load ChatLog", page);
    Button3->setObjectName("Button3");
    Button4 = new QPushButton("Clear", page);
    Button4->setObjectName("Button4");
    // Checked at every start; not a preference.
    autoclearchat = new QCheckBox("Auto clear chat on loading", page);
    autoclearchat->setObjectName("autoclearchat");
    autoclearchat->setChecked(true);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addWidget(autoclearchat);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    ChatTree = new QTreeView(page);
    ChatTree->setObjectName("ChatTree");
    ChatTree->setHeaderHidden(true);
    ChatTree->setRootIsDecorated(false);
    ChatTree->setUniformRowHeights(true);
    ChatTree->setModel(chatModel_);
    layout->addWidget(ChatTree, 1);

    ChatPopup = popupMenu(ChatTree, "ChatPopup");
    SendToBlackList1 = namedAction(ChatPopup, "SendToBlackList1", "send to BlackList");
    ApplyBlackList1 = namedAction(ChatPopup, "ApplyBlackList1", "ApplyBlackList");

    connect(Button3, &QPushButton::clicked, this, &ChatView::importChatLog);
    connect(Button4, &QPushButton::clicked, this, &ChatView::clearChat);
    connect(SendToBlackList1, &QAction::triggered, this, &ChatView::sendToBlacklist);
    connect(ApplyBlackList1, &QAction::triggered, this, &ChatView::applyBlacklistNow);
    // This has to come after setModel(), which gives the tree a new selection model; a connection
    // to the earlier one would miss the changes. The current index can also become invalid, hence
    // the test for a line.
    connect(ChatTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (const pChatEvent* line = chatModel_->line(current))
                    emit chatLineFocused(line->time);
            });
    return page;
}

QWidget* ChatView::buildBlacklistPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    BlackList = new QListView(page);
    BlackList->setObjectName("BlackList");
    BlackList->setModel(blacklistModel_);
    BlackList->setUniformItemSizes(true);
    layout->addWidget(BlackList, 1);

    BlackListPopup = popupMenu(BlackList, "BlackListPopup");
    DeleteEntry1 = namedAction(BlackListPopup, "DeleteEntry1", "DeleteEntry");
    ClearList1 = namedAction(BlackListPopup, "ClearList1", "ClearList");
    connect(DeleteEntry1, &QAction::triggered, this, &ChatView::deleteEntry);
    connect(ClearList1, &QAction::triggered, this, &ChatView::clearList);
    return page;
}

// The one gate for commands on the log. The pointer is good for the current command only and is
// asked for again each time, not kept.
LoadedLog* ChatView::changeableLog() const {
    return context_.app.busy ? nullptr : context_.log();
}

void ChatView::linesChanged() {
    chatModel_->reload();
    emit chatLinesChanged();
}

// The check comes first so that no dialog opens when an import is impossible. Only the path is
// passed on: importChatFile() asks for the log again, as its state may have changed while the
// dialog was open.
void ChatView::importChatLog() {
    const LoadedLog* log = changeableLog();
    if (!log) return;
    if (const auto path = chooseChatFile(*log, context_.host, context_.liveLogPath()))
        importChatFile(QString::fromStdString(*path));
}

// The tree shows no row while the import rewrites the lines between the
// event-loop turns it gives.
void ChatView::importChatFile(const QString& path) {
    LoadedLog* log = changeableLog();
    if (!log) return;
    // Chat lines are imported onto a combat log, so a log without events is refused with a message
    // before anything is touched.
    if (log->events.empty()) {
        context_.host.message(kChatNoCombatLog);
        return;
    }
    chatModel_->freeze();
    const ChatImportResult result =
        osk::importChatFile(path.toStdString(), *log, context_.app, context_.host,
                            autoclearchat->isChecked(), context_.blacklist);
    chatModel_->thaw();
    if (!result.message.empty()) context_.host.message(result.message);
    // Sent whatever the result was, so listeners also refresh after an import that ended with a
    // message.
    emit chatLinesChanged();
}

void ChatView::clearChat() {
    LoadedLog* log = changeableLog();
    if (!log) return;
    log->chatLines.clear();
    linesChanged();
}

// Only adds to the blacklist: the chat lines stay as they are until applyBlacklistNow() runs. The
// log is asked for just to refuse the command while it may not be changed. No entry comes back
// when the input box is cancelled, and the list is reloaded only if the entry was really added.
void ChatView::sendToBlacklist() {
    if (!changeableLog()) return;
    const pChatEvent* line = chatModel_->line(ChatTree->currentIndex());
    if (!line) return;
    const auto entry =
        context_.host.inputBox("BlackList", "Edit the part of the line to blacklist:", line->text);
    if (entry && addBlacklistEntry(context_.blacklist, *entry)) blacklistModel_->reload();
}

void ChatView::applyBlacklistNow() {
    LoadedLog* log = changeableLog();
    if (!log) return;
    applyBlacklist(log->chatLines, context_.blacklist);
    linesChanged();
}

// Needs no changeableLog(), since the blacklist is not part of the log and can be edited without
// one. The row in the box is also the index in the blacklist.
void ChatView::deleteEntry() {
    const QModelIndex current = BlackList->currentIndex();
    if (!current.isValid()) return;
    deleteBlacklistEntry(context_.blacklist, size_t(current.row()));
    blacklistModel_->reload();
}

void ChatView::clearList() {
    context_.blacklist.clear();
    blacklistModel_->reload();
}

// Relies on context_.log() already answering null, so that the reload empties the tree before the
// old lines go away. logReplaced() makes the same call once the new log can be read.
void ChatView::logAboutToBeReplaced() {
    chatModel_->reload();
}

void ChatView::logReplaced() {
    chatModel_->reload();
}

void ChatView::visibleWindowChanged() {
    const int rows = chatModel_->rowCount();
    // Only the text colour is reported as changed, so the rows, the selection and the scroll
    // position stay. With 5 rows the range is 0 to 4; with none there is no valid index to report.
    if (rows > 0)
        emit chatModel_->dataChanged(chatModel_->index(0), chatModel_->index(rows - 1),
                                     {Qt::ForegroundRole});
}

} // namespace osk::ui
