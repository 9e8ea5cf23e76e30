#include "ui/TForm1.h"

#include "model/EventNameHash.h"
#include "model/Version.h"
#include "ui/DocPage.h"
#include "ui/IconIndex.h"
#include "ui/LiveLogPaths.h"
#include "ui/ResourceLines.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>
#include <QToolButton>

namespace osk::ui {
namespace {

QString firstLocalFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

bool containsNoCase(const QString& text, const char* part) {
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

} // namespace

TForm1::TForm1(AppContext& ctx, TForm1Options options, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx),
      host_(options.host ? std::move(options.host) : std::make_unique<QtHost>(ctx)),
      loader_(options.loader ? std::move(options.loader) : makeCoreLogLoader()),
      startFile_(options.startFile) {
    setObjectName("Form1");
    QFont arial = font();
    arial.setFamily("Arial");
    setFont(arial);
    ctx_.checkpoint = 0;
    ctx_.year = QDate::currentDate().year();
    setAcceptDrops(true);
    ctx_.notReady = true;
    ctx_.busy = false;

    locateDirectories(options.programDir);
    setWindowTitle(QString::fromUtf8(kVersionText));

    const bool iconsRead = icons_.load(dataDir_);
    buildWindow();
    host_->attach(this, StatusPanels, ProgressBar);
    if (!iconsRead) host_->message(kIconsMissing);
    const std::string duplicates = duplicateHashMessage(KindByHash().duplicates);
    if (!duplicates.empty()) host_->message(duplicates);
    readResources();

    readPrefs(std::move(options.prefs));
    applyPrefsToControls();
    LiveUpdateTimer->setInterval(liveTiming(prefs_.liveIntervalIndex).intervalMs);
    fixPrefsDirectories(prefs_, paths_.programDir);
    host_->setLastDirectory(QString::fromStdString(prefs_.logDirectory));
    applyGeometry();

    showDocPage("Home.htm");
    PageControl1->setCurrentWidget(TabSheet4);
    updateUnitPanelVisibility();
}

TForm1::~TForm1() {
    if (waitCursor_) QApplication::restoreOverrideCursor();
}

// ------------------------------------------------------------------ start-up

void TForm1::locateDirectories(const QString& programDir) {
    programDir_ =
        QDir::cleanPath(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir);
    dataDir_ = QDir(programDir_).filePath("datas");
    if (!QFileInfo(dataDir_).isDir()) throw StartupError(kDataDirMissing);
    docsDir_ = QDir(programDir_).filePath("docs");
    paths_ = resolveAppPaths(programDir_.toStdString());
}

void TForm1::readResources() {
    applyHints(commentFilteredLines(QDir(dataDir_).filePath("res.txt")));
    const QString header = QDir(dataDir_).filePath("htmlheader.tpl");
    if (QFileInfo::exists(header)) htmlHeader_ = textFileLines(header);
}

// A tool button or tab page with tag n shows line n of res.txt as its hint;
// tag 0 means no hint, and a tag past the end of the file leaves none.
void TForm1::applyHints(const QStringList& hints) {
    auto hintFor = [&hints](const QObject* o) {
        const int tag = o->property("tag").toInt();
        return tag > 0 && tag < hints.size() ? hints[tag] : QString();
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
    const int w = std::clamp(prefs_.windowWidth, 200, std::max(200, avail.width()));
    const int h = std::clamp(prefs_.windowHeight, 150, std::max(150, avail.height()));
    resize(w, h);
    move(prefs_.windowLeft, prefs_.windowTop);
    const int right = std::clamp(prefs_.Panel6Width, 40, w / 2);
    MainSplitter->setSizes({w - right, right});
    RightSplitter->setSizes(
        {h, std::max(prefs_.customFilterTreeHeight, 20), std::max(prefs_.Panel7Height, 20)});
    PagesSplitter->setSizes({h, std::max(prefs_.Panel25Height, 20)});
}

void TForm1::showDocPage(const QString& fileName) {
    ReadMeViewer->setSearchPaths({docsDir_});
    ReadMeViewer->setHtml(composeDocPage(htmlHeader_, QDir(docsDir_).filePath(fileName)));
    currentDocPage_ = fileName;
}

void TForm1::openStartFile() {
    const QString file = std::exchange(startFile_, QString());
    if (file.isEmpty()) return;
    QCoreApplication::processEvents();
    if (QFileInfo(file).isFile()) loadLog(file);
}

// ------------------------------------------------------------------ loading

LoadRequest TForm1::requestFor(const QString& path, const QString& code) const {
    LoadRequest r;
    r.path = path.toStdString();
    r.selectionCode = code.toStdString();
    r.liveLogPath = prefs_.liveLogPath;
    return r;
}

void TForm1::loadLog(const QString& path, const QString& selectionCode) {
    if (ctx_.busy) {
        host_->beep();
        return;
    }
    LiveUpdateCheck->setChecked(false);
    loadedLiveLogPath_.clear();
    ErrorLogMemo->clear();
    setErrorMark(false);
    disableUserInterface(true);
    LoadOutcome outcome;
    try {
        outcome = loader_->loadFile(*host_, ctx_, requestFor(path, selectionCode));
    } catch (...) {
        enableUserInterface();
        PageControl1->setCurrentWidget(GraphicSheet);
        throw;
    }
    if (outcome.fromLiveLog) loadedLiveLogPath_ = path;
    showOutcome(outcome);
    enableUserInterface();
    PageControl1->setCurrentWidget(GraphicSheet);
}

void TForm1::openLogDialog() {
    if (ctx_.busy) return;
    if (auto path = host_->chooseOpenFile("Open a combat log", kLogFilter))
        loadLog(QString::fromStdString(*path));
}

void TForm1::loadLiveLog() {
    if (ctx_.busy) return;
    if (isLiveLogFileName(QString::fromStdString(prefs_.liveLogPath)) || pickLiveLogFolder())
        loadLog(QString::fromStdString(prefs_.liveLogPath));
}

bool TForm1::pickLiveLogFolder() {
    const QString start = liveLogPickerStart(QString::fromStdString(prefs_.liveLogPath),
                                             gameInstallPath(), programDir_);
    const auto folder =
        host_->chooseFolder("Select the live wowcombatlog.txt folder", start.toStdString());
    if (!folder) return false;
    prefs_.liveLogPath = liveLogPathInFolder(QString::fromStdString(*folder)).toStdString();
    return true;
}

void TForm1::liveUpdateTick() {
    LiveUpdateTimer->stop();
    if (ctx_.busy || loadedLiveLogPath_.isEmpty()) return;
    disableUserInterface(false);
    LoadOutcome outcome;
    try {
        outcome = loader_->liveUpdate(*host_, ctx_, requestFor(loadedLiveLogPath_, "0000000"));
    } catch (...) {
        enableUserInterface();
        throw;
    }
    showOutcome(outcome);
    enableUserInterface();
}

void TForm1::onLiveUpdateCheckClicked() {
    if (loadedLiveLogPath_.isEmpty()) LiveUpdateCheck->setChecked(false);
    restartLiveTimer();
}

void TForm1::restartLiveTimer() {
    if (LiveUpdateCheck->isChecked() && !loadedLiveLogPath_.isEmpty())
        LiveUpdateTimer->start();
    else
        LiveUpdateTimer->stop();
}

// The controls that would start another load or act on a half-built log.
void TForm1::disableUserInterface(bool emptyViews) {
    if (!waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{
             gfx_ResetFilter, ToolButton17, gfx_ResetFocus, SaveOskFileBut, LoadLogBut, GaugeBar2,
             GaugeBar3, PageControl1, PageControl2, LiveUpdateCheck, LiveUpdateUpdate, Panel7})
        w->setEnabled(false);
    for (QAction* a : {LoadLog1, LoadLiveLog1, SaveOsk1}) a->setEnabled(false);
    LiveUpdateTimer->stop();
    if (emptyViews) {
        htmlstats->clear();
        htmlstatsMenu->clear();
    }
}

void TForm1::enableUserInterface() {
    if (waitCursor_) QApplication::restoreOverrideCursor();
    waitCursor_ = false;
    const bool live = !loadedLiveLogPath_.isEmpty();
    LiveUpdateCheck->setEnabled(live);
    LiveUpdateUpdate->setEnabled(live);
    restartLiveTimer();
    for (QWidget* w :
         std::initializer_list<QWidget*>{PageControl1, PageControl2, Panel7, LoadLogBut})
        w->setEnabled(true);
    LoadLog1->setEnabled(true);
    LoadLiveLog1->setEnabled(true);
}

void TForm1::showOutcome(const LoadOutcome& outcome) {
    appendErrorLog(outcome.errorMessages);
    if (outcome.logStats) updateLogStatsText(*outcome.logStats);
    SaveOskFileBut->setEnabled(outcome.analysed);
    SaveOsk1->setEnabled(outcome.analysed);
}

// One line per message, after the time of day in the system's long format.
void TForm1::appendErrorLog(const std::vector<std::string>& messages) {
    if (messages.empty()) return;
    const QString stamp = QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
    for (const std::string& m : messages)
        ErrorLogMemo->appendPlainText(stamp + ":   " + QString::fromStdString(m));
    setErrorMark(true);
}

void TForm1::setErrorMark(bool on) {
    errorMark_ = on;
    PageControl1->setTabIcon(PageControl1->indexOf(LogStatsSheet),
                             icons_.tree(on ? kIconError : kIconLogStats));
    Imagemap->update();
}

void TForm1::updateLogStatsText(const LogStatsNumbers& numbers) {
    LogStatsMemo->setPlainText(QString::fromStdString(formatLogStats(numbers)));
}

bool TForm1::saveScreenshot(const QString& path) {
    return grab().save(path, "PNG");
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
    event->accept();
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

// Links of the pages in the "Home" tab that the window handles itself.
void TForm1::onHomeLinkClicked(const QUrl& url) {
    const QString link = url.toString();
    if (link == "#loadlog") return openLogDialog();
    if (link == "#livelog") return loadLiveLog();
    const bool local = !link.left(3).contains(':') || containsNoCase(link, "FILE:");
    if (local && !link.startsWith('#')) {
        const QString path =
            url.isLocalFile() ? url.toLocalFile() : QDir(docsDir_).filePath(url.path());
        const QString ext = QFileInfo(path).suffix().toUpper();
        if (ext == "HTM" || ext == "HTML") return showDocPage(path);
        if (ext == "TXT") {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                ReadMeViewer->setPlainText(QString::fromUtf8(f.readAll()));
            return;
        }
        if (ext == "OSK" && QFileInfo(path).isFile()) return loadLog(path);
        return;
    }
    if (containsNoCase(link, "MAILTO:") || containsNoCase(link, "HTTP:") ||
        containsNoCase(link, "HTTPS:"))
        return host_->openAddress(link.toStdString());
    if (link.startsWith('#')) ReadMeViewer->scrollToAnchor(link.mid(1));
}

} // namespace osk::ui
