// The main window's "Home" tab and what its pages lead to: the links of the
// pages (hot spots), the log index page, the save command and the options
// dialog.
#include "ui/TForm1.h"

#include "app/HomeLinks.h"
#include "app/LogIndex.h"
#include "app/SaveFlow.h"
#include "app/ViewState.h"
#include "persist/savedlog/SavedLog.h"
#include "persist/savedlog/SavedLogConvert.h"
#include "ui/TForm5.h"
#include "ui/StatTreePanel.h"
#include "ui/StatsViews.h"
#include "ui/TOptionsForm.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace osk::ui {
namespace {

// The viewer reports a link as a QUrl, which cannot hold every link the
// pages write (":del:/path" is no URL); the href itself is read at the point
// of the click, or from the cursor when the link was activated by key.
class HrefCatcher final : public QObject {
public:
    explicit HrefCatcher(QTextBrowser* viewer) : QObject(viewer), viewer_(viewer) {
        viewer->viewport()->installEventFilter(this);
    }
    QString hrefOf(const QUrl& url) const {
        QString href = viewer_->anchorAt(lastRelease_);
        if (href.isEmpty()) href = viewer_->textCursor().charFormat().anchorHref();
        return href.isEmpty() ? url.toString() : href;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            lastRelease_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        else if (event->type() == QEvent::KeyPress)
            lastRelease_ = QPoint(-1, -1);
        return false;
    }

private:
    QTextBrowser* viewer_;
    QPoint lastRelease_{-1, -1};
};

} // namespace

// The window's commands of this file on its actions, buttons and viewer.
void TForm1::connectPageCommands() {
    auto* catcher = new HrefCatcher(ReadMeViewer);
    connect(ReadMeViewer, &QTextBrowser::anchorClicked, this,
            [this, catcher](const QUrl& url) { HomeHotSpotClick(catcher->hrefOf(url)); });
    connect(LogIndex1, &QAction::triggered, this, &TForm1::LogIndexClick);
    connect(SaveOsk1, &QAction::triggered, this, &TForm1::SaveOskFileButClick);
    connect(SaveOskFileBut, &QToolButton::clicked, this, &TForm1::SaveOskFileButClick);
    connect(Options1, &QAction::triggered, this, &TForm1::showOptionsDialog);
    connect(OptionsBut, &QToolButton::clicked, this, &TForm1::showOptionsDialog);
}

// "Open OSK on LogIndex Page" shows the index unless a file is given; at
// start-up an empty index does not ask for the directory yet.
void TForm1::showStartPage() {
    if (!prefs().openOnLogIndex || !startFile_.isEmpty())
        showDocPage("Home.htm");
    else
        RefreshLogIndex();
}

bool TForm1::RefreshLogIndex(int32_t bossFilter, bool hardMode, bool readCache) {
    const WaitCursor wait;
    const LogIndexSources sources = logIndexSources(setup_, &log_.units);
    LogIndexPage page =
        osk::RefreshLogIndex(logIndex_, sources, {bossFilter, hardMode}, ctx_, *host_, readCache);
    ReadMeViewer->setSearchPaths({docsDir_});
    ReadMeViewer->setHtml(QString::fromStdString(page.html));
    indexPage_ = std::move(page);
    currentDocPage_ = kLogIndexPageName;
    return !logIndex_.empty();
}

void TForm1::LogIndexClick() {
    HomeHotSpotClick("#logindex");
    PageControl1->setCurrentWidget(TabSheet4);
}

void TForm1::chooseLogDirectory() {
    const auto folder = host_->chooseFolder("Select the logs directory", prefs().logDirectory);
    if (!folder || QFileInfo(QString::fromStdString(*folder)) ==
                       QFileInfo(QString::fromStdString(prefs().logDirectory)))
        return;
    setup_.prefs.logDirectory = *folder;
    host_->setLastDirectory(QString::fromStdString(*folder));
    logIndex_.clear();
    RefreshLogIndex();
}

void TForm1::deleteSavedLog(const std::string& path) {
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    if (!host_->question(("Move " + name + " to the trash?").toStdString())) return;
    if (host_->moveToTrash(path)) RefreshLogIndex();
}

