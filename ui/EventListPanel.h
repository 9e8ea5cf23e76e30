// The "EventsList" tab: `EventListTree` over the event list's row index,
// its tool bar (`ListBut_UseSelection`, `ListBut_ApplyFullFilter`,
// `ListBut_UseUnitRef`, `ListBut_AutoRefresh`, `ListBut_Security`,
// `ListBut_Refresh`), the row hint and the row menu. Which events get a row
// is core's (report/EventList.h); this class takes the requests of the
// list's callers, fills, shows and forwards the menu's commands.
//
// Callers outside the tab: a unit-tree node selected (through
// ViewState::onListRequest), a spell, event-kind or tag row focused, while
// the tab is shown; a new selection, a focus reset or applied filters
// (ViewState::onListRefresh: refreshIfShown); the graph's
// "ViewEventInList" (viewEventInList).
#pragma once

#include "report/EventList.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPoint;
class QTimer;
class QToolButton;

namespace osk {
class Host;
class ViewState;
struct AppContext;
struct LoadedLog;
} // namespace osk

namespace osk::ui {

class EventListModel;
class TForm1;

class EventListPanel : public QObject {
    Q_OBJECT
public:
    // `log`: the loaded log, null while a load has it in flux. The filters,
    // the selection, the statistics (for the role images) and the focus
    // mode are the view state's.
    EventListPanel(TForm1& window, ViewState& view, std::function<LoadedLog*()> log,
                   AppContext& app, Host& host);
    ~EventListPanel() override;

    // The commands of other parts of the window that the row menu runs; an
    // item whose command is not set stays disabled.
    std::function<void(int32_t slot)> editSpell;          // "EditSpellParams"
    std::function<void(int32_t slot)> openSpellLink;      // "CheckOnWeb [Spell]"
    std::function<void(size_t eventIndex)> setStartGraph; // "SetStartGraph"

    // --- the list's entries
    // Fills the list for a request now, then focuses, selects and centres
    // the remembered row. Nothing while the log is not readable.
    void requestList(const ListRequest& request);
    // "ViewEventInList": the tab shown, the selection's events listed with
    // the row of that event focused.
    void viewEventInList(size_t eventIndex);
    // A filter applied, the selection changed or the focus reset: the list
    // is refilled at the next idle turn when the tab is shown and the auto
    // refresh button is down; otherwise when the tab is next shown.
    void refreshIfShown();
    // The "EventsList" tab is the current page.
    bool isShown() const;
    // The event of the row under the mouse, for "ViewEventInList".
    std::optional<size_t> hoveredEvent() const { return hoveredEvent_; }
    const EventListRows& rows() const { return rows_; }

    // --- the lifecycle of the loaded log (see app/LoadView.h)
    void logAboutToBeReplaced();
    // A live update empties the list; the analysis that follows refills it
    // (when the tab is shown and the auto refresh button is down).
    void liveUpdateStarts();
    void analysisRebuilt();

    // Writes the menu's captions and states for the selected row, as
    // opening it does.
    void prepareMenu();

    // Controls, under their names.
    QToolButton* ListBut_UseSelection = nullptr;
    QToolButton* ListBut_ApplyFullFilter = nullptr;
    QToolButton* ListBut_UseUnitRef = nullptr;
    QToolButton* ListBut_AutoRefresh = nullptr;
    QToolButton* ListBut_Security = nullptr;
    QToolButton* ListBut_Refresh = nullptr;
    EventListModel* model = nullptr;
    // The row menu and its items, which have captions only.
    QMenu* rowMenu = nullptr;
    QAction* sourceItem = nullptr;
    QAction* destItem = nullptr;
    QAction* showAllAroundItem = nullptr;
    QAction* editSpellItem = nullptr;
    QAction* checkOnWebItem = nullptr;
    QAction* setStartGraphItem = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpTree();
    void buildMenu();
    void connectToolbar();
    void connectFilterTrees();
    ListToolbar toolbar() const;
    void refillWhenDue();
    void clearRows();
    void showFocusRow();
    void showTimesAs(bool relative);
    void hoverRow(int row);
    std::optional<size_t> selectedEvent() const;
    void runOnSelected(const std::function<void(size_t)>& command);

    TForm1& w_;
    ViewState& view_;
    std::function<LoadedLog*()> log_;
    AppContext& app_;
    Host& host_;
    EventListRows rows_;
    // The list no longer shows what the auto refresh would fill.
    bool stale_ = true;
    bool relativeTimes_ = true; // the time column is sized for relative times
    QTimer* refreshTimer_ = nullptr;
    std::optional<size_t> hoveredEvent_;
};

} // namespace osk::ui
