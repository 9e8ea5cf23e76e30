/*
 * Turns a pointer position into the status text, the hint and the cursor shape, and sums the
 * damage and healing of a measured range. hover builds the status text and sends the position to
 * either the chat or the event hint. Both hints share one place: rGraph remembers which events or
 * chat line were matched, each path clears the other's memory, and an unchanged match leaves the
 * hint alone. g.cursorTime is only read, so it must be current before hover or updateMeasure runs.
 */
#include "graph/GraphHover.h"

#include "analysis/EventValues.h"
#include "graph/GraphCurves.h"
#include "graph/GraphTime.h"
#include "graph/rGraph.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"
#include "model/UnitOps.h"
#include "report/EventHint.h"
#include "report/Templates.h"

#include <algorithm>

namespace osk {
namespace {

using T = EventTag;

// The rates of the curves are per instaWindow / 4 seconds of the kernel.
double rateDivisor(const rGraph& g) {
    return g.instaWindow / 4.0;
}

std::string rateText(const Graph& graph, const linearray& curve) {
    return std::to_string(curveValueAt(graph, curve, rateDivisor(graph.g)));
}

std::string deficitAt(const Graph& graph, const linearray& curve) {
    return deficitText(curveValueAt(graph, curve, 1));
}

// The five curve rows of a detail mode, by the row under y.
void appendDetailValues(const Graph& graph, int y, std::string& text) {
    const GraphLayout& l = graph.layout;
    const CurveSlots& s = graph.g.curves;
    // Row 0 has no values, and neither has a y inside the bands above. With bands of 20 and 30 and
    // rows of 40, y 95 gives 45 / 40 = 1, the deficit row.
    switch ((y - l.topBandHeight - l.chatBandHeight) / std::max(1, graph.metrics.detailRowHeight)) {
    case 1:
        text += "Hp deficit: " + deficitAt(graph, s[DetailCurve::deficit]);
        break;
    case 2:
        text += "dps in: " + rateText(graph, s[DetailCurve::dpsIn]) +
                " - hps in: " + rateText(graph, s[DetailCurve::hpsIn]);
        break;
    case 3:
        text += "dps out: " + rateText(graph, s[DetailCurve::dpsOut]);
        break;
    case 4:
        text += "hps out: " + rateText(graph, s[DetailCurve::hpsOut]) +
                " - eff.hps out: " + rateText(graph, s[DetailCurve::effHpsOut]);
        break;
    default:
        break;
    }
}

// The raid band's values (over it) and the hovered row's unit with its
// curve's value.
void appendOverviewValues(Graph& graph, int y, std::string& text, GraphEffects& out) {
    rGraph& g = graph.g;
    const GraphLayout& l = graph.layout;
    const int rowsTop = l.rowsTop();
    if (l.raidBandHeight > 0) {
        // Replaces the cursor hover has already chosen, so hover must set its own first. This one
        // line of pixels counts as the first unit row, not as the raid band, and adds no raid
        // values.
        if (y == rowsTop) out.cursor = GraphCursor::bandSplit;
        if (y < rowsTop)
            for (int slot = 5; slot <= 8; ++slot)
                if (g.curves[size_t(slot)].visible)
                    text += std::string(kRaidCurveLabels[size_t(slot)]) +
                            rateText(graph, g.curves[size_t(slot)]);
    }
    g.hoverUnit = unitAtRow(graph, y);
    if (!g.hoverUnit) return;
    const int row = graph.rows.rowIndex(g.hoverUnit);
    text += displayName(g.hoverUnit, DisplayName::withOwner | DisplayName::withMarks |
                                         DisplayName::withHealth) + " ";
    if (row < 0 || size_t(row) >= graph.rows.curves.size()) return;
    const linearray& curve = graph.rows.curves[size_t(row)];
    if (g.curveKind == CurveKind::health)
        text += " Hp deficit: " + deficitAt(graph, curve);
    else
        text += std::string(g.curveKind == CurveKind::damage ? " Dps: " : " Hps: ") +
                rateText(graph, curve);
}

// The event hint at (x, y): only when the events found differ (by the last
// one and their number) from those of the hint shown.
void eventHint(InputContext& c, int x, int y, GraphEffects& out) {
    rGraph& g = c.graph.g;
    // Done before the comparison below, which may return early: with no hits it finds the -1 and 0
    // that chatHint left, and the empty hint set here is what hides the chat text.
    if (g.hoverChatNode >= 0) { // a chat hint still shown goes
        g.hoverChatNode = -1;
        out.hint = std::string();
    }
    const HitEvents hits = hitSearch(c.graph, x, y);
    const int32_t last = hits.count > 0 ? int32_t(hits.events[hits.count - 1]) : -1;
    if (last == g.hintEvent && hits.count == g.hintEventCount) return;
    g.hintEvent = last;
    g.hintEventCount = hits.count;
    std::string text;
    const int32_t reference = g.selection.start;
    // Goes from the last match to the first, with a separator before each one but the first
    // written. No matches or no templates leave the text empty, which hides the hint.
    for (int i = hits.count - 1; c.templates && i >= 0; --i) {
        if (i < hits.count - 1) text += "<bl size=5><bl size=10 dummy=false>";
        text += FillEventHint(*c.templates, c.log, c.log.events[hits.events[i]], reference);
    }
    out.hint = std::move(text);
}

// The chat lines in [t1, t2]: only when they differ (by the last one) from
// those of the hint shown.
void chatHint(InputContext& c, int32_t t1, int32_t t2, GraphEffects& out) {
    rGraph& g = c.graph.g;
    const auto& lines = c.log.chatLines;
    std::string text;
    int32_t last = -1;
    for (size_t i = size_t(std::max(0, g.firstChatNode)); g.firstChatNode >= 0 && i < lines.size();
         ++i) {
        if (lines[i].time > t2) break;
        if (lines[i].time < t1) continue;
        appendChatHintLine(text, timeText(lines[i].time, 0, TimeStyle::clock, c.log.timeBase),
                           lines[i].text);
        last = int32_t(i);
    }
    // Makes eventHint build its hint anew when the pointer returns to the same mark.
    g.hintEvent = -1;
    g.hintEventCount = 0;
    if (last == g.hoverChatNode) return;
    g.hoverChatNode = last;
    out.hint = c.templates ? FillChatHint(*c.templates, text) : std::string();
}

} // namespace

tUnitData* unitAtRow(const Graph& graph, int y) {
    const int top = graph.layout.rowsTop();
    // Tested before dividing, because integer division rounds toward zero: 5 pixels above the rows
    // would otherwise give row 0.
    if (y < top) return nullptr;
    const size_t row = size_t((y - top) / std::max(1, graph.metrics.unitRowHeight));
    return row < graph.rows.units.size() ? graph.rows.units[row] : nullptr;
}

void hover(InputContext& c, const PointerEvent& p, GraphEffects& out) {
    Graph& graph = c.graph;
    rGraph& g = graph.g;
    const GraphLayout& l = graph.layout;
    const int N = l.nameColumnWidth;
    std::string text;
    if (p.x > N) {
        text = timeText(g.cursorTime, g.selection.start, TimeStyle::clockCs, c.log.timeBase) + "  ";
        const int chatTop = l.topBandHeight;
        // The time range mirrors the box test of hitSearch: a mark reaches markBefore left and
        // markAfter right of its place, so those covering x lie from x - markAfter to x +
        // markBefore. A chat band of height 0 never matches.
        if (p.y > chatTop && p.y < chatTop + l.chatBandHeight)
            chatHint(c, timeAtPixel(graph, p.x - graph.metrics.markAfter),
                     timeAtPixel(graph, p.x + graph.metrics.markBefore), out);
        else
            eventHint(c, p.x, p.y, out);
    }
    out.cursor = p.x >= N - 3 && p.x <= N ? GraphCursor::columnSplit : GraphCursor::normal;
    if (g.detailMode != DetailMode::overview)
        appendDetailValues(graph, p.y, text);
    else
        appendOverviewValues(graph, p.y, text, out);
    out.status = std::move(text);
}

HitEvents hitSearch(const Graph& graph, int x, int y) {
    HitEvents hits;
    const rMouseDetect& d = graph.detect;
    const int width = graph.layout.imageWidth;
    if (d.store.empty() || d.columnIndex.size() < size_t(std::max(0, width) / kMarkColumnWidth + 2))
        return hits;
    const int col = x / kMarkColumnWidth;
    // Where column c starts in the store, held between 0 and the store's size, so that the
    // neighbours of the first and last column need no check of their own.
    const auto at = [&](int c) {
        if (c < 0) return size_t(0);
        if (size_t(c) >= d.columnIndex.size()) return d.store.size();
        return std::min(size_t(std::max(0, d.columnIndex[size_t(c)])), d.store.size());
    };
    // Takes in the columns on both sides, because a mark placed there can reach over x. Were
    // columns 8 wide, x 17 would be column 2 and the search would cover places 8 to 31.
    const size_t end = at(col + 2);
    const int before = graph.metrics.markBefore, after = graph.metrics.markAfter;
    for (size_t i = at(col - 1); i < end; ++i) {
        const MarkRecord& r = d.store[i];
        if (x < r.x - before || x > r.x + after || y < r.y - before || y > r.y + after) continue;
        // Seven matches 0 to 6 leave 0, 1, 2, 3 and 6, with a count of 5.
        hits.events[std::min(hits.count, 4)] = r.event;
        hits.count = std::min(hits.count + 1, 5);
    }
    return hits;
}

void updateMeasure(Graph& graph, const LoadedLog& log, bool final) {
    rGraph& g = graph.g;
    g.measureStart = std::min(g.measureAnchor, g.cursorTime);
    g.measureEnd = std::max(g.measureAnchor, g.cursorTime);
    if (final && g.measureStart == g.measureEnd) g.measureUnit = nullptr;
    g.measureDamage = 0;
    g.measureHeal = 0;
    // Sums afresh on each call, since the range can shrink as well as grow. Events must be in time
    // order for the break to hold; both ends of the range count.
    for (size_t i = size_t(std::max(0, g.firstEventIndex)); g.measureUnit && i < log.events.size();
         ++i) {
        const pEvent& e = log.events[i];
        if (e.time > g.measureEnd) break;
        if (e.time < g.measureStart || e.dest != g.measureUnit) continue;
        if (e.tags.has(T::eventIsDamage))
            g.measureDamage += eventValues(e).amount;
        else if (e.tags.has(T::eventIsHeal))
            g.measureHeal += eventValues(e).heal;
    }
    g.measureText = durationText(g.measureEnd - g.measureStart, false) +
                    " >> D=" + std::to_string(g.measureDamage) +
                    " H=" + std::to_string(g.measureHeal);
}

} // namespace osk
