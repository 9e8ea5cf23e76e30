// The right-hand trees on a large log, in the window on Qt's offscreen
// platform: the model resets after the analysis, the tree half of a window
// update over 25 minutes, a box click up to the repaint, and a keystroke in
// the spell search up to the repaint. Best and median of N runs each.
//
//   build/bin/osk_bench_trees LOG [--runs N]
//
// The log is loaded through the window once (files above 350 MiB are
// accepted without asking); generate one with
// tools/genlog --out big.txt --size 400M.
#include "analysis/UnitTree.h"
#include "app/ViewState.h"
#include "bench/WindowBench.h"
#include "model/LoadedLog.h"
#include "ui/OskApplication.h"
#include "ui/TForm1.h"
#include "ui/TreesPanel.h"
#include "ui/models/FilterTreeModel.h"
#include "ui/models/UnitTreeModel.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using osk::bench::Figures;
using osk::bench::measure;
using osk::bench::report;

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    osk::ui::OskApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: osk_bench_trees LOG [--runs N]\n");
        return 1;
    }
    const int runs = osk::bench::runsOf(argc, argv, 20);
    osk::AppContext ctx;
    const std::unique_ptr<osk::ui::TForm1> shown = osk::bench::benchWindow(ctx, {1280, 900});
    osk::ui::TForm1& window = *shown;
    const double loadSeconds = osk::bench::loadThrough(window, QString::fromLocal8Bit(argv[1]));
    const osk::LoadedLog& loaded = window.loadedLog();
    if (loaded.events.empty()) {
        std::fprintf(stderr, "osk_bench_trees: no events in %s\n", argv[1]);
        return 2;
    }
    osk::ViewState& view = window.view();
    osk::ui::TreesPanel& trees = window.trees();
    osk::UnitTree& tree = window.view().log().analysis.unitTree;
    std::printf("%s: %zu events, %zu unit tree entries, %zu instances, %zu spell rows, %zu kind "
                "rows; loaded and analysed in %.1f s; %d runs each\n",
                argv[1], loaded.events.size(), tree.entries.size(), tree.instances.size(),
                view.filters.spellTree.size(), view.filters.kindTree.size(), loadSeconds, runs);

    // The models take the analysis: every tree reset, the expansion and
    // the filter panel restored.
    report("model reset after the analysis", measure(runs, [&](int) { trees.analysisShown(); }),
           20);

    // 25 minutes from the middle of the log.
    const auto& events = loaded.events;
    const int32_t start = events[events.size() / 2].time;
    const int32_t end = start + 25 * 60 * 100;
    const size_t from = size_t(std::lower_bound(events.begin(), events.end(), start,
                                                [](const osk::pEvent& e, int32_t t) {
                                                    return e.time < t;
                                                }) -
                               events.begin());
    const size_t to = size_t(std::upper_bound(events.begin(), events.end(), end,
                                              [](int32_t t, const osk::pEvent& e) {
                                                  return t < e.time;
                                              }) -
                             events.begin());
    osk::TreeWindow scratch;
    const Figures window25 = measure(runs, [&](int) {
        osk::updateTreeWindow(tree, events, from, start, end, view.treeOptions, scratch);
    });
    std::printf("  (25 minutes: %zu events, %d checked instances)\n", to - from,
                scratch.extraRows + 1);
    report("tree half of updateWindow, 25 minutes", window25, 10);

    // A box click on a player entry, with the players and NPCs expanded,
    // up to the painted tree.
    window.PageControl2->setCurrentIndex(0);
    window.unitTree->expandAll();
    QCoreApplication::processEvents();
    const QModelIndex player = trees.unitModel->index(0, 0, trees.unitModel->index(0, 0));
    report("check click to repaint", measure(runs, [&](int) {
               trees.unitModel->setData(player, Qt::Checked, Qt::CheckStateRole);
               window.unitTree->viewport()->repaint();
           }),
           5);

    // A keystroke in the spell search, up to the painted spell tree.
    window.PageControl2->setCurrentIndex(2);
    QCoreApplication::processEvents();
    const char* const texts[] = {"f", "fi", "fir", "fire", "fir", "fi"};
    report("keystroke in Edit1 to repaint", measure(runs, [&](int i) {
               window.Edit1->setText(texts[size_t(i) % std::size(texts)]);
               window.SpellTree->viewport()->repaint();
           }),
           5);
    std::printf("  (spell rows shown for \"fi\": %d of %zu)\n",
                (window.Edit1->setText("fi"), trees.spellModel->rowCount()),
                view.filters.spellTree.size());

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak resident memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
