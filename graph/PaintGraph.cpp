/*
 * Paints one frame of the timeline graph, or a wrapped text on the plain background while the
 * scene is not ready. The painter copies layout and metrics into short members, empties the
 * hit-test store and updates the filter verdicts before it draws anything, since the marks depend
 * on all of these. The overview is then built up in layers, so the order of the calls decides what
 * covers what. Font, pen and dash pattern stay set on the surface from one step to the next, so a
 * step has to set whatever it uses.
 */
#include "graph/PaintGraph.h"


#include "graph/GraphIcons.h"
#include "graph/GraphPainter.h"
#include "graph/GraphRows.h"
#include "graph/GraphTime.h"
#include "graph/Rounding.h"
#include "model/AppContext.h"
#include "model/ClassTable.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/UnitOps.h"
#include "model/filter/FilterState.h"
#include "stats/Statistics.h"
#include "stats/VisibleEvents.h"

#include <algorithm>
#include <cmath>

namespace osk {

// The image size goes into the layout even when the scene is not ready. The ready check has to
// come before the GraphPainter is built, because its constructor dereferences scene.log. Both ways
// out pair beginFrame with endFrame; the waiting text does so by itself.
void paintGraph(tBitmap32& surface, Graph& graph, const GraphScene& scene) {
    graph.layout.imageWidth = surface.width();
    graph.layout.imageHeight = surface.height();
    if (!scene.ready()) return paintWaitingText(surface, graph.metrics, kWaitingText);
    surface.beginFrame();
    surface.Clear(kGraphBackground);
    surface.setTextColour(0xFF000000);
    surface.setFont(graph.metrics.fontSize, FontStyle::normal);
    GraphPainter(surface, graph, scene).paint();
    surface.endFrame();
}

// Wraps greedily: a word joins the line while the measured width fits into the surface less 10
// pixels on either side, otherwise the line is written and the word starts the next one. A single
// word wider than that is not broken and runs over the edge.
void paintWaitingText(tBitmap32& surface, const GraphMetrics& metrics, std::string_view text) {
    surface.beginFrame();
    surface.Clear(kGraphBackground);
    surface.setTextColour(0xFF000000);
    surface.setFont(metrics.fontSize, FontStyle::normal);
    const int width = surface.width() - 20;
    int y = 24;
    std::string line;
    const auto flush = [&] {
        surface.TextOut(10, y, line);
        // An empty line is measured as "X", so that it still moves y down by a line's height.
        y += surface.TextSize(line.empty() ? std::string_view("X") : line).height;
        line.clear();
    };
    size_t at = 0;
    while (at <= text.size()) {
        // At the last word find gives npos, which min turns into the text's length; at then
        // becomes length + 1 and ends the loop. An empty text passes through once with an empty
        // word.
        const size_t blank = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, blank - at);
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && surface.TextSize(longer).width > width) {
            flush();
            longer = std::string(word);
        }
        line = std::move(longer);
        at = blank + 1;
    }
    flush();
    surface.endFrame();
}

GraphPainter::GraphPainter(tBitmap32& bmp, Graph& graph, const GraphScene& scene)
    : bmp_(bmp), graph_(graph), g_(graph.g), m_(graph.metrics), scene_(scene), log_(*scene.log),
      o_(scene.options) {}

void GraphPainter::paint() {
    GraphLayout& layout = graph_.layout;
    // Has to run before the layout is copied below, or N would hold the column width from before
    // the fit.
    fitNameColumn(layout);
    H = m_.unitRowHeight;
    E = m_.detailRowHeight;
    L = m_.spellLineHeight;
    B = m_.laneStep;
    P0 = m_.markBefore;
    P1 = m_.markAfter;
    N = layout.nameColumnWidth;
    T = layout.topBandHeight;
    C = layout.chatBandHeight;
    W = layout.imageWidth;
    Ht = layout.imageHeight;
    // Zoom is hundredths of a second per pixel, and a curve bucket is a quarter of a second: zoom
    // 5 gives 20 pixels per second and 5 per bucket.
    pps = 100.0 / g_.zoom;
    ppb = pps / 4;
    // The store must be emptied before the first mark registers and is closed by finish() once the
    // drawing is done.
    graph_.detect.reset(W, Ht, B, g_.zoom, scene_.filterActive() || g_.focusActive);
    evaluateVisibleFilters();

    if (g_.detailMode == DetailMode::overview || !g_.detailUnit)
        overview();
    else
        detail();

    bmp_.setPen(0x20FFFFFF);
    bmp_.MoveTo(N, T);
    bmp_.LineTo(N, Ht);
    graph_.detect.finish();
    // Painted last because it lies in the top left corner, which topBand fills with an opaque
    // colour.
    if (log_.load.errorMark) {
        bmp_.setFont(m_.fontSize, FontStyle::bold);
        bmp_.setTextColour(0xFFFF0000);
        bmp_.TextOut(5, 3, "!!!");
        bmp_.setTextColour(0xFF000000);
    }
}

