// The graph's menus: the context menu of the image (`ImagePopUp`, its
// captions and states from app/GraphMenu.h), the detail modes
// (`menu_detailmode` of ToolButton10, and Action5, Action1..Action4 that
// F1..F5 name) and the focus types of btnFocusType.
#include "analysis/BossDetection.h"
#include "app/GraphMenu.h"
#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "ui/EventListPanel.h"
#include "ui/GraphImage.h"
#include "ui/GraphView.h"
#include "ui/IconIndex.h"
#include "ui/MenuActions.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace osk::ui {
namespace {

// Indexed by detail mode, 0 to 4, for both the button's menu and the key actions.
constexpr const char* kDetailModeCaptions[] = {"View List", "Event Out", "Event In",
                                               "Aura Casted", "Aura Gained"};

} // namespace

// Creates the actions once, with placeholder captions that prepareImageMenu replaces. The handlers
// capture only `this` and look up popupUnit_ and popupEventIndex_ when they are triggered, so one
// set of connections serves every opening of the menu.
void GraphView::buildImageMenu() {
    ImagePopUp = new QMenu(&image_);
    ImagePopUp->setObjectName("ImagePopUp");
    DetailsOnUnit1 = namedAction(ImagePopUp, "DetailsOnUnit1", "Details for : ");
    ShowOnlyUnit1 = namedAction(ImagePopUp, "ShowOnlyUnit1", "Toggle focus on: : ");
    ShowOnlyAllUnit1 =
        namedAction(ImagePopUp, "ShowOnlyAllUnit1", "Toggle focus on all instances of: ");
    ShowOnlySpell1 = namedAction(ImagePopUp, "ShowOnlySpell1", "ShowOnlySpell: ");
    ImagePopUp->addSeparator();
    SetAuraWatch1 = namedAction(ImagePopUp, "SetAuraWatch1", "Set AuraWatch [All Sources]");
    SetAuraWatchUnit2 = namedAction(ImagePopUp, "SetAuraWatchUnit2", "Set AuraWatch [Source: Nil]");
    RemoveAuraWatch1 = namedAction(ImagePopUp, "RemoveAuraWatch1", "Remove auraWatch");
    ImagePopUp->addSeparator();
    ResetMenu = ImagePopUp->addMenu("Reset");
    ResetSel2 = namedAction(ResetMenu, "ResetSel2", "Spell/Event selection");
    ResetSel1 = namedAction(ResetMenu, "ResetSel1", "Unit(s) Focus");
    ResetSel3 = namedAction(ResetMenu, "ResetSel3", "TimePeriod");
    ResetSel4 = namedAction(ResetMenu, "ResetSel4", "Marker");
    ViewEventInList1 = namedAction(ImagePopUp, "ViewEventInList1", "ViewEventInList");
    ImagePopUp->addSeparator();
    UpdateUnit2 = namedAction(ImagePopUp, "UpdateUnit2", "Options for: ");
    UpdateUnitAff2 = namedAction(ImagePopUp, "UpdateUnitAff2", "Options for (boss aff): ");
    EditSpell1 = namedAction(ImagePopUp, "EditSpell1", "EditSpellParams []");
    CheckUnitOnWeb1 = namedAction(ImagePopUp, "CheckUnitOnWeb1", "Check [] on Web");
    CheckSpell2 = namedAction(ImagePopUp, "CheckSpell2", "Check [Spell] on Web");
    ImagePopUp->addSeparator();
    // The window's own action, not a copy: its caption, state and handler stay the window's, so
    // nothing is connected to it here and prepareImageMenu leaves it alone.
    ImagePopUp->addAction(window_.LoadLog1);

    // Wraps a command so that it runs only if the control is acting at the moment of the click,
    // not when the menu was built. The command is captured by value because the returned lambda
    // outlives this method.
    const auto onLog = [this](auto command) {
        return [this, command] {
            if (control_->acting()) command();
        };
    };
    connect(DetailsOnUnit1, &QAction::triggered, this, [this] { control_->detailsForUnit(); });
    // The flag is the sole difference between the two focus entries: false for the unit itself,
    // true for all its instances.
    connect(ShowOnlyUnit1, &QAction::triggered, this,
            onLog([this] { view_.toggleUnitFocus(popupUnit_, false); }));
    connect(ShowOnlyAllUnit1, &QAction::triggered, this,
            onLog([this] { view_.toggleUnitFocus(popupUnit_, true); }));
    connect(ShowOnlySpell1, &QAction::triggered, this, onLog([this] {
                // The event is looked up again here since the log may have changed while the menu
                // was open. An event whose spell is 0 or less leaves the filters as they are.
                if (const pEvent* e = popupEvent(); e && e->spell > 0)
                    view_.filters.showOnlySpell(view_.filterScope(), e->spell);
            }));
    connect(SetAuraWatch1, &QAction::triggered, this, [this] {
        // The null source stands for the caption's "All Sources"; the next entry passes the
        // event's own source instead.
        if (const pEvent* e = popupEvent()) control_->setAuraWatch(e->spell, nullptr);
    });
    connect(SetAuraWatchUnit2, &QAction::triggered, this, [this] {
        if (const pEvent* e = popupEvent()) control_->setAuraWatch(e->spell, e->source);
    });
    connect(RemoveAuraWatch1, &QAction::triggered, this, [this] { control_->removeAuraWatch(); });
    connect(ResetSel2, &QAction::triggered, this, onLog([this] {
                // Repaints only when the reset reports true.
                if (view_.filters.resetDefaultFilter(view_.filterScope())) image_.update();
            }));
    connect(ResetSel1, &QAction::triggered, this,
            onLog([this] { view_.resetFocus(Refresh::focusChange); }));
    connect(ResetSel3, &QAction::triggered, this, [this] { control_->clearSelection(); });
    connect(ResetSel4, &QAction::triggered, this, [this] { control_->removeMarker(); });
    connect(ViewEventInList1, &QAction::triggered, this, onLog([this] {
                // popupEvent() serves as the range check: past it the index is neither negative
                // nor beyond the log, so the cast to size_t keeps its value.
                if (popupEvent()) window_.eventList().viewEventInList(size_t(popupEventIndex_));
            }));
    connect(UpdateUnit2, &QAction::triggered, this, [this] {
        if (popupUnit_) window_.EditUnitFromMain(popupUnit_->entry);
    });
    connect(UpdateUnitAff2, &QAction::triggered, this, onLog([this] {
                if (!popupUnit_) return;
                // The boss is worked out again at the click rather than kept from the opening.
                // This reads the log's units, hence the onLog wrapper. A result of 0 or less means
                // there is no boss to edit, the same test that prepareImageMenu makes.
                const int32_t boss = affiliatedBoss(popupUnit_, view_.log().units);
                if (boss > 0) window_.EditUnitFromMain(view_.log().units.npcEntry(boss));
            }));
    connect(EditSpell1, &QAction::triggered, this, [this] {
        if (const pEvent* e = popupEvent()) window_.EditSpellFromMain(e->spell);
    });
    connect(CheckUnitOnWeb1, &QAction::triggered, this, [this] {
        if (popupUnit_) window_.openUnitLink(popupUnit_->entry);
    });
    connect(CheckSpell2, &QAction::triggered, this, [this] {
        if (const pEvent* e = popupEvent()) window_.openSpellLink(e->spell);
    });
}

