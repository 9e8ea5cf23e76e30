// The main window and the preferences: reading them at start-up, setting
// the controls from them, and copying the controls back before they are
// written when the window closes.
#include "ui/TForm1.h"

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

void TForm1::readPrefs(std::optional<rPrefs> given) {
    ownsPrefsFile_ = !given;
    if (given) {
        prefs_ = std::move(*given);
        return;
    }
    prefs_ = initialPrefs(paths_.programDir);
    seedSettings(paths_, {});
    LoadPrefs(prefs_, paths_.defaultPrefsFile(), paths_.prefsFile(), ctx_);
}

void TForm1::applyPrefsToControls() {
    for (const PrefButton& b : kPrefButtons)
        if (auto* button = findChild<QToolButton*>(b.name)) button->setChecked(prefs_.*b.pressed);
}

void TForm1::copyControlsToPrefs() {
    for (const PrefButton& b : kPrefButtons)
        if (auto* button = findChild<QToolButton*>(b.name);
            button && b.name != std::string_view("btnAbsorb"))
            prefs_.*b.pressed = button->isChecked();
    const QRect normal = normalGeometry();
    prefs_.windowWidth = normal.width();
    prefs_.windowHeight = normal.height();
    prefs_.windowTop = normal.top();
    prefs_.windowLeft = normal.left();
    prefs_.Panel6Width = MainSplitter->sizes().value(1, prefs_.Panel6Width);
    const QList<int> right = RightSplitter->sizes();
    prefs_.customFilterTreeHeight = right.value(1, prefs_.customFilterTreeHeight);
    prefs_.Panel7Height = right.value(2, prefs_.Panel7Height);
    if (Panel25->isVisible())
        prefs_.Panel25Height = PagesSplitter->sizes().value(1, prefs_.Panel25Height);
}

void TForm1::savePrefs() {
    copyControlsToPrefs();
    if (ownsPrefsFile_) SavePrefs(prefs_, paths_.prefsFile());
}

} // namespace osk::ui
