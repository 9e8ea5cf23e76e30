// What the benchmarks of the window's views share: a host that answers the
// load's size question Yes and prints messages instead of showing them,
// and best-and-median timing of N runs against a budget.
#pragma once

#include "ui/QtHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace osk::bench {

class BenchHost : public osk::ui::QtHost {
public:
    using QtHost::QtHost;

protected:
    bool askQuestion(std::string_view) override { return true; }
    void showMessage(std::string_view text) override {
        std::fprintf(stderr, "message: %.*s\n", int(text.size()), text.data());
    }
};

struct Figures {
    double best = 0, median = 0; // ms
};

// Runs once(i) for i = 0 .. runs - 1 and gives the best and median times.
inline Figures measure(int runs, const std::function<void(int)>& once) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point t0 = Clock::now();
        once(i);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

// One line: the figures and the budget, "OVER" when the best exceeds it.
inline void report(const char* what, const Figures& f, double budgetMs) {
    std::printf("  %-52s best %8.3f ms  median %8.3f ms  (budget %g ms)%s\n", what, f.best,
                f.median, budgetMs, f.best <= budgetMs ? "" : "  OVER");
}

} // namespace osk::bench
