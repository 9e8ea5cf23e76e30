// The graph answering mouse, wheel, keys and scroll bars in the window
// (offscreen, with QTest's events): the Ctrl selection and its reset, the
// marker, the Alt measure and the Alt+Ctrl ruler, panning and zooming, the
// keys and the text field that keeps them, the hint's own timer, the
// context menu's captions and states, the detail-mode and focus-type
// menus, one rebuild for many check clicks, and the controls --dump-ui lists.
#include "UiTestSupport.h"
#include "app/ViewState.h"
#include "graph/GraphTime.h"
#include "graph/rGraph.h"
#include "model/UnitOps.h"
#include "tests/support/SampleLog.h"
#include "ui/ChatView.h"
#include "ui/EventListPanel.h"
#include "ui/InputReplay.h"
#include "ui/TCartoHint.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using osk::test::WindowFixture;
namespace L = osk::SelectionState;

// The window on the sample at a size of its own, its graph in front.
struct GraphWindow : WindowFixture {
    // Each reference is bound from the one before it, so the declaration order must stay as it is.
    // They alias the live window and graph, so a test reads the current state through them after
    // every step without fetching it again.
    osk::ui::TForm1& w = *window;
    osk::ui::GraphView& view = w.graphView();
    osk::Graph& graph = view.graph();
    osk::rGraph& g = graph.g;
    QWidget* image = w.Imagemap;

    // The window is shown and laid out before the load, and the closing repaint draws at once,
    // without waiting for the event loop. The tests read rows, layout and detect.store straight
    // after construction and count on that drawing.
    GraphWindow() {
        w.resize(1100, 750);
        w.show();
        QApplication::processEvents();
        w.loadLog(QString::fromStdString(osk::test::sampleLogPath().string()));
        QApplication::processEvents();
        w.Imagemap->repaint();
    }
    // Uses the view start and zoom of the moment, so a point taken before a pan or a zoom no
    // longer stands for the same time afterwards.
    int xOf(int32_t t) const { return osk::pixelOfTime(graph, t); }
    QPoint at(int32_t t, int y = 200) const { return {xOf(t), y}; }
    // The y of the middle of the row of a unit, -1 when it has none.
    int rowOf(const osk::tUnitData* u) const {
        // The 10 is a fixed distance below the row's top: row 2 gives rowsTop() + 2 *
        // unitRowHeight + 10. It must stay smaller than the row height, or the point falls into
        // the next row.
        const int r = graph.rows.rowIndex(u);
        return r < 0 ? -1 : graph.layout.rowsTop() + r * graph.metrics.unitRowHeight + 10;
    }
    // The events queued by the click are run before returning, so the checks that follow see their
    // effects too.
    void click(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(image, Qt::LeftButton, m, p);
        QApplication::processEvents();
    }
    // With the focus on the image (the first move over it only takes it).
    void hover(QPoint p) {
        image->setFocus();
        QTest::mouseMove(image, p);
        QApplication::processEvents();
    }
    void key(int k, Qt::KeyboardModifiers m = {}) {
        // The key goes to the widget that holds the focus, as a user's would, and to the window
        // when none does. The tests choose the receiver by calling setFocus first.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key(k),
                        m);
        QApplication::processEvents();
    }
    void wheel(QPoint p, int delta) {
        // The pixel delta is left empty and the angle delta carries the turn; 120 is one notch of
        // an ordinary wheel.
        QWheelEvent e(p, image->mapToGlobal(p), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(image, &e);
        QApplication::processEvents();
    }
};

// A macro and not a function, because GTEST_SKIP returns only from the function it stands in. It
// has to come before the GraphWindow, whose constructor loads the sample.
#define NEEDS_SAMPLE()                                                                            \
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log"

