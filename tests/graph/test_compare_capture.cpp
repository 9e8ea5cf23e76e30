// "AddRaidLine" over the graph's curves (which slots, in which order, how
// many values, which colours, when the dialog shows), and the compare
// lines in the raid band: drawn only while a range is selected.
#include "GraphFixture.h"

#include "graph/CompareCapture.h"
#include "graph/PaintGraph.h"
#include "graph/tBitmap32.h"
#include "model/TimeText.h"

#include <QImage>
#include <gtest/gtest.h>

namespace osk {
namespace {

using test::GraphFixture;

// A fight of 40 s: the healer hits the boss and heals the tank, the boss
// hits the tank, every second; then one event 150 s later.
struct CaptureFixture : GraphFixture {
    CompareLines lines;
    bool showDialog = true;
    // The fixed seed gives the same line colours on every run.
    std::mt19937 random{7};
    int dialogs = 0;
    bool uncheckInDialog = false;

    CaptureFixture() {
        // Times are in hundredths of a second: 1000 to 5000 in steps of 100 gives 41 rounds over
        // 40 s. The offsets of 10 and 20 below keep the events in time order.
        for (int32_t t = 1000; t <= 5000; t += 100) {
            hit(t, healer, boss, 800 + t / 10);
            heal(t + 10, healer, tank, 400);
            hit(t + 20, boss, tank, 500);
        }
        hit(20000, healer, boss, 100);
        scene.options.raidDpsOut = scene.options.raidHpsOut = true;
        scene.options.raidDpsIn = scene.options.raidEffHpsOut = true;
        build();
    }
    // Sets the selection and then rebuilds, because the curves depend on it. Scene options must be
    // changed before this call to reach the curves.
    void select(int32_t start, int32_t end, uint8_t state = SelectionState::range) {
        rSelection& s = graph->g.selection;
        s.start = start;
        s.end = end;
        s.state = state;
        s.name = "Ragnaros";
        s.firstIndex = 0;
        rebuild();
    }
    // Runs the command once and returns how many lines it added. The callback stands in for the
    // dialog: it counts the showings and can clear the checkbox, which comes back through
    // showDialog.
    size_t add() {
        return addRaidLines(
            *graph, b.log.timeBase, lines, showDialog,
            [this](LineDialogFields& f) {
                ++dialogs;
                if (uncheckInDialog) f.showWhenAdding = false;
            },
            random);
    }
};

TEST(AddRaidLine, NeedsTheOverviewARangeAndAVisibleCurve) {
    struct Case {
        const char* label;
        uint8_t state;
        int detailMode;
        bool curvesVisible;
    };
    // Each case breaks exactly one condition and keeps the others met, so a zero result can be
    // blamed on that condition.
    const Case cases[] = {
        {"no selection", SelectionState::none, DetailMode::overview, true},
        {"a start only", SelectionState::startOnly, DetailMode::overview, true},
        {"a detail mode", SelectionState::range, DetailMode::eventOut, true},
        {"no raid curve shown", SelectionState::range, DetailMode::overview, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CaptureFixture f;
        if (!c.curvesVisible)
            f.scene.options.raidDpsOut = f.scene.options.raidHpsOut = f.scene.options.raidDpsIn =
                f.scene.options.raidEffHpsOut = false;
        f.select(900, 5100, c.state);
        // Set after the rebuild, so the curves are those of the overview and the command itself
        // has to refuse the mode.
        f.graph->g.detailMode = c.detailMode;
        EXPECT_EQ(f.add(), 0u);
        EXPECT_TRUE(f.lines.empty());
        EXPECT_EQ(f.dialogs, 0);
    }
}

TEST(AddRaidLine, CopiesTheFourFilteredCurvesInOrderWithTheDialogState) {
    CaptureFixture f;
    f.lines.resize(1); // lines already listed stay first
    f.select(900, 5100);
    ASSERT_EQ(f.add(), 4u);
    ASSERT_EQ(f.lines.size(), 5u);
    EXPECT_EQ(f.dialogs, 4);
    const rGraph& g = f.graph->g;
    // The words follow the order of the curve slots 5 to 8 read below.
    const char* words[] = {"RaidDpsOut: ", "RaidHpsOut: ", "RaidDpsIn: ", "RaidEHpsOut: "};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const tCompareLineArray& line = f.lines[size_t(k + 1)];
        const linearray& curve = g.curves[size_t(5 + k)];
        // The name ends with the length of the range: 5100 - 900 = 4200 hundredths, shown as 42
        // seconds.
        EXPECT_EQ(line.name, std::string(words[k]) + "Ragnaros (" +
                                 timeText(900, 0, TimeStyle::dateClock, f.b.log.timeBase) +
                                 ") (00.42'00'')");
        // The copy runs a few values past the last bucket: with bucket 764 it holds 769. The
        // source curve is longer, so only its front is compared.
        ASSERT_EQ(line.curve.values.size(), size_t(g.curveLastBucket + 5));
        EXPECT_TRUE(
            std::equal(line.curve.values.begin(), line.curve.values.end(), curve.values.begin()));
        // Without a positive maximum, the equality above could hold for two curves of nothing but
        // zeros.
        EXPECT_GT(curve.max, 0);
        EXPECT_EQ(line.curve.max, curve.max);
        EXPECT_EQ(line.curve.scale, 1);
        EXPECT_FALSE(line.checked);
        // The colour must be opaque, and no channel may reach 255.
        EXPECT_EQ(line.colour >> 24, 0xFFu);
        for (const int shift : {0, 8, 16}) EXPECT_LE((line.colour >> shift) & 0xFF, 254u);
    }
    // The walk stopped at the lone event after the range.
    EXPECT_EQ(g.curveLastBucket, (20000 - 900) / 25);
    EXPECT_NE(f.lines[1].colour, f.lines[2].colour);
    EXPECT_TRUE(f.showDialog);
}

// The first line shows the dialog, whose callback clears the box; the other three lines are still
// added without it. The second command starts with the box cleared, so the count stays at 1.
TEST(AddRaidLine, UncheckingTheBoxSparesTheDialogForTheRestOfTheCommand) {
    CaptureFixture f;
    f.uncheckInDialog = true;
    f.select(900, 5100);
    EXPECT_EQ(f.add(), 4u);
    EXPECT_EQ(f.dialogs, 1);
    EXPECT_FALSE(f.showDialog);
    EXPECT_EQ(f.add(), 4u); // and for the next commands, until it is checked again
    EXPECT_EQ(f.dialogs, 1);
}

TEST(AddRaidLine, ARangeToTheCurveWindowsEndGivesExactly7200Values) {
    CaptureFixture f;
    // Only the outgoing damage curve stays on, hence the single line expected.
    f.scene.options.raidHpsOut = f.scene.options.raidDpsIn = f.scene.options.raidEffHpsOut = false;
    f.select(900, 250000); // beyond 30 minutes from the curve base
    ASSERT_EQ(f.add(), 1u);
    // The range alone would need (250000 - 900) / 25 = 9964 buckets. The window caps it at 30
    // minutes, 180000 / 25 = 7200, and no extra values are added past that end.
    EXPECT_EQ(f.graph->g.curveLastBucket, 7200);
    EXPECT_EQ(f.lines[0].curve.values.size(), 7200u);
}

uint32_t at(const tBitmap32& b, int x, int y) {
    return b.image().pixel(x, y);
}

// Pixels of the plot's columns between y1 and y2 in mostly this colour.
int pixelsLike(const tBitmap32& b, int x1, int y1, int y2, uint32_t rgb) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < b.image().width(); ++x) {
            const uint32_t p = at(b, x, y);
            // A pixel counts when each channel is within 30 of the wanted one, which allows for
            // blended edges. The two line colours used below differ by 160 in green, so one is not
            // counted as the other.
            n += std::abs(qRed(p) - qRed(rgb)) < 30 && std::abs(qGreen(p) - qGreen(rgb)) < 30 &&
                 std::abs(qBlue(p) - qBlue(rgb)) < 30;
        }
    return n;
}

