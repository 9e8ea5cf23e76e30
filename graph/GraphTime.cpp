/*
 * Turns pixels into log time and moves the start of the view together with the list positions that
 * depend on it.
 */
#include "graph/GraphTime.h"

#include "model/LoadedLog.h"

#include <algorithm>
#include <cmath>

namespace osk {
// With zoom 10, name column 200 and viewStart 5000, x = 237 gives 370 + 5000 = 5370, cut to 5300.
// The sum is 64-bit so that it cannot overflow before the division.
int32_t secondAtPixel(const Graph& graph, int x) {
    const int64_t d = roundToInt(double(x - graph.layout.nameColumnWidth) * graph.g.zoom);
    return int32_t((d + graph.g.viewStart) / 100 * 100);
}

int32_t timeAtPixel(const Graph& graph, int x) {
    const int n = graph.layout.nameColumnWidth;
    if (x < n) x = n + 1;
    if (x > graph.layout.imageWidth) x = graph.layout.imageWidth - 2;
    return roundToInt(graph.g.zoom * double(x - n)) + graph.g.viewStart;
}

int32_t firstEventAt(const LoadedLog& log, int32_t t) {
    const auto it = std::partition_point(log.events.begin(), log.events.end(),
                                         [t](const pEvent& e) { return e.time < t; });
    return int32_t(it - log.events.begin());
}

void setViewStart(Graph& graph, const LoadedLog& log, int64_t t) {
    rGraph& g = graph.g;
    // The upper bound, 2147483600, is itself a whole second, so a clamped time stays a multiple of
    // 100 and fits 32 bits.
    g.viewStart = int32_t(std::clamp<int64_t>(t / 100 * 100, 0, INT32_MAX / 100 * 100));
    g.firstEventIndex = log.events.empty() ? -1 : firstEventAt(log, g.viewStart);
    for (size_t i = 0; i < log.units.raidMarks.size(); ++i) {
        const auto& list = log.units.raidMarks[i];
        const auto it = std::find_if(list.begin(), list.end(), [&](const RaidMarkInterval& m) {
            return m.firstTime >= g.viewStart;
        });
        // The lists count from 0 but firstMarkIndex from 1; -1 means no interval starts in or
        // after the view.
        g.firstMarkIndex[i + 1] = it == list.end() ? -1 : int32_t(it - list.begin());
    }
    const auto& chat = log.chatLines;
    const auto line = std::partition_point(
        chat.begin(), chat.end(), [&](const pChatEvent& c) { return c.time < g.viewStart; });
    g.firstChatNode = line == chat.end() ? -1 : int32_t(line - chat.begin());
}

double clampZoom(double zoom) {
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

} // namespace osk