TEST(GraphInteraction, CtrlClicksSelectARangeThatEveryViewFollowsAndTheButtonClears) {
    NEEDS_SAMPLE();
    GraphWindow f;
    osk::setViewStart(f.graph, f.w.loadedLog(), f.g.viewStart); // at a whole second
    // Times count hundredths of a second, so these lie 30 s and 90 s after the view start. At the
    // first zoom of 50 hundredths a pixel that is 60 and 180 px from its left edge.
    const int32_t a = f.g.viewStart + 3000, b = f.g.viewStart + 9000;
    // The later end is clicked first: the range must come out ordered, with start at a and end at
    // b, whichever click came first.
    f.click(f.at(b), Qt::ControlModifier);
    EXPECT_EQ(f.g.selection.state, L::startOnly);
    f.click(f.at(a), Qt::ControlModifier);
    const osk::rSelection& s = f.w.selection();
    EXPECT_EQ(s.state, L::range);
    // The ends are compared with the times of the clicked pixels and not with a and b, since a
    // click carries only a pixel and one pixel covers half a second here.
    EXPECT_EQ(s.start, osk::timeAtPixel(f.graph, f.xOf(a)));
    EXPECT_EQ(s.end, osk::timeAtPixel(f.graph, f.xOf(b)));
    EXPECT_EQ(s.name, osk::kCustomSelectionName);
    EXPECT_TRUE(f.w.ToolButton17->isEnabled());
    EXPECT_EQ(f.w.view().stats.range.firstIndex, s.firstIndex); // the statistics of the range
    EXPECT_EQ(f.w.view().stats.range.end, s.end);
    // The button is clicked without running the event queue afterwards, so the selection must be
    // cleared within the click itself.
    QTest::mouseClick(f.w.ToolButton17, Qt::LeftButton);
    EXPECT_EQ(f.g.selection.state, L::none);
    EXPECT_FALSE(f.w.ToolButton17->isEnabled());
}

TEST(GraphInteraction, ShiftSetsTheMarkerAltDragsMeasureAndAltCtrlClicksTheRuler) {
    NEEDS_SAMPLE();
    GraphWindow f;
    f.click({600, 300}, Qt::ShiftModifier);
    EXPECT_EQ(f.g.markerTime, osk::timeAtPixel(f.graph, 600));

    const osk::tUnitData* unit = f.graph.rows.units.at(0);
    const int y = f.rowOf(unit);
    // Press, move and release share one y, which keeps the whole drag on the row of the unit that
    // measureUnit is compared with.
    QTest::mousePress(f.image, Qt::LeftButton, Qt::AltModifier, {400, y});
    QTest::mouseMove(f.image, {700, y});
    QTest::mouseRelease(f.image, Qt::LeftButton, Qt::AltModifier, {700, y});
    EXPECT_EQ(f.g.measureUnit, unit);
    EXPECT_NE(f.g.measureText.find(" >> D="), std::string::npos) << f.g.measureText;
    EXPECT_NE(f.g.measureText.find(" H="), std::string::npos);

    f.click({450, 100}, Qt::AltModifier | Qt::ControlModifier);
    f.click({650, 100}, Qt::AltModifier | Qt::ControlModifier);
    // The clicks are 200 px apart, which at 2 px a second makes a ruler of 10000 hundredths, or
    // 100 s.
    EXPECT_EQ(f.g.rulerEnd - f.g.rulerStart,
              osk::timeAtPixel(f.graph, 650) - osk::timeAtPixel(f.graph, 450));
    EXPECT_FALSE(f.g.rulerText.empty());
    f.w.Imagemap->repaint(); // the ruler and the measure are drawn
}

TEST(GraphInteraction, ADragPansAndTheWheelZoomsAboutThePointer) {
    NEEDS_SAMPLE();
    GraphWindow f;
    const int32_t start = f.g.viewStart;
    QTest::mousePress(f.image, Qt::LeftButton, {}, {700, 300});
    QTest::mouseMove(f.image, {600, 300});
    QTest::mouseRelease(f.image, Qt::LeftButton, {}, {600, 300});
    // Dragging to the left brings later times into view, so the start grows: 100 px at 50
    // hundredths each add 5000, or 50 s.
    EXPECT_EQ(f.g.viewStart, start + 100 * 50); // 100 px of 2 px a second
    EXPECT_EQ(f.w.GaugeBar3->value(), f.g.gaugePosition);
    const int32_t second = osk::secondAtPixel(f.graph, 500);
    f.wheel({500, 300}, 120);
    // The zoom is in hundredths of a second per pixel, so a smaller number shows more detail. One
    // notch up takes 5% off, 50 to 47.5, and the second under x = 500 has to stay there.
    EXPECT_DOUBLE_EQ(f.g.zoom, 47.5);
    EXPECT_EQ(osk::secondAtPixel(f.graph, 500), second);
    // The time bar moves the view.
    f.w.GaugeBar3->setValue(f.w.GaugeBar3->value() + 300);
    EXPECT_GT(f.g.viewStart, start + 5000);
}

