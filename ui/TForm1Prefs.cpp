// The main window and the preferences: setting the controls from them at
// start-up, and copying the controls back before they are written when the
// window closes.
#include "ui/TForm1.h"

#include "ui/StatTreePanel.h"
#include "ui/StatsViews.h"

#include "app/ViewState.h"

#include <QSplitter>
#include <QToolButton>

namespace osk::ui {
namespace {

// Tool buttons whose pressed state is kept in the preferences.
struct PrefButton {
    const char* name;
    bool rPrefs::*pressed;
};
constexpr PrefButton kPrefButtons[] = {
    {"Stat_ShowActDps", &rPrefs::Stat_ShowActDps},
    {"GfxDrawStatsWidget", &rPrefs::GfxDrawStatsWidget},
    {"Stat_NoEnemyHeal", &rPrefs::Stat_NoEnemyHeal},
    {"Stat_NoFriendDamage", &rPrefs::Stat_NoFriendDamage},
    {"Stat_absorb", &rPrefs::Stat_absorb},
    {"btnAbsorb", &rPrefs::Stat_absorb}, // follows Stat_absorb
    {"Stat_MergeAbsorb", &rPrefs::Stat_MergeAbsorb},
    {"useFilterInArray", &rPrefs::useFilterInArray},
    {"GfxRaidDpsOut", &rPrefs::GfxRaidDpsOut},
    {"GfxRaidDpsIn", &rPrefs::GfxRaidDpsIn},
    {"GfxRaidHpsOut", &rPrefs::GfxRaidHpsOut},
    {"GfxRaidEffHpsOut", &rPrefs::GfxRaidEffHpsOut},
    {"GfxDrawMarks", &rPrefs::GfxDrawMarks},
    {"relativeRatio", &rPrefs::relativeRatio},
    {"LineOnBG", &rPrefs::LineOnBG},
};

} // namespace

void TForm1::applyPrefsToControls() {
    for (const PrefButton& b : kPrefButtons)
        if (auto* button = findChild<QToolButton*>(b.name))
            button->setChecked(setup_.prefs.*b.pressed);
}

void TForm1::copyControlsToPrefs() {
    for (const PrefButton& b : kPrefButtons)
        if (auto* button = findChild<QToolButton*>(b.name);
            button && b.name != std::string_view("btnAbsorb"))
            setup_.prefs.*b.pressed = button->isChecked();
    // The client area of the restored window, as applyGeometry puts it back.
    const QRect normal = normalGeometry();
    setup_.prefs.windowWidth = normal.width();
    setup_.prefs.windowHeight = normal.height();
    setup_.prefs.windowTop = normal.top();
    setup_.prefs.windowLeft = normal.left();
    // The right-hand panel grows with a maximised window; its width then
    // would widen the restored window's panel at every start.
    if (windowState() == Qt::WindowNoState)
        setup_.prefs.Panel6Width = MainSplitter->sizes().value(1, setup_.prefs.Panel6Width);
    const QList<int> right = RightSplitter->sizes();
    setup_.prefs.customFilterTreeHeight = right.value(1, setup_.prefs.customFilterTreeHeight);
    setup_.prefs.Panel7Height = right.value(2, setup_.prefs.Panel7Height);
    graphView_->saveSizes(setup_.prefs);
    setup_.prefs.statNameColumnWidth = statsViews_->statTree().nameColumnWidth();
    if (Panel25->isVisible())
        setup_.prefs.Panel25Height = PagesSplitter->sizes().value(1, setup_.prefs.Panel25Height);
    storeTreePrefs(*view_, setup_.prefs);
    setup_.prefs.customFilters = view_->filters.customFiltersText();
}

void TForm1::savePrefs() {
    copyControlsToPrefs();
    if (ownsPrefsFile_) SavePrefs(setup_.prefs, setup_.paths.prefsFile());
}

} // namespace osk::ui