// Every old saved log of the log directory, loaded in batch mode and saved
// over itself; then the index again without the cache.
void TForm1::convertOldLogs() {
    if (ctx_.busy) return host_->beep();
    ConversionSteps steps;
    steps.loadBatch = [this](const std::string& path) {
        LoadRequest request;
        request.path = path;
        request.batch = true;
        loader_->loadFile(request);
        showLoadResult();
    };
    steps.saveFull = [this](const std::string& path, const std::string& comment) {
        return PackSavedLog(path, comment, true, log_, {}, ctx_, *host_);
    };
    {
        const WaitCursor wait;
        ConvertOldLogs(prefs().logDirectory, logIndex_, *host_, steps);
    }
    RefreshLogIndex(0, false, false);
    PageControl1->setCurrentWidget(TabSheet4);
}

void TForm1::showTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    ReadMeViewer->setPlainText(QString::fromUtf8(f.readAll()));
    indexPage_.reset();
    currentDocPage_ = QFileInfo(path).fileName();
}

void TForm1::HomeHotSpotClick(const QString& link) {
    const HomeLinkContext context{indexPage_ ? &*indexPage_ : nullptr, prefs().logDirectory,
                                  docsDir_.toStdString()};
    const HomeLink verdict = osk::HomeHotSpotClick(link.toStdString(), context);
    const QString target = QString::fromStdString(verdict.target);
    switch (verdict.action) {
    case HomeLinkAction::OpenLogDialog:
        return openLogDialog();
    case HomeLinkAction::Options:
        return showOptionsDialog();
    case HomeLinkAction::LiveLog:
        return loadLiveLog();
    case HomeLinkAction::LogIndex:
        if (!RefreshLogIndex()) chooseLogDirectory();
        return;
    case HomeLinkAction::ChooseLogDirectory:
        return chooseLogDirectory();
    case HomeLinkAction::Refresh:
        if (!prefs().useCache) logIndex_.clear();
        RefreshLogIndex();
        return;
    case HomeLinkAction::Rebuild:
        logIndex_.clear();
        RefreshLogIndex(0, false, false);
        return;
    case HomeLinkAction::ConvertOldLogs:
        return convertOldLogs();
    case HomeLinkAction::DeleteLog:
        return deleteSavedLog(verdict.target);
    case HomeLinkAction::OpenLogAtEncounter:
        return loadLog(target, QString::fromStdString(verdict.code));
    case HomeLinkAction::FilterByBoss:
        RefreshLogIndex(verdict.bossId, verdict.hardMode);
        return;
    case HomeLinkAction::ShowDocPage:
        return showDocPage(QFileInfo(target).fileName());
    case HomeLinkAction::ShowTextFile:
        return showTextFile(target);
    case HomeLinkAction::OpenSavedLog:
        return loadLog(target);
    case HomeLinkAction::OpenAddress:
        return host_->openAddress(verdict.target);
    case HomeLinkAction::ScrollToAnchor:
        return ReadMeViewer->scrollToAnchor(target);
    case HomeLinkAction::Ignored:
    case HomeLinkAction::Refused:
        return;
    }
}

// ------------------------------------------------------------------ saving

// Live updating ends with the live log's new name.
void TForm1::SaveOskFileButClick() {
    if (ctx_.busy || !readableLog() || log_.events.empty()) return;
    const SaveDialog dialog = [this](const SaveDialogSetup& setup) {
        TForm5 form(setup, this);
        return form.exec() == QDialog::Accepted ? std::optional(form.choice()) : std::nullopt;
    };
    const SaveResult result =
        osk::SaveOskFileButClick(log_, view_->selection, setup_.prefs, ctx_, *host_, dialog);
    if (result.renamed) {
        LiveUpdateCheck->setChecked(false);
        restartLiveTimer();
        LiveUpdateCheck->setEnabled(false);
        LiveUpdateUpdate->setEnabled(false);
    }
    if (result.outcome != SaveOutcome::Saved) return;
    host_->setLastDirectory(QString::fromStdString(prefs().logDirectory));
    RefreshLogIndex();
}

// ------------------------------------------------------------------ options

void TForm1::showOptionsDialog() {
    TOptionsForm form(
        prefs(),
        [this] {
            pickLiveLogFolder();
            return QString::fromStdString(prefs().liveLogPath);
        },
        this);
    if (form.exec() != QDialog::Accepted) return;
    form.storeInto(setup_.prefs);
    applyOptions();
}

// What "&Ok" changes at once: the live-update period, the statistics
// columns, the graph.
void TForm1::applyOptions() {
    LiveUpdateTimer->setInterval(liveTiming(prefs().liveIntervalIndex).intervalMs);
    statsViews_->statTree().markFitPending();
    Imagemap->update();
}

const rSelection& TForm1::selection() const {
    return view_->selection;
}

} // namespace osk::ui
