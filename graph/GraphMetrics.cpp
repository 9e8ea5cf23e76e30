/*
 * Turns the graph scale into pixel sizes and keeps the bands and the name column within limits.
 * applyGraphScale reads one table row and derives the other sizes from it, while the layout
 * functions change a GraphLayout that the caller owns. The chat band depends on both structs, so a
 * new scale goes through changeGraphScale. The fit functions measure against imageWidth and
 * imageHeight, which must be set before.
 */
#include "graph/GraphMetrics.h"

#include <algorithm>
#include <array>

namespace osk {
namespace {

struct ScaleRow {
    int markBefore, markAfter, fontSize, smallFontSize, nameTop;
};
// The index is the scale, so the rows must stay in order from 0 to kGraphScaleMax.
constexpr std::array<ScaleRow, kGraphScaleMax + 1> kScaleRows = {{
    {1, 1, 8, 7, -1},
    {1, 2, 8, 7, 2},
    {2, 2, 8, 7, 4},
    {2, 3, 8, 7, 8},
    {3, 3, 9, 8, 11},
    {3, 4, 9, 8, 14},
    {4, 4, 9, 8, 17},
}};

constexpr int kMinRaidBand = 40;

} // namespace

GraphMetrics applyGraphScale(int scale) {
    GraphMetrics m;
    m.scale = std::clamp(scale, 0, kGraphScaleMax);
    const ScaleRow& r = kScaleRows[size_t(m.scale)];
    m.markBefore = r.markBefore;
    m.markAfter = r.markAfter;
    m.fontSize = r.fontSize;
    m.smallFontSize = r.smallFontSize;
    m.nameTop = r.nameTop;
    // At scale 2 the step is 2 + 2 = 4, a unit row 28, its curve 25 and nameOffset 28 - 4 = 24.
    m.laneStep = r.markBefore + r.markAfter;
    m.unitRowHeight = 7 * m.laneStep;
    m.unitCurveHeight = m.unitRowHeight - 3;
    m.nameOffset = m.unitRowHeight - r.nameTop;
    m.markerIconTop = m.unitRowHeight / 2 - 8;
    m.detailRowHeight = 10 * m.laneStep;
    m.detailCurveHeight = m.detailRowHeight - 3;
    m.detailTitleTop = m.detailRowHeight / 2 - r.fontSize;
    m.detailHeaderHeight = 6 * m.detailRowHeight + 20;
    m.spellLineHeight = m.laneStep + 8;
    m.chatBandUnit = m.laneStep + 4;
    return m;
}

GraphLayout graphLayout(int topBand, int raidBandSaved, int nameColumn) {
    GraphLayout l;
    l.topBandHeight = std::clamp(topBand, 20, 35);
    l.raidBandSaved = std::max(raidBandSaved, kMinRaidBand);
    l.nameColumnWidth = std::max(nameColumn, 0);
    return l;
}

void setChatBand(GraphLayout& layout, const GraphMetrics& m, bool hasChatLines) {
    layout.chatBandHeight = hasChatLines ? m.chatBandUnit : 0;
}

void changeGraphScale(GraphMetrics& m, GraphLayout& layout, int scale) {
    m = applyGraphScale(scale);
    // A height of 0 stands for a log without chat lines and has to stay 0.
    if (layout.chatBandHeight != 0) layout.chatBandHeight = m.chatBandUnit;
}

void fitNameColumn(GraphLayout& layout) {
    layout.nameColumnWidth = std::max(layout.nameColumnWidth, kGraphIconSize + 42);
    // The upper limit comes last and wins: an image 60 wide gives 38, below the 58 just ensured.
    layout.nameColumnWidth = std::min(layout.nameColumnWidth, layout.imageWidth - 22);
}

void fitRaidBand(GraphLayout& layout, bool shown) {
    if (!shown) {
        if (layout.raidBandHeight > 0) layout.raidBandSaved = layout.raidBandHeight;
        layout.raidBandHeight = 0;
        return;
    }
    if (layout.raidBandHeight == 0) layout.raidBandHeight = layout.raidBandSaved;
    const int most = layout.imageHeight - (layout.topBandHeight + layout.chatBandHeight + 20);
    // Here the minimum wins: with a top band of 20 and no chat band, an image 70 high leaves 30,
    // but the band gets 40.
    layout.raidBandHeight = std::max(std::min(layout.raidBandHeight, most), kMinRaidBand);
    layout.raidBandSaved = layout.raidBandHeight;
}

} // namespace osk
