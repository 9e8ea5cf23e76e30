// A small analysed log for the graph tests: two raid players, a boss and a
// graph over them, with the scene the rebuild and the paint read.
#pragma once

#include "graph/GraphRefresh.h"
#include "graph/GraphScene.h"
#include "graph/rGraph.h"
#include "model/filter/FilterState.h"
#include "tests/support/AnalysisFixture.h"

#include <memory>
#include <vector>

namespace osk::test {

using K = EventKind;
using T = EventTag;

struct GraphFixture {
    LogBuilder b;
    tUnitData* tank = b.player("Brom", 6);
    tUnitData* healer = b.player("Aria", 9);
    tUnitData* boss = nullptr;
    std::unique_ptr<Graph> graph = std::make_unique<Graph>();
    FilterState filters;
    GraphScene scene;

    explicit GraphFixture(int width = 800, int height = 400) {
        b.boss(kBossId, "Ragnaros");
        boss = b.npc(kBossId, "Ragnaros");
        graph->layout.imageWidth = width;
        graph->layout.imageHeight = height;
        scene.filters = &filters;
        scene.app = &b.app;
        scene.log = &b.log;
    }

    // A hit of `amount` (overkill `overkill`) at `time`.
    pEvent& hit(int32_t time, tUnitData* src, tUnitData* dst, int32_t amount,
                int32_t overkill = 0) {
        return b.add(time, K::SPELL_DAMAGE, src, dst, 133, {}, {amount, 0, 0, 0, overkill});
    }
    pEvent& heal(int32_t time, tUnitData* src, tUnitData* dst, int32_t amount,
                 int32_t overheal = 0) {
        return b.add(time, K::SPELL_HEAL, src, dst, 2061, {}, {amount, overheal, 0, 0, 0});
    }

    // Analyses the log and rebuilds the graph over `shown` (all three
    // units by default) without selection, from the first event.
    void build(std::vector<tUnitData*> shown = {}) {
        b.analyse();
        if (shown.empty()) shown = {tank, healer, boss};
        startGraph(*graph, b.log);
        rebuildView(*graph, scene, shown);
    }
    void rebuild(std::vector<tUnitData*> shown = {}) {
        if (shown.empty()) shown = {tank, healer, boss};
        rebuildView(*graph, scene, shown);
    }
    const linearray& curveOf(const tUnitData* u) const {
        return graph->rows.curves.at(size_t(graph->rows.rowIndex(u)));
    }
    static constexpr int32_t kBossId = 52409;
};

} // namespace osk::test
