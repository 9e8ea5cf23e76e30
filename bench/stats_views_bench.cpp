// The statistics views on a large log, in the window on Qt's offscreen
// platform: a selection change to a boss block and to the whole log (the
// build with its watched events, the tree's reset and the first paint), a
// paint of the visible statistics rows, a sort of the tree, the unit panel
// of the busiest player over the whole log, the share of a build that
// counting the watched events takes, "show category" and the aura-watch
// rebuild over ten minutes. Best and median of N runs each.
//
//   build/bin/osk_bench_stats_views LOG [--runs N]
//
// The log is loaded through the window once (files above 350 MiB are
// accepted without asking); generate one with
// tools/genlog --out big.txt --size 400M.
#include "app/ViewState.h"
#include "bench/WindowBench.h"
#include "model/LoadedLog.h"
#include "stats/AuraWatch.h"
#include "stats/StatTreeCells.h"
#include "ui/DispelPanel.h"
#include "ui/OskApplication.h"
#include "ui/StatTreePanel.h"
#include "ui/StatsViews.h"
#include "ui/TForm1.h"
#include "ui/UnitPanel.h"
#include "ui/models/OverviewModel.h"
#include "ui/models/StatTreeModel.h"

#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using osk::bench::Figures;
using osk::bench::measure;
using osk::bench::report;


size_t firstIndexAt(const std::vector<osk::pEvent>& events, int32_t time) {
    return size_t(std::lower_bound(events.begin(), events.end(), time,
                                   [](const osk::pEvent& e, int32_t t) { return e.time < t; }) -
                  events.begin());
}

// The player whose row holds the most damage and healing done.
osk::tUnitData* busiestPlayer(const osk::Statistics& s) {
    osk::tUnitData* best = nullptr;
    int64_t most = -1;
    for (const osk::StatRow& r : s.rows) {
        if (r.level != 1 || !r.instance || r.instance->kind != osk::UnitKind::player) continue;
        const osk::UnitStats& u = *s.of(r.instance);
        const int64_t done = u.merged[osk::Stat::damageDone].total() +
                             u.merged[osk::Stat::rawHealDone].total();
        if (done > most) most = done, best = r.instance;
    }
    return best;
}

