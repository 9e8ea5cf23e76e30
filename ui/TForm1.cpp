#include "ui/TForm1.h"

#include "analysis/AnalysisDriver.h"
#include "app/ViewState.h"
#include "app/LoadDispatcher.h"
#include "app/Platform.h"
#include "model/Version.h"
#include "persist/ParamFiles.h"
#include "report/LogStatsText.h"
#include "ui/ChatView.h"
#include "ui/CompareTool.h"
#include "ui/DocPage.h"
#include "ui/EventListPanel.h"
#include "ui/HintDispatcher.h"
#include "ui/IconIndex.h"
#include "ui/LiveLogPaths.h"
#include "ui/ResourceLines.h"
#include "ui/StatsViews.h"
#include "ui/TCartoHint.h"
#include "ui/TreesPanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace osk::ui {
namespace {

QString firstLocalFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

TForm1::TForm1(AppContext& ctx, TForm1Options options, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx),
      host_(options.host ? std::move(options.host) : std::make_unique<QtHost>(ctx)),
      loader_(options.loader ? std::move(options.loader) : makeCoreLogLoader()),
      startFile_(options.startFile), startBlock_(options.startBlock),
      startChatFile_(options.startChatFile) {
    setObjectName("Form1");
    QFont arial = font();
    arial.setFamily("Arial");
    setFont(arial);
    setAcceptDrops(true);
    startUp(options.programDir, std::move(options.prefs));

    const bool iconsRead = icons_.load(dataDir_);
    buildWindow();
    CartoHint = installCartoHint(this, &icons_.graphMarks);
    host_->attach(this, StatusPanels, ProgressBar);
    if (!iconsRead) host_->message(kIconsMissing);
    applyHints(setup_.controlHints);
    graph_ = std::make_unique<Graph>();
    view_ = std::make_unique<ViewState>(log_, ctx_, *host_, &graph_->g);
    applyTreePrefs(*view_, prefs());
    for (const std::string& text : prefs().customFilters) view_->filters.addCustomFilterText(text);
    trees_ = std::make_unique<TreesPanel>(*this, *view_);
    graphView_ = std::make_unique<GraphView>(*this, *view_, *graph_, ctx_);
    statsViews_ = std::make_unique<StatsViews>(*this, *view_);
    graphView_->graph().compareLines = &compareTool->lines();
    if (!options.startCompareFile.isEmpty()) {
        compareTool->appendFile(options.startCompareFile.toStdString(), true);
        PageControl2->setCurrentWidget(CompareTree);
    }
    connectTreeMenuCommands();
    updateTitle();
    eventList_ = std::make_unique<EventListPanel>(
        *this, *view_, [this] { return logInFlux_ ? nullptr : &log_; }, ctx_, *host_);
    // The row menu of the list opens the spell dialog and the spell's web page.
    eventList_->editSpell = [this](int32_t slot) { EditSpellFromMain(slot); };
    eventList_->openSpellLink = [this](int32_t slot) { openSpellLink(slot); };
    eventList_->setStartGraph = [this](size_t i) {
        graphView_->control().startViewAt(i);
        showGraphicTab();
    };
    connect(chatView, &ChatView::chatLineFocused, this,
            [this](int32_t time) { graphView_->control().showTime(time); });
    connect(chatView, &ChatView::chatLinesChanged, graphView_.get(), &GraphView::chatLinesChanged);

    applyPrefsToControls();
    LiveUpdateTimer->setInterval(liveTiming(prefs().liveIntervalIndex).intervalMs);
    host_->setLastDirectory(QString::fromStdString(prefs().logDirectory));
    applyGeometry();
    const QString header = QDir(dataDir_).filePath("htmlheader.tpl");
    if (QFileInfo::exists(header)) htmlHeader_ = textFileLines(header);

    showStartPage();
    PageControl1->setCurrentWidget(TabSheet4);
    updateUnitPanelVisibility();
    loader_->attach(loadTarget());
}

TForm1::~TForm1() {
    if (waitCursor_) QApplication::restoreOverrideCursor();
}

// ------------------------------------------------------------------ start-up

// The start-up steps shared with `osk`: directories, tables, preferences.
// Given preferences replace those of the files, which are then never written.
void TForm1::startUp(const QString& programDir, std::optional<rPrefs> givenPrefs) {
    const std::string executable =
        programDir.isEmpty() ? std::string()
                             : QDir(programDir).absoluteFilePath("ostrakon").toStdString();
    setup_ = startProgram(ctx_, *host_, executable);
    ownsPrefsFile_ = !givenPrefs;
    if (givenPrefs) {
        setup_.prefs = std::move(*givenPrefs);
        fixPrefsDirectories(setup_.prefs, setup_.paths.programDir);
    }
    programDir_ = QDir::cleanPath(QString::fromStdString(setup_.paths.programDir));
    dataDir_ = QDir::cleanPath(QString::fromStdString(setup_.paths.dataDir));
    docsDir_ = QDir::cleanPath(QString::fromStdString(setup_.docsDir));
}

// A tool button or tab page with tag n shows line n of res.txt as its hint;
// tag 0 means no hint, and a tag past the end of the file leaves none.
void TForm1::applyHints(const std::vector<std::string>& hints) {
    auto hintFor = [&hints](const QObject* o) {
        const int tag = o->property("tag").toInt();
        return tag > 0 && size_t(tag) < hints.size() ? QString::fromStdString(hints[size_t(tag)])
                                                     : QString();
    };
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QString hint = hintFor(button);
        if (!hint.isEmpty()) button->setToolTip(hint);
    }
    for (QTabWidget* pages : findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i) {
            const QString hint = hintFor(pages->widget(i));
            if (!hint.isEmpty()) pages->setTabToolTip(i, hint);
        }
}

