// The set-up of osk_bench_graph: the log loaded as `osk` loads it, the
// graph over it as the window shows it after the load (cli::GraphSession
// with the four raid curves), the surface it paints, and the spread of
// timed samples.
#pragma once

#include "cli/CliLoad.h"
#include "cli/GraphSession.h"
#include "graph/GraphControl.h"
#include "graph/PaintGraph.h"
#include "graph/tBitmap32.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace osk::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct GraphBench {
    cli::CliLoad load{cli::CliLoadOptions{true, true}};
    std::unique_ptr<cli::GraphSession> session;
    tBitmap32 surface;

    // After the load: the graph on a width × height image, started on the
    // log, its first view not made.
    void setUp(int width, int height) {
        static constexpr int kRaidSlots[] = {5, 6, 7, 8};
        session = std::make_unique<cli::GraphSession>(load, width, height, kRaidSlots);
        surface.setSize(width, height);
    }
    Graph& graph() { return *session->graph; }
    ViewState& view() { return *session->view; }
    GraphControl& control() { return *session->control; }
    HeadlessOutput& out() { return session->out; }
    void paint() { paintGraph(surface, *session->graph, session->scene); }
};

struct Spread {
    double best = 0, median = 0, worst = 0; // ms
};

inline Spread spreadOf(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

// osk_bench_graph LOG --input: the scripted input on the first view
// (graph_input_bench.cpp).
int runInputBench(GraphBench& b, int runs);

} // namespace osk::bench
