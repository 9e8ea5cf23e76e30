#include "ui/StatsViews.h"

#include "app/ViewState.h"
#include "ui/DispelPanel.h"
#include "ui/StatTreePanel.h"
#include "ui/TForm1.h"
#include "ui/TreesPanel.h"
#include "ui/UnitPanel.h"

#include <QAction>

namespace osk::ui {

StatsViews::StatsViews(TForm1& window, ViewState& view)
    : QObject(&window), w_(window), view_(view), statTree_(new StatTreePanel(window, view)),
      unitPanel_(new UnitPanel(window, view)), dispels_(new DispelPanel(window, view)) {
    // They go with this object, before the view state they read.
    for (QObject* part : std::initializer_list<QObject*>{statTree_, unitPanel_, dispels_})
        part->setParent(this);
    view_.onStatsViewsRefreshed = [this](int flags) { refreshed(flags); };
    connectAuraWatch();
}

StatsViews::~StatsViews() {
    view_.onStatsViewsRefreshed = nullptr;
}

void StatsViews::logAboutToBeReplaced() {
    statTree_->logAboutToBeReplaced();
    unitPanel_->logAboutToBeReplaced();
    dispels_->logAboutToBeReplaced();
}

void StatsViews::refreshed(int flags) {
    statTree_->refreshed(flags);
    dispels_->refreshed(flags);
    unitPanel_->refreshed(flags);
}

// "Set AuraWatch" (any caster), "Set AuraWatchUnit" (cast by the detail
// unit) and "Remove AuraWatch" of the spell menu; the view state has the
// graph draw the lines.
void StatsViews::connectAuraWatch() {
    TreesPanel& trees = w_.trees();
    trees.prepareSpellMenuFor(std::nullopt, true); // no spell yet: the items are off
    connect(trees.SetAuraWatch2, &QAction::triggered, this, [this, &trees] {
        if (!w_.readableLog() || !trees.popupSpell) return;
        view_.setAuraWatch(*trees.popupSpell, nullptr);
    });
    connect(trees.SetAuraWatchUnit1, &QAction::triggered, this, [this, &trees] {
        if (!w_.readableLog() || !trees.popupSpell || !view_.graph.detailUnit) return;
        view_.setAuraWatch(*trees.popupSpell, view_.graph.detailUnit);
    });
    connect(trees.RemoveAuraWatch2, &QAction::triggered, this, [this] {
        if (!w_.readableLog()) return;
        view_.removeAuraWatch();
    });
}

} // namespace osk::ui
