// The context menus of the right-hand trees: construction, the captions and
// show rules written at each opening (app/TreeMenus.h), and their commands.
#include "app/TreeMenus.h"
#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "ui/MenuActions.h"
#include "ui/TForm1.h"
#include "ui/TreesPanel.h"
#include "ui/models/CustomFilterModel.h"
#include "ui/models/FilterTreeModel.h"
#include "ui/models/UnitTreeModel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

namespace osk::ui {
namespace {

// The check mark is set before the callers connect the action, so building a menu with checked
// items runs no command.
QAction* optionAction(QMenu* menu, const char* name, const QString& caption, bool checked) {
    QAction* a = namedAction(menu, name, caption);
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

} // namespace

void TreesPanel::buildMenus() {
    buildUnitTreeMenu();
    buildSpellMenu();
    buildFilterMenus();
}

// The captions given here are starting texts; prepareUnitTreeMenu rewrites the items at each
// opening, on the same actions.
void TreesPanel::buildUnitTreeMenu() {
    UnitTreePopup = popupMenu(w_.unitTree, "UnitTreePopup",
                              [this](const QModelIndex& at) { prepareUnitTreeMenu(at); });
    Unit1 = namedAction(UnitTreePopup, "Unit1", "Unit:");
    // This first caption matters, because prepareUnitTreeMenu hands the item's present text back
    // to unitTreeMenu. The string is built from data() alone, so the constant must end in a null
    // character.
    ToggleFocus1 = namedAction(UnitTreePopup, "ToggleFocus1", QString(kToggleFocusCaption.data()));
    UnitTreePopup->addSeparator();
    UncheckAllPlayers1 = namedAction(UnitTreePopup, "UncheckAllPlayers1", "Uncheck All Players");
    ResetPlayerStates1 = namedAction(UnitTreePopup, "ResetPlayerStates1", "Reset Player States");
    UnitTreePopup->addSeparator();
    EditUnitParams1 = namedAction(UnitTreePopup, "EditUnitParams1", "Edit Params for: ");
    CheckOnWeb1 = namedAction(UnitTreePopup, "CheckOnWeb1", "CheckUnitOnWeb");
    // Called in the middle because a menu shows its items in the order in which they are added.
    buildOptionsMenu();
    RegisteredUnits1 = namedAction(UnitTreePopup, "RegisteredUnits1", "Registered Units");
    RegisteredSpells1 = namedAction(UnitTreePopup, "RegisteredSpells1", "Registered Spells");

    // popupNode is the row the menu was opened on. It is empty after an opening on blank space, on
    // a group or without a readable log, and the item then does nothing.
    connect(Unit1, &QAction::triggered, this, [this] {
        if (popupNode) view_.selectUnitNode(*popupNode);
    });
    connect(ToggleFocus1, &QAction::triggered, this, [this] {
        if (popupNode) view_.toggleFocus(*popupNode);
    });
    // This command and the next concern all players and not the clicked row, so they test for a
    // log instead of a node.
    connect(UncheckAllPlayers1, &QAction::triggered, this, [this] {
        if (w_.readableLog()) view_.uncheckAllPlayers();
    });
    connect(ResetPlayerStates1, &QAction::triggered, this, [this] {
        if (w_.readableLog()) view_.resetPlayerStates();
    });
}

void TreesPanel::buildOptionsMenu() {
    const UnitTreeOptions& o = view_.treeOptions;
    // The two submenus are known by their captions only.
    UnitTreeOptionsMenu = UnitTreePopup->addMenu("Options");
    QMenu* sort = UnitTreeOptionsMenu->addMenu("Autosort List by");
    // An action group is exclusive by default: choosing one key takes the mark from the other. The
    // item that loses its mark sends toggled but not triggered, so one choice sorts once.
    sortGroup_ = new QActionGroup(sort);
    Unittreesort0 = optionAction(sort, "Unittreesort0", "Name", view_.playerSortKey == 0);
    Unittreesort1 = optionAction(sort, "Unittreesort1", "Class", view_.playerSortKey == 1);
    Unittreesort2 = optionAction(sort, "Unittreesort2", "Role", view_.playerSortKey == 2);
    for (QAction* a : {Unittreesort0, Unittreesort1, Unittreesort2}) {
        sortGroup_->addAction(a);
        // The last character of the item's name is the key.
        connect(a, &QAction::triggered, this, [this, a] {
            if (!w_.readableLog()) return;
            // "Unittreesort2" gives "2" and so sorts by role. A name that ends in no digit would
            // give 0, the key of "Name", so the object names must not be changed freely.
            view_.sortPlayersBy(a->objectName().right(1).toInt());
        });
    }
    GfxNoNpc = optionAction(UnitTreeOptionsMenu, "GfxNoNpc", "Don't dynamically add NPC", o.noNpc);
    GfxNoPet = optionAction(UnitTreeOptionsMenu, "GfxNoPet", "Don't dynamically add Pet", o.noPet);
    GfxNoAffiliation = optionAction(UnitTreeOptionsMenu, "GfxNoAffiliation",
                                    "Don't dynamically add AffiliatedNPC", o.noAffiliation);
    GfxAlwaysBoss =
        optionAction(UnitTreeOptionsMenu, "GfxAlwaysBoss", "Always add Boss Npc", o.alwaysBoss);
    GfxShowInactive = optionAction(UnitTreeOptionsMenu, "GfxShowInactive",
                                   "Show inactive raid player", o.showInactive);
    GfxNoExternal =
        optionAction(UnitTreeOptionsMenu, "GfxNoExternal", "Hide external player", o.noExternal);
    treeOnlyInCombat1 = optionAction(UnitTreeOptionsMenu, "treeOnlyInCombat1",
                                     "ShowOnlyUnitInCombat", o.onlyInCombat);
    // One slot serves all these items, since it reads every mark anew and need not know which one
    // changed.
    for (QAction* a : {GfxNoNpc, GfxNoPet, GfxNoAffiliation, GfxAlwaysBoss, GfxShowInactive,
                       GfxNoExternal, treeOnlyInCombat1})
        connect(a, &QAction::toggled, this, &TreesPanel::applyTreeOptionItems);
}

// Builds the whole option set from the check marks. An option that gets a menu item but no line
// here would fall back to its default at each toggle of another item.
void TreesPanel::applyTreeOptionItems() {
    UnitTreeOptions o;
    o.noNpc = GfxNoNpc->isChecked();
    o.noPet = GfxNoPet->isChecked();
    o.noAffiliation = GfxNoAffiliation->isChecked();
    o.alwaysBoss = GfxAlwaysBoss->isChecked();
    o.showInactive = GfxShowInactive->isChecked();
    o.noExternal = GfxNoExternal->isChecked();
    o.onlyInCombat = treeOnlyInCombat1->isChecked();
    // Without a readable log the choice is only stored in the view, where setTreeOptions is not
    // needed yet.
    if (w_.readableLog())
        view_.setTreeOptions(o);
    else
        view_.treeOptions = o;
}

// The same menu serves other places than the spell tree; those go through prepareSpellMenuFor with
// their own spell.
void TreesPanel::buildSpellMenu() {
    SpellPopup = popupMenu(w_.SpellTree, "SpellPopup",
                           [this](const QModelIndex& at) { prepareSpellMenu(at); });
    CheckAll1 = namedAction(SpellPopup, "CheckAll1", "Reset SpellDefaultSelection");
    Resetfullfilter2 = namedAction(SpellPopup, "Resetfullfilter2", "Reset FullDefaultFilter");
    SpellPopup->addSeparator();
    SetAuraWatch2 = namedAction(SpellPopup, "SetAuraWatch2", "Set AuraWatch [All Sources]");
    SetAuraWatchUnit1 = namedAction(SpellPopup, "SetAuraWatchUnit1", "Set AuraWatch [Source: Nil]");
    RemoveAuraWatch2 = namedAction(SpellPopup, "RemoveAuraWatch2", "Remove auraWatch");
    SpellPopup->addSeparator();
    EditSpell2 = namedAction(SpellPopup, "EditSpell2", "EditSpellParams: ");
    SpellInfo1 = namedAction(SpellPopup, "SpellInfo1", "Check [] on web");

    // The filter scope is asked for at the click and not when the menu is built, as it can change
    // in between.
    connect(CheckAll1, &QAction::triggered, this, [this] {
        if (w_.readableLog()) view_.filters.resetSpellSelection(view_.filterScope());
    });
    connect(Resetfullfilter2, &QAction::triggered, this, [this] {
        if (w_.readableLog()) view_.filters.resetDefaultFilter(view_.filterScope());
    });
    // The aura watch items act in StatsViews::connectAuraWatch.
}

void TreesPanel::buildFilterMenus() {
    // Wraps a filter command so that it runs only on a readable log and with the scope of that
    // moment. The returned function holds copies of the command and of this, so it stays valid
    // after onLog itself has gone at the end of this method.
    const auto onLog = [this](auto command) {
        return [this, command] {
            if (w_.readableLog()) command(view_.filters, view_.filterScope());
        };
    };
    tagPopup = new QMenu(w_.FilterTree);
    connect(tagPopup->addAction("Reset TagDefaultFilter"), &QAction::triggered, this,
            onLog([](FilterState& f, const FilterScope& s) { f.resetTagSelection(s); }));
    connect(tagPopup->addAction("Reset DefaultFilter"), &QAction::triggered, this,
            onLog([](FilterState& f, const FilterScope& s) { f.resetDefaultFilter(s); }));
    eventPopup = new QMenu(w_.EventTree);
    connect(eventPopup->addAction("Reset EventDefaultSelection"), &QAction::triggered, this,
            onLog([](FilterState& f, const FilterScope& s) { f.resetKindSelection(s); }));
    connect(eventPopup->addAction("ResetDefaultFilter"), &QAction::triggered, this,
            onLog([](FilterState& f, const FilterScope& s) { f.resetDefaultFilter(s); }));
    // These two menus need no preparation at opening: their commands reset a whole selection and
    // do not depend on the row under the mouse.
    popUpOnRightClick(w_.FilterTree, tagPopup);
    popUpOnRightClick(w_.EventTree, eventPopup);

    customFilterPopup = new QMenu(w_.CustomFilterTree);
    popUpOnRightClick(w_.CustomFilterTree, customFilterPopup,
                      [this](const QModelIndex& at) { prepareCustomFilterMenu(at); });
    saveFilter = customFilterPopup->addAction("Save Filter");
    renameFilter = customFilterPopup->addAction("Rename Filter");
    deleteFilter = customFilterPopup->addAction("Delete Filter");
    // The list is read again only when a filter was really saved; a false result leaves the rows
    // as they are.
    connect(saveFilter, &QAction::triggered, this, [this] {
        if (view_.filters.saveCustomFilter(w_.host())) customModel->reload();
    });
    // There is no row test here, because prepareCustomFilterMenu enables the item for a custom row
    // only; the row is therefore valid when the command runs.
    connect(renameFilter, &QAction::triggered, this, [this] {
        if (view_.filters.renameFilter(w_.host(), size_t(popupFilterRow_))) customModel->reload();
    });
    connect(deleteFilter, &QAction::triggered, this, [this] {
        const size_t row = size_t(popupFilterRow_);
        // Repeats the conditions under which the item is enabled, since the scope and the deletion
        // both need the log at the moment of the click.
        if (!view_.filters.isCustomRow(row) || !w_.readableLog()) return;
        view_.filters.deleteFilter(view_.filterScope(), row);
        customModel->reload();
    });
}

// --- opening

void TreesPanel::prepareUnitTreeMenu(const QModelIndex& at) {
    // Replaces the node of the previous opening in every case, so that a command cannot act on a
    // row from an earlier click.
    popupNode = at.isValid() && w_.readableLog() ? std::optional(unitModel->nodeOf(at))
                                                 : std::nullopt;
    const UnitTree& tree = view_.log().analysis.unitTree;
    // The caption from the last opening is an input here as well as a result. loadedOnce_ stays
    // true once a log with events has been shown, even if an empty one follows.
    const UnitTreeMenu m =
        unitTreeMenu(tree, popupNode, ToggleFocus1->text().toStdString(), loadedOnce_);
    applyMenuItem(Unit1, m.unit);
    applyMenuItem(ToggleFocus1, m.toggleFocus);
    applyMenuItem(UncheckAllPlayers1, m.uncheckAllPlayers);
    applyMenuItem(ResetPlayerStates1, m.resetPlayerStates);
    applyMenuItem(EditUnitParams1, m.editUnitParams);
    applyMenuItem(CheckOnWeb1, m.checkOnWeb);
    applyMenuItem(RegisteredUnits1, m.registeredUnits);
    applyMenuItem(RegisteredSpells1, m.registeredSpells);
    w_.updateRegistryActions(); // shown only while no registry is loaded
    // The group is dropped only now, because unitTreeMenu needed it above. From here on the
    // commands see no node for a group, so they leave it alone.
    if (popupNode && popupNode->level == UnitTreeNode::Level::group) popupNode.reset();
}

// Gives the entry for entry rows only; a group, an instance or an empty popupNode gives null. The
// log is tested again because the call can come later than the opening, and the index is looked up
// in the present tree.
tUnitInfo* TreesPanel::popupEntry() const {
    if (!popupNode || popupNode->level != UnitTreeNode::Level::entry || !w_.readableLog())
        return nullptr;
    return view_.log().analysis.unitTree.entries[popupNode->index].entry;
}

// A search leaves rows out of the tree, so the row on screen need not be the index in spellTree;
// coreRow translates it first.
void TreesPanel::prepareSpellMenu(const QModelIndex& at) {
    std::optional<int32_t> spell;
    if (at.isValid() && w_.readableLog())
        spell = view_.filters.spellTree[spellModel->coreRow(at.row())].id;
    prepareSpellMenuFor(spell, true);
}

// Sets popupSpell for the commands that run after the opening, then writes the items. Without a
// readable log the spell is dropped, whatever the caller passed.
void TreesPanel::prepareSpellMenuFor(std::optional<int32_t> spell, bool inSpellTree) {
    popupSpell = w_.readableLog() ? spell : std::nullopt;
    SpellMenuContext c;
    c.popupSpell = popupSpell;
    c.inSpellTree = inSpellTree;
    // Taken from the tool bar button, so that the menu item and the button agree on whether there
    // is anything to reset.
    c.resetFilterEnabled = w_.gfx_ResetFilter->isEnabled();
    c.detailUnit = view_.graph.detailUnit;
    c.watchedSpell = w_.graphView().graph().g.auraWatch.spell;
    const SpellMenu m = spellMenu(view_.log().spells, c);
    applyMenuItem(CheckAll1, m.checkAll);
    applyMenuItem(Resetfullfilter2, m.resetFullFilter);
    applyMenuItem(SetAuraWatch2, m.setAuraWatch);
    applyMenuItem(SetAuraWatchUnit1, m.setAuraWatchUnit);
    applyMenuItem(RemoveAuraWatch2, m.removeAuraWatch);
    applyMenuItem(EditSpell2, m.editSpell);
    applyMenuItem(SpellInfo1, m.spellInfo);
}

// Row -1 stands for an opening beside the rows. It must be tested before the cast, since
// size_t(-1) is the largest index there is. Saving does not depend on the row, so it has its own
// condition.
void TreesPanel::prepareCustomFilterMenu(const QModelIndex& at) {
    popupFilterRow_ = at.isValid() ? at.row() : -1;
    const bool custom = popupFilterRow_ >= 0 && view_.filters.isCustomRow(size_t(popupFilterRow_));
    saveFilter->setEnabled(view_.filters.canSaveFilter());
    renameFilter->setEnabled(custom);
    deleteFilter->setEnabled(custom && w_.readableLog()); // applies the filters to the log
}

} // namespace osk::ui