TEST(RaidBandPaint, CheckedCompareLinesShowOnlyWhileARangeIsSelected) {
    CaptureFixture f;
    // With all four raid curves off, only the compare lines can call for the band.
    f.scene.options.raidDpsOut = f.scene.options.raidHpsOut = false;
    f.scene.options.raidDpsIn = f.scene.options.raidEffHpsOut = false;
    CompareLines lines(2);
    // A flat curve of 400 buckets covers 100 s, more than the 42 s selected.
    lines[0].curve.values.assign(400, 1000);
    lines[0].curve.max = 1000;
    lines[0].colour = 0xFF1030E0;
    lines[0].checked = true;
    // The copy differs only in colour and in being unchecked, so its absence can come only from
    // the checkbox.
    lines[1] = lines[0];
    lines[1].colour = 0xFF10D0D0;
    lines[1].checked = false;
    // The graph keeps a pointer to this local list, which must stay alive through both paints.
    f.graph->compareLines = &lines;
    tBitmap32 surface;
    surface.setSize(800, 400);
    const int x1 = f.graph->layout.nameColumnWidth + 1;

    f.select(900, 5100);
    paintGraph(surface, *f.graph, f.scene);
    const GraphLayout& layout = f.graph->layout;
    ASSERT_EQ(layout.raidBandHeight, 40); // counted for the band
    const int top = layout.topBandHeight + layout.chatBandHeight;
    EXPECT_GT(pixelsLike(surface, x1, top, top + 40, 0x1030E0), 100);
    EXPECT_EQ(pixelsLike(surface, x1, top, top + 40, 0x10D0D0), 0); // unchecked

    // The lines stay as they were and only the selection state changes. With no band left, the
    // whole height is searched for the colour.
    f.select(900, 5100, SelectionState::startOnly);
    paintGraph(surface, *f.graph, f.scene);
    EXPECT_EQ(f.graph->layout.raidBandHeight, 0);
    EXPECT_EQ(pixelsLike(surface, x1, 0, 400, 0x1030E0), 0);
}

} // namespace
} // namespace osk
