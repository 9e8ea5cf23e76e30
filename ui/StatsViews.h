// The statistics views of the window: the "Stats" tab (StatTreePanel), the
// unit statistics panel below the tabs (UnitPanel) and the "Dispel
// Overview" tab (DispelPanel), told of every refresh of the view state, and
// the spell menu's aura-watch items.
//
// Entry points for the refresh pipeline: ViewState::refreshViews(flags)
// ends in refreshed(flags) here (through onStatsViewsRefreshed): bit 2
// shows a new build in the tree and the overview, bit 4 (or 32) renders the
// unit panel from the lines the view state built; the focused row of
// StatTree asks for 20 through ViewState::selectStatRow.
#pragma once

#include <QObject>

namespace osk {
class ViewState;
}

namespace osk::ui {

class DispelPanel;
class StatTreePanel;
class TForm1;
class UnitPanel;

class StatsViews : public QObject {
    Q_OBJECT
public:
    StatsViews(TForm1& window, ViewState& view);
    ~StatsViews() override;

    // Before the view state forgets the log: nothing shows its rows.
    void logAboutToBeReplaced();
    void refreshed(int flags);

    StatTreePanel& statTree() { return *statTree_; }
    UnitPanel& unitPanel() { return *unitPanel_; }
    DispelPanel& dispels() { return *dispels_; }

private:
    void connectAuraWatch();

    TForm1& w_;
    ViewState& view_;
    StatTreePanel* statTree_;
    UnitPanel* unitPanel_;
    DispelPanel* dispels_;
};

} // namespace osk::ui