// Backgrounds come first, then the grid, bands, curves and marks, and the boxes of the user on
// top. R and rowsTop_ must be set before unitRows, as the row helpers compute their y from
// rowsTop_ and the shading depends on R.
void GraphPainter::overview() {
    const int m = raidBandMax(graph_);
    R = graph_.layout.raidBandHeight;
    rowsTop_ = graph_.layout.rowsTop();
    unitRows();
    secondLines();
    minuteLines();
    chatBand();
    topBand();
    selectionMarks();
    userMarker();
    // The curves are painted once per frame: here, so that the marks cover them, or after the
    // marks when lineOnBG is set, so that they run over the marks.
    if (!o_.lineOnBG) unitCurves();
    if (g_.showEvents) overviewMarks();
    if (o_.lineOnBG) unitCurves();
    if (R > 0) raidBand(m);
    timestampErrors();
    ruler();
    watchSegments();
    if (o_.drawMarks) markerIcons();
    rangeMeasure();
}

// The marks test the filter verdicts of the events in view; a run already
// covered costs nothing.
void GraphPainter::evaluateVisibleFilters() {
    if (!scene_.filters || !scene_.app || !scene_.filterActive() || g_.firstEventIndex < 0) return;
    // The visible width in hundredths of a second, with 2 pixels to spare: W 1000, N 200 and zoom
    // 5 give 802 * 5 = 4010, or 40.1 s after viewStart. The caps at 1e9 and INT32_MAX keep both
    // integer conversions in range.
    const double span = (W - N + 2) * g_.zoom;
    const int64_t end = int64_t(g_.viewStart) + int64_t(std::ceil(std::min(span, 1e9)));
    evaluateFilters(StatRange{g_.firstEventIndex, int32_t(std::min<int64_t>(end, INT32_MAX)), false},
                    *scene_.log, *scene_.filters, *scene_.app);
}

// --- helpers

int GraphPainter::x(int64_t t) const {
    return pixelOfTime(graph_, t);
}

// The first match wins: a buff being applied or refreshed, then a false death, then the colour of
// the event kind. A kind beyond the table gets opaque black instead of reading past its end.
uint32_t GraphPainter::kindColour(const pEvent& e) const {
    using Tg = EventTag;
    if (e.tags.has(Tg::eventIsBuff) &&
        (e.tags.has(Tg::eventIsAuraApply) || e.tags.has(Tg::eventIsAuraRefresh)))
        return tBitmap32::Color32(0xFFBBAA);
    if (e.tags.has(Tg::eventIsFalseDeath)) return tBitmap32::Color32(0x647BD9);
    return tBitmap32::opaque(e.kind < kEventKindCount ? EventKinds[e.kind].colour : 0);
}

// The class found by the statistics goes before the unit's own; with neither statistics nor a
// unit, class 0 supplies the colour.
uint32_t GraphPainter::classColour(const tUnitData* u) const {
    const UnitStats* s = scene_.statsOf(u);
    const uint8_t c = s ? s->unitClass : u ? u->unitClass : 0;
    return tBitmap32::opaque(classStat(c).colour);
}

int GraphPainter::roleOf(const tUnitData* u) const {
    const UnitStats* s = scene_.statsOf(u);
    return s ? s->role : 0;
}

// The focus test applies only while a focus is active, and both tests must agree. Without a filter
// state, whatever the focus lets through passes.
bool GraphPainter::passes(const pEvent& e) const {
    if (g_.focusActive && !inFocus(e, o_.focusBoth, o_.focusType)) return false;
    return !scene_.filters || scene_.filters->eventPasses(e);
}

