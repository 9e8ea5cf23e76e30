// The window's timeline graph: the graph state of the loaded log over the
// window's view state, driven by a GraphControl (graph/GraphControl.h).
// This class translates the Qt events of `Imagemap`, `GaugeBar2`,
// `GaugeBar3`, the graph tool bar and the main window's keys into its
// input, and carries out what it asks of a window (GraphOutput): the
// repaint, the idle rebuild (a zero-delay single-shot timer), status panel
// 3, the hint with its own timing (`HintTimer`), the cursor and the
// controls that follow the state. Its menus (`ImagePopUp`,
// `menu_detailmode`, the focus types) are built in GraphMenus.cpp, the
// event translation is in GraphEvents.cpp.
#pragma once

#include "graph/GraphControl.h"
#include "graph/GraphIcons.h"
#include "graph/GraphScene.h"
#include "graph/rGraph.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <unordered_map>

class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QTimer;
class QToolButton;

namespace osk {
class ViewState;
class tBitmap32;
struct AppContext;
struct pEvent;
struct rPrefs;
} // namespace osk

namespace osk::ui {

class GraphImage;
class TForm1;

class GraphView : public QObject, private GraphOutput {
    Q_OBJECT
public:
    // Over the window's view state, whose graph record `graph` is; the
    // graph tool bar, Imagemap and the scroll bars exist.
    GraphView(TForm1& window, ViewState& view, Graph& graph, AppContext& app);
    ~GraphView() override;

    Graph& graph() { return graph_; }
    const Graph& graph() const { return graph_; }
    GraphControl& control() { return *control_; }
    // What the graph reads now: the log (none while it is in flux), the
    // filters, the statistics, the buttons and the icons.
    GraphScene scene() const;

    // A load is about to replace the log: the state of the old one goes.
    void reset();
    // After an analysis: the first view of a new log, or after a live
    // update the longer log in the same view and selection.
    void firstView(bool liveUpdate);
    // Rows and curves again; then a repaint.
    void rebuild();
    // The chat lines changed: the chat band follows.
    void chatLinesChanged();
    // The compare lines or their check boxes changed: the raid band shows
    // them at the next paint.
    void compareLinesChanged() { repaint(); }
    // The band and column sizes into the preferences.
    void saveSizes(rPrefs& prefs) const;

    // The graph menu's captions and states for the unit and event the last
    // mouse move left, as opening it does.
    void prepareImageMenu();

    // Controls, under their names.
    QTimer* HintTimer = nullptr;
    QMenu* ImagePopUp = nullptr;
    QAction* DetailsOnUnit1 = nullptr;
    QAction* ShowOnlyUnit1 = nullptr;
    QAction* ShowOnlyAllUnit1 = nullptr;
    QAction* ShowOnlySpell1 = nullptr;
    QAction* SetAuraWatch1 = nullptr;
    QAction* SetAuraWatchUnit2 = nullptr;
    QAction* RemoveAuraWatch1 = nullptr;
    QMenu* ResetMenu = nullptr; // "Reset" (no name of its own)
    QAction* ResetSel2 = nullptr;
    QAction* ResetSel1 = nullptr;
    QAction* ResetSel3 = nullptr;
    QAction* ResetSel4 = nullptr;
    QAction* ViewEventInList1 = nullptr;
    QAction* UpdateUnit2 = nullptr;
    QAction* UpdateUnitAff2 = nullptr;
    QAction* EditSpell1 = nullptr;
    QAction* CheckUnitOnWeb1 = nullptr;
    QAction* CheckSpell2 = nullptr;
    QMenu* menu_detailmode = nullptr;
    QAction* gfxDetail[5] = {};
    QAction* Action5 = nullptr; // "View List" (F1)
    QAction* Action1 = nullptr; // modes 1 to 4 (F2 to F5)
    QAction* Action2 = nullptr;
    QAction* Action3 = nullptr;
    QAction* Action4 = nullptr;
    QMenu* FocusTypeMenu = nullptr;
    QAction* focusmode01 = nullptr;
    QAction* focusmode11 = nullptr;
    QAction* focusmode21 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // GraphOutput
    void repaint() override;
    void armIdleRebuild() override;
    void takeFocus() override;
    void setCursor(GraphCursor cursor) override;
    void setStatusText(const std::string& text) override;
    void setHint(const std::string& text) override;
    void viewMoved() override;
    void controlsChanged() override;

    // Construction.
    void connectToolBar();
    void connectScrollBars();
    void buildImageMenu();
    void buildDetailModeMenu();
    void buildFocusTypeMenu();
    void chooseFocusType(int type);
    // Events (GraphEvents.cpp).
    bool imageEvent(QEvent* event);
    bool keyEvent(QKeyEvent* event);
    bool textFieldHasFocus() const;
    void showPendingHint();

    void paint(tBitmap32& surface);
    GraphOptions options() const;
    bool down(const char* button) const;
    const pEvent* popupEvent() const;

    TForm1& window_;
    ViewState& view_;
    AppContext& app_;
    GraphImage& image_;
    Graph& graph_;
    GraphIcons icons_;
    std::unique_ptr<GraphControl> control_;
    mutable std::unordered_map<std::string, QToolButton*> buttons_; // by objectName
    QTimer* rebuildTimer_ = nullptr; // one rebuild at the next idle turn
    QString pendingHint_;            // shown when HintTimer fires
    bool settingRowBar_ = false;     // GaugeBar2 is set by the program
    bool centreWhenShown_ = false;   // the first view was made with the image hidden
    // The context of the last opening of ImagePopUp.
    tUnitData* popupUnit_ = nullptr;
    int32_t popupEventIndex_ = -1;
};

} // namespace osk::ui