TEST(GraphInteraction, KeysActOnTheGraphButNotWhileTheSpellFilterHasTheFocus) {
    NEEDS_SAMPLE();
    GraphWindow f;
    f.w.unitTree->setFocus(); // any control: the graph's keys go first
    const auto& blocks = f.w.loadedLog().analysis.combatBlocks;
    ASSERT_GE(blocks.size(), 2u);
    // The load leaves the first combat block selected. Space moves on to the next one, which is
    // why two blocks are required above.
    ASSERT_EQ(f.g.selection.start, blocks[0].startTime);
    f.key(Qt::Key_Space);
    EXPECT_EQ(f.g.selection.start, blocks[1].startTime);
    f.key(Qt::Key_C);
    EXPECT_EQ(f.g.curveKind, osk::CurveKind::damage);
    EXPECT_TRUE(f.w.gfxtb2->isChecked());
    f.key(Qt::Key_B);
    EXPECT_EQ(f.w.StatusPanels[2]->text(), QString("Insta Dps/Hps interval: 6s"));
    f.key(Qt::Key_A);
    EXPECT_TRUE(f.w.HideEvents->isChecked());
    EXPECT_FALSE(f.g.showEvents);

    // A widget on a hidden page cannot hold the keyboard focus, so the page is brought to the
    // front before Edit1 asks for it.
    f.w.PageControl2->setCurrentIndex(2); // the spells and their filter box
    f.w.Edit1->setFocus();
    QApplication::processEvents();
    // key() sends to whatever has the focus, so without this check the loop below could type
    // somewhere else and prove nothing about the text field.
    ASSERT_TRUE(f.w.Edit1->hasFocus());
    for (int k : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_H, Qt::Key_V}) f.key(k);
    // The state must be what the C, B and A above left behind. The window of 24 is the one the
    // status bar showed as 6s, four steps to the second.
    EXPECT_EQ(f.g.curveKind, osk::CurveKind::damage);
    EXPECT_FALSE(f.g.showEvents);
    EXPECT_TRUE(f.g.showUnitCurves);
    EXPECT_EQ(f.g.instaWindow, 24);
    // The same five keys arrive as text, in lower case because no Shift is held.
    EXPECT_EQ(f.w.Edit1->text(), QString("abchv"));
    f.w.Edit1->clear();
}

TEST(GraphInteraction, TheHintWaitsForItsTimerWhichTheSameEventsDoNotRestart) {
    NEEDS_SAMPLE();
    GraphWindow f;
    ASSERT_FALSE(f.graph.detect.store.empty());
    // The stored x and y are image pixels, so they serve directly as the pointer position that
    // lands on this mark.
    const osk::MarkRecord mark = f.graph.detect.store[f.graph.detect.store.size() / 2];
    f.hover({mark.x, mark.y});
    ASSERT_TRUE(f.view.HintTimer->isActive());
    EXPECT_EQ(f.view.HintTimer->interval(), 200);
    EXPECT_TRUE(f.view.HintTimer->isSingleShot());
    // After 120 of the 200 ms about 80 are left. A second move over the same events must not
    // change that: a restarted timer would stand near 200, well above the limit of 100. The
    // further 150 ms bring the total to 270, past the timeout.
    QTest::qWait(120);
    f.hover({mark.x, mark.y});
    EXPECT_LE(f.view.HintTimer->remainingTime(), 100); // not started again
    QTest::qWait(150);
    EXPECT_FALSE(f.view.HintTimer->isActive());
    EXPECT_FALSE(f.w.CartoHint->hint().isEmpty()); // shown where the mouse is
    EXPECT_TRUE(f.w.CartoHint->hint().contains("<bl") || f.g.hintEventCount == 1);
    EXPECT_TRUE(f.image->property("oskOwnHints").toBool());
}

