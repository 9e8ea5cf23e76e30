// The hint window on the offscreen platform: its size and place on the
// screen, the hover hints of tool buttons, tabs and trees routed to it,
// what it paints, and the copy command of the HTML viewers.
#include "UiTestSupport.h"
#include "report/EventHint.h"
#include "ui/HintDispatcher.h"
#include "ui/TCartoHint.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using osk::test::WindowFixture;
using osk::ui::TCartoHint;

// What Qt sends once the mouse has rested over `w` at `pos`.
void restMouse(QWidget* w, QPoint pos) {
    QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &help);
}

// The window with its hint window drawn over it where it shows, as the
// screen would look.
QImage windowWithHint(osk::ui::TForm1& w) {
    QImage shot = w.grab().toImage();
    QPainter p(&shot);
    p.drawImage(w.CartoHint->geometry().topLeft() - w.geometry().topLeft(),
                w.CartoHint->grab().toImage());
    return shot;
}

void saveShot(const QImage& image, const char* name) {
    if (const QByteArray dir = qgetenv("OSK_SCREENSHOT_DIR"); !dir.isEmpty())
        image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
            .save(QString::fromUtf8(dir) + "/" + name);
}

int darkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ++n;
    return n;
}

TEST(CartoHint, IsOnePopUpThatNeverTakesTheFocus) {
    WindowFixture f;
    TCartoHint* hint = f.window->findChild<TCartoHint*>("TCartoHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint, f.window->CartoHint);
    EXPECT_EQ(f.window->findChildren<TCartoHint*>().size(), 1);
    EXPECT_TRUE(hint->windowFlags() & Qt::ToolTip);
    EXPECT_TRUE(hint->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(hint->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(hint->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(hint->isVisible());
}

TEST(CartoHint, Is350WideAtMostPlusItsSidesAndStaysOnTheScreen) {
    WindowFixture f;
    TCartoHint& hint = *f.window->CartoHint;
    // Two spaces of 350: the first fills the line exactly, the second wraps.
    const QString full = "<space size=350><space size=350>x";
    EXPECT_EQ(hint.CalcHintRect(100, full).width(), 350 + 2 * 3);
    EXPECT_EQ(hint.CalcHintRect(100, "<body side=7>" + full).width(), 350 + 2 * 7);
    EXPECT_EQ(hint.CalcHintRect(100, "<body smax=200 side=7><space size=200><space size=9>x").width(),
              200 + 2 * 7);
    // An item wider than the line stands alone on it, at its width.
    EXPECT_EQ(hint.CalcHintRect(100, "<body smax=200 side=7>" + full).width(), 350 + 2 * 7);
    QString words;
    for (int i = 0; i < 100; ++i) words += "words ";
    const QRect wrapped = hint.CalcHintRect(0, words);
    EXPECT_LE(wrapped.width(), 350 + 2 * 3);
    EXPECT_GT(wrapped.height(), 5 * hint.fontMetrics().height());

    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    hint.ActivateHint(QRect(desk.right() - 10, desk.bottom() - 10, 200, 100), "near the corner");
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(desk.contains(hint.geometry())) << hint.geometry().x() << "," << hint.geometry().y();
    EXPECT_EQ(hint.geometry().size(), QSize(200, 100));
    hint.ActivateHint(QRect(desk.left() - 50, desk.top() - 50, 200, 100), "off the top left");
    EXPECT_EQ(hint.geometry().topLeft(), desk.topLeft());
    QTimer* hide = hint.findChild<QTimer*>();
    ASSERT_NE(hide, nullptr);
    EXPECT_TRUE(hide->isActive());
    EXPECT_EQ(hide->interval(), 30000);
    hint.hideHint();
    EXPECT_FALSE(hint.isVisible());
}

TEST(CartoHint, HoverHintsOfButtonsTabsAndTreesGoThroughIt) {
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    // The whole window on the offscreen screen, where the hint must stay.
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    w.setGeometry(desk.adjusted(0, 0, 0, 0));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TCartoHint& hint = *w.CartoHint;

    restMouse(w.LoadLogBut, QPoint(5, 5));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.hint(), w.LoadLogBut->toolTip());
    EXPECT_FALSE(w.LoadLogBut->toolTip().isEmpty());
    EXPECT_FALSE(QToolTip::isVisible());
    saveShot(windowWithHint(w), "hint-tool-button.png");

    // A click sends it away.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w.LoadLogBut->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.MainToolBar, &press);
    EXPECT_FALSE(hint.isVisible());

    // A tab: its own hint, not the page control's.
    QTabBar* tabs = w.PageControl1->tabBar();
    const int stats = w.PageControl1->indexOf(w.StatsSheet);
    restMouse(tabs, tabs->tabRect(stats).center());
    EXPECT_EQ(hint.hint(), w.PageControl1->tabToolTip(stats));
    EXPECT_FALSE(hint.hint().isEmpty());

    // Below the rows of a tree: the hint of the tree; on a row, the row's.
    QWidget* filters = w.CustomFilterTree->viewport();
    restMouse(filters, QPoint(10, filters->height() - 5));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.hint(), w.CustomFilterTree->toolTip());
    saveShot(windowWithHint(w), "hint-custom-filter-tree.png");
    const QModelIndex row = w.CustomFilterTree->model()->index(0, 0);
    restMouse(filters, w.CustomFilterTree->visualRect(row).center());
    EXPECT_EQ(hint.hint(), row.data(Qt::ToolTipRole).toString());
    EXPECT_TRUE(hint.hint().contains("DefautFilter"));

    // A widget that shows its own hints is left alone.
    w.Imagemap->setProperty("oskOwnHints", true);
    w.Imagemap->setToolTip("not through the dispatcher");
    hint.hideHint();
    restMouse(w.Imagemap, QPoint(10, 10));
    EXPECT_FALSE(hint.isVisible());
}

// A hint of the shipped event template, as the graph shows it: the
// markup is drawn, on the hint's background, inside its rectangle.
TEST(CartoHint, PaintsTheMarkupOnItsBackground) {
    WindowFixture f;
    TCartoHint& hint = *f.window->CartoHint;
    const QString markup = "<body side=5 color=12640511><b>SPELL_DAMAGE</b> 00:01:02.03<br>"
                           "Aria <font color=8421504>&gt;</font> Ragnaros<br>"
                           "Fireball [<font color=33023>Fire</font>] <b>12000</b> CRIT";
    hint.showHint(QPoint(100, 100), markup);
    ASSERT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.background(), QColor(0xFF, 0xE0, 0xC0)); // 12640511 is 0x00C0E0FF: BGR
    const QImage shot = hint.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), hint.size());
    EXPECT_EQ(QColor(shot.pixel(3, shot.height() / 2)), hint.background());
    EXPECT_GT(darkPixels(shot), 100); // the text
    bool fire = false;                // the school's colour: FF8000
    for (int y = 0; y < shot.height() && !fire; ++y)
        for (int x = 0; x < shot.width() && !fire; ++x) {
            const QColor c(shot.pixel(x, y));
            fire = c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 60;
        }
    EXPECT_TRUE(fire);
}

