/*
 * Turns the graph's filtered raid curves into compare lines that hold their own copy of the
 * values. For each visible slot, addRaidLines builds a name with raidLineName, draws a colour,
 * passes both through the line dialog and then stores the line. The caller's generator and
 * showWhenAdding flag are shared by the whole loop, so their state carries from one line to the
 * next.
 */
#include "graph/CompareCapture.h"

#include "graph/rGraph.h"
#include "model/TimeText.h"

#include <algorithm>
#include <cstdlib>

namespace osk {
namespace {

constexpr int32_t kMaxCapturedValues = 7200;

uint32_t randomRgb(std::mt19937& random) {
    std::uniform_int_distribution<uint32_t> component(0, 254);
    // Separate initialisers fix the drawing order as red, green, blue; 1, 2, 3 gives 0x010203.
    const uint32_t r = component(random), g = component(random), b = component(random);
    return (r << 16) | (g << 8) | b;
}

} // namespace

std::string raidLineName(const Graph& graph, int slot, const TimeBase& base) {
    const rSelection& s = graph.g.selection;
    std::string name(kRaidCurveLabels[size_t(slot)]);
    name += s.name;
    name += " (" + timeText(s.start, 0, TimeStyle::dateClock, base) + ")";
    // Widened before subtracting, so distant times cannot overflow.
    name += " (" + durationText(std::abs(int64_t(s.end) - s.start), false) + ")";
    return name;
}

size_t addRaidLines(const Graph& graph, const TimeBase& base, CompareLines& lines,
                    bool& showWhenAdding, const LineDialog& dialog, std::mt19937& random) {
    const rGraph& g = graph.g;
    if (g.detailMode != DetailMode::overview || g.selection.state != SelectionState::range)
        return 0;
    size_t added = 0;
    for (int slot = RaidCurve::dpsOut + RaidCurve::filtered;
         slot <= RaidCurve::effHpsOut + RaidCurve::filtered; ++slot) {
        const linearray& curve = g.curves[size_t(slot)];
        if (!curve.visible) continue;
        std::string name = raidLineName(graph, slot, base);
        uint32_t rgb = randomRgb(random);
        showLineDialog(name, rgb, showWhenAdding, showWhenAdding, dialog);
        tCompareLineArray line;
        // A last bucket of 100 gives 105 values. Clamping before the cast keeps a negative count
        // from becoming a huge size, and the min below stops at the curve's own length.
        const size_t n = size_t(std::clamp(g.curveLastBucket + 5, 0, kMaxCapturedValues));
        line.curve.values.assign(curve.values.begin(),
                                 curve.values.begin() + std::min(n, curve.values.size()));
        line.curve.max = curve.max;
        line.curve.scale = 1;
        line.colour = opaque(rgb);
        line.name = std::move(name);
        lines.push_back(std::move(line));
        ++added;
    }
    return added;
}

} // namespace osk