// `ostrakon --screenshot --input`: a script played on the window as a
// user's mouse, and the hint it leaves shown, drawn into the screenshot.
TEST(GraphInteraction, AScriptPlaysOnTheWindowAndItsHintShowsInTheScreenshot) {
    NEEDS_SAMPLE();
    GraphWindow f;
    // ASSERT_TRUE returns from the lambda only: a script that does not parse is reported and not
    // played, while the test body goes on.
    const auto play = [&f](const std::string& text) {
        std::string error;
        const auto script = osk::parseInputScript(text, error);
        ASSERT_TRUE(script) << error;
        osk::ui::replayInput(f.w, *script);
    };
    const std::string xa = std::to_string(f.xOf(f.g.viewStart + 3000));
    const std::string xb = std::to_string(f.xOf(f.g.viewStart + 9000));
    // Two Ctrl presses set the range and an Alt drag makes the measure. The expected start is the
    // time at xa, where the button went down, so the 0 0 of the releases must not shift it.
    play("press ctrl " + xa + " 200; release 0 0\npress ctrl " + xb + " 200; release 0 0\n" +
         "press alt " + xa + " 200\nmove " + xb + " 200; release 0 0");
    EXPECT_EQ(f.w.selection().state, L::range);
    EXPECT_EQ(f.w.selection().start, osk::timeAtPixel(f.graph, std::stoi(xa)));
    EXPECT_NE(f.g.measureText.find(" >> D="), std::string::npos);

    // Drawn again after the script's changes, so that the mark picked below lies where the graph
    // shows it now.
    f.w.Imagemap->repaint();
    ASSERT_FALSE(f.graph.detect.store.empty());
    const osk::MarkRecord mark = f.graph.detect.store[f.graph.detect.store.size() / 2];
    const std::string at = std::to_string(mark.x) + " " + std::to_string(mark.y);
    play("move " + at + "\nmove " + at); // the first move may only take the focus
    EXPECT_TRUE(f.view.HintTimer->isActive());
    osk::ui::waitForHint(f.w);
    ASSERT_TRUE(f.w.CartoHint->isVisible());

    QTemporaryDir dir;
    const QString shot = dir.filePath("shot.png");
    ASSERT_TRUE(f.w.saveScreenshot(shot));
    const QImage image(shot);
    // The hint has its own coordinates, so its point (4, 4) goes through global ones to find the
    // same spot in the window's picture.
    const QPoint hintAt = f.w.mapFromGlobal(f.w.CartoHint->mapToGlobal(QPoint(4, 4)));
    const QImage hint = f.w.CartoHint->grab().toImage();
    // The screenshot's palette of 256 colours comes near the hint's.
    const QColor got = image.pixelColor(hintAt), want = hint.pixelColor(4, 4);
    // The differences of the three channels are added: 10, 12 and 8 make 30 and pass, while a
    // clearly different colour exceeds 40.
    EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                  std::abs(got.blue() - want.blue()),
              40)
        << got.name().toStdString() << " " << want.name().toStdString();
    // Grabbing the window alone leaves the hint out, so a different blue at this point shows that
    // saveScreenshot drew it in.
    EXPECT_GT(std::abs(got.blue() - f.w.grab().toImage().pixelColor(hintAt).blue()), 0);
}

