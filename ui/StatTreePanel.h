// The "Stats" tab: `StatTree` over the shown statistics build, with its
// header (captions that follow the tool bar, sort by a click, column 0
// first), expansion kept on the groups and instances, the row hint, the
// detail unit chosen by the focused row, the menu `StatPopup`, the column
// fit and the statistics tool bar (every button requests its refresh from
// the view state).
#pragma once

#include <QObject>
#include <cstdint>
#include <string>

class QAction;
class QMenu;
class QModelIndex;
class QToolButton;

namespace osk {
class ViewState;
}

namespace osk::ui {

class StatTreeModel;
class TForm1;

class StatTreePanel : public QObject {
    Q_OBJECT
public:
    StatTreePanel(TForm1& window, ViewState& view);

    // --- the lifecycle of the loaded log and the refreshes
    // No rows while a load replaces the log.
    void logAboutToBeReplaced();
    // After a refresh: a new build (bit 2) shows its rows, sorted, with the
    // kept expansion.
    void refreshed(int flags);

    // --- the column fit: pending (with the preference "Automatically
    // resize stats columns") after a resize of the window, a move of the
    // splitter beside the side tabs, when the tab is shown and after Ok in
    // the options dialog; done before the next paint. ToolButton15 fits at
    // once, whatever the preference.
    void markFitPending();
    void fitColumns();
    // The name column's width, for the preferences ("SNCL=").
    int nameColumnWidth() const;

    // Makes the row of the unit named `name` (entry name, or with its merge
    // count) the focused row, as a click does; false when it has none.
    bool selectUnitRow(const std::string& name);

    // The row of the last right click and the menu's captions for it, as
    // opening the menu writes them (invalid index: outside the rows).
    void prepareStatMenu(const QModelIndex& at);

    StatTreeModel* model = nullptr;
    QMenu* StatPopup = nullptr;
    QAction* Stat_SetFocus = nullptr;
    QAction* CheckUnitOnWeb2 = nullptr;
    QAction* ResetFullFilter4 = nullptr;
    QAction* ResetFocus4 = nullptr;
    QAction* ExpandAll = nullptr;
    QAction* CollapseAll = nullptr;
    int32_t popupRow = -1;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTree();
    void buildMenu();
    void connectToolBar();
    QToolButton* button(const char* name) const;
    void onExpansion(const QModelIndex& index, bool expanded);
    void restoreExpansion();
    void setAllExpanded(bool expanded);

    TForm1& w_;
    ViewState& view_;
    bool fitPending_;
    bool restoring_ = false;
};

} // namespace osk::ui
