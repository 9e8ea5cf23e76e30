// Costs of the templates and the hint markup on a loaded log: reading the
// templates, FillEventHint on 100,000 events spread over the log, the
// statistics page of the unit panel (ExpandPage), and measuring plus
// drawing a five-event hint on the QPainter canvas (offscreen).
//
//   build/bin/osk_bench_templates LOG [--repeat N]
#include "cli/CliLoad.h"
#include "graph/PainterMarkupCanvas.h"
#include "report/EventHint.h"
#include "report/StatsPage.h"
#include "report/Templates.h"
#include "report/markup/TjhHTMLText.h"
#include "stats/StatsRun.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Median seconds of `runs` runs of f.
double median(int runs, const std::function<void()>& f) {
    // Times each run on its own and sorts the samples, so one slow run can't shift the figure the
    // way it would shift a mean. runs must be at least 1, since the last line indexes the vector.
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    // With an odd count this is the middle sample: 5 runs give t[2]. With an even count it is the
    // upper of the two middle ones: 20 runs give t[10].
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the QGuiApplication, which picks its platform plugin while it is
    // constructed; set later, it would have no effect and the run would need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::string path;
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else
            path = argv[i];
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: osk_bench_templates LOG [--repeat N]\n");
        return 1;
    }
    osk::cli::CliLoadOptions options;
    options.yes = true;
    osk::cli::CliLoad load(options);
    if (load.load(path) != 0) return 2;
    const osk::LoadedLog& log = load.log;
    std::printf("log: %s, %zu events\n", path.c_str(), log.events.size());

    const std::string dataDir = load.setup.paths.dataDir;
    // Four times the repeat count, 20 runs by default. The result is dropped; the hints and the
    // page below use the templates held in load.setup.
    const double loadTemplates =
        median(repeat * 4, [&] { (void)osk::LoadTemplates(dataDir); });
    std::printf("LoadTemplates                  %8.3f ms\n", loadTemplates * 1e3);

    const osk::Templates& t = load.setup.templates;
    constexpr size_t kHints = 100000;
    // Spreads the hints over the log: 1,000,000 events give a step of 10, so events 0, 10, 20 and
    // so on. Below 100,000 events the division gives 0, and the floor of 1 keeps i moving instead
    // of formatting event 0 again and again.
    const size_t step = std::max<size_t>(1, log.events.size() / kHints);
    size_t filled = 0, bytes = 0;
    const double hints = median(repeat, [&] {
        // Reset in each run, so the printed counts are those of one pass and not the sum of all.
        filled = bytes = 0;
        for (size_t i = 0; filled < kHints && i < log.events.size(); i += step, ++filled)
            bytes += osk::FillEventHint(t, log, log.events[i], 100).size();
    });
    std::printf("FillEventHint (%zu events)    %8.3f us each (%zu bytes)\n", filled,
                hints / double(std::max<size_t>(filled, 1)) * 1e6, bytes);

    // Must be filled by runStats before the page context is built from its stats and filters.
    auto run = std::make_unique<osk::StatsRun>();
    osk::runStats(load.log, load.app, load.host, osk::StatOptions{},
                  log.analysis.selectedBlock, nullptr, *run);
    const osk::tUnitData* unit = log.analysis.unitTree.firstCheckedInstance(osk::UnitKind::player);
    const osk::StatsPageContext page{t, run->stats, run->filters, log.spells};
    std::string pageText;
    const double expand = median(repeat * 200, [&] {
        pageText = osk::joinPage(osk::ExpandPage(page, t.pageItems, unit, 2, 0));
    });
    std::printf("ExpandPage (statistics page)   %8.3f ms (%zu bytes)\n", expand * 1e3,
                pageText.size());

    // Five consecutive events from the middle of the log, as the graph
    // joins them.
    std::string five;
    for (size_t i = 0; i < 5; ++i) {
        if (i > 0) five += "<bl size=5><bl size=10 dummy=false>";
        five += osk::FillEventHint(t, log, log.events[log.events.size() / 2 + i], 0);
    }
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    osk::MarkupFontCache fonts(&image);
    const osk::MarkupFont base; // Arial 9, black
    osk::HintLayout layout;
    const double paint = median(repeat * 200, [&] {
        // The first canvas has no painter: it only measures, and paintHint then needs the layout
        // that came out of it. Both canvases and the QPainter are made anew in each run and so are
        // part of the time, while the font cache is shared by all runs.
        osk::PainterMarkupCanvas measuring(fonts, nullptr, nullptr, base);
        layout = osk::measureHint(measuring, five, 350);
        QPainter painter(&image);
        osk::PainterMarkupCanvas canvas(fonts, &painter, nullptr, base);
        osk::paintHint(canvas, five, layout);
    });
    std::printf("five-event hint, measure+draw  %8.3f ms (%d x %d px)\n", paint * 1e3, layout.width,
                layout.height);
    return 0;
}