TEST(GraphInteraction, TheContextMenuFollowsTheRowAndTheEventUnderThePointer) {
    NEEDS_SAMPLE();
    GraphWindow f;
    const osk::tUnitData* unit = f.graph.rows.units.at(0);
    f.w.unitTree->setFocus();
    QTest::mouseMove(f.image, {401, f.rowOf(unit)}); // takes the focus, no more
    EXPECT_TRUE(f.image->hasFocus());
    EXPECT_EQ(f.g.hoverUnit, nullptr);
    QTest::mouseMove(f.image, {400, f.rowOf(unit)});
    ASSERT_EQ(f.g.hoverUnit, unit);
    // Stands in for opening the menu. Captions and states are worked out here from what is
    // hovered, focused or selected at that moment, so it is called again after each change before
    // they are checked.
    f.view.prepareImageMenu();
    const QString name = QString::fromStdString(osk::displayName(unit, osk::DisplayName::withOwner));
    EXPECT_EQ(f.view.DetailsOnUnit1->text(), "Details for : " + name);
    EXPECT_TRUE(f.view.DetailsOnUnit1->isEnabled());
    EXPECT_EQ(f.view.ShowOnlyUnit1->text(), "Toggle focus on: : " + name);
    EXPECT_TRUE(f.view.ResetSel3->isEnabled()); // the first view's block is selected
    // Neither a marker nor a focus has been set yet, so their two reset items are off.
    EXPECT_FALSE(f.view.ResetSel4->isEnabled());
    EXPECT_FALSE(f.view.ResetSel1->isEnabled());
    // The menu holds the window's own action object, so its state is shared with the window.
    EXPECT_TRUE(f.view.ImagePopUp->actions().contains(f.w.LoadLog1));

    f.view.ShowOnlyUnit1->trigger(); // the focus on the hovered unit
    EXPECT_TRUE(f.g.focusActive);
    EXPECT_TRUE(f.w.gfx_ResetFocus->isEnabled());
    f.view.prepareImageMenu();
    EXPECT_TRUE(f.view.ResetSel1->isEnabled());
    f.view.ResetSel1->trigger();
    EXPECT_FALSE(f.g.focusActive);

    f.view.DetailsOnUnit1->trigger(); // its details in the remembered mode (Event Out)
    EXPECT_EQ(f.g.detailMode, osk::DetailMode::eventOut);
    EXPECT_EQ(f.g.detailUnit, unit);
    f.view.prepareImageMenu();
    // The same item now leads back: its next trigger closes the details and returns to the list.
    EXPECT_EQ(f.view.DetailsOnUnit1->text(), QString("Go back to list"));

    // Over an event mark: its spell's items.
    f.view.DetailsOnUnit1->trigger();
    // The return to the list must be finished and drawn before a mark is taken, or its position
    // could belong to the detail view.
    QApplication::processEvents();
    f.w.Imagemap->repaint();
    const osk::MarkRecord mark = f.graph.detect.store.at(0);
    f.hover({mark.x, mark.y});
    // A negative hintEvent means no event under the pointer. The move sets it at once, without
    // waiting for the hint's timer, and the menu items below depend on it.
    ASSERT_GE(f.g.hintEvent, 0);
    f.view.prepareImageMenu();
    EXPECT_TRUE(f.view.ViewEventInList1->isEnabled());
    EXPECT_TRUE(f.view.ShowOnlySpell1->text().startsWith("ShowOnlySpell: "));
    f.view.ViewEventInList1->trigger();
    EXPECT_EQ(f.w.PageControl1->currentWidget(), f.w.EventsListSheet);
    EXPECT_TRUE(f.w.eventList().rows().focusRow.has_value());
}

TEST(GraphInteraction, TheDetailModeMenuAndTheFocusTypesAct) {
    NEEDS_SAMPLE();
    GraphWindow f;
    ASSERT_NE(f.g.detailUnit, nullptr); // chosen by the first view's refresh
    EXPECT_EQ(f.view.menu_detailmode->actions().size(), 5);
    f.view.gfxDetail[4]->trigger();
    EXPECT_EQ(f.g.detailMode, osk::DetailMode::auraGained);
    // The bar's maximum is the index of the last line: 12 lines give 11. The size is cast to int
    // before the subtraction, so an empty list gives -1, raised to 0, and not a huge unsigned
    // number.
    EXPECT_EQ(f.w.GaugeBar2->maximum(), std::max<int>(0, int(f.g.auraLines.size()) - 1));
    // F1 goes to the overview but keeps the mode that was left in lastDetailMode, from which the
    // details can be opened again.
    f.key(Qt::Key_F1);
    EXPECT_EQ(f.g.detailMode, osk::DetailMode::overview);
    EXPECT_EQ(f.g.lastDetailMode, osk::DetailMode::auraGained);
    EXPECT_EQ(f.view.Action2->shortcut(), QKeySequence(Qt::Key_F3));

    f.view.focusmode21->trigger();
    EXPECT_EQ(f.w.view().focusType, 2);
    f.w.btnFocusMode->click(); // both sides: the type's button is off
    EXPECT_FALSE(f.w.btnFocusType->isEnabled());
}

