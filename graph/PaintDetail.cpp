// The detail modes: one unit's curves in five rows under a header row, its
// spell lines ("Event Out", "Event In") or aura lines ("Aura Casted",
// "Aura Gained") below, and its events as marks on them.
#include "graph/GraphIcons.h"
#include "graph/GraphPainter.h"
#include "analysis/EventValues.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/rSpellParams.h"

#include <algorithm>
#include <array>

namespace osk {
namespace {

// Entry 0 stands for the header row, which has no title here; the curve rows count from 1 to 5.
constexpr std::array<const char*, 6> kDetailRowTitles = {
    "", "Hp+Inc Events", "Dps+Hps In", "Dps Out", "Hps+EffectHps Out", "Misc"};

// fill colours the bar on the line unless the segment brings its own colour; band and frame mark
// the selected line's segments over the curve rows.
struct AuraColours {
    uint32_t fill, band, frame;
};
constexpr AuraColours kBuffColours{0xFFCCEFFF, 0x66CCEFFF, 0xFFCCEFFF};
constexpr AuraColours kDebuffColours{0xFFDDAAFF, 0x66DDAAFF, 0xFFA346FF};
constexpr uint32_t kSelectedLine = 0x99CCAA55;
// For lines that share the selected aura's spell but belong to another unit; its alpha 0x33 is
// weaker than the 0x99 of the selected line itself.
constexpr uint32_t kSelectedSpell = 0x3355AACC;

} // namespace

// Paints from back to front: row backgrounds and titles, header, grid lines and bands, then the
// lines, their marks and the curves. The lines must come before the marks, because they fill
// spellLineRow, which detailMarks uses to find the row of an event.
void GraphPainter::detail() {
    R = 0;
    rowsTop_ = T + C;
    const int top = T + C;
    for (int i = 1; i <= 5; ++i) {
        if (i % 2 == 1) bmp_.FillRect(0, top + i * E, W, top + (i + 1) * E, 0xFFBABABA);
        bmp_.TextOut(5, top + m_.detailTitleTop + i * E, tRect{0, 0, N - 5, Ht},
                     kDetailRowTitles[size_t(i)]);
    }
    bmp_.FillRect(0, top + 2 * E - B, W, top + 2 * E, 0x00CCBBBB);
    bmp_.setFont(m_.fontSize, FontStyle::normal);
    detailHeader();
    secondLines();
    minuteLines();
    topBand();
    chatBand();
    selectionMarks();
    userMarker();
    // Rows depend on the mode, the scroll and the current lines, so entries of the last paint
    // would put marks on the wrong lines.
    graph_.spellLineRow.clear();
    if (g_.detailMode == DetailMode::eventOut)
        spellLines(g_.spellLinesOut);
    else if (g_.detailMode == DetailMode::eventIn)
        spellLines(g_.spellLinesIn);
    else
        auraLines();
    if (g_.showEvents) detailMarks();
    // Drawn after the marks, so the curves lie on top of them.
    detailCurves();
    rangeMeasure();
    timestampErrors();
    ruler();
}

// Reads the detail unit without a null check, so a detail paint needs one to be set. hx is the
// right end of what is drawn so far: 22 after the class colour, 38 after a role icon, 68 after the
// statistics widget. The name starts 5 pixels further, at 27, 43 or 73.
void GraphPainter::detailHeader() {
    const tUnitData* u = g_.detailUnit;
    const int top = T + C;
    bmp_.FillRect(0, top, 20, top + E, classColour(u));
    bmp_.setFont(m_.fontSize, FontStyle::bold);
    int hx = 22;
    const int role = roleOf(u);
    if (role >= 1 && role <= 3) {
        // Without loaded icons the space is still reserved, so the name does not shift.
        if (scene_.icons) bmp_.DrawIcon(22, top + m_.detailTitleTop - 1, scene_.icons->role(role));
        hx = 38;
        if (o_.drawStatsWidget) {
            statsWidget(38, top + m_.detailTitleTop + 2, u, role);
            hx = 68;
        }
    }
    const std::string name = u->entry && !u->entry->name.empty() ? u->entry->name : "Nil";
    bmp_.TextOut(hx + 5, top + m_.detailTitleTop, tRect{0, 0, N - 5, Ht}, name);
}

// Modes 1 and 2: the shown top-level lines from detailScroll on, every
// other one lighter, and on them the detail aura lines of their spells.
void GraphPainter::spellLines(std::vector<SpellLine>& lines) {
    const int shown = int(std::ranges::count_if(lines, &SpellLine::listed));
    // Keeps at least the last shown line reachable after the list has shrunk: with 3 shown lines a
    // scroll of 5 becomes 2, and with none it becomes 0.
    if (shown - 1 < g_.detailScroll) g_.detailScroll = std::max(0, shown - 1);
    const tRect clip{0, 0, N - 5, Ht};
    bmp_.setFont(m_.fontSize, FontStyle::normal);
    if (g_.detailScroll > 0) bmp_.TextOut(5, T + C + m_.detailHeaderHeight - 18, "^");
    int j = 0;
    for (SpellLine& line : lines) {
        if (!line.listed()) {
            line.row = -1;
            continue;
        }
        // j counts listed lines only. With a scroll of 2 the third listed line gets row 0 and the
        // first gets -2; negative rows are stored too, and readers of the lookup treat them as not
        // visible.
        const int row = j - g_.detailScroll;
        line.row = row;
        graph_.spellLineRow.set(line.spell, row);
        const int y = lineY(row);
        // Tests the upper edge of the line, so one cut by the bottom of the image is still drawn.
        if (row >= 0 && y - L / 2 < Ht) {
            // The stripe follows j, not the row, so a line keeps its shade while the list scrolls.
            if (j % 2 == 0) bmp_.FillRectBlend(0, y - L / 2, W, y + L / 2 - 1, 0x1FFFFFFF);
            if (line.spell == g_.selectedSpellLine)
                bmp_.FillRectBlend(0, y - L / 2, W, y + L / 2 - 1, kSelectedLine);
            bmp_.TextOut(5, y - 8, clip, spellName(line.spell));
        }
        ++j;
    }
    // A separate pass, because an aura line needs the row of its spell, which is known only once
    // the loop above has placed the spell lines.
    for (const tauraLine& line : g_.auraLines) {
        const int32_t row = graph_.spellLineRow.get(line.spell);
        if (row < 0) continue; // none, or scrolled away
        const int y = lineY(row);
        if (y - L / 2 >= Ht) continue;
        segments(line, y, line.spell == g_.selectedSpellLine);
        bmp_.TextOut(5, y - 8, clip, spellName(line.spell) + line.uptimeText);
    }
}

// Modes 3 and 4: one line per (spell, other unit).
void GraphPainter::auraLines() {
    const tRect clip{0, 0, N - 5, Ht};
    bmp_.setFont(m_.fontSize, FontStyle::normal);
    if (g_.detailScroll > 0) bmp_.TextOut(5, T + C + m_.detailHeaderHeight - 18, "^");
    const auto& lines = g_.auraLines;
    for (size_t n = 0; n < lines.size(); ++n) {
        const tauraLine& line = lines[n];
        // Unlike spellLines, this stores the index of the spell's first line in the whole list,
        // without the scroll taken off. auraLineOf searches on from there, so lines of one spell
        // must stand next to each other.
        if (n == 0 || lines[n - 1].spell != line.spell)
            graph_.spellLineRow.set(line.spell, int32_t(n));
        const int row = int(n) - g_.detailScroll;
        const int y = lineY(row);
        if (row < 0 || y - L / 2 >= Ht) continue;
        const bool selected = line.spell == g_.selectedAuraSpell;
        if (selected)
            bmp_.FillRectBlend(0, y - L / 2, W, y + L / 2 - 1,
                               line.otherUnit == g_.selectedAuraUnit ? kSelectedLine
                                                                     : kSelectedSpell);
        segments(line, y, selected);
        const std::string name = spellName(line.spell);
        bmp_.setFont(m_.fontSize, line.isDebuff ? FontStyle::bold : FontStyle::normal);
        bmp_.TextOut(5, y - 8, clip, name);
        // Measured while the name's own font is still set; bold and normal text differ in width,
        // and the other unit's name is placed behind it.
        const int nameWidth = bmp_.TextSize(name).width;
        bmp_.setFont(m_.fontSize, FontStyle::italic);
        const std::string other =
            line.otherUnit && line.otherUnit->entry ? line.otherUnit->entry->name : "*";
        bmp_.TextOut(5 + nameWidth + 8, y - 8, clip, other + line.uptimeText);
    }
    // The loop leaves the italic font set, which the drawing after it would otherwise inherit.
    bmp_.setFont(m_.fontSize, FontStyle::normal);
}

// The closed segments of a line on row y, merged where they touch; for the
// selected line also a band over the curve rows.
void GraphPainter::segments(const tauraLine& line, int y, bool selected) {
    const AuraColours& colours = line.isDebuff ? kDebuffColours : kBuffColours;
    const int top = T + C;
    int prevEnd = 0;
    for (const tauraEvent& s : line.segments) {
        const int x1 = x(s.start);
        // Skips segments that begin right of the image and those still open, whose end is -1.
        if (x1 > W || s.end == -1) continue;
        // A bar starts no further left than the plot and not before the end of the last one, so
        // translucent colours are not blended twice. With P0 = P1 = 4, segments at 300..340 and
        // 342..360 give bars 296..344 and 344..364.
        const int xa = std::max(std::max(x1, N) - P0, prevEnd);
        prevEnd = std::max(prevEnd, std::min(W, x(s.end)) + P1);
        // Nothing is left to draw when the segment lies inside an earlier bar or ends left of the
        // plot.
        if (xa >= prevEnd) continue;
        bmp_.FillRectBlend(xa, y - P0, prevEnd, y + P1, s.colour ? s.colour : colours.fill);
        if (!selected) continue;
        bmp_.FillRectBlend(xa, top + E, prevEnd, top + 6 * E, colours.band);
        bmp_.FrameRect(xa, top + E, prevEnd, top + 6 * E, colours.frame);
    }
}

// Gives an index into the whole list, from which the caller takes off the scroll, or -1. It relies
// on auraLines having filled the lookup in this paint. Spells with SingleAuraLine take their first
// line whatever the unit; others need a line whose other unit matches.
int32_t GraphPainter::auraLineOf(int32_t spell, const tUnitData* other) const {
    const int32_t first = graph_.spellLineRow.get(spell);
    if (first < 0) return -1;
    const bool single = log_.spells.spellParams(spell).optionBits & SpellOption::SingleAuraLine;
    const auto& lines = g_.auraLines;
    for (size_t n = size_t(first); n < lines.size() && lines[n].spell == spell; ++n)
        if (single || lines[n].otherUnit == other) return int32_t(n);
    return -1;
}

// The unit's events as marks: on the line of their spell (modes 1, 2) or
// aura (modes 3, 4), else in the curve rows their kind gives.
void GraphPainter::detailMarks() {
    using Tg = EventTag;
    const tUnitData* unit = g_.detailUnit;
    const int top = T + C;
    const int mode = g_.detailMode;
    bmp_.setFont(m_.smallFontSize, FontStyle::normal);
    forEventsInView([&](uint32_t i, const pEvent& e, int px) {
        // A unit acting on itself is both source and destination, so one event can pass both tests
        // of a mode below and give two marks.
        if (e.source != unit && e.dest != unit) return;
        const rEventValue& kind = EventKinds[e.kind];
        if (kind.detailShow == 0 || !passes(e)) return;
        const bool aura = e.tags.has(Tg::eventIsAura);
        // Outgoing lanes count down from the top of their row, incoming ones up from the bottom of
        // theirs. With E = 60, B = 8 and P1 = 4, outRow 3 with outLane 1 lies at top + 192, and
        // inRow 2 with inLane 1 at top + 176.
        const int outY = top + kind.outRow * E + kind.outLane * B + 4;
        const int inY = top + (kind.inRow + 1) * E + P1 - kind.inLane * B;
        const uint32_t colour = kindColour(e);
        // A mark on a line, with the stack count of an aura dose beside it;
        // `always`: drawn even when it gives way to one already there.
        const auto onLine = [&](int row, bool always) {
            const int y = lineY(row);
            if (!graph_.detect.registerMark(px, y, i, false, false) && !always) return;
            square(px, y, colour);
            // The stack count needs room beside the mark, so it is left out from 25 cs per pixel
            // on.
            if (!aura || g_.zoom >= 25) return;
            const int32_t amount = eventValues(e).amount;
            if (amount <= 0) return;
            const std::string text = std::to_string(amount);
            const tSize s = bmp_.TextSize(text);
            const int k = s.height / 2;
            // A white box behind the number keeps it readable over bars and neighbouring marks.
            bmp_.FillRectBlend(px + P1 + 1, y - k, px + P1 + s.width + 3, y + k - 1, 0xFFFFFFFF);
            bmp_.TextOut(px + P1 + 2, y - k, text);
        };
        // A mark in the curve rows.
        const auto inRows = [&](int y, bool always) {
            // registerMark stands first so that it runs even when `always` is true; the other way
            // round the mark would be drawn but unknown to the hover search.
            if (graph_.detect.registerMark(px, y, i, false, false) || always)
                square(px, y, colour);
        };
        // The spell line's row of an event, kNoLine when it has none shown.
        const auto spellRow = [&]() {
            const int32_t row = graph_.spellLineRow.get(e.spell);
            return row >= 0 ? row : kNoLine;
        };
        const auto auraRow = [&](const tUnitData* other) {
            const int32_t n = auraLineOf(e.spell, other);
            // Turns the list index into a screen row; a line scrolled off the top counts as none,
            // like a missing one.
            return n >= 0 && n - g_.detailScroll >= 0 ? n - g_.detailScroll : kNoLine;
        };
        switch (mode) {
        case DetailMode::eventOut:
            if (e.source == unit) {
                // An event of a positive spell whose line is hidden or scrolled away gets no mark
                // on this side; the curve rows take those without a spell number.
                if (const int32_t row = spellRow(); row != kNoLine)
                    onLine(row, true);
                else if (e.spell <= 0)
                    inRows(outY, true);
            }
            // The other side of the unit's events goes to the curve rows, without auras, and gives
            // way to marks already there.
            if (e.dest == unit && !aura) inRows(inY, false);
            break;
        case DetailMode::eventIn:
            if (e.dest == unit) {
                if (const int32_t row = spellRow(); row != kNoLine)
                    onLine(row, true);
                else if (e.spell <= 0)
                    inRows(inY, true);
            }
            if (e.source == unit && !aura) inRows(outY, true);
            break;
        case DetailMode::auraCasted:
            if (e.source == unit) {
                // An aura line here belongs to a spell and its receiver, so the destination picks
                // it; in the auraGained case the source does.
                if (!aura)
                    inRows(outY, true);
                else if (const int32_t row = auraRow(e.dest); row != kNoLine)
                    onLine(row, true);
            }
            if (e.dest == unit && !aura) inRows(inY, false);
            break;
        case DetailMode::auraGained:
            if (e.source == unit && !aura) inRows(outY, true);
            if (e.dest == unit) {
                if (!aura)
                    inRows(inY, false);
                else if (const int32_t row = auraRow(e.source); row != kNoLine)
                    onLine(row, false);
            }
            break;
        default:
            break;
        }
    });
    bmp_.setFont(m_.fontSize, FontStyle::normal);
}

// Each curve has its own scale and fills a row up to E - 3 pixels. The deficit hangs down from the
// top of its row, the others rise from the bottom: with E = 60, a curve in row 3 stands on top +
// 237.
void GraphPainter::detailCurves() {
    const int top = T + C;
    for (int k = 1; k <= DetailCurve::count; ++k) {
        const linearray& c = g_.curves[size_t(k)];
        const int r = kDetailCurveRows[size_t(k)];
        bmp_.setPen(kDetailCurvePens[size_t(k)]);
        if (k == DetailCurve::deficit)
            curvePolyline(c, c.scale, E - 3, top + E * r + 2, +1);
        else
            curvePolyline(c, c.scale, E - 3, top + (r + 1) * E - 3, -1);
    }
}

} // namespace osk