void TForm1::applyGeometry() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableGeometry().size() : QSize(4096, 4096);
    const int w = std::clamp(setup_.prefs.windowWidth, 200, std::max(200, avail.width()));
    const int h = std::clamp(setup_.prefs.windowHeight, 150, std::max(150, avail.height()));
    // The client area, as copyControlsToPrefs takes it from normalGeometry():
    // placing the frame here instead moved the window down by its title bar
    // at every start.
    setGeometry(setup_.prefs.windowLeft, setup_.prefs.windowTop, w, h);
    // Both sides grow with the window, so the sizes must fill its width
    // exactly: a pixel too many would be taken from the panel at every start.
    const int right = std::clamp(setup_.prefs.Panel6Width, 40, w / 2);
    MainSplitter->setSizes({w - MainSplitter->handleWidth() - right, right});
    RightSplitter->setSizes({h, std::max(setup_.prefs.customFilterTreeHeight, 20),
                             std::max(setup_.prefs.Panel7Height, 20)});
    PagesSplitter->setSizes({h, std::max(setup_.prefs.Panel25Height, 20)});
}

void TForm1::showDocPage(const QString& fileName) {
    ReadMeViewer->setSearchPaths({docsDir_});
    ReadMeViewer->setHtml(composeDocPage(htmlHeader_, QDir(docsDir_).filePath(fileName)));
    currentDocPage_ = fileName;
    indexPage_.reset();
}

void TForm1::openStartFile() {
    const QString file = std::exchange(startFile_, QString());
    const QString chat = std::exchange(startChatFile_, QString());
    if (file.isEmpty()) return;
    QCoreApplication::processEvents();
    if (QFileInfo(file).isFile())
        loadLog(file, startBlock_.isEmpty() ? QString(kFirstBlockCode) : startBlock_);
    if (!chat.isEmpty()) chatView->importChatFile(chat);
}

// ------------------------------------------------------------------ loading

LoadTarget TForm1::loadTarget() {
    LoadView& view = *this;
    return LoadTarget{ctx_, *host_, log_, view, setup_, [this](LoadedLog&) { prepareFirstView(); }};
}

void TForm1::loadLog(const QString& path, const QString& selectionCode) {
    if (ctx_.busy) {
        host_->beep();
        return;
    }
    LoadRequest request;
    loadPath_ = QFileInfo(path).absoluteFilePath();
    request.path = loadPath_.toStdString();
    request.selectionCode = selectionCode.toStdString();
    host_->startTelling();
    try {
        loader_->loadFile(request);
    } catch (...) {
        showLoadResult();
        throw;
    }
    showLoadResult();
    if (log_.events.empty()) showNoEventReason();
}

void TForm1::openLogDialog() {
    if (ctx_.busy) return;
    if (auto path = host_->chooseOpenFile("Open a combat log", kLogFilter))
        loadLog(QString::fromStdString(*path));
}

void TForm1::loadLiveLog() {
    if (ctx_.busy) return;
    if (isLiveLogFileName(QString::fromStdString(prefs().liveLogPath)) || pickLiveLogFolder())
        loadLog(QString::fromStdString(prefs().liveLogPath));
}

void TForm1::setConfiguredLiveLogPath(const QString& path) {
    setup_.prefs.liveLogPath =
        path.isEmpty() ? std::string() : QFileInfo(path).absoluteFilePath().toStdString();
}

bool TForm1::pickLiveLogFolder() {
    const QString start =
        liveLogPickerStart(QString::fromStdString(prefs().liveLogPath),
                           QString::fromStdString(gameInstallPath()), programDir_);
    const auto folder =
        host_->chooseFolder("Select the live wowcombatlog.txt folder", start.toStdString());
    if (!folder) return false;
    setConfiguredLiveLogPath(liveLogPathInFolder(QString::fromStdString(*folder)));
    return true;
}

