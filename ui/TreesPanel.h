// The right-hand pane's trees and what they steer: the models and delegates
// of `unitTree`, `FilterTree`, `SpellTree`, `EventTree`, `CustomFilterTree`
// and `TimeTree`, their context menus (`UnitTreePopup`, `SpellPopup`, the
// reset menus of the tag and event trees, the filter rows' menu), the spell
// search `Edit1`, and the filter and focus buttons of the graph's tool bar.
// Every command goes to the view state
// (app/ViewState.h) or the filter state; this class forwards and repaints.
//
// The menus are built in TreeMenus.cpp.
#pragma once

#include "app/TreeMenus.h"
#include "model/UnitTree.h"

#include <QObject>
#include <QSet>
#include <optional>

class QAction;
class QActionGroup;
class QMenu;
class QModelIndex;
class QPoint;
class QTreeView;
class QUrl;

namespace osk {
class ViewState;
class tUnitInfo;
struct StatOptions;
struct UnitTreeOptions;
} // namespace osk

namespace osk::ui {

class CustomFilterModel;
class FilterTreeModel;
class TForm1;
class TimeTreeModel;
class UnitTreeModel;

class TreesPanel : public QObject {
    Q_OBJECT
public:
    TreesPanel(TForm1& window, ViewState& view);
    ~TreesPanel() override;

    // --- the lifecycle of the loaded log (see app/LoadView.h)
    // The trees show no rows until the new log is analysed.
    void logAboutToBeReplaced();
    // A live update rebuilds the unit and time trees.
    void liveUpdateStarts();
    // A load ended; without events no analysis follows, so the trees show
    // the empty log now.
    void logReplaced();
    // The analysis and the first view are done: the trees show them.
    void analysisShown();

    // --- what the tests and the dump check
    UnitTreeModel* unitModel = nullptr;
    FilterTreeModel* tagModel = nullptr;
    FilterTreeModel* spellModel = nullptr;
    FilterTreeModel* kindModel = nullptr;
    CustomFilterModel* customModel = nullptr;
    TimeTreeModel* timeModel = nullptr;

    // The popup context of the last right click.
    std::optional<UnitTreeNode> popupNode;
    std::optional<int32_t> popupSpell;
    // The registry entry of the popup node when it is an entry node.
    tUnitInfo* popupEntry() const;

    // Writes the captions and states of a menu for a right click at that
    // index (invalid: outside the rows), as opening the menu does.
    void prepareUnitTreeMenu(const QModelIndex& at);
    void prepareSpellMenu(const QModelIndex& at);
    // The spell menu on a spell (none outside the rows), also opened by the
    // unit panel's table: "Reset SpellDefaultSelection" only in SpellTree.
    void prepareSpellMenuFor(std::optional<int32_t> spell, bool inSpellTree);
    void prepareCustomFilterMenu(const QModelIndex& at);

    // Controls, under their names.
    QMenu* UnitTreePopup = nullptr;
    QAction* Unit1 = nullptr;
    QAction* ToggleFocus1 = nullptr;
    QAction* UncheckAllPlayers1 = nullptr;
    QAction* ResetPlayerStates1 = nullptr;
    QAction* EditUnitParams1 = nullptr;
    QAction* CheckOnWeb1 = nullptr;
    QAction* RegisteredUnits1 = nullptr;
    QAction* RegisteredSpells1 = nullptr;
    QMenu* UnitTreeOptionsMenu = nullptr; // "Options" (no name of its own)
    QAction* Unittreesort0 = nullptr;
    QAction* Unittreesort1 = nullptr;
    QAction* Unittreesort2 = nullptr;
    QAction* GfxNoNpc = nullptr;
    QAction* GfxNoPet = nullptr;
    QAction* GfxNoAffiliation = nullptr;
    QAction* GfxAlwaysBoss = nullptr;
    QAction* GfxShowInactive = nullptr;
    QAction* GfxNoExternal = nullptr;
    QAction* treeOnlyInCombat1 = nullptr;

    QMenu* SpellPopup = nullptr;
    QAction* CheckAll1 = nullptr;
    QAction* Resetfullfilter2 = nullptr;
    QAction* SetAuraWatch2 = nullptr;
    QAction* SetAuraWatchUnit1 = nullptr;
    QAction* RemoveAuraWatch2 = nullptr;
    QAction* EditSpell2 = nullptr;
    QAction* SpellInfo1 = nullptr;

    // Menus and items the program names only by their captions.
    QMenu* tagPopup = nullptr;
    QMenu* eventPopup = nullptr;
    QMenu* customFilterPopup = nullptr;
    QAction* saveFilter = nullptr;
    QAction* renameFilter = nullptr;
    QAction* deleteFilter = nullptr;

private:
    // Construction (TreesPanel.cpp, TreeMenus.cpp).
    void buildModels();
    void buildMenus();
    void buildUnitTreeMenu();
    void buildOptionsMenu();
    void buildSpellMenu();
    void buildFilterMenus();
    void connectTrees();
    void connectButtons();

    // The unit tree.
    void onUnitTreeChanged(bool rowsChanged);
    void reloadUnitTree();
    void restoreUnitTreeExpansion();
    void rememberExpansion(const QModelIndex& index, bool expanded);
    void onUnitTreeCurrentChanged(const QModelIndex& current);
    void applyTreeOptionItems();
    // The filters.
    void onFiltersApplied();
    void searchSpells();
    void onSpellSearchButton();
    // Focus and refreshes.
    void onRefreshed(int flags);
    void showTimeNode();
    void updateFocusButton();
    void onFocusModeClicked();
    StatOptions statOptionsFromControls() const;

    TForm1& w_;
    ViewState& view_;
    // Expanded entries of the unit tree (kept across its resets).
    QSet<const tUnitInfo*> expandedEntries_;
    bool restoring_ = false;
    bool loadedOnce_ = false;
    // The row of the last right click in CustomFilterTree, -1 none.
    int popupFilterRow_ = -1;
    QActionGroup* sortGroup_ = nullptr;
};

} // namespace osk::ui
