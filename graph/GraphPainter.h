// The parts of one paint of the graph (PaintGraph.h), shared by the files
// that draw them: PaintGraph.cpp (entry, grid, bands, markers), PaintRows.cpp
// (unit rows, curves and marks of the overview), PaintDetail.cpp (the detail
// modes) and PaintRaidBand.cpp.
#pragma once

#include "graph/GraphScene.h"
#include "graph/rGraph.h"
#include "graph/tBitmap32.h"
#include "model/EventKinds.h"
#include "model/LoadedLog.h"

#include <cstdint>
#include <vector>

namespace osk {

class tUnitData;
struct UnitStats;
struct pEvent;

class GraphPainter {
public:
    GraphPainter(tBitmap32& bmp, Graph& graph, const GraphScene& scene);
    void paint();

private:
    // PaintGraph.cpp
    void overview();
    void secondLines();
    void minuteLines();
    void chatBand();
    void topBand();
    void selectionMarks();
    void userMarker();
    void timestampErrors();
    void ruler();
    void watchSegments();
    void markerIcons();
    void rangeMeasure();
    void evaluateVisibleFilters();
    // The curve polyline: the buckets in view, thinned at coarse zoom, a
    // value v (clamped to 0..clamp) drawn at y = base + sign * v.
    void curvePolyline(const linearray& curve, int32_t scale, int32_t clamp, int base, int sign);

    // PaintRows.cpp
    void unitRows();
    void statsWidget(int x, int y, const tUnitData* u, int role);
    void unitCurves();
    void overviewMarks();

    // PaintRaidBand.cpp
    void raidBand(int m);

    // PaintDetail.cpp
    void detail();
    void detailHeader();
    void spellLines(std::vector<SpellLine>& lines);
    void auraLines();
    void segments(const tauraLine& line, int y, bool selected);
    void detailMarks();
    void detailCurves();

    // Helpers.
    int x(int64_t t) const;
    // Calls f(index, event, x) for the events in view: from the first at or
    // after viewStart to the right edge, those right of the name column.
    template <class F> void forEventsInView(F&& f) {
        if (g_.firstEventIndex < 0) return;
        const std::vector<pEvent>& events = log_.events;
        for (size_t i = size_t(g_.firstEventIndex); i < events.size(); ++i) {
            const pEvent& e = events[i];
            const int px = x(e.time);
            if (px > W) return;
            if (px >= N && e.kind < kEventKindCount) f(uint32_t(i), e, px);
        }
    }
    uint32_t kindColour(const pEvent& e) const;
    void square(int x, int y, uint32_t c) { bmp_.FillRectBlend(x - P0, y - P0, x + P1, y + P1, c); }
    uint32_t classColour(const tUnitData* u) const;
    int roleOf(const tUnitData* u) const;
    bool passes(const pEvent& e) const;
    std::string spellName(int32_t slot) const;
    // The aura line of (spell, other unit) in modes 3 and 4: the index in
    // auraLines, -1 none.
    int32_t auraLineOf(int32_t spell, const tUnitData* other) const;
    int lineY(int row) const { return T + C + graph_.metrics.detailHeaderHeight + row * L; }

    tBitmap32& bmp_;
    Graph& graph_;
    rGraph& g_;
    const GraphMetrics& m_;
    const GraphScene& scene_;
    const LoadedLog& log_;
    const GraphOptions& o_;
    // The terms of the paint.
    int H = 0, E = 0, L = 0, B = 0, P0 = 0, P1 = 0, N = 0, T = 0, C = 0, R = 0, W = 0, Ht = 0;
    double pps = 0, ppb = 0; // pixels per second, per bucket
    int rowsTop_ = 0;
};

} // namespace osk
