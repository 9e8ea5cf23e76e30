/*
 * Core's requests end here as Qt calls on widgets handed over by attach. Before attach, or once
 * those widgets are deleted, status and progress calls do nothing and dialogs open without a
 * parent. Long operations run on the thread of the event loop, so status and progress repaint
 * themselves, and input is handled only when pump is called. An Esc press caught by the
 * application-wide filter sets a flag that the running operation can poll and clear.
 */
#include "ui/QtHost.h"

#include "app/Platform.h"
#include "ui/CoreText.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace osk::ui {
namespace {

constexpr qint64 kProgressPaintMs = 40;

// Qt's folder dialog reports a cancel as an empty path; core expects no value instead.
std::optional<std::string> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

} // namespace

QString firstFilterSuffix(const QString& filter) {
    // The patterns are in the last parentheses of the first filter; its
    // description may show a pattern text of its own.
    static const QRegularExpression kPattern(R"(\*\.(\w+))");
    // For "Logs (*.log) (*.txt *.osk);;All (*)" only the part before ";;" is kept, and the search
    // starts at its last parenthesis, giving "txt". Without a parenthesis lastIndexOf gives -1,
    // raised to 0 so that the whole text is searched.
    const QString first = filter.section(";;", 0, 0);
    const QRegularExpressionMatch m =
        kPattern.match(first, std::max<qsizetype>(0, first.lastIndexOf('(')));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool filterShowsOwnPatterns(const QString& filter) {
    // The last parentheses hold the patterns; earlier ones are the text's.
    const QString first = filter.section(";;", 0, 0);
    // "Logs (*.txt)" has no parenthesis before its last one, so the result is false; "Logs (*.log)
    // (*.txt)" has one, so it is true.
    const qsizetype patterns = first.lastIndexOf('(');
    return patterns > 0 && first.left(patterns).contains('(');
}

QString messageText(std::string_view text) {
    // The lookahead leaves CR LF pairs whole: "a\r\nb\rc" becomes "a\r\nb\nc".
    static const QRegularExpression kLoneCr("\\r(?!\\n)");
    return qs(text).replace(kLoneCr, "\n");
}

// The filter is installed on the application object, so it sees the events of every widget; the
// QApplication must therefore exist before the host.
QtHost::QtHost(AppContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {
    qApp->installEventFilter(this);
}

QtHost::~QtHost() {
    // qApp is null when the application object was destroyed first.
    if (qApp) qApp->removeEventFilter(this);
}

void QtHost::attach(QWidget* dialogParent, std::vector<QLabel*> statusPanels,
                    QProgressBar* progress) {
    dialogParent_ = dialogParent;
    // The order of the labels must follow the values of StatusPanel, which setStatus uses as the
    // index. They are stored as QPointers, which turn null when a label is deleted.
    panels_.assign(statusPanels.begin(), statusPanels.end());
    progress_ = progress;
}

void QtHost::setStatus(StatusPanel panel, std::string_view text) {
    const size_t index = size_t(panel);
    if (index >= panels_.size() || !panels_[index]) return;
    QLabel* label = panels_[index];
    label->setText(qs(text));
    // The analysis gives the event queue no turn: show the step now.
    if (label->isVisible()) label->repaint();
}

void QtHost::setProgress(int64_t min, int64_t max, int64_t position) {
    if (!progress_) return;
    // An empty range hides the bar, and it also keeps span above zero for the division below.
    if (max <= min) {
        progress_->hide();
        return;
    }
    // QProgressBar counts in int; scale large ranges down to 10000 steps.
    const int64_t span = max - min;
    // Ranges of up to 10000 keep one step per unit.
    const int64_t steps = std::min<int64_t>(span, 10000);
    // A position outside the range is pulled to its nearer end: with 100 to 300, position 350
    // gives 200, a full bar.
    const int64_t pos = std::clamp(position, min, max) - min;
    progress_->setRange(0, int(steps));
    // Multiplying before dividing keeps the fraction: position 1325000 of 0 to 2650000 gives
    // 1325000 * 10000 / 2650000 = 5000, half of the bar.
    progress_->setValue(int(pos * steps / span));
    progress_->show();
    // Loops give the event queue no turn: the bar is repainted now, at its
    // ends and otherwise at most every kProgressPaintMs. A repaint costs
    // about 0.1 ms; the event list's fill, which reports every 20000
    // events, spent 10 ms of its 35 on them over a 2.65 M-event log.
    if (pos == 0 || pos == span || !progressPainted_.isValid() ||
        progressPainted_.elapsed() >= kProgressPaintMs) {
        progress_->repaint();
        // Restarted only after a repaint, so calls that skip painting do not push the next one
        // back.
        progressPainted_.start();
    }
}

void QtHost::pump() {
    // User input is included, so an Esc press can reach eventFilter here, and other handlers of
    // the window may run before this returns to the caller.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtHost::message(std::string_view text) {
    // Recorded before the box opens, since the box runs an event loop of its own and returns only
    // when it is closed.
    toldMessages_.emplace_back(text);
    showMessage(text);
}

bool QtHost::question(std::string_view text) {
    const bool yes = askQuestion(text);
    // Only a refusal is remembered; a later Yes does not take it back, startTelling does.
    if (!yes) refusedQuestion_ = true;
    return yes;
}

void QtHost::startTelling() {
    toldMessages_.clear();
    refusedQuestion_ = false;
}

void QtHost::showMessage(std::string_view text) {
    QMessageBox::information(dialogParent_, QApplication::applicationName(), messageText(text));
}

// Any result other than the Yes button counts as No, closing the box included.
bool QtHost::askQuestion(std::string_view text) {
    return QMessageBox::question(dialogParent_, QApplication::applicationName(), messageText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtHost::inputBox(std::string_view caption, std::string_view prompt,
                                            std::string_view defaultText) {
    // The flag tells Cancel from an accepted empty text: the first gives no value, the second an
    // empty string.
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent_, qs(caption), qs(prompt),
                                               QLineEdit::Normal, qs(defaultText), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> QtHost::chooseOpenFile(std::string_view caption,
                                                  std::string_view filter) {
    return chooseOpenFileIn(caption, filter, {});
}

std::optional<std::string> QtHost::chooseOpenFileIn(std::string_view caption,
                                                    std::string_view filter,
                                                    std::string_view directory) {
    // A directory given by the caller wins over the remembered one for this call.
    const QString start = directory.empty() ? lastDir_ : qs(directory);
    QFileDialog dialog(dialogParent_, qs(caption), start, qs(filter));
    if (filterShowsOwnPatterns(qs(filter))) dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(firstFilterSuffix(qs(filter)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    // Updated only after an accepted choice, so a cancelled dialog leaves the next start directory
    // alone.
    lastDir_ = QFileInfo(path).absolutePath();
    return chosen(path);
}

std::optional<std::string> QtHost::chooseSaveFile(std::string_view caption,
                                                  std::string_view proposedName,
                                                  std::string_view filter) {
    QString start = qs(proposedName);
    // A bare name is placed in the open dialog's last directory: "a.txt" after "/logs" starts at
    // "/logs/a.txt". An absolute name is kept, and saving does not change lastDir_.
    if (QFileInfo(start).isRelative() && !lastDir_.isEmpty()) start = lastDir_ + "/" + start;
    QFileDialog dialog(dialogParent_, qs(caption), start, qs(filter));
    if (filterShowsOwnPatterns(qs(filter))) dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(firstFilterSuffix(qs(filter)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return chosen(dialog.selectedFiles().front());
}

std::optional<std::string> QtHost::chooseFolder(std::string_view caption, std::string_view start) {
    return chosen(QFileDialog::getExistingDirectory(dialogParent_, qs(caption), qs(start)));
}

bool QtHost::isProcessRunning(std::string_view exeName) {
    return processRunning(exeName);
}

// Core hands over web and mail addresses only; anything else (a file, a
// program's scheme) is never given to the desktop.
void QtHost::openAddress(std::string_view url) {
    // Text without a scheme, such as a plain file name, yields an empty scheme and is dropped
    // silently.
    const QUrl address(qs(url));
    const QString scheme = address.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "mailto")
        QDesktopServices::openUrl(address);
}

bool QtHost::moveToTrash(const std::string& path) {
    return QFile::moveToTrash(QString::fromStdString(path));
}

void QtHost::setClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(qs(text));
}

void QtHost::beep() {
    ++beeps_;
    QApplication::beep();
}

bool QtHost::eventFilter(QObject* watched, QEvent* event) {
    // Esc interrupts a running reader; it is not passed on while one runs.
    if (ctx_.busy && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The flag stays set until clearInterrupt is called. Returning true ends the delivery of
        // the key, so no dialog or control reacts to the same press.
        interrupt_ = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace osk::ui