// One tick of the live-log timer: the timer is stopped while the update
// runs and runs again afterwards exactly when LiveUpdateCheck is down.
void TForm1::liveUpdateTick() {
    LiveUpdateTimer->stop();
    if (ctx_.busy || log_.load.liveLogPath.empty()) return;
    const std::string path = log_.load.liveLogPath;
    try {
        loader_->liveUpdate(path);
    } catch (...) {
        showLoadResult();
        throw;
    }
    showLoadResult();
    restartLiveTimer();
}

void TForm1::onLiveUpdateCheckClicked() {
    if (log_.load.liveLogPath.empty()) LiveUpdateCheck->setChecked(false);
    restartLiveTimer();
}

void TForm1::restartLiveTimer() {
    if (LiveUpdateCheck->isChecked() && !log_.load.liveLogPath.empty())
        LiveUpdateTimer->start();
    else
        LiveUpdateTimer->stop();
}

// What the window shows once a load or a live update has returned; the
// views over the log were refreshed when core announced the new log.
void TForm1::showLoadResult() {
    appendErrorLog(loader_->lastSummary().messages);
    showErrorMark();
    host_->setProgress(0, 0, 0); // the bar shows a running load only
    const bool loaded = !log_.events.empty();
    SaveOskFileBut->setEnabled(loaded);
    SaveOsk1->setEnabled(loaded);
    updateRegistryActions();
    updateTitle();
}

// In the words of `osk`: on the graph, and on the Log Stats tab with what
// the load's message boxes said.
void TForm1::showNoEventReason() {
    const std::string reason = loader_->noEventReason(host_->toldWhy());
    Imagemap->setNoEventText(
        QString("No event could be read from %1: %2.")
            .arg(QFileInfo(loadPath_).fileName(), QString::fromStdString(reason)));
    LogStatsMemo->setPlainText(QString::fromStdString(
        noEventText(loadPath_.toStdString(), reason, host_->toldMessages())));
}

// The program's name, followed by the file's once a load gave events.
void TForm1::updateTitle() {
    QString title = QString::fromUtf8(kVersionText);
    const LoadedLog* log = readableLog();
    if (log && !log->events.empty()) title += " - " + QFileInfo(loadPath_).fileName();
    setWindowTitle(title);
}

// The clipboard command copies the selection of the text box that has the
// focus, whichever it is: Ctrl+C reaches this command before the box.
void TForm1::copyFocusedText() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* rich = qobject_cast<QTextEdit*>(focus))
        rich->copy();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        plain->copy();
    else if (auto* line = qobject_cast<QLineEdit*>(focus))
        line->copy();
}

// The views that read the log show it again: the Log Stats text now, the
// graph at its next paint.
void TForm1::refreshLogViews() {
    updateLogStatsText();
    Imagemap->update();
}

// One line per message, after the time of day in the system's long format
// (without the time zone that Qt's long format adds).
void TForm1::appendErrorLog(const std::vector<std::string>& messages) {
    if (messages.empty()) return;
    const QLocale locale = QLocale::system();
    const QString format = locale.timeFormat(QLocale::LongFormat).remove('t').trimmed();
    const QString stamp = locale.toString(QTime::currentTime(), format);
    for (const std::string& m : messages)
        ErrorLogMemo->appendPlainText(stamp + ":   " + QString::fromStdString(m));
}

void TForm1::showErrorMark() {
    PageControl1->setTabIcon(PageControl1->indexOf(LogStatsSheet),
                             icons_.tree(errorMark() ? kIconError : kIconLogStats));
    Imagemap->update();
}

void TForm1::updateLogStatsText() {
    const LoadedLog* log = readableLog();
    if (!log || log->events.empty()) return;
    std::string text = logStatsText(*log, int32_t(log->chatLines.size()));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    LogStatsMemo->setPlainText(QString::fromStdString(text));
}

// The window's share of the first view after an analysis: the graph's
// first view (and the statistics of its selection); the scroll bars follow
// the loaded log.
void TForm1::prepareFirstView() {
    for (QScrollBar* bar : {GaugeBar2, GaugeBar3}) bar->setEnabled(true);
    for (const char* name : {"ToolButton10", "PreviousBlockBut", "NextBlockBut"})
        findChild<QToolButton*>(name)->setEnabled(true);
    graphView_->firstView(!std::exchange(newLog_, false)); // the trees' first view with it
}

// ------------------------------------------------------------------ the view of a load

