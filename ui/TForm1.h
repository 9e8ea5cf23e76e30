// The main window: menus and tool bars, the page controls with their tabs,
// the right-hand panel with the trees, and the status bar. It owns the
// host that core reports through and the loader that reads logs.
//
// The construction and layout of the controls live in TForm1Layout.cpp;
// start-up, loading and the window's events in TForm1.cpp.
#pragma once

#include "model/AppContext.h"
#include "persist/AppPaths.h"
#include "persist/Prefs.h"
#include "ui/IconStrips.h"
#include "ui/LogLoader.h"
#include "ui/QtHost.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QScrollBar;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeView;

namespace osk::ui {

// A start-up failure that ends the program (through the fatal handler).
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kDataDirMissing =
    "Data directory not found, please reinstall Ostrakon";
inline constexpr const char* kIconsMissing = "error, can'load icons";
inline constexpr const char* kLogFilter =
    "Logs (*.txt *.osk);;Lua Transcriptor (*.lua);;All files (*)";

struct TForm1Options {
    QString programDir;                // empty: the executable's directory
    QString startFile;                 // loaded when the window is first shown
    std::unique_ptr<LogLoader> loader; // null: core's loader
    std::unique_ptr<QtHost> host;      // null: a plain QtHost
    // Given: the window uses these settings and never reads or writes the
    // preferences files. Null: Prefs.ini is read at start-up and written
    // when the window closes.
    std::optional<rPrefs> prefs;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Throws StartupError when the data directory is missing.
    explicit TForm1(AppContext& ctx, TForm1Options options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The single load entry of the window: clears the view, reads the file
    // through the loader and shows the result. Refused (beep) while busy.
    void loadLog(const QString& path, const QString& selectionCode = "0000000");
    // The open dialog, then loadLog.
    void openLogDialog();
    // The live-log menu entry: loads the configured live log, asking for its
    // folder first when none is configured.
    void loadLiveLog();
    // Folder picker for the live log; true when a folder was chosen.
    bool pickLiveLogFolder();
    // One tick of the live-log timer (also LiveUpdateUpdate).
    void liveUpdateTick();
    // First activation: loads the file given on the command line.
    void openStartFile();

    // Shows a page of the docs directory in the "Home" tab.
    void showDocPage(const QString& fileName);
    // Replaces the text of the "Log Stats" tab.
    void updateLogStatsText(const LogStatsNumbers& numbers);
    // Saves a PNG of the whole window; false when it cannot be written.
    bool saveScreenshot(const QString& path);

    QtHost& host() { return *host_; }
    const IconStrips& icons() const { return icons_; }
    // The last error summary wrote lines to the error log.
    bool errorMark() const { return errorMark_; }
    // The path of the game's live log when the loaded log is it, else empty.
    const QString& loadedLiveLogPath() const { return loadedLiveLogPath_; }
    const rPrefs& prefs() const { return prefs_; }
    void setConfiguredLiveLogPath(const QString& path) { prefs_.liveLogPath = path.toStdString(); }
    // Copies the window's control states and sizes into the settings and,
    // when the window owns the preferences file, writes it.
    void savePrefs();
    const QString& currentDocPage() const { return currentDocPage_; }
    const QString& programDir() const { return programDir_; }
    const QString& dataDir() const { return dataDir_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Start-up (TForm1.cpp).
    void locateDirectories(const QString& programDir);
    void readResources();
    void applyHints(const QStringList& hints);
    void readPrefs(std::optional<rPrefs> given);
    void applyPrefsToControls();
    void copyControlsToPrefs();
    void applyGeometry();

    // Layout (TForm1Layout.cpp).
    void buildWindow();
    void buildActions();
    void buildMenus();
    void buildMainToolBar();
    QWidget* buildPages();
    QWidget* buildGraphPage();
    QWidget* buildEventListPage();
    QWidget* buildStatsPage();
    QWidget* buildDispelPage();
    QWidget* buildLogStatsPage();
    QWidget* buildChatPage();
    QWidget* buildBlacklistPage();
    QWidget* buildUnitPanel();
    QWidget* buildRightPanel();
    void buildStatusBar();
    QToolButton* addToolButton(QToolBar* bar, const char* name, int icon, int tag,
                               const QString& text, bool checkable = false, bool down = false);
    int addPage(QTabWidget* pages, QWidget* page, const char* name, const QString& caption,
                int icon, int tag);
    void updateUnitPanelVisibility();

    // Loading (TForm1.cpp).
    LoadRequest requestFor(const QString& path, const QString& code) const;
    void disableUserInterface(bool emptyViews);
    void enableUserInterface();
    void showOutcome(const LoadOutcome& outcome);
    void appendErrorLog(const std::vector<std::string>& messages);
    void setErrorMark(bool on);
    void restartLiveTimer();
    void onLiveUpdateCheckClicked();
    void onHomeLinkClicked(const QUrl& url);

    AppContext& ctx_;
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<LogLoader> loader_;
    AppPaths paths_;
    rPrefs prefs_;
    bool ownsPrefsFile_ = false;
    IconStrips icons_;
    QString programDir_, dataDir_, docsDir_;
    QStringList htmlHeader_;
    QString startFile_;
    QString currentDocPage_;
    QString loadedLiveLogPath_;
    bool errorMark_ = false;
    bool firstShow_ = true;
    bool waitCursor_ = false;

public:
    // Controls, under the names the rest of the program knows them by.
    QToolBar* MainToolBar = nullptr;
    QToolButton* LoadLogBut = nullptr;
    QToolButton* SaveOskFileBut = nullptr;
    QToolButton* LiveUpdateCheck = nullptr;
    QToolButton* LiveUpdateUpdate = nullptr;
    QToolButton* OptionsBut = nullptr;
    QTimer* LiveUpdateTimer = nullptr;
    QMenu* LoadMenu = nullptr;
    QAction* LoadLog1 = nullptr;
    QAction* LoadLiveLog1 = nullptr;
    QAction* LogIndex1 = nullptr;
    QAction* ImportChatLog1 = nullptr;
    QAction* SaveOsk1 = nullptr;
    QAction* Options1 = nullptr;
    QAction* Clipboard1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* HomePage1 = nullptr;

    QSplitter* MainSplitter = nullptr;  // pages | right-hand panel
    QSplitter* PagesSplitter = nullptr; // pages over the unit panel
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet4 = nullptr; // "Home"
    QTextBrowser* ReadMeViewer = nullptr;
    QWidget* GraphicSheet = nullptr;
    QWidget* Imagemap = nullptr;
    QScrollBar* GaugeBar2 = nullptr; // rows
    QScrollBar* GaugeBar3 = nullptr; // time
    QToolButton* gfxtb1 = nullptr;
    QToolButton* gfxtb2 = nullptr;
    QToolButton* gfxtb3 = nullptr;
    QToolButton* HideEvents = nullptr;
    QToolButton* ToolButton10 = nullptr; // detail mode
    QToolButton* btnFocusMode = nullptr;
    QToolButton* btnFocusType = nullptr;
    QToolButton* btnAbsorb = nullptr;
    QToolButton* gfx_ResetFocus = nullptr;
    QToolButton* gfx_ResetFilter = nullptr;
    QToolButton* ToolButton17 = nullptr; // clear the time selection
    QWidget* EventsListSheet = nullptr;
    QTreeView* EventListTree = nullptr;
    QWidget* StatsSheet = nullptr;
    QTreeView* StatTree = nullptr;
    QWidget* DispelSheet = nullptr;
    QWidget* LogStatsSheet = nullptr;
    QPlainTextEdit* LogStatsMemo = nullptr;
    QPlainTextEdit* ErrorLogMemo = nullptr;
    QWidget* ChatSheet = nullptr;
    QTreeView* ChatTree = nullptr;
    QWidget* BlacklistSheet = nullptr;

    QWidget* Panel25 = nullptr; // unit statistics panel below the pages
    QTextBrowser* htmlstats = nullptr;
    QTextBrowser* htmlstatsMenu = nullptr;
    QTreeView* UnitStatTree = nullptr;

    QWidget* Panel6 = nullptr; // right-hand panel
    QSplitter* RightSplitter = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QTreeView* unitTree = nullptr;
    QTreeView* FilterTree = nullptr;
    QTreeView* SpellTree = nullptr;
    QTreeView* EventTree = nullptr;
    QTreeView* CompareTree = nullptr;
    QTreeView* CustomFilterTree = nullptr;
    QWidget* Panel7 = nullptr; // time panel
    QTreeView* TimeTree = nullptr;

    std::vector<QLabel*> StatusPanels;
    QProgressBar* ProgressBar = nullptr;
};

} // namespace osk::ui
