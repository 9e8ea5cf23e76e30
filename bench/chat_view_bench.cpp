// The chat tree on 100,000 chat lines, offscreen: a model reset (after an
// import, a clear or the blacklist) and the first paint that follows it.
// Best of N.
//
//   QT_QPA_PLATFORM=offscreen build/bin/osk_bench_chat_view [--lines N] [--runs N]
#include "model/LoadedLog.h"
#include "ui/models/ChatLineModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int lines = 100000, runs = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--lines") lines = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    }
    osk::LoadedLog log;
    log.chatLines.reserve(size_t(lines));
    for (int i = 0; i < lines; ++i)
        log.chatLines.push_back({i * 10, "[Raid] Somebody" + std::to_string(i % 25) +
                                             ": a chat line of ordinary length " +
                                             std::to_string(i)});
    osk::ui::ChatLineModel model([&log]() -> const osk::LoadedLog* { return &log; });
    // Half the lines outside the window: grey rows are painted too.
    model.setVisibleWindow([lines] {
        return std::optional<osk::ui::TimeWindow>(osk::ui::TimeWindow{0, lines * 5});
    });
    QTreeView tree;
    tree.setHeaderHidden(true);
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    tree.setModel(&model);
    tree.resize(800, 600);
    tree.show();
    QApplication::processEvents();

    qint64 best = INT64_MAX;
    for (int r = 0; r < runs; ++r) {
        tree.scrollTo(model.index(lines / 2 + r, 0));
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        model.reload();
        const QPixmap shot = tree.grab();
        best = std::min(best, timer.nsecsElapsed());
        if (shot.isNull()) return 2;
    }
    std::printf("chat tree      %d lines: reset and first paint %.2f ms (best of %d)\n", lines,
                double(best) / 1e6, runs);
    return 0;
}
