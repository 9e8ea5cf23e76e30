// The unit rows of the overview: backgrounds and labels, the unit curves
// and the event marks.
#include "graph/GraphIcons.h"
#include "graph/GraphPainter.h"
#include "graph/Rounding.h"
#include "analysis/NpcOptions.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/UnitOps.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace osk {
namespace {

// The statistics widget's colour by role (none, tank, healer, damage).
constexpr std::array<uint32_t, 4> kRoleColours = {0x55FFEE22, 0x550055FF, 0x5555FF22, 0x55FFEE22};
// Its statistic by role: damage done, damage taken, effective heal done.
constexpr std::array<int, 4> kRoleStat = {Stat::damageDone, Stat::damageTaken,
                                          Stat::effectiveHealDone, Stat::damageDone};
constexpr uint32_t kBossFrame = 0x00AA7744;

} // namespace

// Row k starts at rowsTop_ + k * H, the same formula the curves, marks and boxes use, so a change
// of the row geometry has to be made in all of them. The lowest B pixels are a strip of their own
// below the body.
void GraphPainter::unitRows() {
    const GraphRows& rows = graph_.rows;
    for (size_t k = 0; k < rows.units.size(); ++k) {
        const tUnitData* u = rows.units[k];
        const int top = rowsTop_ + int(k) * H;
        const int bottom = top + H, body = bottom - B;
        // With the raid band above, the first row is shaded.
        if ((k % 2 == 0) == (R > 0)) bmp_.FillRect(6, top, W, body, 0xFFBABABA);
        bmp_.FillRect(0, body, W, bottom, 0x00CCBBBB);
        bmp_.FillRect(0, top, 5, body, classColour(u));
        if (u->instanceFlags & kInstFocus) {
            // The font chosen here lasts until the name is written at the end of the loop, so a
            // focused unit's name is bold.
            bmp_.setFont(m_.fontSize, FontStyle::bold);
            bmp_.FillRectBlend(6, top, W, body, o_.focusBoth ? 0x3355AACC : 0x33CCAA55);
        } else {
            bmp_.setFont(m_.fontSize, FontStyle::normal);
        }
        const UnitStats* s = scene_.statsOf(u);
        const uint8_t cls = s ? s->unitClass : u->unitClass;
        // Only units without a class are looked up as NPCs. A unit with both options gets the
        // solid boss frame, as that is tested first.
        if (cls == 0 && (u->instanceFlags & kInstRegisteredNpc)) {
            const uint16_t options = npcOptions(u, false);
            if (options & NpcOption::IsBoss) {
                bmp_.FrameRect(6, top, N - 1, body, kBossFrame);
            } else if (options & NpcOption::AffiliateToBoss) {
                bmp_.setDashPattern({0xFFAA7744, 0xFFAA7744, kBossFrame});
                bmp_.DashedFrame(6, top, N - 1, body);
            }
        }
        // lx is where the name will start, pushed right by whatever stands before it. A plain row
        // ends at 12, one with a role icon at 28, with the widget too at 58, and with a colour
        // swatch as well at 68.
        int lx = 7;
        const int y = bottom - m_.nameOffset;
        const int role = roleOf(u);
        if (role >= 1 && role <= 3) {
            if (scene_.icons) bmp_.DrawIcon(7, y - 1, scene_.icons->role(role));
            lx = 23;
            if (o_.drawStatsWidget) {
                statsWidget(23, y + 2, u, role);
                lx = 53;
            }
        }
        if (const uint32_t swatch = graph_.watch.colourOfUnit(u)) {
            lx += 3;
            bmp_.FillRectBlend(lx, y + 2, lx + 10, y + 12, swatch);
            bmp_.FrameRect(lx, y + 2, lx + 10, y + 12, 0x00000000);
            lx += 7;
        }
        lx += 5;
        const std::string name = u->entry && !u->entry->name.empty() ? u->entry->name : "Nil";
        // The clip ends 5 pixels before the column's edge, so a long name is cut off there.
        bmp_.TextOut(lx, y, tRect{0, 0, N - 5, Ht}, name);
    }
}