// The event of the hint when the menu opened, while the log still holds it.
const pEvent* GraphView::popupEvent() const {
    // The index is kept rather than a pointer, and is resolved against the current log on each
    // call. With index 120, a log of 100 events gives null, as does a negative index or a log in
    // flux. Callers must test the result and should not store it across a load.
    const LoadedLog* log = window_.readableLog();
    if (!log || popupEventIndex_ < 0 || size_t(popupEventIndex_) >= log->events.size())
        return nullptr;
    return &log->events[size_t(popupEventIndex_)];
}

// Copies the hovered unit and the hinted event out of the graph state, so that the menu's commands
// keep their target even if the hover state changes afterwards. It has to run before the menu is
// shown, or the captions and targets are those of the opening before. The copies go into a
// context, graphMenu turns that into captions and states, and these are then applied action by
// action.
void GraphView::prepareImageMenu() {
    const rGraph& g = graph_.g;
    popupUnit_ = g.hoverUnit;
    popupEventIndex_ = g.hintEvent;
    LoadedLog& log = view_.log();
    GraphMenuContext c;
    c.hoverUnit = popupUnit_;
    // Reads popupEventIndex_, so the index must be assigned before this call.
    c.hintEvent = popupEvent();
    c.detailModeShown = g.detailMode != DetailMode::overview;
    c.focusActive = g.focusActive;
    c.selectionExists = g.selection.state != SelectionState::none;
    // A marker time of 0 counts as no marker.
    c.markerSet = g.markerTime != 0;
    c.filterSelectionSet = filterSelectionChanged(view_.filters);
    c.watchedSpell = g.auraWatch.spell;
    // Without a unit, or with no boss for it, the context keeps its default for the affiliated
    // boss.
    if (popupUnit_)
        if (const int32_t boss = affiliatedBoss(popupUnit_, log.units); boss > 0)
            c.affiliatedBoss = log.units.npcEntry(boss);
    // The captions and states are all decided in this call. A new menu entry needs its action in
    // buildImageMenu, its field here and its line below, each action paired with its own field.
    const GraphMenu m = graphMenu(log.spells, c);
    applyMenuItem(DetailsOnUnit1, m.detailsOnUnit);
    applyMenuItem(ShowOnlyUnit1, m.showOnlyUnit);
    applyMenuItem(ShowOnlyAllUnit1, m.showOnlyAllUnit);
    applyMenuItem(ShowOnlySpell1, m.showOnlySpell);
    applyMenuItem(SetAuraWatch1, m.setAuraWatch);
    applyMenuItem(SetAuraWatchUnit2, m.setAuraWatchUnit);
    applyMenuItem(RemoveAuraWatch1, m.removeAuraWatch);
    applyMenuItem(ResetSel2, m.resetFilter);
    applyMenuItem(ResetSel1, m.resetFocus);
    applyMenuItem(ResetSel3, m.resetTime);
    applyMenuItem(ResetSel4, m.resetMarker);
    applyMenuItem(ViewEventInList1, m.viewEventInList);
    applyMenuItem(UpdateUnit2, m.updateUnit);
    applyMenuItem(UpdateUnitAff2, m.updateUnitAff);
    applyMenuItem(EditSpell1, m.editSpell);
    applyMenuItem(CheckUnitOnWeb1, m.checkUnitOnWeb);
    applyMenuItem(CheckSpell2, m.checkSpell);
}

