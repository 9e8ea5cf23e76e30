// The raid band under the top bands: a rate axis, the compare lines while
// a range is selected, and the visible raid curves.
#include "graph/GraphPainter.h"
#include "graph/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace osk {
namespace {

// The axis step for the top rate: the first row whose threshold it reaches.
constexpr std::array<std::pair<int, int>, 11> kGridSteps = {{{150000, 15000},
                                                             {90000, 10000},
                                                             {60000, 5000},
                                                             {30000, 2000},
                                                             {10000, 1000},
                                                             {5000, 500},
                                                             {1000, 250},
                                                             {500, 100},
                                                             {100, 50},
                                                             {50, 25},
                                                             {0, 10}}};

// Relies on the thresholds falling from row to row: 42000 passes over 60000 and stops at 30000,
// which gives steps of 2000. The last row takes any rate from 0 up, so the 1000 is left for a
// negative rate.
int gridStep(double topRate) {
    for (const auto& [threshold, step] : kGridSteps)
        if (threshold <= topRate) return step;
    return 1000;
}

} // namespace

void GraphPainter::raidBand(int m) {
    const int top = T + C;
    bmp_.setFont(m_.smallFontSize, FontStyle::normal);
    // Value per pixel, shared by the axis and the curves so that they line up. Integer division
    // rounds it down, so the peak can come out higher than R - 6; the clamp of R - 3 on the curves
    // catches that.
    const int scale = std::max(1, m / std::max(1, R - 6));
    const int ws = std::max(1, roundToInt(g_.instaWindow / 4.0));
    const double topRate = double(m) / ws;
    const int step = gridStep(topRate);
    bmp_.setDashPattern({0xFFAAAAAA, 0xFFAAAAAA, 0xFF888888});
    const tRect labels{0, top, N, top + R};
    double last = 0.0;
    for (int64_t d = step; d <= topRate; d += step) {
        // With m 600000, R 126 and instaWindow 20, scale is 5000, ws 5, the top rate 120000 and
        // the step 10000. Rate 50000 then lies 50 pixels up.
        const double h = double(d) * ws / scale;
        const int y = top + R - roundToInt(h) - 3;
        if (y <= top) break; // higher steps would be higher still
        // Labels need more than 40 pixels between them: in that example 10000 to 40000 are passed
        // over, and 50000 and 100000 are drawn.
        if (h - last <= 40) continue;
        last = h;
        bmp_.MoveTo(N, y);
        bmp_.DashedLineTo(W, y);
        const std::string text = std::to_string(d);
        bmp_.TextOut(N - bmp_.TextSize(text).width - 3, y, labels, text);
    }
    bmp_.FillRect(0, top + 3, 5, top + R - 3, 0xFF777777);
    bmp_.setFont(m_.fontSize, FontStyle::bold);
    bmp_.TextOut(10, top + 3, tRect{0, top + 3, N, top + R}, "Raid");
    bmp_.setFont(m_.fontSize, FontStyle::normal);
    const int base = top + R - 3;
    // The compare lines go first, so that the raid curves lie over them.
    if (g_.selection.state == SelectionState::range && graph_.compareLines)
        for (const tCompareLineArray& line : *graph_.compareLines) {
            if (!line.checked || line.curve.values.empty()) continue;
            bmp_.setPen(line.colour);
            curvePolyline(line.curve, scale, R - 3, base, -1);
        }
    // The curves and their pens share the slots 1 to 8; slot 0 is not drawn here.
    for (int k = 1; k <= 8; ++k) {
        const linearray& c = g_.curves[size_t(k)];
        if (!c.visible) continue;
        bmp_.setPen(kRaidCurvePens[size_t(k)]);
        curvePolyline(c, scale, R - 3, base, -1);
    }
}

} // namespace osk
