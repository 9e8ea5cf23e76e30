// The paint of the graph, checked at key pixels: the waiting state, the
// bitmap primitives, the row shading with and without the raid band, a
// buff mark's colour, the second lines, open aura segments, the block band's
// fonts and the error mark.
#include "GraphFixture.h"

#include "graph/GraphIcons.h"
#include "graph/GraphMetrics.h"
#include "graph/GraphTime.h"
#include "graph/PaintGraph.h"
#include "graph/tBitmap32.h"

#include <QImage>
#include <gtest/gtest.h>

namespace osk {
namespace {

using test::GraphFixture;
using K = EventKind;
using T = EventTag;

uint32_t at(const tBitmap32& b, int x, int y) {
    return b.image().pixel(x, y);
}

int darkPixels(const tBitmap32& b, const tRect& r) {
    int n = 0;
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x)
            if (qGray(at(b, x, y)) < 80) ++n;
    return n;
}

TEST(GraphPaint, WithoutALogShowsOnlyTheWaitingText) {
    Graph graph;
    tBitmap32 surface;
    surface.setSize(300, 120);
    paintGraph(surface, graph, GraphScene{});
    EXPECT_EQ(at(surface, 2, 2), kGraphBackground);
    EXPECT_EQ(at(surface, 299, 119), kGraphBackground);
    EXPECT_GT(darkPixels(surface, {10, 24, 140, 40}), 20);
    EXPECT_EQ(darkPixels(surface, {0, 0, 300, 23}), 0);
    EXPECT_EQ(darkPixels(surface, {0, 42, 300, 120}), 0);
}

TEST(Bitmap32, FillsBlendsFramesIconsAndDashes) {
    tBitmap32 b;
    b.setSize(40, 20);
    b.beginFrame();
    b.Clear(0xFFAAAAAA);
    b.FillRect(0, 0, 4, 4, 0x00CCBBBB); // alpha 00 through an opaque fill: its colour
    b.FillRectBlend(4, 0, 8, 4, 0x80FF0000);
    b.FillRectBlend(8, 0, 12, 4, 0x00FF0000);  // alpha 00: nothing
    b.FillRectBlend(38, 18, 60, 60, 0xFF112233); // clipped
    b.FrameRect(12, 0, 16, 4, 0x55FFEE22);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(0xFFFFFFFF);
    icon.setPixel(3, 3, 0xFF102030);
    b.DrawIcon(20, 0, icon);
    b.setDashPattern({0xFF000000, 0xFF000000, 0xFFFFFFFF});
    b.MoveTo(0, 10);
    b.DashedLineTo(3, 10); // 4 pixels: the pattern's first two entries
    b.MoveTo(0, 12);
    b.DashedLineTo(3, 12); // and on: the third entry, then the first
    b.endFrame();
    EXPECT_EQ(at(b, 1, 1), 0xFFCCBBBBu);
    EXPECT_EQ(at(b, 5, 1), 0xFFD55555u); // (255 * 128 + 170 * 127) / 255
    EXPECT_EQ(at(b, 9, 1), 0xFFAAAAAAu);
    EXPECT_EQ(at(b, 39, 19), 0xFF112233u);
    EXPECT_EQ(at(b, 12, 0), 0xFFFFEE22u);
    EXPECT_EQ(at(b, 13, 1), 0xFFAAAAAAu); // the frame only
    EXPECT_EQ(at(b, 23, 3), 0xFF102030u);
    EXPECT_EQ(at(b, 21, 1), 0xFFAAAAAAu); // white is transparent
    const uint32_t row10[] = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF808080};
    const uint32_t row12[] = {0xFFFFFFFF, 0xFF808080, 0xFF000000, 0xFF000000};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(at(b, x, 10), row10[x]) << x;
        EXPECT_EQ(at(b, x, 12), row12[x]) << x;
    }
    EXPECT_EQ(tBitmap32::Color32(0xFFBBAA), 0xFFAABBFFu);
    EXPECT_EQ(tBitmap32::Color32(0x647BD9), 0xFFD97B64u);
}