// Five events of a small log through the shipped hint.tpl, joined as the
// graph joins them: the whole hint fits on the screen and shows them all.
TEST(CartoHint, ShowsEventHintsOfTheShippedTemplate) {
    QTemporaryDir dir;
    const QString log = dir.filePath("raid.txt");
    osk::test::writeFile(log, osk::test::combatLog(20));
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.loadLog(log);
    ASSERT_NE(w.readableLog(), nullptr);
    ASSERT_GE(w.readableLog()->events.size(), 5u);
    QString hint;
    for (int i = 4; i >= 0; --i) {
        if (i < 4) hint += "<bl size=5><bl size=10 dummy=false>";
        hint += QString::fromStdString(
            osk::FillEventHint(w.templates(), *w.readableLog(), w.readableLog()->events[size_t(i)], 0));
    }
    EXPECT_TRUE(hint.contains("SPELL_DAMAGE"));
    EXPECT_FALSE(hint.contains("%EVENT"));
    w.CartoHint->showHint(w.Imagemap->mapToGlobal(QPoint(200, 100)), hint);
    ASSERT_TRUE(w.CartoHint->isVisible());
    EXPECT_LE(w.CartoHint->width(), 350 + 2 * 5);
    EXPECT_GT(w.CartoHint->height(), 5 * 3 * w.CartoHint->fontMetrics().height());
    EXPECT_GT(darkPixels(w.CartoHint->grab().toImage()), 500);
    saveShot(windowWithHint(w), "hint-events.png");
}

TEST(CopyCommand, CopiesTheSelectionOfTheFocusedViewer) {
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.Clipboard1->text(), QString("clipboard"));
    EXPECT_EQ(w.Clipboard1->shortcut(), QKeySequence("Ctrl+C"));

    QClipboard* clipboard = QApplication::clipboard();
    w.ReadMeViewer->setFocus();
    ASSERT_TRUE(w.ReadMeViewer->hasFocus());
    w.ReadMeViewer->selectAll();
    clipboard->setText("before");
    QTest::keyClick(w.ReadMeViewer, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), w.ReadMeViewer->textCursor().selection().toPlainText());
    EXPECT_NE(clipboard->text(), QString("before"));

    w.PageControl1->setCurrentWidget(w.StatsSheet);
    w.htmlstats->setHtml("<b>Damage done</b> 1234");
    w.htmlstats->setFocus();
    ASSERT_TRUE(w.htmlstats->hasFocus());
    w.htmlstats->selectAll();
    w.Clipboard1->trigger();
    EXPECT_EQ(clipboard->text(), QString("Damage done 1234"));

    // Neither viewer has the focus: the command copies nothing.
    clipboard->setText("kept");
    w.StatTree->setFocus();
    w.Clipboard1->trigger();
    EXPECT_EQ(clipboard->text(), QString("kept"));
}

} // namespace