// The aura spell with the most events in [from, to).
int32_t busiestAura(const std::vector<osk::pEvent>& events, size_t from, size_t to) {
    std::map<int32_t, int> counts;
    for (size_t i = from; i < to; ++i)
        if (osk::auraChange(events[i]) != osk::AuraChange::none) ++counts[events[i].spell];
    int32_t spell = 0;
    int most = 0;
    for (const auto& [s, n] : counts)
        if (n > most) most = n, spell = s;
    return spell;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    osk::ui::OskApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: osk_bench_stats_views LOG [--runs N]\n");
        return 1;
    }
    const int runs = osk::bench::runsOf(argc, argv, 11);
    osk::AppContext ctx;
    const std::unique_ptr<osk::ui::TForm1> shown = osk::bench::benchWindow(ctx, {1600, 900});
    osk::ui::TForm1& window = *shown;
    const double loadSeconds = osk::bench::loadThrough(window, QString::fromLocal8Bit(argv[1]));
    osk::LoadedLog& log = window.view().log();
    if (log.events.empty()) {
        std::fprintf(stderr, "osk_bench_stats_views: no events in %s\n", argv[1]);
        return 2;
    }
    osk::ViewState& view = window.view();
    osk::ui::StatsViews& views = window.statsViews();
    const auto& blocks = log.analysis.combatBlocks;
    int32_t boss = -1;
    for (size_t i = 0; i < blocks.size() && boss < 0; ++i)
        if (blocks[i].code != osk::kTrashBlockCode) boss = int32_t(i);
    std::printf("log: %s: %zu events, %zu combat blocks; loaded and analysed in %.1f s; %d runs "
                "each\n",
                argv[1], log.events.size(), blocks.size(), loadSeconds, runs);
    window.showPage("Stats");
    window.StatTree->expandAll();
    QCoreApplication::processEvents();

    // A new selection: the build with its watched events, the tree and the
    // overview shown again, the tree painted. Then the same through the
    // refresh pipeline, which also publishes the build and lays the unit
    // tree out again (the trees' share).
    const auto select = [&](int32_t block) {
        if (block >= 0)
            osk::selectCombatBlock(view.selection, log, block);
        else
            osk::clearSelection(view.selection, log.events.back().time);
    };
    const auto buildAndPaint = [&](int32_t block) {
        select(block);
        osk::buildStatistics(view.stats, log, view.filters, ctx, view.selection,
                             view.statOptions(), window.host());
        views.refreshed(osk::Refresh::statistics);
        window.StatTree->viewport()->repaint();
    };
    const auto refreshAndPaint = [&](int32_t block) {
        select(block);
        view.refreshViews(osk::Refresh::statistics);
        window.StatTree->viewport()->repaint();
    };
    if (boss >= 0) {
        report("selection of a boss block: build to first paint",
               measure(runs, [&](int) { buildAndPaint(boss); }), 50);
        std::printf("  (%s: %zu tree rows)\n", blocks[size_t(boss)].name.c_str(),
                    view.stats.rows.size());
        report("  the same through refreshViews(2)",
               measure(runs, [&](int) { refreshAndPaint(boss); }), 50);
    }
    report("whole log: build to first paint", measure(runs, [&](int) { buildAndPaint(-1); }),
           100);
    const size_t wholeRows = view.stats.rows.size();
    std::printf("  (%zu tree rows, %zu listed instances)\n", wholeRows, view.stats.listed.size());
    report("  the same through refreshViews(2)",
           measure(runs, [&](int) { refreshAndPaint(-1); }), 100);
    report("  the build alone", measure(runs, [&](int) {
               osk::buildStatistics(view.stats, log, view.filters, ctx, view.selection,
                                    view.statOptions(), window.host());
               views.refreshed(osk::Refresh::statistics);
           }),
           100);

    window.StatTree->expandAll();
    QCoreApplication::processEvents();
    report("paint of the visible statistics rows",
           measure(runs, [&](int) { window.StatTree->viewport()->repaint(); }), 16);
    report("sort of the whole log's tree on a total", measure(runs, [&](int i) {
               osk::sortStatRows(view.stats, 1 + i % 7, i % 2 == 0);
           }),
           5.0 * double(wholeRows) / 5000.0);
    std::printf("  (budget: 5 ms for 5000 rows, scaled to %zu)\n", wholeRows);

    // The unit panel of the busiest player over the whole log.
    osk::tUnitData* player = busiestPlayer(view.stats);
    if (player) {
        view.graph.detailUnit = player;
        view.graph.detailUnitFromStats = false;
        report("unit lines of the busiest player, whole log", measure(runs, [&](int) {
                   view.refreshViews(osk::Refresh::unitPanel);
               }),
               300);
        report("render unit panel (page, menu, table)",
               measure(runs, [&](int) { views.unitPanel().render(); }), 30);
        std::printf("  (%s: %zu outgoing, %zu incoming lines)\n", player->entry->name.c_str(),
                    view.unitLines.outgoing.size(), view.unitLines.incoming.size());
    }

    // What counting the watched events adds to a build of the whole log:
    // the scan tests one tag mask per event (a few instructions among its
    // hundreds) and counts the events it finds; the counts are timed here
    // alone, over the events of the log that are watched.
    osk::Statistics scratch;
    const osk::rSelection none;
    const Figures build = measure(runs, [&](int) {
        osk::buildStatistics(scratch, log, view.filters, ctx, none, view.statOptions(),
                             window.host());
    });
    std::vector<std::pair<const osk::pEvent*, int>> watched;
    for (const osk::pEvent& e : log.events)
        if (e.source)
            if (const int column = osk::watchedColumn(e)) watched.emplace_back(&e, column);
    const Figures counting = measure(runs, [&](int) {
        scratch.watched.clear();
        for (const auto& [e, column] : watched) scratch.watched.count(*e, column, scratch);
    });
    std::printf("  %-52s %.2f%% of a build (%.3f of %.3f ms, %zu events; budget 5%%)%s\n",
                "counting the watched events", counting.best / build.best * 100.0,
                counting.best, build.best, watched.size(),
                counting.best / build.best <= 0.05 ? "" : "  OVER");

    osk::ui::OverviewModel& overview = *views.dispels().model;
    report("show category (each of the five)", measure(runs, [&](int i) {
               overview.showColumn(1 + i % 5);
           }),
           10);

    // The aura watch over ten minutes from the middle of the log.
    const int32_t start = log.events[log.events.size() / 2].time;
    osk::rSelection tenMinutes;
    osk::selectBlock(tenMinutes, "ten minutes", int32_t(firstIndexAt(log.events, start)),
                     start + 60000, start);
    const size_t to = firstIndexAt(log.events, start + 60000);
    const osk::AuraWatch watch{busiestAura(log.events, size_t(tenMinutes.firstIndex), to), nullptr};
    osk::WatchLines lines;
    report("aura-watch rebuild, ten minutes", measure(runs, [&](int) {
               osk::buildWatchLines(lines, watch, tenMinutes, start, log);
           }),
           5);
    std::printf("  (%zu events walked, %zu lines of spell slot %d)\n",
                to - size_t(tenMinutes.firstIndex), lines.lines.size(), watch.spell);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak resident memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