TEST(GraphIcons, CutTheStripRaidMarksFirstWithWhiteForTransparent) {
    GraphIcons icons;
    ASSERT_TRUE(icons.load(std::string(OSK_BIN_DIR) + "/datas"));
    const QImage& circle = icons.raidMark(2);
    EXPECT_EQ(circle.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_NE(circle.pixel(8, 8), 0xFFFFFFFFu);
    // The roles follow: the healer's cross is green at its centre.
    const QRgb healer = icons.role(2).pixel(8, 8);
    EXPECT_GT(qGreen(healer), qRed(healer));
}

// A fight at 10..12 s and nothing after it: the right of the view shows
// only rows, grid and background.
struct PaintFixture : GraphFixture {
    tBitmap32 surface;
    explicit PaintFixture(int width = 800, int height = 300) : GraphFixture(width, height) {
        surface.setSize(width, height);
    }
    void paint() { paintGraph(surface, *graph, scene); }
    int rowTop(int k) const { return graph->layout.rowsTop() + k * graph->metrics.unitRowHeight; }
};

TEST(GraphPaint, RowsAreShadedInTurnStartingWithTheFirstUnderARaidBand) {
    PaintFixture f;
    f.hit(1000, f.healer, f.boss, 800);
    f.hit(1200, f.boss, f.tank, 500);
    f.build();
    const int x = 780, dy = 10;
    f.paint();
    ASSERT_EQ(f.graph->layout.raidBandHeight, 0);
    EXPECT_EQ(at(f.surface, x, f.rowTop(0) + dy), kGraphBackground);
    EXPECT_EQ(at(f.surface, x, f.rowTop(1) + dy), 0xFFBABABAu);
    EXPECT_EQ(at(f.surface, x, f.rowTop(2) + dy), kGraphBackground);
    // The separator under a row shows its colour of alpha 00.
    EXPECT_EQ(at(f.surface, x, f.rowTop(1) - 1), 0xFFCCBBBBu);

    f.scene.options.raidDpsOut = true;
    f.rebuild();
    f.paint();
    ASSERT_EQ(f.graph->layout.raidBandHeight, 40);
    EXPECT_EQ(f.graph->layout.rowsTop(), 60);
    EXPECT_EQ(at(f.surface, x, f.rowTop(0) + dy), 0xFFBABABAu);
    EXPECT_EQ(at(f.surface, x, f.rowTop(1) + dy), kGraphBackground);
}

TEST(GraphPaint, ABuffApplicationIsMarkedInItsColour) {
    PaintFixture f;
    f.b.add(1000, K::SPELL_AURA_APPLIED, f.healer, f.tank, 139, {T::eventIsBuff});
    f.b.add(1000, K::SPELL_AURA_APPLIED, f.healer, f.healer, 588, {T::eventIsDebuff});
    f.build();
    f.paint();
    const Graph& g = *f.graph;
    // Each is marked once, on its destination's row (auras have no source
    // mark), where the hit-test store recorded it.
    ASSERT_EQ(g.detect.store.size(), 2u);
    const MarkRecord buff = g.detect.store[0], debuff = g.detect.store[1];
    EXPECT_EQ(buff.x, pixelOfTime(g, 1000));
    EXPECT_GT(buff.y, f.rowTop(0));
    EXPECT_LT(buff.y, f.rowTop(1));
    EXPECT_EQ(at(f.surface, buff.x, buff.y), 0xFFAABBFFu);
    EXPECT_EQ(at(f.surface, debuff.x, debuff.y), 0xFFA346FFu); // the kind's colour
}

TEST(GraphPaint, SecondLinesShowOnlyBelowZoom10) {
    for (const double zoom : {5.0, 10.0}) {
        SCOPED_TRACE(zoom);
        PaintFixture f;
        f.hit(100, f.healer, f.boss, 800);
        f.build();
        f.graph->g.zoom = zoom;
        f.paint();
        // A column one second into the plot, below the rows.
        const int x = f.graph->layout.nameColumnWidth + int(100 / zoom);
        int differing = 0;
        for (int y = f.rowTop(3) + 1; y < 300; ++y)
            differing += at(f.surface, x, y) != kGraphBackground;
        EXPECT_EQ(differing > 0, zoom < 10);
    }
}

TEST(GraphPaint, AnOpenAuraSegmentIsNotDrawn) {
    PaintFixture f(800, 500);
    const int32_t renew = 139, shield = 17;
    f.b.spell(renew, "Renew");
    f.b.spell(shield, "Shield");
    f.b.add(1000, K::SPELL_AURA_APPLIED, f.healer, f.tank, renew, {T::eventIsBuff});
    f.b.add(1000, K::SPELL_AURA_APPLIED, f.healer, f.tank, shield, {T::eventIsBuff});
    f.b.add(3000, K::SPELL_AURA_REMOVED, f.healer, f.tank, renew, {T::eventIsBuff});
    f.hit(4000, f.boss, f.tank, 10);
    f.b.analyse();
    startGraph(*f.graph, f.b.log);
    Graph& graph = *f.graph;
    graph.g.selection.end = 4000;
    graph.g.detailUnit = f.tank;
    graph.g.detailMode = DetailMode::auraGained;
    f.rebuild();
    ASSERT_EQ(graph.g.auraLines.size(), 2u);
    graph.g.auraLines[0].segments.at(0).end = -1; // "Renew" still open
    graph.g.showEvents = false;
    f.paint();
    const int top = graph.layout.topBandHeight + graph.layout.chatBandHeight;
    const auto lineY = [&](int row) {
        return top + graph.metrics.detailHeaderHeight + row * graph.metrics.spellLineHeight;
    };
    const int x = pixelOfTime(graph, 2000);
    EXPECT_NE(at(f.surface, x, lineY(0)), 0xFFCCEFFFu);
    EXPECT_EQ(at(f.surface, x, lineY(1)), 0xFFCCEFFFu); // the closed one, in the buff fill
}

TEST(GraphPaint, ABlockWithoutBossAfterABossBlockIsNamedInTheNormalFont) {
    PaintFixture f;
    f.hit(100, f.healer, f.boss, 800);
    f.build();
    auto& blocks = f.b.log.analysis.combatBlocks;
    blocks.clear();
    tcombatBlock boss(1000, 0, test::GraphFixture::kBossId);
    boss.endTime = 6000;
    boss.colour = kBlockColourKill;
    boss.name = "Ragnaros";
    boss.durationText = "00.50'00\"";
    tcombatBlock trash(8000, 0, -1);
    trash.endTime = 14000;
    trash.name = "Ragnaros";
    trash.durationText = "00.50'00\"";
    blocks.push_back(boss);
    blocks.push_back(trash);
    f.paint();
    // The same text on the same band, drawn normal and bold on their own.
    const auto title = [&](const tcombatBlock& b, FontStyle style) {
        tBitmap32 own;
        own.setSize(800, 300);
        own.beginFrame();
        own.Clear(0xFFBABABA);
        const int x1 = pixelOfTime(*f.graph, b.startTime), x2 = pixelOfTime(*f.graph, b.endTime);
        own.FillRectBlend(x1, 0, x2, 20, b.colour);
        own.setFont(f.graph->metrics.fontSize, style);
        own.TextOut(x1 + 10, 2, tRect{x1 + 10, 0, x2 - 11, 20}, b.name + "  (" + b.durationText + ")");
        own.endFrame();
        int same = 0, all = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = x1 + 10; x < x2 - 11; ++x, ++all) same += at(own, x, y) == at(f.surface, x, y);
        return same == all;
    };
    EXPECT_TRUE(title(blocks[0], FontStyle::bold));
    EXPECT_FALSE(title(blocks[0], FontStyle::normal));
    EXPECT_TRUE(title(blocks[1], FontStyle::normal));
    EXPECT_FALSE(title(blocks[1], FontStyle::bold));
}

TEST(GraphPaint, TheErrorMarkIsWrittenInRed) {
    PaintFixture f;
    f.hit(100, f.healer, f.boss, 800);
    f.build();
    f.paint();
    const auto reds = [&] {
        int n = 0;
        for (int y = 3; y < 18; ++y)
            for (int x = 5; x < 25; ++x) {
                const QRgb p = at(f.surface, x, y);
                n += qRed(p) > 200 && qGreen(p) < 80;
            }
        return n;
    };
    EXPECT_EQ(reds(), 0);
    f.b.log.load.errorMark = true;
    f.paint();
    EXPECT_GT(reds(), 5);
}

} // namespace
} // namespace osk
