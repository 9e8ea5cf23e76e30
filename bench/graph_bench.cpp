// osk_bench_graph LOG [--runs N] [--size WxH] [--input]: the timeline graph
// on a loaded log, offscreen: the first build after the load (unit window,
// rows, curves, the filter verdicts of the curve window still cold), the
// rebuilds after a selection, filter and curve-kind change, and the paints
// of the overview at zoom 50 and 100 (every mark, four raid curves), of a
// detail mode and after a one-second pan. Prints the best and the median of
// N runs of each, in milliseconds. With --input, the scripted input on the
// first view instead (graph_input_bench.cpp).
#include "app/ViewState.h"
#include "bench/GraphBench.h"
#include "graph/GraphRefresh.h"
#include "graph/GraphTime.h"
#include "graph/rGraph.h"
#include "model/filter/FilterState.h"
#include "stats/Statistics.h"
#include "stats/StatsRun.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace osk {
namespace {

// The build-side steps of the window's pipeline on the bench's graph.
struct Bench : bench::GraphBench {
    // A custom filter active: every event of the curve window is judged.
    void activateFilter(const char* text) {
        FilterState& filters = view().filters;
        filters.uncheckCustomFilters(filterScopeOf(load.log, load.app), false);
        filters.addCustomFilterText(text);
        filters.setRowChecked(filterScopeOf(load.log, load.app), filters.rows().size() - 1, true);
    }
    // A block selected with its statistics (the statistics engine's work,
    // not timed here).
    void select(int32_t block) {
        selectCombatBlock(view().selection, load.log, block);
        view().refreshViews(Refresh::statistics);
    }
    // The window update and the graph's rebuild over the selection.
    void refresh() {
        if (graph().g.selection.state != SelectionState::none) control().centreSelection();
        view().refreshWindow();
    }
};

struct Result {
    std::string name;
    std::vector<double> ms;
};

// Runs `prepare` (untimed) then `work` (timed), n times.
Result measure(const char* name, int n, const std::function<void()>& prepare,
               const std::function<void()>& work) {
    Result r{name, {}};
    for (int i = 0; i < n; ++i) {
        prepare();
        const auto start = bench::Clock::now();
        work();
        r.ms.push_back(bench::msSince(start));
    }
    return r;
}

void print(const Result& r, double target) {
    const bench::Spread s = bench::spreadOf(r.ms);
    std::printf("%-52s best %8.2f  median %8.2f ms  (target < %g)%s\n", r.name.c_str(), s.best,
                s.median, target, s.median < target ? "" : "  OVER");
}

// The longest combat block: the heaviest curve window a block gives.
int32_t longestBlock(const LoadedLog& log) {
    int32_t best = -1, length = -1;
    for (size_t i = 0; i < log.analysis.combatBlocks.size(); ++i) {
        const tcombatBlock& b = log.analysis.combatBlocks[i];
        if (b.endTime - b.startTime > length) {
            length = b.endTime - b.startTime;
            best = int32_t(i);
        }
    }
    return best;
}

tUnitData* firstHealer(const LoadedLog& log, const Statistics& stats) {
    for (const tUnitInfo* entry : log.analysis.allUnits)
        for (const auto& u : entry->instances)
            if (const UnitStats* s = stats.of(u.get()); s && s->role == Role::healer)
                return u.get();
    return nullptr;
}

int run(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: osk_bench_graph LOG [--runs N] [--size WxH] [--input]\n");
        return 1;
    }
    int runs = 9, width = 1600, height = 600;
    bool input = false;
    for (int i = 2; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (!std::strcmp(argv[i], "--input"))
            input = true;
        else if (!std::strcmp(argv[i], "--runs") && valued)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--size") && valued)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
    }
    Bench b;
    if (b.load.load(argv[1]) != 0) return 2;
    const LoadedLog& log = b.load.log;
    b.setUp(width, height);
    std::printf("%s: %zu events, %zu combat blocks, %dx%d, %d runs\n", argv[1], log.events.size(),
                log.analysis.combatBlocks.size(), width, height, runs);
    if (input) return bench::runInputBench(b, runs);
    b.session->firstView();

