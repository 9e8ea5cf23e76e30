// The unit statistics panel below the tabs: the page of the detail unit's
// numbers (`htmlstats`), the menu of the ten panel modes above the table
// (`htmlstatsMenu`, as high as its content) and the per-spell table
// (`UnitStatTree`) of the current mode, with its sort, cell hints, the
// filter marker's click and the spell menu; the links of both pages.
#pragma once

#include <QObject>
#include <QString>

class QModelIndex;
class QPoint;
class QTextBrowser;

namespace osk {
class ViewState;
}

namespace osk::ui {

class TForm1;
class UnitTableModel;

class UnitPanel : public QObject {
    Q_OBJECT
public:
    UnitPanel(TForm1& window, ViewState& view);

    // The table forgets the lines of the log being replaced.
    void logAboutToBeReplaced();
    // After a refresh that built the detail unit's lines (bit 4, or 32):
    // "render unit panel".
    void refreshed(int flags);
    // The page and the menu of the lines last built, then the table of the
    // current mode; nothing while no lines were built.
    void render();
    // "fill unit table" of the current mode.
    void fillTable();
    // A link of htmlstats or htmlstatsMenu (see parseUnitPanelLink); `view`
    // scrolls to a "#" anchor that is none of them.
    void followLink(const QString& href, QTextBrowser* view = nullptr);
    // A click in the marker column of a line: its spell's row goes to state
    // 1 ("-") or 2 ("+") and the filters apply again.
    void clickMarker(const QModelIndex& index);
    // The spell menu for a right click on that row (none on the totals
    // row), "Reset SpellDefaultSelection" hidden.
    void prepareSpellMenu(const QModelIndex& at);

    UnitTableModel* model = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTable();
    void fitMenuHeight();

    TForm1& w_;
    ViewState& view_;
};

} // namespace osk::ui