// gfxDetail0..gfxDetail4 in the button's menu, each the mode of its last
// digit; Action5 (View List) and Action1..Action4 are the same modes under
// F1..F5, which the graph's keys take (the shortcuts are shown, not
// registered: the keys go to the graph before any control).
void GraphView::buildDetailModeMenu() {
    menu_detailmode = new QMenu(window_.ToolButton10);
    menu_detailmode->setObjectName("menu_detailmode");
    // Ordered by mode, which is why Action5 comes first. Mode 0 gives Action5, F1 and gfxDetail0;
    // mode 3 gives Action3, F4, gfxDetail3 and the caption "Aura Casted". Both arrays must keep
    // the same order, as the loop indexes them together.
    QAction** actions[] = {&Action5, &Action1, &Action2, &Action3, &Action4};
    const char* actionNames[] = {"Action5", "Action1", "Action2", "Action3", "Action4"};
    for (int mode = 0; mode < 5; ++mode) {
        // Qt numbers the function keys consecutively, so adding mode 2 to F1 gives F3.
        const QKeySequence key(Qt::Key(Qt::Key_F1 + mode));
        // A reference to the member pointer itself, so the assignment below fills Action5 or
        // Action1 to Action4.
        QAction*& action = *actions[mode];
        action = new QAction(kDetailModeCaptions[mode], this);
        action->setObjectName(actionNames[mode]);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, mode] { control_->chooseDetailMode(mode); });
        // Held in a named variable because constData() points into it during the call below.
        const QByteArray item = "gfxDetail" + QByteArray::number(mode);
        gfxDetail[mode] = namedAction(menu_detailmode, item.constData(), kDetailModeCaptions[mode]);
        gfxDetail[mode]->setShortcut(key);
        gfxDetail[mode]->setShortcutContext(Qt::WidgetShortcut);
        // The menu item only triggers the matching action, whose handler chooses the mode.
        // Connecting the item to the control as well would choose it twice for one click.
        connect(gfxDetail[mode], &QAction::triggered, action, &QAction::trigger);
    }
    window_.ToolButton10->setMenu(menu_detailmode);
    window_.ToolButton10->setPopupMode(QToolButton::InstantPopup);
}

// focusmode01, focusmode11, focusmode21: the type is the name's last but
// one digit.
void GraphView::buildFocusTypeMenu() {
    FocusTypeMenu = new QMenu(window_.btnFocusType);
    focusmode01 = namedAction(FocusTypeMenu, "focusmode01", "FocusMode: Source-Dest events");
    focusmode11 = namedAction(FocusTypeMenu, "focusmode11", "FocusMode: Source events");
    focusmode21 = namedAction(FocusTypeMenu, "focusmode21", "FocusMode: Dest events");
    for (QAction* a : {focusmode01, focusmode11, focusmode21}) {
        // For "focusmode21", 11 characters long, this reads index 9, the '2', and gives type 2;
        // "focusmode01" gives 0. The object name must therefore keep its two closing digits, and
        // renaming an action changes the type it selects.
        const int type = a->objectName().at(a->objectName().size() - 2).digitValue();
        connect(a, &QAction::triggered, this, [this, type] { chooseFocusType(type); });
    }
    window_.btnFocusType->setMenu(FocusTypeMenu);
    window_.btnFocusType->setPopupMode(QToolButton::InstantPopup);
}

// The type, its image (46 + type), then as btnFocusMode: with a focus the
// views and the event list follow.
void GraphView::chooseFocusType(int type) {
    // Type and icon are set before the check below, so a choice made without a log or a focus is
    // still kept in the view state. Only the refreshes depend on an active focus.
    view_.focusType = type;
    window_.btnFocusType->setIcon(window_.icons().tool(kIconFocusSourceDest + type));
    if (!control_->acting() || !view_.graph.focusActive) return;
    view_.refreshViews(Refresh::focusChange);
    view_.refreshList();
}

} // namespace osk::ui