std::string GraphPainter::spellName(int32_t slot) const {
    const tSpellInfo* s = log_.spells.at(slot);
    return s ? s->name : std::string();
}

// Draws with the pen the caller has set. A value is divided by scale and limited to clamp pixels,
// then taken from base upwards (sign -1) or downwards (+1): 5000 at scale 100 with clamp 37 gives
// 50, drawn as 37. Buckets before the curve's start count as 0. clamp must not be negative, as
// std::clamp needs its bounds in order.
void GraphPainter::curvePolyline(const linearray& curve, int32_t scale, int32_t clamp, int base,
                                 int sign) {
    if (curve.values.empty()) return;
    const int64_t b0 = (int64_t(g_.viewStart) - g_.curveBase) / kBucketCs;
    const int64_t last = int64_t(curve.values.size()) - 1;
    const double z = g_.zoom;
    scale = std::max(1, scale);
    bool first = true;
    for (int64_t b = b0; b <= last; ++b) {
        const double px = double(b - b0) * ppb + N;
        if (px > W) break;
        // Thins the points when buckets get narrower than a pixel: every bucket up to zoom 25,
        // every second up to 40, every fourth beyond. The test uses b itself and not its distance
        // from b0, so scrolling keeps the same buckets and the curve does not flicker. The first
        // bucket is drawn regardless, to give the line its start.
        if (!first && !(z <= 25 || (b % 2 == 0 && z <= 40) || b % 4 == 0)) continue;
        const int32_t v = b < 0 ? 0 : std::clamp(curve.values[size_t(b)] / scale, 0, clamp);
        const int y = base + sign * v;
        if (first) {
            bmp_.MoveTo(px, y);
            first = false;
        }
        bmp_.LineTo(px + ppb + 1, y);
    }
}

// --- time grid

void GraphPainter::secondLines() {
    // From zoom 10 on a second is 10 pixels or less, too dense for a line each, and only the
    // minute lines remain.
    if (g_.zoom >= 10) return;
    bmp_.setDashPattern({0xFFAAAAAA, 0xFFAAAAAA, 0xFF888888});
    const double o = pps * (100 - g_.selection.start % 100) / 100;
    const int64_t count = int64_t(roundToInt((W - N) / pps)) + 1;
    for (int64_t i = 0; i <= count; ++i) {
        const int px = roundToInt(double(i) * pps + N - o);
        if (px <= N) continue;
        bmp_.MoveTo(px, T);
        bmp_.DashedLineTo(px, Ht);
    }
}

void GraphPainter::minuteLines() {
    bmp_.setDashPattern({0xFFAAAAAA, 0xFFAAAAAA, 0xFF444444});
    const double o = 60 * pps * (6000 - g_.selection.start % 6000) / 6000;
    const int64_t count = int64_t(roundToInt((W - N) / pps)) + 60;
    // The first whole minute at or after viewStart, then one every 60 s.
    const int64_t firstMinute = (6000 - int64_t(g_.viewStart) % 6000) % 6000 / 100;
    for (int64_t i = firstMinute; i <= count; i += 60) {
        const int px = roundToInt(double(i) * pps + N - o);
        if (px <= N) continue;
        bmp_.MoveTo(px, T);
        bmp_.DashedLineTo(px, Ht);
    }
}

// --- bands at the top

void GraphPainter::chatBand() {
    if (C == 0) return;
    bmp_.FillRect(0, T, W, T + C, 0xFF888888);
    if (g_.firstChatNode < 0) return;
    for (size_t i = size_t(g_.firstChatNode); i < log_.chatLines.size(); ++i) {
        const int px = x(log_.chatLines[i].time);
        // Stopping here relies on the chat lines being in time order.
        if (px > W) break;
        bmp_.FillRectBlend(px - P0, T + 2, px + P1, T + B + 2, 0xFFDDDDDD);
    }
}

