// The tab "Compare dps tool": the list's model under Qt's model tester, its
// swatch and check box where they are drawn, the line dialog TForm6, and
// the menu's commands in the window over the sample (the list outlives a
// load, the checked lines reach the raid band, files go through the
// dialogs and "PAT3=").
#include "UiTestSupport.h"
#include "app/ViewState.h"
#include "graph/rGraph.h"
#include "tests/support/SampleLog.h"
#include "ui/CompareTool.h"
#include "ui/TForm6.h"
#include "ui/models/CompareLineModel.h"
#include "ui/models/TreeRoles.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using osk::CompareLines;
using osk::LineDialogFields;
using osk::tCompareLineArray;
using osk::test::WindowFixture;
using osk::ui::CompareLineModel;
using osk::ui::CompareTool;
using osk::ui::TForm6;

// A flat curve of 40 values at 1000, with max set to match them. The colour carries its alpha in
// the top byte: 0xFF1030E0 is the opaque form of 0x1030E0.
tCompareLineArray line(const char* name, uint32_t colour, bool checked = false) {
    tCompareLineArray l;
    l.curve.values.assign(40, 1000);
    l.curve.max = 1000;
    l.colour = colour;
    l.name = name;
    l.checked = checked;
    return l;
}

TEST(CompareLineModel, PassesTheModelTesterAndKeepsTheChecksInTheLines) {
    CompareLines lines = {line("RaidDpsOut: Shannox", 0xFF1030E0),
                          line("Yséra <b>", 0xFF00FF00, true)};
    // The model works on this vector itself, so checks land in the lines and a change made from
    // outside needs a reload.
    CompareLineModel model(lines);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    int changes = 0;
    QObject::connect(&model, &CompareLineModel::checkedChanged, [&] { ++changes; });
    ASSERT_EQ(model.rowCount(), 2);
    // The name comes back as it was given, markup characters included.
    EXPECT_EQ(model.index(1).data().toString(), QString("Yséra <b>"));
    EXPECT_EQ(model.index(0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(model.index(1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The role hands out the colour without its alpha byte: 0xFF1030E0 becomes 0x1030E0.
    EXPECT_EQ(model.index(0).data(osk::ui::ClassBarRole).toInt(), 0x1030E0);
    EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsUserCheckable);

    EXPECT_TRUE(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(lines[0].checked);
    // Setting the state a line already has still returns true but sends no signal, hence one
    // change after two calls.
    EXPECT_TRUE(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole)); // no change
    EXPECT_EQ(changes, 1);
    // A text edit is refused; names are changed through the line dialog instead.
    EXPECT_FALSE(model.setData(model.index(0), "x", Qt::EditRole));

    lines.pop_back();
    model.reload();
    EXPECT_EQ(model.rowCount(), 1);
}

// The swatch is 5 pixels at the cell's left; the box after it toggles where
// it is drawn, and a click on the swatch does not.
TEST(CompareTree, DrawsTheSwatchAndTogglesTheBoxWhereItIsDrawn) {
    osk::AppContext app;
    osk::SilentHost host;
    osk::rPrefs prefs;
    int repaints = 0;
    // The tool runs without a window: two of its callbacks return null, and the last one counts
    // the repaints it asks for.
    CompareTool tool(
        {app, host, prefs, [] { return nullptr; }, [] { return nullptr; }, [&] { ++repaints; }},
        nullptr);
    QWidget page;
    QTreeView* tree = tool.buildTree(&page);
    tree->resize(300, 200);
    // Assigning through lines() goes past the model, so it has to be reloaded before the tree can
    // show the rows.
    tool.lines() = {line("one", 0xFF1030E0), line("two", 0xFFE0A010)};
    tool.model()->reload();
    // The page must be shown and its events handled before the row's rectangle and the picture are
    // taken, as the layout is settled by then.
    page.show();
    QApplication::processEvents();

    // The rectangle is in viewport coordinates; picture and clicks use the viewport as well, so no
    // offset is needed.
    const QRect cell = tree->visualRect(tool.model()->index(0));
    const QImage shot = tree->viewport()->grab().toImage();
    const int y = cell.center().y();
    // Checks left + 1 to left + 5, the five swatch pixels; left + 6 must already differ.
    for (int x = cell.left() + 1; x < cell.left() + 6; ++x)
        EXPECT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0x1030E0u) << x;
    EXPECT_NE(shot.pixel(cell.left() + 6, y) & 0xFFFFFF, 0x1030E0u);

    // left + 3 is the middle of the swatch.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, y));
    EXPECT_FALSE(tool.lines()[0].checked);
    // Asks the style where it puts the box instead of fixing a position, so the test holds under
    // different styles. The item starts 7 pixels further right, past the swatch and the gaps
    // around it, and the feature flag tells the style that there is a box.
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = cell.adjusted(7, 0, 0, 0);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(tool.lines()[0].checked);
    // The click on the swatch asked for no repaint; the one counted belongs to the toggle.
    EXPECT_EQ(repaints, 1);
}

TEST(TForm6, EditsNameColourAndSettingAndAlwaysClosesThroughOk) {
    // The colour goes in as plain RGB: 0x102030 is the QColor (0x10, 0x20, 0x30) expected from the
    // picker below.
    TForm6 dialog({"RaidDpsOut: Shannox", 0x102030, true});
    EXPECT_EQ(dialog.windowTitle(), QString("Edit line options"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.Memo1->text(), QString("RaidDpsOut: Shannox"));
    EXPECT_EQ(dialog.Memo1->maxLength(), 255);
    EXPECT_EQ(dialog.CheckBox1->text(), QString("Show this windows when adding new lines"));
    EXPECT_TRUE(dialog.CheckBox1->isChecked());
    EXPECT_EQ(dialog.Button1->text(), QString("Ok"));
    EXPECT_EQ(dialog.Shape1->objectName(), QString("Shape1"));

    // The picker opens on the swatch's colour; a cancelled one changes nothing.
    std::vector<QColor> offered;
    std::optional<QColor> answer;
    // Stands in for the colour picker, so no modal dialog blocks the test. It notes the colour it
    // was offered and returns the current answer, where an empty one means cancelled.
    dialog.pickColour = [&](const QColor& current) {
        offered.push_back(current);
        return answer;
    };
    dialog.Shape1->click();
    // The first click was cancelled, so the second must be offered 0x102030 again; only then is
    // the new colour taken.
    answer = QColor(0xAB, 0xCD, 0xEF);
    dialog.Shape1->click();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(offered[1], QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(dialog.colour(), QColor(0xAB, 0xCD, 0xEF));

    // Esc closes it as "Ok" does, keeping what was typed.
    QTimer::singleShot(0, &dialog, [&] {
        // Runs inside exec(): the timer is queued beforehand and fires in the dialog's own event
        // loop. Called directly after exec(), these lines would never be reached, since the dialog
        // would still be waiting.
        dialog.Memo1->setText("Kill");
        dialog.CheckBox1->setChecked(false);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // A plain QDialog answers Esc with Rejected, which a caller would take as a cancelled edit.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    const LineDialogFields fields = dialog.fields();
    EXPECT_EQ(fields.text, "Kill");
    EXPECT_EQ(fields.rgb, 0xABCDEFu);
    EXPECT_FALSE(fields.showWhenAdding);
}

// The window on the sample with the raid curves "Dps out" and "Dps in"
// shown; the first view selects the Argaloth kill.
struct CompareWindow : WindowFixture {
    // The base class has built the window by now; tool is reached through w, so w has to come
    // first.
    osk::ui::TForm1& w = *window;
    CompareTool& tool = *w.compareTool;
    std::vector<LineDialogFields> dialogs;
    LineDialogFields answer{"", 0x10D0D0, true};

    CompareWindow() {
        // The window is sized, shown and laid out before the load, so that the curves are later
        // drawn and counted at a settled size.
        w.resize(1000, 700);
        w.show();
        QApplication::processEvents();
        w.loadLog(QString::fromStdString(osk::test::sampleLogPath().string()));
        QApplication::processEvents();
        showRaidCurves();
        tool.lineDialog = [this](LineDialogFields& f) {
            // The offered fields are copied before the answer overwrites them, so a test can check
            // both what the dialog was given and what became of the reply. Tests change answer
            // before triggering a command.
            dialogs.push_back(f);
            f = answer;
        };
    }
    // Toggles the raid curves "Dps out" and "Dps in".
    void showRaidCurves() {
        for (const char* name : {"GfxRaidDpsOut", "GfxRaidDpsIn"})
            w.findChild<QToolButton*>(name)->click();
        QApplication::processEvents();
    }
    void trigger(const char* action) { w.findChild<QAction*>(action)->trigger(); }
    void focusRow(int row) { tool.CompareTree->setCurrentIndex(tool.model()->index(row)); }
    // Pixels of the graph image near the colour.
    int pixelsLike(uint32_t rgb) {
        // repaint() draws at once, so the image read next shows the present state and not one from
        // before the last command.
        w.Imagemap->repaint();
        const QImage image = w.Imagemap->surface().rgbView();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Each channel may be off by up to 29, which lets softened line edges count. For
                // 0x10D0D0 that is red up to 45 and green and blue from 179 to 237. The comparison
                // adds 1 or 0.
                n += std::abs(qRed(p) - qRed(rgb)) < 30 && std::abs(qGreen(p) - qGreen(rgb)) < 30 &&
                     std::abs(qBlue(p) - qBlue(rgb)) < 30;
            }
        return n;
    }
};

TEST(CompareWindow, TheMenuCarriesTheCommandsInOrder) {
    WindowFixture f;
    QStringList captions;
    for (const QAction* a : f.window->compareTool->MenuCompare->actions()) captions << a->text();
    // The empty caption is the separator between the list commands and the file commands.
    EXPECT_EQ(captions,
              QStringList({"AddRaidLine", "EditLine", "Remove", "ClearList", "", "Load", "Save"}));
    EXPECT_EQ(f.window->CompareTree->model(), f.window->compareTool->model());
}

TEST(CompareWindow, AddedLinesOutliveALoadAndTheCheckedOnesReachTheRaidBand) {
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    CompareWindow f;
    const osk::Graph& graph = f.w.graphView().graph();
    // Raid lines are added from a selected range, so without this state the rest would test
    // nothing.
    ASSERT_EQ(graph.g.selection.state, osk::SelectionState::range);
    // The graph points at the tool's own vector, so edits and checks reach the drawing without a
    // copy. The same is checked again after the second load.
    ASSERT_EQ(graph.compareLines, &f.tool.lines());

    f.answer.showWhenAdding = false; // the second line comes without the dialog
    // Two raid curves are shown, so one command adds two lines. The first dialog's reply turns the
    // preference off before the second line is added: two rows, one dialog.
    f.trigger("AddRaidGfx1");
    ASSERT_EQ(f.tool.model()->rowCount(), 2);
    ASSERT_EQ(f.dialogs.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(f.dialogs[0].text).startsWith(" RaidDpsOut: Argaloth ("));
    EXPECT_FALSE(f.w.prefs().showLineDialog);
    // The dialog's reply had an empty text, and the line kept its proposed name, without the
    // leading space the dialog was given.
    EXPECT_TRUE(f.tool.model()->index(0).data().toString().startsWith("RaidDpsOut: Argaloth"));
    EXPECT_TRUE(f.tool.model()->index(1).data().toString().startsWith("RaidDpsIn: Argaloth"));
    EXPECT_FALSE(f.tool.lines()[0].checked);
    // The lines are the curves they copy: the curves go, so the lines show.
    f.showRaidCurves();
    EXPECT_EQ(f.pixelsLike(0x10D0D0), 0); // unchecked: not drawn

    f.tool.model()->setData(f.tool.model()->index(0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_GT(f.pixelsLike(0x10D0D0), 50);

    // EditLine: the dialog always, over the focused line.
    f.answer = {"  Argaloth dps  ", 0xD01010, true};
    // EditLine works on the focused row. The spaces around the new name are trimmed, and the
    // colour gets its alpha back: 0xD01010 is stored as 0xFFD01010.
    f.focusRow(0);
    f.trigger("EditLine1");
    ASSERT_EQ(f.dialogs.size(), 2u);
    EXPECT_TRUE(QString::fromStdString(f.dialogs[1].text).startsWith("RaidDpsOut: Argaloth"));
    // The preference is still off, yet the dialog opened, so editing does not depend on it. The
    // reply then turns it on again.
    EXPECT_FALSE(f.dialogs[1].showWhenAdding);
    EXPECT_EQ(f.tool.model()->index(0).data().toString(), QString("Argaloth dps"));
    EXPECT_EQ(f.tool.lines()[0].colour, 0xFFD01010u);
    EXPECT_TRUE(f.w.prefs().showLineDialog);
    EXPECT_GT(f.pixelsLike(0xD01010), 50);

    // Another log: the list stays, and is drawn over its selection.
    QTemporaryDir dir;
    const QString small = dir.filePath("small.txt");
    osk::test::writeFile(small, osk::test::combatLog(5));
    f.w.loadLog(small);
    QApplication::processEvents();
    EXPECT_EQ(f.tool.model()->rowCount(), 2);
    EXPECT_EQ(f.w.graphView().graph().compareLines, &f.tool.lines());

    // Removing row 1 must leave the edited line at row 0, which is told apart by its name.
    f.focusRow(1);
    f.trigger("Supprimer1");
    ASSERT_EQ(f.tool.lines().size(), 1u);
    EXPECT_EQ(f.tool.lines()[0].name, "Argaloth dps");
    f.trigger("Clear1");
    EXPECT_EQ(f.tool.model()->rowCount(), 0);
}

TEST(CompareWindow, AddRaidLineOutsideARangeAddsNothing) {
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    CompareWindow f;
    osk::ViewState& view = f.w.view();
    // A default selection takes the place of the range the first view chose; the rebuild brings
    // the graph in line with it before the command runs.
    view.selection = osk::rSelection{};
    f.w.graphView().rebuild();
    f.trigger("AddRaidGfx1");
    EXPECT_EQ(f.tool.model()->rowCount(), 0);
    // The command stops before the dialog, even though the preference to show it has not been
    // turned off here.
    EXPECT_TRUE(f.dialogs.empty());
}

TEST(CompareWindow, SaveAndLoadGoThroughTheDialogsAndTheCompareDirectory) {
    if (!std::filesystem::exists(osk::test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    CompareWindow f;
    QTemporaryDir dir;
    const std::string file = dir.filePath("argaloth.okc").toStdString();

    // Had the command gone on to the file dialog, the host would have recorded a proposal.
    f.trigger("Save1"); // an empty list: no dialog
    EXPECT_TRUE(f.host->saveProposals.empty());

    f.trigger("AddRaidGfx1");
    ASSERT_EQ(f.tool.lines().size(), 2u);
    f.tool.model()->setData(f.tool.model()->index(1), Qt::Checked, Qt::CheckStateRole);
    f.host->files = {file};
    f.trigger("Save1");
    ASSERT_EQ(f.host->saveProposals.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The folder of the chosen file is remembered, and the load below must start its dialog there.
    EXPECT_EQ(f.w.prefs().compareDirectory, dir.path().toStdString());

    f.host->files = {file};
    f.trigger("Load1");
    // Loading appends to the list: 2 + 2 = 4 rows, with row 3 the copy of row 1.
    ASSERT_EQ(f.tool.model()->rowCount(), 4);
    EXPECT_EQ(f.host->openDirectories.back(), dir.path().toStdString());
    EXPECT_EQ(f.tool.lines()[3].name, f.tool.lines()[1].name);
    EXPECT_EQ(f.tool.lines()[3].curve.values, f.tool.lines()[1].curve.values);
    EXPECT_FALSE(f.tool.lines()[3].checked); // loaded lines come unchecked

    // A save that fails says so.
    EXPECT_TRUE(f.host->messages.empty());
    // The folder "gone" is never created, so the file cannot be opened for writing. The message
    // names the full path.
    const std::string gone = dir.filePath("gone/x.okc").toStdString();
    f.host->files = {gone};
    f.trigger("Save1");
    ASSERT_EQ(f.host->messages.size(), 1u);
    EXPECT_EQ(f.host->messages[0], "The compare file could not be written: " + gone);
}

} // namespace