// A bar of the unit's share against the best unit of its group.
void GraphPainter::statsWidget(int wx, int wy, const tUnitData* u, int role) {
    // Needs statistics of both the unit and its group. role indexes the two tables above without a
    // check; unitRows passes only 1 to 3.
    const UnitStats* s = scene_.statsOf(u);
    if (!s || !scene_.stats) return;
    const int stat = kRoleStat[size_t(role)];
    const int64_t v = s->merged[size_t(stat)].in;
    const int64_t m = scene_.stats->groups[std::min<size_t>(s->group, 2)].stats[size_t(stat)]
                          .largestMergedIn;
    // The best unit fills 30 pixels: 40 against a best of 60 gives 20. When the group's best is 0
    // the division is avoided and only the one-pixel end line below is left, which is why the
    // frame is 31 wide.
    const int w = m == 0 ? 0 : roundToInt(30.0 * double(v) / double(m));
    const uint32_t c = kRoleColours[size_t(role)];
    bmp_.FillRectBlend(wx, wy, wx + w, wy + 10, c);
    bmp_.FillRectBlend(wx + w, wy, wx + w + 1, wy + 10, c);
    bmp_.FrameRect(wx, wy, wx + 31, wy + 10, c);
}

void GraphPainter::unitCurves() {
    if (!g_.showUnitCurves) return;
    const GraphRows& rows = graph_.rows;
    bmp_.setPen(kUnitCurvePens[std::min<size_t>(g_.curveKind, 2)]);
    for (size_t k = 0; k < rows.units.size(); ++k) {
        const linearray& c = rows.curves[k];
        const int top = rowsTop_ + int(k) * H;
        // Health hangs down from the top of the row, the other kinds rise from its bottom. The
        // limit of H - 3 keeps both inside their own row.
        if (g_.curveKind == CurveKind::health)
            curvePolyline(c, c.scale, H - 3, top + 2, +1);
        else
            curvePolyline(c, c.scale, H - 3, top + H - 3, -1);
    }
}

// Each event twice: on a lane below the top of its source's row, and near
// the bottom of its destination's row.
void GraphPainter::overviewMarks() {
    using Tg = EventTag;
    const GraphRows& rows = graph_.rows;
    rMouseDetect& detect = graph_.detect;
    forEventsInView([&](uint32_t i, const pEvent& e, int px) {
        // Lane 0 keeps a kind out of the overview. A negative lane shows it only if the source is
        // not a friend, on the lane of the same number without the sign: -2 becomes lane 2.
        int lane = EventKinds[e.kind].overviewLane;
        if (lane == 0) return;
        if (lane < 0) {
            if (e.tags.has(Tg::eventSourceIsFriend)) return;
            lane = -lane;
        }
        const int32_t src = rows.rowIndex(e.source), dst = rows.rowIndex(e.dest);
        // Events without a visible row leave before the filter test is spent on them.
        if (src < 0 && dst < 0) return;
        if (!passes(e)) return;
        const bool death = e.kind == EventKind::UNIT_DIED;
        // A self event would mark the same row twice, so it is left to the destination mark, and
        // so are auras.
        if (src >= 0 && !e.tags.has(Tg::eventIsSelf) && !e.tags.has(Tg::eventIsAura)) {
            const int y = rowsTop_ + src * H + B * lane + 4;
            // The square is painted only if registerMark accepts the mark, which keeps the picture
            // in step with the hit test.
            if (detect.registerMark(px, y, i, true, death)) square(px, y, kindColour(e));
        }
        if (dst >= 0) {
            const bool goal = e.tags.has(Tg::eventIsFriendlyGoal);
            // Measured up from the bottom of the row; a friendly goal moves one lane higher, so it
            // does not share the lowest lane with the other marks.
            const int y = rowsTop_ + (dst + 1) * H - P1 - (goal ? B : 0);
            const bool thin = goal || e.dest->kind != UnitKind::player;
            if (detect.registerMark(px, y, i, thin, death)) square(px, y, kindColour(e));
        }
    });
}

} // namespace osk