void GraphPainter::topBand() {
    bmp_.FillRect(N, 0, W, T, 0xFFBABABA);
    bmp_.setFont(m_.fontSize, FontStyle::normal);
    for (const tcombatBlock& b : log_.analysis.combatBlocks) {
        const int x1 = x(b.startTime), x2 = x(b.endTime);
        if (x2 < 0 || x1 > W) continue; // nothing of it would show
        bmp_.FillRectBlend(x1, 0, x2, T, b.colour);
        // Set again for each block, because the second text line of the block before may have left
        // the small font in place.
        bmp_.setFont(m_.fontSize, b.isBoss() ? FontStyle::bold : FontStyle::normal);
        const tRect clip{x1 + 10, 0, x2 - 11, T};
        bmp_.TextOut(x1 + 10, 2, clip, b.name + "  (" + b.durationText + ")");
        // The second line starts at y 18 and needs a band higher than 20 pixels.
        if (T > 20) {
            bmp_.setFont(m_.smallFontSize, FontStyle::normal);
            bmp_.TextOut(x1 + 10, 18, clip, b.startText + ": " + b.unitsText);
        }
    }
    // Comes after the blocks on purpose: a block that began before the view reaches left of N, and
    // this fill covers that part.
    bmp_.FillRect(0, 0, N, T, 0xFFBABABA);
    bmp_.setFont(m_.fontSize, FontStyle::normal);
}

// --- vertical markers and boxes

void GraphPainter::selectionMarks() {
    const rSelection& s = g_.selection;
    if (s.state == SelectionState::none) return;
    bmp_.setPen(0xFFFF0000);
    const int xs = x(s.start);
    if (N <= xs && xs <= W) {
        bmp_.FillRectBlend(xs, T, xs + 10, Ht, 0x55CCAA55);
        bmp_.MoveTo(xs, T);
        bmp_.LineTo(xs, Ht);
    }
    // The start is marked in every state but none, the end only for a finished range. Each shade
    // lies on the inner side of its line, so the two face each other.
    if (s.state != SelectionState::range) return;
    const int xe = x(s.end);
    if (N <= xe && xe <= W) {
        bmp_.FillRectBlend(xe - 10, T, xe, Ht, 0x55CCAA55);
        bmp_.MoveTo(xe, T);
        bmp_.LineTo(xe, Ht);
    }
}

void GraphPainter::userMarker() {
    if (g_.markerTime <= 0) return;
    const int px = x(g_.markerTime);
    if (px <= N || px >= W) return;
    bmp_.setPen(0xFF00FFFF);
    bmp_.MoveTo(px, T);
    bmp_.LineTo(px, Ht);
}

void GraphPainter::timestampErrors() {
    bmp_.setFont(m_.fontSize, FontStyle::bold);
    bmp_.setPen(0xFFFF0000);
    for (const TimestampError& err : log_.load.timestampErrors) {
        const int px = x(err.time);
        if (px <= N || px >= W) continue;
        // The bar starts at 0 and not at T, so it also crosses the block band and has to be
        // painted after topBand.
        bmp_.FillRectBlend(px, 0, px + 3, Ht, 0xAAFF0000);
        const std::string text =
            "LOG TIMESTAMP ERROR: " + std::to_string(err.skipped) + " events skipped";
        // The label hangs below the block band, where it hides no block name.
        const int top = T + 2;
        const tSize s = bmp_.TextSize(text);
        bmp_.FillRectBlend(px + 5, top, px + s.width + 9, top + s.height, 0x55FF0000);
        bmp_.FrameRect(px + 5, top, px + s.width + 9, top + s.height + 2, 0x55FF0000);
        bmp_.TextOut(px + 7, top + 1, text);
    }
    bmp_.setFont(m_.fontSize, FontStyle::normal);
}

void GraphPainter::ruler() {
    if (g_.rulerStart <= 0) return;
    bmp_.setPen(0xFF0000FF);
    const int y = g_.rulerY;
    const int x1 = x(g_.rulerStart);
    if (N < x1 && x1 < W) {
        bmp_.MoveTo(x1, y - 20);
        bmp_.LineTo(x1, y + 20);
    }
    // With a start but no end yet, only the first edge is drawn.
    if (g_.rulerEnd <= 0) return;
    const int x2 = x(g_.rulerEnd);
    if (N < x2 && x2 < W) {
        bmp_.MoveTo(x2, y - 20);
        bmp_.LineTo(x2, y + 20);
    }
    // A start scrolled out to the left is pulled to N, to keep the box and its text out of the
    // name column.
    const int xs = std::max(x1, N);
    bmp_.FillRectBlend(xs + 1, y - 20, x2, y + 20, 0x220000FF);
    bmp_.FillRectBlend(xs + 1, y + 5, x2, y + 20, 0xAAFFFFFF);
    // This comes down to x2 > N: the text is left out once the whole box has scrolled behind the
    // name column.
    if (std::min(std::max(x1, N + 1), x2) > N) {
        bmp_.setFont(m_.fontSize, FontStyle::bold);
        const tSize s = bmp_.TextSize(g_.rulerText);
        bmp_.TextOut(xs + 5, y + 20 - s.height, g_.rulerText);
        bmp_.setFont(m_.fontSize, FontStyle::normal);
    }
}

