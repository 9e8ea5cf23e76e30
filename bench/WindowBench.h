// What the benchmarks of the window's views share: a host that answers the
// load's size question Yes and prints messages instead of showing them,
// and best-and-median timing of N runs against a budget.
#pragma once

#include "persist/Prefs.h"
#include "ui/QtHost.h"
#include "ui/TForm1.h"

#include <QCoreApplication>
#include <QSize>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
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

// The value of "--runs N" among the arguments after the log, else `fallback`.
inline int runsOf(int argc, char** argv, int fallback) {
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

// A window on the program's data with a BenchHost and the initial
// preferences (none read or written), of that size, shown.
inline std::unique_ptr<osk::ui::TForm1> benchWindow(AppContext& ctx, QSize size) {
    osk::ui::TForm1Options options;
    options.host = std::make_unique<BenchHost>(ctx);
    options.prefs = osk::initialPrefs(QCoreApplication::applicationDirPath().toStdString());
    auto window = std::make_unique<osk::ui::TForm1>(ctx, std::move(options));
    window->resize(size);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// Loads a log through the window, analysis and first view included; the
// seconds it took.
inline double loadThrough(osk::ui::TForm1& window, const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    window.loadLog(path);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace osk::bench
