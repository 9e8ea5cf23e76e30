// Construction of the main window's controls. Every control that shows a
// hint carries a "tag": its line in datas/res.txt.
#include "ui/ChatView.h"
#include "ui/CompareTool.h"
#include "ui/IconIndex.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace osk::ui {
namespace {

// Lines of res.txt; the file lists them in this order.
enum HintTag : int {
    // Values count up from 0 by position, so kTagLoadLog is 1, kTagSaveOsk is 2 and
    // kTagPageCompare, the last, is 56. A tag put in the middle shifts each one after it by one,
    // so the text file has to gain its line at the same place or later controls show their
    // neighbour's hint.
    kTagNone = 0,
    kTagLoadLog,
    kTagSaveOsk,
    kTagLiveCheck,
    kTagLiveUpdate,
    kTagOptions,
    kTagGfxHp,
    kTagGfxDps,
    kTagGfxHps,
    kTagRelativeRatio,
    kTagLineOnBg,
    kTagHideEvents,
    kTagDrawMarks,
    kTagStatsWidget,
    kTagFilterInArray,
    kTagRaidDpsOut,
    kTagRaidDpsIn,
    kTagRaidHpsOut,
    kTagRaidEffHpsOut,
    kTagDetailMode,
    kTagFocusMode,
    kTagFocusType,
    kTagResetFocus,
    kTagResetFilter,
    kTagClearSelection,
    kTagGraphAbsorb,
    kTagPreviousBlock,
    kTagNextBlock,
    kTagStatsUseFilter,
    kTagStatsUnitRef,
    kTagStatsAssignAff,
    kTagStatsAbsorb,
    kTagStatsMergeAbsorb,
    kTagStatsNoEnemyHeal,
    kTagStatsNoFriendDamage,
    kTagStatsActiveDps,
    kTagStatsLaunch,
    kTagStatsColumnFit,
    kTagListUseSelection,
    kTagListFullFilter,
    kTagListUnitRef,
    kTagListAutoRefresh,
    kTagListSecurity,
    kTagListRefresh,
    kTagPageHome,
    kTagPageGraphic,
    kTagPageEventsList,
    kTagPageStats,
    kTagPageDispel,
    kTagPageLogStats,
    kTagPageChatLog,
    kTagPageBlacklist,
    kTagPageUnits,
    kTagPageTags,
    kTagPageSpells,
    kTagPageEvents,
    kTagPageCompare,
};

// A vertical layout without margins or spacing.
QVBoxLayout* tightColumn(QWidget* owner) {
    // Passing the owner to the constructor installs the layout on it, so callers only add their
    // widgets. The owner must not have a layout yet, since Qt refuses a second one.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Builds a tree view without a model. The header is hidden unless the caller asks for it, which
// suits the single-column trees. The parent owns the view, so callers may drop the returned
// pointer, as the dispel page does.
QTreeView* emptyTree(QWidget* parent, const char* name, bool header = false) {
    auto* tree = new QTreeView(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(!header);
    // Lets the view measure one row and use that height for the rest, which keeps long lists fast.
    // It holds only while the rows of a model are equally high.
    tree->setUniformRowHeights(true);
    tree->setRootIsDecorated(true);
    return tree;
}

// Builds a frameless browser for generated HTML. With setOpenLinks(false) a click on a link only
// raises anchorClicked; the panel does not load the target itself, so links can serve as commands.
QTextBrowser* htmlPanel(QWidget* parent, const char* name) {
    auto* view = new QTextBrowser(parent);
    view->setObjectName(name);
    view->setOpenLinks(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet("QTextBrowser { background: #CCCCCC; }");
    view->document()->setDocumentMargin(5);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

// Builds the bar at the top of a page. It is an ordinary child placed in the page's layout, not
// docked in the main window. Its button style stays at Qt's default, icons only, and addToolButton
// copies that to the buttons, so their texts are set but not drawn.
QToolBar* pageToolBar(QWidget* parent, const char* name) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    return bar;
}

} // namespace

// The order matters. The menus hold the actions, the Load button drops down the File menu, and the
// chat page connects to ImportChatLog1, so actions come first, then menus, then the tool bar, then
// pages. The splitters reparent what they are given, and the window owns everything through the
// central widget.
void TForm1::buildWindow() {
    buildActions();
    buildMenus();
    buildMainToolBar();

    MainSplitter = new QSplitter(Qt::Horizontal, this);
    MainSplitter->setObjectName("MainSplitter");
    PagesSplitter = new QSplitter(Qt::Vertical, MainSplitter);
    PagesSplitter->setObjectName("PagesSplitter");
    PagesSplitter->addWidget(buildPages());
    PagesSplitter->addWidget(buildUnitPanel());
    // Extra height goes to the pages; the unit panel below, with factor 0, keeps its height when
    // the window grows.
    PagesSplitter->setStretchFactor(0, 1);
    PagesSplitter->setStretchFactor(1, 0);
    MainSplitter->addWidget(PagesSplitter);
    MainSplitter->addWidget(buildRightPanel());
    // A larger window gives a quarter of its growth to the right-hand panel,
    // so its trees and tab captions get room when it is maximised.
    MainSplitter->setStretchFactor(0, 3);
    MainSplitter->setStretchFactor(1, 1);
    setCentralWidget(MainSplitter);

    buildStatusBar();
    connectPageCommands();
    buildDialogActions();

    // The timer is only created here, with no interval and not started. Once started it repeats
    // until stopped, and each timeout runs the same slot as the Update button.
    LiveUpdateTimer = new QTimer(this);
    LiveUpdateTimer->setObjectName("LiveUpdateTimer");
    LiveUpdateTimer->setSingleShot(false);
    connect(LiveUpdateTimer, &QTimer::timeout, this, &TForm1::liveUpdateTick);
}

// Creates the actions before any menu or button uses them. The window is their parent and frees
// them. Several get no slot here; ImportChatLog1, for one, is connected in buildChatPage, because
// its receiver, the chat view, does not exist yet.
void TForm1::buildActions() {
    LoadLog1 = new QAction(icons_.tool(kIconOpen), "LoadLog", this);
    LoadLog1->setObjectName("LoadLog1");
    LoadLog1->setShortcut(QKeySequence("Ctrl+O"));
    connect(LoadLog1, &QAction::triggered, this, &TForm1::openLogDialog);

    LoadLiveLog1 = new QAction(icons_.tool(kIconLive), "Load live WoWCombatLog.txt", this);
    LoadLiveLog1->setObjectName("LoadLiveLog1");
    connect(LoadLiveLog1, &QAction::triggered, this, &TForm1::loadLiveLog);

    LogIndex1 = new QAction(icons_.tool(kIconLogIndex), "LogIndex", this);
    LogIndex1->setObjectName("LogIndex1");

    ImportChatLog1 = new QAction(icons_.tool(kIconChat), "Import ChatLog", this);
    ImportChatLog1->setObjectName("ImportChatLog1");

    SaveOsk1 = new QAction(icons_.tool(kIconSave), "Save as .osk", this);
    SaveOsk1->setObjectName("SaveOsk1");
    // Disabled from the start. SaveOskFileBut on the tool bar is a separate button and not a view
    // of this action, so the enabled state has to be set on both or the menu and the bar disagree.
    SaveOsk1->setEnabled(false);

    Options1 = new QAction(icons_.tool(kIconOptions), "Options", this);
    Options1->setObjectName("Options1");

    Clipboard1 = new QAction(icons_.tool(kIconClipboard), "clipboard", this);
    Clipboard1->setObjectName("Clipboard1");
    Clipboard1->setShortcut(QKeySequence("Ctrl+C"));
    connect(Clipboard1, &QAction::triggered, this, &TForm1::copyFocusedText);

    Exit1 = new QAction(icons_.tool(kIconExit), "Exit", this);
    Exit1->setObjectName("Exit1");
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    HomePage1 = new QAction(icons_.tree(kIconHome), "Home page", this);
    HomePage1->setObjectName("HomePage1");
    // PageControl1 and TabSheet4 are still unset at this point. The lambda captures the window and
    // reads both members when the action fires, which works because buildPages has filled them by
    // then.
    connect(HomePage1, &QAction::triggered, this, [this] {
        showDocPage("Home.htm");
        PageControl1->setCurrentWidget(TabSheet4);
    });
}

void TForm1::buildMenus() {
    // Kept in a member, unlike the Edit and Help menus, because buildMainToolBar attaches the same
    // menu to the Load button. An item added here therefore appears in both places.
    LoadMenu = menuBar()->addMenu("&File");
    LoadMenu->setObjectName("LoadMenu");
    // The hint window shows an item's tool tip (its caption) on hover.
    LoadMenu->setToolTipsVisible(true);
    LoadMenu->addAction(LoadLog1);
    LoadMenu->addAction(LoadLiveLog1);
    LoadMenu->addAction(LogIndex1);
    LoadMenu->addSeparator();
    LoadMenu->addAction(ImportChatLog1);
    LoadMenu->addAction(SaveOsk1);
    LoadMenu->addSeparator();
    LoadMenu->addAction(Exit1);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("EditMenu");
    edit->setToolTipsVisible(true);
    edit->addAction(Clipboard1);
    edit->addAction(Options1);

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("HelpMenu");
    help->addAction(HomePage1);
}

void TForm1::buildMainToolBar() {
    MainToolBar = addToolBar("Main");
    MainToolBar->setObjectName("MainToolBar");
    MainToolBar->setIconSize(QSize(16, 16));
    MainToolBar->setMovable(false);
    // Must come before the first button: addToolButton copies the bar's style at that moment, and
    // a later change on the bar would not reach buttons added as widgets.
    MainToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    LoadLogBut = addToolButton(MainToolBar, "LoadLogBut", kIconOpen, kTagLoadLog, "Load");
    LoadLogBut->setMenu(LoadMenu);
    // Splits the button in two: the main part emits clicked and opens the log dialog, the arrow
    // beside it opens the File menu.
    LoadLogBut->setPopupMode(QToolButton::MenuButtonPopup);
    connect(LoadLogBut, &QToolButton::clicked, this, &TForm1::openLogDialog);

    SaveOskFileBut = addToolButton(MainToolBar, "SaveOskFileBut", kIconSave, kTagSaveOsk, "Save");
    SaveOskFileBut->setEnabled(false);
    MainToolBar->addSeparator();

    LiveUpdateCheck =
        addToolButton(MainToolBar, "LiveUpdateCheck", kIconLive, kTagLiveCheck, "Live", true);
    LiveUpdateCheck->setEnabled(false);
    // Uses clicked rather than toggled, so the slot runs when the user presses the button but not
    // when code calls setChecked. Code can then set the button to match the live state without
    // starting the slot again.
    connect(LiveUpdateCheck, &QToolButton::clicked, this, &TForm1::onLiveUpdateCheckClicked);
    LiveUpdateUpdate =
        addToolButton(MainToolBar, "LiveUpdateUpdate", kIconLiveUpdate, kTagLiveUpdate, "Update");
    LiveUpdateUpdate->setEnabled(false);
    connect(LiveUpdateUpdate, &QToolButton::clicked, this, &TForm1::liveUpdateTick);
    MainToolBar->addSeparator();

    OptionsBut = addToolButton(MainToolBar, "OptionsBut", kIconOptions, kTagOptions, "Options");
}

// Builds a button for the main bar or a page bar and returns it. Many callers drop the pointer;
// such a button can then be reached only through its object name, so renaming one breaks a lookup
// without a compile error. The bar owns the button.
QToolButton* TForm1::addToolButton(QToolBar* bar, const char* name, int icon, int tag,
                                   const QString& text, bool checkable, bool down) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(icons_.tool(icon));
    button->setText(text);
    button->setAutoRaise(true);
    // Has to precede setChecked, which Qt ignores on a button that is not checkable. Passing down
    // without checkable would leave the button up.
    button->setCheckable(checkable);
    button->setChecked(down);
    button->setToolButtonStyle(bar->toolButtonStyle());
    button->setProperty("tag", tag);
    bar->addWidget(button);
    return button;
}

// Names the page, gives it its hint tag and appends it as the last tab, returning the tab's index.
// The name set here replaces an earlier one, which is how pages created without a name, such as
// the graph page, get theirs. The tag sits on the page widget, not on the tab bar.
int TForm1::addPage(QTabWidget* pages, QWidget* page, const char* name, const QString& caption,
                    int icon, int tag) {
    page->setObjectName(name);
    page->setProperty("tag", tag);
    return pages->addTab(page, icons_.tree(icon), caption);
}

// Tabs appear in the order of the addPage calls, and the first one added, Home, becomes the
// current page.
QWidget* TForm1::buildPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setDocumentMode(true);
    PageControl1->setUsesScrollButtons(true);

    TabSheet4 = new QWidget(PageControl1);
    auto* home = tightColumn(TabSheet4);
    ReadMeViewer = new QTextBrowser(TabSheet4);
    ReadMeViewer->setObjectName("ReadMeViewer");
    ReadMeViewer->setOpenLinks(false);
    ReadMeViewer->setFrameShape(QFrame::NoFrame);
    home->addWidget(ReadMeViewer);
    addPage(PageControl1, TabSheet4, "TabSheet4", "Home", kIconHome, kTagPageHome);

    addPage(PageControl1, buildGraphPage(), "GraphicSheet", "Graphic", kIconGraphic,
            kTagPageGraphic);
    addPage(PageControl1, buildEventListPage(), "EventsListSheet", "EventsList", kIconEventList,
            kTagPageEventsList);
    addPage(PageControl1, buildStatsPage(), "StatsSheet", "Stats", kIconStats, kTagPageStats);
    addPage(PageControl1, buildDispelPage(), "DispelSheet", "Dispel Overview", kIconDispel,
            kTagPageDispel);
    addPage(PageControl1, buildLogStatsPage(), "LogStatsSheet", "Log Stats", kIconLogStats,
            kTagPageLogStats);
    addPage(PageControl1, buildChatPage(), "ChatSheet", "ChatLog", kIconChatLine, kTagPageChatLog);
    // Must stay after the chat page: buildBlacklistPage uses the chatView that buildChatPage
    // creates.
    addPage(PageControl1, buildBlacklistPage(), "BlacklistSheet", "Chat BlackList", kIconBlacklist,
            kTagPageBlacklist);
    // Connected only after the tabs are in. Adding the first tab already emits currentChanged, and
    // the slot uses Panel25, which buildWindow creates after this method returns; an earlier
    // connection would make it dereference a null pointer.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::updateUnitPanelVisibility);
    return PageControl1;
}

// Builds the graph page: a tool bar above a grid that holds the image and its two scroll bars.
// Buttons that other methods use directly are kept in members; the rest are known by object name
// only.
QWidget* TForm1::buildGraphPage() {
    GraphicSheet = new QWidget(this);
    auto* layout = tightColumn(GraphicSheet);

    QToolBar* bar = pageToolBar(GraphicSheet, "GraphToolBar");
    gfxtb1 = addToolButton(bar, "gfxtb1", kIconCurveHp, kTagGfxHp, "Hp", true, true);
    gfxtb2 = addToolButton(bar, "gfxtb2", kIconCurveDps, kTagGfxDps, "Dps", true);
    gfxtb3 = addToolButton(bar, "gfxtb3", kIconCurveHps, kTagGfxHps, "Hps", true);
    // Makes the three curve buttons a group: pressing Dps releases Hp, and pressing the one that
    // is down leaves it down, so one curve kind is always chosen. Qt groups auto-exclusive buttons
    // by parent, so the other toggles on this bar, which lack the flag, stay independent.
    for (QToolButton* b : {gfxtb1, gfxtb2, gfxtb3}) b->setAutoExclusive(true);
    addToolButton(bar, "relativeRatio", kIconRelative, kTagRelativeRatio, "Ratio", true);
    addToolButton(bar, "LineOnBG", kIconLineOnBg, kTagLineOnBg, "Lines", true);
    bar->addSeparator();
    HideEvents = addToolButton(bar, "HideEvents", kIconHideEvents, kTagHideEvents, "Events", true);
    addToolButton(bar, "GfxDrawMarks", kIconMarks, kTagDrawMarks, "Marks", true, true);
    addToolButton(bar, "GfxDrawStatsWidget", kIconStatsWidget, kTagStatsWidget, "Widget", true,
                  true);
    addToolButton(bar, "useFilterInArray", kIconFilterInArray, kTagFilterInArray, "Filter", true);
    bar->addSeparator();
    addToolButton(bar, "GfxRaidDpsOut", kIconRaidDpsOut, kTagRaidDpsOut, "Dps out", true);
    addToolButton(bar, "GfxRaidDpsIn", kIconRaidDpsIn, kTagRaidDpsIn, "Dps in", true);
    addToolButton(bar, "GfxRaidHpsOut", kIconRaidHpsOut, kTagRaidHpsOut, "Hps out", true);
    addToolButton(bar, "GfxRaidEffHpsOut", kIconRaidEffHpsOut, kTagRaidEffHpsOut, "Eff. hps out",
                  true);
    bar->addSeparator();
    ToolButton10 = addToolButton(bar, "ToolButton10", kIconOverview, kTagDetailMode, "Detail");
    // Starts disabled, as do the two reset buttons, the clear-selection button and the two block
    // buttons: they act on a log, a focus, a filter or a selection, and an empty window has none.
    ToolButton10->setEnabled(false);
    btnFocusMode = addToolButton(bar, "btnFocusMode", kIconFocusBoth, kTagFocusMode, "Both", true);
    btnFocusType =
        addToolButton(bar, "btnFocusType", kIconFocusSourceDest, kTagFocusType, "Focus type");
    gfx_ResetFocus =
        addToolButton(bar, "gfx_ResetFocus", kIconResetFocus, kTagResetFocus, "Reset focus");
    gfx_ResetFocus->setEnabled(false);
    gfx_ResetFilter =
        addToolButton(bar, "gfx_ResetFilter", kIconResetFilter, kTagResetFilter, "Reset filter");
    gfx_ResetFilter->setEnabled(false);
    ToolButton17 = addToolButton(bar, "ToolButton17", kIconClearSelection, kTagClearSelection,
                                 "Clear selection");
    ToolButton17->setEnabled(false);
    btnAbsorb = addToolButton(bar, "btnAbsorb", kIconAbsorb, kTagGraphAbsorb, "Absorbs", true);
    bar->addSeparator();
    // The returned pointer is used just to disable the button and is then dropped, so enabling it
    // later means finding it by its object name.
    addToolButton(bar, "PreviousBlockBut", kIconPrevious, kTagPreviousBlock, "Previous")
        ->setEnabled(false);
    addToolButton(bar, "NextBlockBut", kIconNext, kTagNextBlock, "Next")->setEnabled(false);
    layout->addWidget(bar);

    auto* area = new QWidget(GraphicSheet);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The image gets a function that asks for the readable log, not a fixed answer, so it sees the
    // state at the time of each call and can be built before a log is loaded.
    Imagemap = new GraphImage([this] { return readableLog(); }, area);
    Imagemap->setObjectName("Imagemap");
    GaugeBar2 = new QScrollBar(Qt::Vertical, area);
    GaugeBar2->setObjectName("GaugeBar2");
    GaugeBar3 = new QScrollBar(Qt::Horizontal, area);
    GaugeBar3->setObjectName("GaugeBar3");
    GaugeBar2->setEnabled(false);
    GaugeBar3->setEnabled(false);
    // The image fills cell (0, 0), the vertical bar stands to its right in (0, 1) and the
    // horizontal bar lies below in (1, 0). The corner (1, 1) stays empty, so each bar is exactly
    // as long as the image's side.
    grid->addWidget(Imagemap, 0, 0);
    grid->addWidget(GaugeBar2, 0, 1);
    grid->addWidget(GaugeBar3, 1, 0);
    layout->addWidget(area, 1);
    return GraphicSheet;
}

// Builds the event list page. Its five toggles start down; Refresh is a plain command button. Some
// icons are shared with the graph and stats bars, but each button has its own tag and so its own
// hint.
QWidget* TForm1::buildEventListPage() {
    EventsListSheet = new QWidget(this);
    auto* layout = tightColumn(EventsListSheet);
    QToolBar* bar = pageToolBar(EventsListSheet, "ListToolBar");
    addToolButton(bar, "ListBut_UseSelection", kIconListSelection, kTagListUseSelection,
                  "Selection", true, true);
    addToolButton(bar, "ListBut_ApplyFullFilter", kIconFilterInArray, kTagListFullFilter, "Filter",
                  true, true);
    addToolButton(bar, "ListBut_UseUnitRef", kIconStatsUnitRef, kTagListUnitRef, "Focus", true,
                  true);
    addToolButton(bar, "ListBut_AutoRefresh", kIconAutoRefresh, kTagListAutoRefresh, "Auto", true,
                  true);
    addToolButton(bar, "ListBut_Security", kIconSecurity, kTagListSecurity, "Limit", true, true);
    addToolButton(bar, "ListBut_Refresh", kIconListRefresh, kTagListRefresh, "Refresh");
    layout->addWidget(bar);
    EventListTree = emptyTree(EventsListSheet, "EventListTree", true);
    // Overrides what emptyTree set: the events form a flat list, so no space is kept for expand
    // arrows at the top level.
    EventListTree->setRootIsDecorated(false);
    layout->addWidget(EventListTree, 1);
    return EventsListSheet;
}

QWidget* TForm1::buildStatsPage() {
    StatsSheet = new QWidget(this);
    auto* layout = tightColumn(StatsSheet);
    QToolBar* bar = pageToolBar(StatsSheet, "StatsToolBar");
    addToolButton(bar, "Stats_UseFilter", kIconStatsFilter, kTagStatsUseFilter, "Filter", true,
                  true);
    addToolButton(bar, "Stat_UseUnitRef", kIconStatsUnitRef, kTagStatsUnitRef, "Focus", true, true);
    addToolButton(bar, "Stat_assignAff", kIconAssignAff, kTagStatsAssignAff, "Affiliation", true,
                  true);
    // The one toggle on this bar that starts up: absorbs are not included until the user asks for
    // them, while the other toggles start down.
    addToolButton(bar, "Stat_absorb", kIconAbsorb, kTagStatsAbsorb, "Absorbs", true);
    addToolButton(bar, "Stat_MergeAbsorb", kIconMergeAbsorb, kTagStatsMergeAbsorb, "Merge", true,
                  true);
    addToolButton(bar, "Stat_NoEnemyHeal", kIconNoEnemyHeal, kTagStatsNoEnemyHeal, "Enemy heal",
                  true, true);
    addToolButton(bar, "Stat_NoFriendDamage", kIconNoFriendDamage, kTagStatsNoFriendDamage,
                  "Friend damage", true, true);
    addToolButton(bar, "Stat_ShowActDps", kIconActiveDps, kTagStatsActiveDps, "Active dps", true,
                  true);
    addToolButton(bar, "Stat_LaunchStat", kIconLaunchStat, kTagStatsLaunch, "Compute");
    addToolButton(bar, "ToolButton15", kIconColumnFit, kTagStatsColumnFit, "Fit");
    layout->addWidget(bar);
    // Down and never shown: only events inside combat blocks count.
    auto* onlyCombat = new QToolButton(StatsSheet);
    // The button is not made by addToolButton, so it has no tag and no place on the bar. The local
    // pointer ends with this method; the parent keeps the button alive and the object name is the
    // way to read its state.
    onlyCombat->setObjectName("Stat_OnlyCombat");
    onlyCombat->setText("Only combat");
    onlyCombat->setCheckable(true);
    onlyCombat->setChecked(true);
    // Needed because a child widget without a layout would otherwise appear with its page, in the
    // top left corner over the tool bar.
    onlyCombat->hide();
    StatTree = emptyTree(StatsSheet, "StatTree", true);
    layout->addWidget(StatTree, 1);
    return StatsSheet;
}

// The side bar may grow to 180 pixels at most and the tree, with stretch 1, takes the remaining
// width. Neither has a member, so both are found through their object names.
QWidget* TForm1::buildDispelPage() {
    DispelSheet = new QWidget(this);
    auto* layout = new QHBoxLayout(DispelSheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sideBar = new QListWidget(DispelSheet);
    sideBar->setObjectName("OverviewSideBar");
    sideBar->setMaximumWidth(180);
    layout->addWidget(sideBar);
    layout->addWidget(emptyTree(DispelSheet, "DispelTree", true), 1);
    return DispelSheet;
}

// The two memos share the height left by the label 3 to 2: of 500 pixels the log statistics get
// 300 and the error log 200. Both are read-only, but their text can still be selected and copied.
QWidget* TForm1::buildLogStatsPage() {
    LogStatsSheet = new QWidget(this);
    auto* layout = new QVBoxLayout(LogStatsSheet);
    LogStatsMemo = new QPlainTextEdit(LogStatsSheet);
    LogStatsMemo->setObjectName("LogStatsMemo");
    LogStatsMemo->setReadOnly(true);
    auto* label = new QLabel("Error log:", LogStatsSheet);
    label->setObjectName("ErrorLogLabel");
    ErrorLogMemo = new QPlainTextEdit(LogStatsSheet);
    ErrorLogMemo->setObjectName("ErrorLogMemo");
    ErrorLogMemo->setReadOnly(true);
    layout->addWidget(LogStatsMemo, 3);
    layout->addWidget(label);
    layout->addWidget(ErrorLogMemo, 2);
    return LogStatsSheet;
}

QWidget* TForm1::buildChatPage() {
    // The log is handed over as a function that returns null while logInFlux_ is set, so the chat
    // view must ask anew for each use and accept null; a stored pointer would bypass that check.
    // The live log path is a function too, so a changed preference is seen. The values must follow
    // the order of the context's fields.
    ChatViewContext context{ctx_, *host_, [this]() { return logInFlux_ ? nullptr : &log_; },
                            setup_.prefs.chatBlacklist, [this] { return prefs().liveLogPath; }};
    chatView = new ChatView(std::move(context), this);
    ChatSheet = chatView->buildChatPage(this);
    // Copied after buildChatPage has run, because that call creates the tree.
    ChatTree = chatView->ChatTree;
    connect(ImportChatLog1, &QAction::triggered, chatView, &ChatView::importChatLog);
    connect(chatView, &ChatView::chatLinesChanged, this, &TForm1::refreshLogViews);
    return ChatSheet;
}

QWidget* TForm1::buildBlacklistPage() {
    BlacklistSheet = chatView->buildBlacklistPage(this);
    return BlacklistSheet;
}

// Builds the panel below the pages: HTML on the left; on the right a fixed strip of HTML above the
// unit's table. It is shared by several pages, and updateUnitPanelVisibility decides when it
// shows.
QWidget* TForm1::buildUnitPanel() {
    Panel25 = new QWidget(this);
    Panel25->setObjectName("Panel25");
    auto* layout = new QHBoxLayout(Panel25);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, Panel25);
    split->setObjectName("UnitPanelSplitter");
    htmlstats = htmlPanel(split, "htmlstats");
    htmlstats->setMinimumWidth(40);
    auto* right = new QWidget(split);
    auto* rightLayout = tightColumn(right);
    htmlstatsMenu = htmlPanel(right, "htmlstatsMenu");
    htmlstatsMenu->setFixedHeight(41);
    UnitStatTree = emptyTree(right, "UnitStatTree", true);
    UnitStatTree->setRootIsDecorated(false);
    rightLayout->addWidget(htmlstatsMenu);
    rightLayout->addWidget(UnitStatTree, 1);
    // Both widgets entered the splitter when they were created with it as parent. Adding them
    // again moves each to the end in turn, which fixes the order: htmlstats left, the table right.
    split->addWidget(htmlstats);
    split->addWidget(right);
    // The sizes act as proportions, since the splitter has no final width yet: 200 to 600 gives
    // the HTML a quarter, so about 250 pixels of a panel 1000 wide.
    split->setSizes({200, 600});
    layout->addWidget(split);
    return Panel25;
}

// Stacks three parts in a vertical splitter: the tabs with the selection trees, the filter tree
// and the encounter list. Only the spells and encounters need a wrapping widget, because they
// place other controls beside their tree; the other trees are put in directly.
QWidget* TForm1::buildRightPanel() {
    Panel6 = new QWidget(this);
    Panel6->setObjectName("Panel6");
    auto* layout = tightColumn(Panel6);
    RightSplitter = new QSplitter(Qt::Vertical, Panel6);
    RightSplitter->setObjectName("RightSplitter");

    PageControl2 = new QTabWidget(RightSplitter);
    PageControl2->setObjectName("PageControl2");
    PageControl2->setDocumentMode(true);
    PageControl2->setUsesScrollButtons(true);
    unitTree = emptyTree(PageControl2, "unitTree");
    addPage(PageControl2, unitTree, "unitTree", "Units", kIconPlayer, kTagPageUnits);
    FilterTree = emptyTree(PageControl2, "FilterTree");
    addPage(PageControl2, FilterTree, "FilterTree", "Tags", kIconTag, kTagPageTags);

    auto* spells = new QWidget(PageControl2);
    auto* spellsLayout = tightColumn(spells);
    // Created without a parent; addLayout below hands it to the page's layout, which then owns it.
    // The label, field and button already have the page as parent.
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(2, 2, 2, 2);
    searchRow->addWidget(new QLabel("Filter:", spells));
    Edit1 = new QLineEdit(spells);
    Edit1->setObjectName("Edit1");
    searchRow->addWidget(Edit1, 1);
    // Made directly, not through addToolButton: it shows text, has no icon and carries its own
    // tool tip in place of a tag.
    spellSearchButton = new QToolButton(spells);
    spellSearchButton->setText("Clear");
    spellSearchButton->setToolTip("Clears the filter text; with no text, searches again");
    searchRow->addWidget(spellSearchButton);
    SpellTree = emptyTree(spells, "SpellTree");
    spellsLayout->addLayout(searchRow);
    spellsLayout->addWidget(SpellTree, 1);
    addPage(PageControl2, spells, "SpellSheet", "Spells", kIconSpell, kTagPageSpells);

    EventTree = emptyTree(PageControl2, "EventTree");
    addPage(PageControl2, EventTree, "EventTree", "Events", kIconEventKind, kTagPageEvents);
    // The compare tool is built before a graph view need exist, so it gets functions instead of
    // pointers. The first returns null while there is no graph view, which the tool must expect,
    // and the last does nothing then. Both look at graphView_ on each call, so a replaced view is
    // picked up.
    CompareToolContext compare{ctx_, *host_, setup_.prefs,
                               [this]() -> const Graph* {
                                   return graphView_ ? &graphView_->graph() : nullptr;
                               },
                               [this] { return readableLog(); },
                               [this] {
                                   if (graphView_) graphView_->compareLinesChanged();
                               }};
    compareTool = new CompareTool(std::move(compare), this);
    CompareTree = compareTool->buildTree(PageControl2);
    addPage(PageControl2, CompareTree, "CompareTree", "Compare dps tool", kIconCompareTab,
            kTagPageCompare);

    CustomFilterTree = emptyTree(RightSplitter, "CustomFilterTree");
    CustomFilterTree->setToolTip("Filters: the default filter and the ones you saved");

    Panel7 = new QWidget(RightSplitter);
    Panel7->setObjectName("Panel7");
    auto* timeLayout = tightColumn(Panel7);
    auto* timeLabel = new QLabel(" Encounters", Panel7);
    timeLabel->setObjectName("TimeTreeLabel");
    TimeTree = emptyTree(Panel7, "TimeTree");
    TimeTree->setRootIsDecorated(false);
    timeLayout->addWidget(timeLabel);
    timeLayout->addWidget(TimeTree, 1);

    RightSplitter->addWidget(PageControl2);
    RightSplitter->addWidget(CustomFilterTree);
    RightSplitter->addWidget(Panel7);
    // Index 0 is the tab control, the first widget added. It takes the extra height, while the
    // filter tree and the encounters keep theirs. Changing the order of the addWidget calls would
    // give the growth to another part.
    RightSplitter->setStretchFactor(0, 1);
    layout->addWidget(RightSplitter);
    return Panel6;
}

void TForm1::buildStatusBar() {
    // Panel 1 carries times ("Estim.", "Total"), panel 2 the current step
    // and hover texts; no step writes panel 0, so it stays hidden. The
    // progress bar sits at the right.
    static constexpr int kWidths[] = {0, 110, 0};
    // A width of 0 means flexible. Panel 1 is fixed at 110 pixels with stretch 0; panel 2 gets
    // stretch 1 and so fills the rest of the bar. Panel 0 would stretch too, but it is hidden and
    // takes no room.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(statusBar());
        label->setObjectName(QString("StatusPanel%1").arg(i));
        if (kWidths[i] > 0) label->setFixedWidth(kWidths[i]);
        // Hidden before it is added, and the status bar leaves a hidden widget hidden.
        if (i == 0) label->hide();
        label->setTextFormat(Qt::PlainText); // names from a log are never markup
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(label, kWidths[i] > 0 ? 0 : 1);
        // The hidden panel is stored as well, so an index into StatusPanels equals the panel's
        // number; skipping it would send times and step texts to the wrong label.
        StatusPanels.push_back(label);
    }
    ProgressBar = new QProgressBar(statusBar());
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setFixedWidth(160);
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumHeight(14);
    ProgressBar->hide();
    // A permanent widget stays at the right end and is not covered by temporary status messages,
    // unlike the panels added with addWidget. It was hidden above, so it takes no room until
    // shown.
    statusBar()->addPermanentWidget(ProgressBar);
}

// Shows the unit panel below the graph, stats and event list pages and hides it for the others. It
// compares page pointers, not tab indexes, so tabs can be reordered freely; a new page that needs
// the panel must be added to the condition. Panel25 must exist before the first call.
void TForm1::updateUnitPanelVisibility() {
    QWidget* page = PageControl1->currentWidget();
    Panel25->setVisible(page == GraphicSheet || page == StatsSheet || page == EventsListSheet);
}

} // namespace osk::ui
