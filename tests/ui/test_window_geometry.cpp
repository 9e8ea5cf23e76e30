// The window's place and proportions through the preferences: the same
// geometry after restarts, and a right-hand panel that grows with the window.
#include "UiTestSupport.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using osk::test::WindowFixture;

std::string text(const QRect& r) {
    return QString("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

struct Started {
    QRect frame;
    osk::rPrefs saved;
};

// One run of the program on these settings: shown, then the settings it
// would write at exit.
Started startAndClose(const osk::rPrefs& prefs, const std::function<void(osk::ui::TForm1&)>& use) {
    osk::ui::TForm1Options options;
    options.prefs = prefs;
    WindowFixture f(std::move(options));
    osk::ui::TForm1& w = *f.window;
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    if (use) use(w);
    Started s{w.frameGeometry(), {}};
    w.savePrefs(); // the fixture's window never writes the file
    s.saved = w.prefs();
    return s;
}

// The platform puts a frame around the window (the offscreen one too), so a
// position saved from the client area and restored as the frame's would
// move the window by the frame at every start.
TEST(WindowGeometry, ThreeRestartsGiveTheSameGeometry) {
    osk::rPrefs prefs = osk::initialPrefs(OSK_BIN_DIR);
    prefs.windowLeft = 120;
    prefs.windowTop = 90;
    prefs.windowWidth = 700;
    prefs.windowHeight = 500;
    const Started first = startAndClose(prefs, {});
    Started last = first;
    for (int restart = 1; restart <= 3; ++restart) {
        SCOPED_TRACE(restart);
        last = startAndClose(last.saved, {});
        EXPECT_EQ(text(last.frame), text(first.frame));
    }
    EXPECT_EQ(last.saved.windowLeft, 120);
    EXPECT_EQ(last.saved.windowTop, 90);
    EXPECT_EQ(last.saved.windowWidth, 700);
    EXPECT_EQ(last.saved.windowHeight, 500);
    EXPECT_EQ(last.saved.Panel6Width, prefs.Panel6Width);
}

// Captions fit when each tab is as wide as its icon and text need and the
// tabs stay inside the bar.
bool captionsFit(const QTabWidget* pages) {
    const QTabBar* bar = pages->tabBar();
    const QFontMetrics metrics(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i);
        if (r.right() >= bar->width() ||
            r.width() < metrics.horizontalAdvance(bar->tabText(i)) + 16)
            return false;
    }
    return true;
}

TEST(WindowGeometry, TheRightHandPanelTakesItsShareOfALargerWindow) {
    const osk::rPrefs prefs = osk::initialPrefs(OSK_BIN_DIR); // 800 x 600, panel 219
    int small = 0, large = 0;
    bool fitSmall = true, fitLarge = false;
    const Started s = startAndClose(prefs, [&](osk::ui::TForm1& w) {
        small = w.Panel6->width();
        fitSmall = captionsFit(w.PageControl2);
        w.resize(1800, 1000);
        QCoreApplication::processEvents();
        large = w.Panel6->width();
        fitLarge = captionsFit(w.PageControl2);
        w.resize(800, 600); // back to the size it had
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(small, prefs.Panel6Width);
    EXPECT_GE(large, small + 1000 / 4 - 2); // a quarter of the growth
    EXPECT_FALSE(fitSmall);                 // five tabs in 219 px: elided or scrolled
    EXPECT_TRUE(fitLarge);
    EXPECT_EQ(s.saved.Panel6Width, prefs.Panel6Width);

    // Closed maximised, the window keeps the panel width of its restored
    // state: the next start would otherwise restore a wider panel each time.
    osk::rPrefs restored = prefs;
    restored.windowWidth = 500;
    restored.windowHeight = 400;
    restored.Panel6Width = 150;
    int maximisedPanel = 0;
    const Started maximised = startAndClose(restored, [&](osk::ui::TForm1& w) {
        w.setWindowState(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        maximisedPanel = w.Panel6->width();
    });
    EXPECT_GT(maximisedPanel, restored.Panel6Width + 40);
    EXPECT_EQ(maximised.saved.Panel6Width, restored.Panel6Width);
    EXPECT_EQ(maximised.saved.windowWidth, restored.windowWidth);
}

} // namespace