// The event-loop turns of the load paint the graph's waiting state; nothing
// of the previous log stays in view.
void TForm1::logAboutToBeReplaced() {
    logInFlux_ = true;
    newLog_ = true;
    graphView_->reset();
    eventList_->logAboutToBeReplaced();
    trees_->logAboutToBeReplaced();
    statsViews_->logAboutToBeReplaced();
    view_->clearLog();
    chatView->logAboutToBeReplaced();
    LogStatsMemo->clear();
    Imagemap->setNoEventText({});
    updateTitle();
}

void TForm1::logReplaced() {
    logInFlux_ = false;
    chatView->logReplaced();
    refreshLogViews();
    trees_->logReplaced();
}

void TForm1::analysisRebuilt() {
    refreshLogViews();
    eventList_->analysisRebuilt();
    trees_->analysisShown();
}

void TForm1::releaseLiveUpdateCheck() {
    LiveUpdateCheck->setChecked(false);
}

// The controls that would start another load or act on a half-built log.
void TForm1::disableForLoad(bool newLog) {
    if (!waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{
             gfx_ResetFilter, ToolButton17, gfx_ResetFocus, SaveOskFileBut, LoadLogBut, GaugeBar2,
             GaugeBar3, PageControl1, PageControl2, LiveUpdateCheck, LiveUpdateUpdate, Panel7})
        w->setEnabled(false);
    for (QAction* a : {LoadLog1, LoadLiveLog1, SaveOsk1}) a->setEnabled(false);
    LiveUpdateTimer->stop();
    if (newLog) {
        htmlstats->clear();
        htmlstatsMenu->clear();
    }
}

// The load emptied the error log of the previous one.
void TForm1::resetViewsForNewLog() {
    ErrorLogMemo->clear();
    showErrorMark();
}

// The analysis rebuilds the unit and time trees, which show no rows until
// it is done; the event list empties. The statistics views keep the last
// build until the refresh after the analysis.
void TForm1::emptyTreesForLiveUpdate() {
    trees_->liveUpdateStarts();
    eventList_->liveUpdateStarts();
}

void TForm1::reenableAfterLoad(bool liveLogAvailable) {
    if (waitCursor_) QApplication::restoreOverrideCursor();
    waitCursor_ = false;
    LiveUpdateCheck->setEnabled(liveLogAvailable);
    LiveUpdateUpdate->setEnabled(liveLogAvailable);
    restartLiveTimer();
    for (QWidget* w :
         std::initializer_list<QWidget*>{PageControl1, PageControl2, Panel7, LoadLogBut})
        w->setEnabled(true);
    LoadLog1->setEnabled(true);
    LoadLiveLog1->setEnabled(true);
}

void TForm1::showGraphicTab() {
    PageControl1->setCurrentWidget(GraphicSheet);
}

void TForm1::repaintGraph() {
    showErrorMark();
}

bool TForm1::showPage(const QString& caption) {
    const QString wanted = QString(caption).remove(' ');
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->tabText(i).remove(' ').compare(wanted, Qt::CaseInsensitive) == 0) {
            PageControl1->setCurrentIndex(i);
            return true;
        }
    return false;
}

// A window holds few colours: a palette image keeps the file small.
bool TForm1::saveScreenshot(const QString& path) {
    QImage shot = grab().toImage();
    // The hint window is a window of its own: drawn where it shows.
    if (CartoHint && CartoHint->isVisible()) {
        QPainter painter(&shot);
        painter.drawPixmap(mapFromGlobal(CartoHint->mapToGlobal(QPoint(0, 0))), CartoHint->grab());
    }
    return shot.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
        .save(path, "PNG");
}

// ------------------------------------------------------------------ events

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstShow_) return;
    firstShow_ = false;
    QTimer::singleShot(0, this, &TForm1::openStartFile);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (ctx_.busy) {
        host_->beep();
        event->ignore();
        return;
    }
    ctx_.checkpoint = 100;
    savePrefs();
    saveParamsAtExit();
    event->accept();
}

// The registries of the loaded log keep what this run learned and what the
// dialogs changed; the next load would have written them, the exit does.
void TForm1::saveParamsAtExit() {
    const ParamReloadResult saved =
        saveParameterFiles(log_, setup_.paths.paramDir, setup_.paramFiles);
    if (saved.npcSave == ParamSaveResult::Failed || saved.spellSave == ParamSaveResult::Failed)
        host_->message("The spell and NPC parameter files could not be written to " +
                       setup_.paths.paramDir);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!firstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// The drop returns at once; the load runs from the event queue, so the
// program the file came from is not kept waiting.
void TForm1::dropEvent(QDropEvent* event) {
    const QString path = firstLocalFile(event->mimeData());
    if (path.isEmpty()) return;
    if (ctx_.busy) {
        host_->beep();
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this, [this, path] { loadLog(path); }, Qt::QueuedConnection);
}

} // namespace osk::ui