    const int32_t block = longestBlock(log);
    const tcombatBlock& longest = log.analysis.combatBlocks.at(size_t(block));
    std::printf("selection: the longest block, %s, %.0f s\n", longest.name.c_str(),
                (longest.endTime - longest.startTime) / 100.0);
    const char* kDamageFilter = "Damage|0000000000000800|0000000000000000|";
    const char* kHealFilter = "Heals|0000000800000000|0000000000000000|";
    std::vector<std::pair<Result, double>> results;
    const auto firstView = [&] {
        startGraph(b.graph(), log);
        b.select(block);
        b.activateFilter(kDamageFilter); // a new filter generation: verdicts cold
    };
    results.push_back({measure("first build (window, rows, curves, cold filters)", runs,
                               firstView, [&] { b.refresh(); }),
                       200});
    results.push_back({measure("first build without selection (30 min of curves)", runs,
                               [&] {
                                   startGraph(b.graph(), log);
                                   clearSelection(b.view().selection, log.events.back().time);
                                   setViewStart(b.graph(), log, longest.startTime - 6000);
                                   b.activateFilter(kDamageFilter);
                               },
                               [&] { b.refresh(); }),
                       200});
    const int32_t other = block > 0 ? block - 1 : block + 1;
    results.push_back({measure("rebuild after a selection change", runs,
                               [&] {
                                   b.select(block);
                                   b.refresh();
                                   b.select(other);
                               },
                               [&] { b.refresh(); }),
                       50});
    results.push_back({measure("rebuild after a filter change", runs,
                               [&] {
                                   b.select(block);
                                   b.refresh();
                                   b.activateFilter(kHealFilter);
                               },
                               [&] { b.refresh(); }),
                       50});
    results.push_back({measure("rebuild after a curve-kind change", runs,
                               [&] { b.graph().g.curveKind = (b.graph().g.curveKind + 1) % 3; },
                               [&] { b.control().rebuildView(true, false); }),
                       50});
    b.view().filters.uncheckCustomFilters(filterScopeOf(b.load.log, b.load.app), false);
    b.graph().g.curveKind = CurveKind::health;
    b.select(block);
    b.refresh();
    b.paint(); // fonts and extents made once
    for (const double zoom : {50.0, 100.0}) {
        b.graph().g.zoom = zoom;
        b.refresh();
        const std::string name = "paint, overview at zoom " + std::to_string(int(zoom));
        results.push_back({measure(name.c_str(), runs, [] {}, [&] { b.paint(); }), 16});
    }
    const int32_t start = b.graph().g.viewStart;
    results.push_back({measure("repaint after a one-second pan", runs,
                               [&] {
                                   setViewStart(b.graph(), log,
                                                b.graph().g.viewStart == start ? start + 100 : start);
                               },
                               [&] { b.paint(); }),
                       16});
    b.graph().g.zoom = 50;
    b.view().graph.detailUnit = firstHealer(log, b.view().stats);
    b.graph().g.detailMode = DetailMode::auraGained;
    b.refresh();
    results.push_back({measure("paint, detail mode Aura Gained (a healer)", runs, [] {},
                               [&] { b.paint(); }),
                       16});
    b.graph().g.detailMode = DetailMode::eventOut;
    b.control().rebuildView(true, false);
    results.push_back({measure("paint, detail mode Event Out (a healer)", runs, [] {},
                               [&] { b.paint(); }),
                       16});
    for (const auto& [r, target] : results) print(r, target);

    size_t curveValues = 0;
    for (const linearray& c : b.graph().rows.curves) curveValues += c.values.capacity();
    std::printf("rows %zu, unit-curve values held %zu (%zu per row), hit-test store %zu records"
                " (capacity %zu)\n",
                b.graph().rows.units.size(), curveValues,
                b.graph().rows.units.empty() ? 0 : curveValues / b.graph().rows.units.size(),
                b.graph().detect.store.size(), b.graph().detect.store.capacity());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}

} // namespace
} // namespace osk

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    return osk::run(argc, argv);
}
