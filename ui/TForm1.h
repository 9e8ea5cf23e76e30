// The main window: menus and tool bars, the page controls with their tabs,
// the right-hand panel with the trees, and the status bar. It owns the
// host that core reports through and the loader that reads logs.
//
// The construction and layout of the controls live in TForm1Layout.cpp;
// start-up, loading and the window's events in TForm1.cpp.
#pragma once

#include "app/LoadView.h"
#include "app/Startup.h"
#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "persist/LogCache.h"
#include "report/LogIndexPage.h"
#include "stats/Selection.h"
#include "ui/GraphImage.h"
#include "ui/GraphView.h"
#include "ui/IconStrips.h"
#include "ui/LogLoader.h"
#include "ui/QtHost.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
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

namespace osk {
class ViewState;
}

namespace osk::ui {

class ChatView;
class CompareTool;
class EventListPanel;
class TCartoHint;
class StatsViews;
class TreesPanel;

inline constexpr const char* kIconsMissing = "error, can'load icons";
inline constexpr const char* kLogFilter =
    "Logs (*.txt *.osk);;Lua Transcriptor (*.lua);;All files (*)";

struct TForm1Options {
    QString programDir;                // empty: the executable's directory
    QString startFile;                 // loaded when the window is first shown
    QString startBlock;                // the combat block its first view selects; empty: the first
    QString startChatFile;             // then imported onto it as a chat log
    QString startCompareFile;          // compare lines listed (checked, their tab in front)
    std::unique_ptr<LogLoader> loader; // null: core's loader
    std::unique_ptr<QtHost> host;      // null: a plain QtHost
    // Given: the window uses these settings and never reads or writes the
    // preferences files. Null: Prefs.ini is read at start-up and written
    // when the window closes.
    std::optional<rPrefs> prefs;
};

// The window is the view of every load: core disables and re-enables its
// controls and announces the replacement of the log through LoadView.
class TForm1 : public QMainWindow, private LoadView {
    Q_OBJECT
public:
    // Throws osk::StartupError when the data directory is missing.
    explicit TForm1(AppContext& ctx, TForm1Options options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The single load entry of the window: reads the file through the
    // loader and shows the result. Refused (beep) while busy.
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
    // First activation: loads the file given on the command line and
    // imports its chat log when one was given.
    void openStartFile();

    // Shows a page of the docs directory in the "Home" tab.
    void showDocPage(const QString& fileName);
    // Rebuilds the text of the "Log Stats" tab from the loaded log. A load
    // empties it when it starts; without events it says why the load read
    // none, and keeps that text.
    void updateLogStatsText();
    // Brings the tab of PageControl1 with that caption (any letter case) to
    // the front; false when there is none.
    bool showPage(const QString& caption);
    // Saves a PNG of the whole window; false when it cannot be written.
    bool saveScreenshot(const QString& path);

    QtHost& host() { return *host_; }
    // The "EventsList" tab: its list, tool bar and menu.
    EventListPanel& eventList() { return *eventList_; }
    const IconStrips& icons() const { return icons_; }
    const LoadedLog& loadedLog() const { return log_; }
    // What the views may read: the loaded log, or null while a load has it in
    // flux (from logAboutToBeReplaced to logReplaced). Every paint, hover
    // and model of the window reads the log through it.
    const LoadedLog* readableLog() const { return logInFlux_ ? nullptr : &log_; }
    bool logInFlux() const { return logInFlux_; }
    // The error log received lines in the last summary.
    bool errorMark() const { return log_.load.errorMark; }
    // The path of the game's live log when the loaded log is it, else empty.
    QString loadedLiveLogPath() const { return QString::fromStdString(log_.load.liveLogPath); }
    const rPrefs& prefs() const { return setup_.prefs; }
    // The hint and statistics page templates read at start-up.
    const Templates& templates() const { return setup_.templates; }
    // Made absolute: the live log is recognised by its exact path.
    void setConfiguredLiveLogPath(const QString& path);
    // Copies the window's control states and sizes into the settings and,
    // when the window owns the preferences file, writes it.
    void savePrefs();
    const QString& currentDocPage() const { return currentDocPage_; }

    // --- The "Home" tab, the log index, saving and options (TForm1Pages.cpp)
    // A link of the Home tab's pages, the href as the page wrote it.
    void HomeHotSpotClick(const QString& link);
    // Refreshes the index list and shows its page ("#GenerateLog") in the
    // Home tab, with a boss filter when bossFilter is not 0. False when no
    // saved log exists.
    bool RefreshLogIndex(int32_t bossFilter = 0, bool hardMode = false, bool readCache = true);
    // The menu item "LogIndex": "#logindex", then the Home tab.
    void LogIndexClick();
    // The save command (SaveOskFileBut, SaveOsk1).
    void SaveOskFileButClick();
    // The options dialog; after "&Ok" its settings apply at once.
    void showOptionsDialog();
    // The index page shown; null while the Home tab shows another page.
    const LogIndexPage* shownIndexPage() const { return indexPage_ ? &*indexPage_ : nullptr; }
    const tOskFileList& logIndexList() const { return logIndex_; }
    // The window's time selection, which every view follows and a
    // selection save saves (the view state's).
    const rSelection& selection() const;

    // --- Entry points of the menus of the trees, the event list and the
    // graph (TForm1Dialogs.cpp). Each returns at once, doing nothing, while
    // a load runs or for a target it does not take.
    // The spell dialog on a game spell of the loaded log; after Ok bosses,
    // combat blocks and absorbs again, then the views (analysisRebuilt).
    // Refused with its message while spell editing is locked.
    bool EditSpellFromMain(int32_t slot);
    // The unit dialog on a registered NPC entry (registry flag 0x08) of the
    // loaded log; after Ok bosses and combat blocks again, then the views.
    bool EditUnitFromMain(tUnitInfo* entry);
    // "Registered Units" / "Registered Spells": only while no log holds the
    // registry; the list edits the parameter file and "Save" writes it.
    void ShowRegisteredUnits();
    void ShowRegisteredSpells();
    // "Anon" (Ctrl+Alt+A): players and pets take names of NameAnonymiser.txt.
    void AnonymiseNames();
    // The web lookups of a spell slot and of a unit entry; true when an
    // address was opened.
    bool openSpellLink(int32_t slot);
    bool openUnitLink(const tUnitInfo* entry);
    // "Registered Units" and "Registered Spells" are shown only while no log
    // holds the registries; the unit tree's menu calls it when it opens.
    void updateRegistryActions();
    const QString& programDir() const { return programDir_; }
    const QString& dataDir() const { return dataDir_; }
    // The filters, selection, statistics and tree state the views share,
    // and the right-hand pane's trees over them.
    ViewState& view() { return *view_; }
    TreesPanel& trees() { return *trees_; }
    // The state and rebuilds behind Imagemap.
    GraphView& graphView() { return *graphView_; }
    // The statistics tree, the unit panel and the dispel overview.
    StatsViews& statsViews() { return *statsViews_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Start-up (TForm1.cpp).
    void startUp(const QString& programDir, std::optional<rPrefs> givenPrefs);
    void applyHints(const std::vector<std::string>& hints);
    void applyPrefsToControls();
    void copyControlsToPrefs();
    void saveParamsAtExit();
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
    LoadTarget loadTarget();
    void showLoadResult();
    void refreshLogViews();
    void appendErrorLog(const std::vector<std::string>& messages);
    void showErrorMark();
    void prepareFirstView();
    void restartLiveTimer();
    void showNoEventReason();
    void updateTitle();
    void copyFocusedText();

    // LoadView: the steps of a load that touch the window.
    void logAboutToBeReplaced() override;
    void logReplaced() override;
    void analysisRebuilt() override;
    void releaseLiveUpdateCheck() override;
    void disableForLoad(bool newLog) override;
    void resetViewsForNewLog() override;
    void emptyTreesForLiveUpdate() override;
    void reenableAfterLoad(bool liveLogAvailable) override;
    void showGraphicTab() override;
    void repaintGraph() override;
    void onLiveUpdateCheckClicked();

    // The Home tab and the dialogs (TForm1Pages.cpp, TForm1Dialogs.cpp).
    void connectPageCommands();
    void buildDialogActions();
    void connectTreeMenuCommands();
    void showStartPage();
    void showTextFile(const QString& path);
    void chooseLogDirectory();
    void deleteSavedLog(const std::string& path);
    void convertOldLogs();
    void applyOptions();
    void afterParameterEdit();

    AppContext& ctx_;
    std::unique_ptr<QtHost> host_;
    ProgramSetup setup_;
    LoadedLog log_;
    // Declared after what it works on, so it goes first.
    std::unique_ptr<LogLoader> loader_;
    // The graph's record, whose shared fields the view state keeps.
    std::unique_ptr<Graph> graph_;
    std::unique_ptr<ViewState> view_;
    std::unique_ptr<TreesPanel> trees_;
    std::unique_ptr<GraphView> graphView_; // reads view_: declared after it, so it goes first
    std::unique_ptr<StatsViews> statsViews_;
    bool ownsPrefsFile_ = false;
    IconStrips icons_;
    QString programDir_, dataDir_, docsDir_;
    QStringList htmlHeader_;
    QString startFile_;
    QString startBlock_;
    QString startChatFile_;
    QString currentDocPage_;
    QString loadPath_; // absolute path of the last load
    bool firstShow_ = true;
    bool waitCursor_ = false;
    // Between logAboutToBeReplaced and logReplaced: the events and
    // registries are being cleared and read between event-loop turns.
    bool logInFlux_ = false;
    // A load replaced the log since the last first view (else the analysis
    // is a live update's).
    bool newLog_ = false;
    // The index list, kept for the whole run, and the index page shown.
    tOskFileList logIndex_;
    std::optional<LogIndexPage> indexPage_;
    std::unique_ptr<EventListPanel> eventList_;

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
    QAction* Anon1 = nullptr;
    QAction* RegisteredUnits1 = nullptr;
    QAction* RegisteredSpells1 = nullptr;

    QSplitter* MainSplitter = nullptr;  // pages | right-hand panel
    QSplitter* PagesSplitter = nullptr; // pages over the unit panel
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet4 = nullptr; // "Home"
    QTextBrowser* ReadMeViewer = nullptr;
    QWidget* GraphicSheet = nullptr;
    GraphImage* Imagemap = nullptr;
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
    ChatView* chatView = nullptr; // the controls of both chat tabs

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
    QLineEdit* Edit1 = nullptr;                 // the spell search, labelled "Filter:"
    QToolButton* spellSearchButton = nullptr; // clears Edit1, or searches again
    QTreeView* EventTree = nullptr;
    QTreeView* CompareTree = nullptr;
    CompareTool* compareTool = nullptr; // the compare list, its menu and dialog
    QTreeView* CustomFilterTree = nullptr;
    QWidget* Panel7 = nullptr; // time panel
    QTreeView* TimeTree = nullptr;

    std::vector<QLabel*> StatusPanels;
    QProgressBar* ProgressBar = nullptr;
    TCartoHint* CartoHint = nullptr; // the hint window of every hover hint
};

} // namespace osk::ui