void GraphPainter::watchSegments() {
    const GraphRows& rows = graph_.rows;
    for (size_t k = 0; k < rows.units.size(); ++k) {
        const tauraLine* line = graph_.watch.lineOfUnit(rows.units[k]);
        if (!line) continue;
        const int top = rowsTop_ + int(k) * H;
        const int body = top + H - B;
        for (const tauraEvent& s : line->segments) {
            const int x1 = x(s.start);
            // End -1 is no time and must be sorted out before x(s.end) is used below. The loop
            // goes on after a segment right of the view, so it needs no order of the segments.
            if (s.end == -1 || x1 > W) continue;
            const int xa = std::max(x1, N), xb = std::min(x(s.end), W);
            bmp_.FillRectBlend(xa, top + 1, xb, body, s.colour);
            bmp_.FrameRect(xa, top + 1, xb, body, 0x00000000);
        }
    }
}

void GraphPainter::markerIcons() {
    if (!scene_.icons) return;
    for (int mark = 1; mark <= 8; ++mark) {
        const int32_t from = g_.firstMarkIndex[size_t(mark)];
        if (from < 0) continue;
        // firstMarkIndex is indexed by the mark itself, 1 to 8, while raidMarks counts from 0.
        const auto& list = log_.units.raidMarks[size_t(mark - 1)];
        for (size_t i = size_t(from); i < list.size(); ++i) {
            const int px = x(list[i].firstTime);
            // The list is in time order: nothing after this one shows.
            if (px >= W) break;
            const int32_t row = graph_.rows.rowIndex(list[i].instance);
            // A mark on a unit without a row is skipped rather than ending the loop, since later
            // ones in the list may belong to other units.
            if (row < 0 || px - 8 <= N) continue;
            bmp_.DrawIcon(px - 8, rowsTop_ + row * H + m_.markerIconTop,
                          scene_.icons->raidMark(mark));
        }
    }
}

void GraphPainter::rangeMeasure() {
    if (!g_.measureUnit) return;
    int top, bottom;
    // The same test as in paint(), so the box follows the mode being shown. In a detail mode it
    // appears only for the unit shown there, on the second detail row.
    if (g_.detailMode == DetailMode::overview || !g_.detailUnit) {
        const int32_t row = graph_.rows.rowIndex(g_.measureUnit);
        if (row < 0) return;
        top = rowsTop_ + row * H;
        bottom = top + H;
    } else {
        if (g_.measureUnit != g_.detailUnit) return;
        top = T + C + E;
        bottom = T + C + 2 * E;
    }
    // The + 1 takes in the pixel of the end time. If the range ends left of N, xa >= xb holds and
    // nothing is drawn.
    const int xa = std::max(x(g_.measureStart), N), xb = x(g_.measureEnd) + 1;
    if (xa >= xb) return;
    bmp_.FillRectBlend(xa, top, xb, bottom, 0x33FF5555);
    bmp_.setPen(0xFFFFFFFF);
    bmp_.MoveTo(xa, top);
    bmp_.LineTo(xb, top);
    bmp_.LineTo(xb, bottom);
    bmp_.LineTo(xa, bottom);
    // The left side stays open when the range begins at or before the edge of the view.
    if (xa > N) bmp_.LineTo(xa, top);
    bmp_.setFont(m_.fontSize, FontStyle::bold);
    const tSize s = bmp_.TextSize(g_.measureText);
    const int e = x(g_.measureEnd);
    bmp_.FillRectBlend(e + 5, top, e + s.width + 9, top + s.height + 1, 0xAAFFFFFF);
    bmp_.FrameRect(e + 5, top, e + s.width + 9, top + s.height + 1, 0xFFFFFFFF);
    bmp_.TextOut(e + 7, top + 1, g_.measureText);
    bmp_.setFont(m_.fontSize, FontStyle::normal);
}

} // namespace osk