TEST(GraphInteraction, ManyCheckClicksGiveOneRebuild) {
    NEEDS_SAMPLE();
    GraphWindow f;
    const int before = f.view.control().rebuilds();
    const osk::UnitTree& tree = f.w.loadedLog().analysis.unitTree;
    for (int i = 0; i < 6; ++i)
        f.w.view().clickUnitCheck({osk::UnitTreeNode::Level::entry, tree.groups[0].entries[0]});
    // The clicks only ask for a rebuild, which waits for the event loop. The count must therefore
    // be unchanged here and grow by exactly one after processEvents; running events inside the
    // loop would break up the batch.
    EXPECT_EQ(f.view.control().rebuilds(), before);
    QApplication::processEvents();
    EXPECT_EQ(f.view.control().rebuilds(), before + 1);
}

TEST(GraphInteraction, TheChatLineAndTheEventListMoveTheGraph) {
    NEEDS_SAMPLE();
    GraphWindow f;
    // One minute before the last event, in hundredths of a second.
    const int32_t far = f.w.loadedLog().events.back().time - 6000;
    // The signal is emitted directly in place of a click on a chat line.
    emit f.w.chatView->chatLineFocused(far);
    EXPECT_EQ(f.g.markerTime, far);
    // The time area runs from the right edge of the name column to the image's width, so the two
    // checks together say that the marker's time is in view.
    EXPECT_LE(osk::secondAtPixel(f.graph, f.graph.layout.nameColumnWidth), far);
    EXPECT_GE(osk::secondAtPixel(f.graph, f.graph.layout.imageWidth), far);
    f.w.eventList().setStartGraph(100);
    // The integer division drops the fraction of a second: an event at 12345 puts the view start
    // at 12300.
    EXPECT_EQ(f.g.viewStart, f.w.loadedLog().events[100].time / 100 * 100);
    EXPECT_EQ(f.w.PageControl1->currentWidget(), f.w.GraphicSheet);
}

TEST(GraphInteraction, DumpUiListsTheGraphMenusAndTheHintTimer) {
    NEEDS_SAMPLE();
    // Runs the program as a process of its own with the sample loaded; the controls expected to be
    // enabled at the end are checked in that state.
    const osk::test::ProgramRun r = osk::test::runOstrakon(
        OSK_BIN_DIR "/ostrakon",
        {"--dump-ui", QString::fromStdString(osk::test::sampleLogPath().string())});
    ASSERT_EQ(r.exitCode, 0);
    QMap<QString, QJsonObject> byName = osk::test::dumpedItemsByName(r.stdoutBytes);
    // An empty caption means that only the item's presence is checked.
    const std::pair<const char*, const char*> named[] = {
        {"ImagePopUp", ""},
        {"DetailsOnUnit1", "Details for : "},
        {"ShowOnlyAllUnit1", "Toggle focus on all instances of: "},
        {"ResetSel2", "Spell/Event selection"},
        {"ResetSel4", "Marker"},
        {"ViewEventInList1", "ViewEventInList"},
        {"CheckSpell2", "Check [Spell] on Web"},
        {"menu_detailmode", ""},
        {"gfxDetail0", "View List"},
        {"gfxDetail4", "Aura Gained"},
        {"Action5", "View List"},
        {"Action1", "Event Out"},
        {"focusmode01", "FocusMode: Source-Dest events"},
        {"focusmode21", "FocusMode: Dest events"},
        {"HintTimer", ""},
    };
    for (const auto& [name, caption] : named) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.contains(name));
        if (*caption) {
            // Only the beginning is compared, because some captions, such as "Details for : ", are
            // followed by the name of a unit.
            EXPECT_TRUE(byName[name]["text"].toString().startsWith(caption));
        }
    }
    EXPECT_EQ(byName["ResetSel1"]["parent"].toString(), QString("ImagePopUp"));
    EXPECT_EQ(byName["gfxDetail1"]["shortcut"].toString(), QString("F2"));
    EXPECT_EQ(byName["HintTimer"]["class"].toString(), QString("QTimer"));
    for (const char* on : {"ToolButton10", "ToolButton17", "GaugeBar2", "GaugeBar3",
                           "PreviousBlockBut", "NextBlockBut"})
        EXPECT_TRUE(byName[on]["enabled"].toBool()) << on;
}

} // namespace
