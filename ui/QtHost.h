// The host that core speaks to inside the window program: the status bar
// panels and progress bar of the main window, Qt's dialogs, the event
// queue and the desktop.
#pragma once

#include "model/AppContext.h"
#include "model/Host.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QWidget;

namespace osk::ui {

class QtHost : public QObject, public Host {
    Q_OBJECT
public:
    // Watches the Esc key of the whole application while ctx.busy is set.
    explicit QtHost(AppContext& ctx, QObject* parent = nullptr);
    ~QtHost() override;

    // The widgets this host writes to; panels are indexed from 0.
    void attach(QWidget* dialogParent, std::vector<QLabel*> statusPanels, QProgressBar* progress);

    void setStatus(StatusPanel panel, std::string_view text) override;
    void setProgress(int64_t min, int64_t max, int64_t position) override;
    void pump() override;
    bool interruptRequested() const override { return interrupt_; }
    void clearInterrupt() override { interrupt_ = false; }

    // Core's message box and question: remembered as what the user was told
    // (toldMessages, toldWhy), then shown by showMessage and askQuestion.
    void message(std::string_view text) final;
    bool question(std::string_view text) final;
    std::optional<std::string> inputBox(std::string_view caption, std::string_view prompt,
                                        std::string_view defaultText) override;
    std::optional<std::string> chooseOpenFile(std::string_view caption,
                                              std::string_view filter) override;
    std::optional<std::string> chooseOpenFileIn(std::string_view caption, std::string_view filter,
                                                std::string_view directory) override;
    std::optional<std::string> chooseSaveFile(std::string_view caption,
                                              std::string_view proposedName,
                                              std::string_view filter) override;
    std::optional<std::string> chooseFolder(std::string_view caption,
                                            std::string_view start) override;

    bool isProcessRunning(std::string_view exeName) override;
    void openAddress(std::string_view url) override;
    bool moveToTrash(const std::string& path) override;
    void setClipboardText(std::string_view text) override;

    // What core told the user since startTelling(): the texts of its
    // messages, and whether a question was answered No. A load that read
    // nothing after either was refused with a reason already given.
    void startTelling();
    const std::vector<std::string>& toldMessages() const { return toldMessages_; }
    bool toldWhy() const { return !toldMessages_.empty() || refusedQuestion_; }

    // Not part of core's interface: the window's own refusals.
    virtual void beep();
    int beeps() const { return beeps_; }

    // Directory the open dialog starts in; the dialog remembers its choice.
    QString lastDirectory() const { return lastDir_; }
    void setLastDirectory(const QString& dir) { lastDir_ = dir; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The dialogs behind message and question; tests answer them instead.
    virtual void showMessage(std::string_view text);
    virtual bool askQuestion(std::string_view text);

private:
    AppContext& ctx_;
    QPointer<QWidget> dialogParent_;
    std::vector<QPointer<QLabel>> panels_;
    QPointer<QProgressBar> progress_;
    QElapsedTimer progressPainted_; // since the bar was last repainted
    QString lastDir_;
    bool interrupt_ = false;
    int beeps_ = 0;
    std::vector<std::string> toldMessages_;
    bool refusedQuestion_ = false;
};

// "*.txt" patterns of a "Description (*.a *.b);;..." filter: the first
// extension, "txt" for "Logs (*.txt *.osk)"; empty for "*" or "*.*".
QString firstFilterSuffix(const QString& filter);

// A filter whose description carries a pattern text of its own, as
// "Logs (*.log , *txt) (*.txt *.log)" does: the dialog then shows the
// description alone.
bool filterShowsOwnPatterns(const QString& filter);

// A message as a message box shows it: a CR not followed by LF breaks the
// line.
QString messageText(std::string_view text);

} // namespace osk::ui
