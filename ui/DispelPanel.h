// The "Dispel Overview" tab: the side bar `OverviewSideBar` ("Overview" and
// its five categories with their raid, opponents and friendly counts) and
// the tree `DispelTree` of the category chosen there, shown again after
// every statistics build. Expansion is kept on the groups and, for units,
// on their instances.
#pragma once

#include <QObject>

class QListWidget;
class QModelIndex;
class QTreeView;

namespace osk {
class ViewState;
}

namespace osk::ui {

class OverviewModel;
class TForm1;

class DispelPanel : public QObject {
    Q_OBJECT
public:
    DispelPanel(TForm1& window, ViewState& view);

    void logAboutToBeReplaced();
    // A new build (bit 2): the side bar's counts and the chosen category.
    void refreshed(int flags);
    // Selecting sub-item k of the side bar shows category k + 1.
    void showCategory(int column);
    int shownColumn() const { return column_; }

    QListWidget* OverviewSideBar = nullptr;
    QTreeView* DispelTree = nullptr;
    OverviewModel* model = nullptr;

private:
    void buildSideBar();
    void updateSideBarTexts();
    void restoreExpansion();
    void onExpansion(const QModelIndex& index, bool expanded);

    TForm1& w_;
    ViewState& view_;
    int column_ = 1; // "Dispels (buff)" is chosen at start
    bool restoring_ = false;
};

} // namespace osk::ui
