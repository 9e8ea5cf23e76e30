// The event list's costs on a log, in the window drawn offscreen:
//
//   osk_bench_eventlist LOG [--runs N] [--shots DIR]
//
// With ListBut_Security up, so that every event can be listed, it prints the
// best and median milliseconds of a fill of the whole log (the selection's
// events with and without the full filter, the filter's verdicts computed
// afresh or kept; a unit's events; a name-contains request), each as core's
// fill alone and as the tab's refill (model reset included); then one frame
// of scrolling (a page down, a jump to the end) with the whole log listed
// and with a short list, and the memory the rows take. With --shots, also
// PNGs of the list on the log's last fight: the fight listed, a unit's
// events, a row's hint.
#include "app/ViewState.h"
#include "bench/WindowBench.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/UnitInfo.h"
#include "model/filter/FilterState.h"
#include "persist/Prefs.h"
#include "report/EventList.h"
#include "stats/Selection.h"
#include "ui/EventListPanel.h"
#include "ui/OskApplication.h"
#include "ui/TCartoHint.h"
#include "ui/TForm1.h"
#include "ui/models/EventListModel.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using osk::ui::TForm1;

// A host that answers the load's questions Yes and shows no dialog.
class BenchHost : public osk::ui::QtHost {
public:
    using osk::ui::QtHost::QtHost;

protected:
    void showMessage(std::string_view) override {}
    bool askQuestion(std::string_view) override { return true; }
};

using osk::bench::Figures;

// Best and median milliseconds of `runs` runs of f.
Figures timeRuns(int runs, const std::function<void()>& f) {
    return osk::bench::measure(runs, [&f](int) { f(); });
}

void printTimes(const char* what, size_t rows, Figures t) {
    std::printf("  %-52s %9zu rows %8.2f ms best %8.2f ms median\n", what, rows, t.best, t.median);
}

// Bytes of the heap in use (resident memory would hide what reuses the
// load's freed buffers).
size_t heapInUse() {
    return mallinfo2().uordblks;
}

long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

const osk::tUnitInfo* firstPlayer(const osk::LoadedLog& log) {
    const osk::tUnitInfo* best = nullptr;
    for (const osk::tUnitInfo* e : log.analysis.allUnits)
        if (e->kind == osk::UnitKind::player && !e->instances.empty() &&
            (!best || e->name < best->name))
            best = e;
    return best;
}

struct Bench {
    TForm1& w;
    osk::ui::EventListPanel& list;
    osk::AppContext& app;
    int runs;
    // The window's: the list reads them.
    osk::FilterState& filters;
    osk::rSelection& wholeLog;
    osk::SilentHost silent;

    osk::LoadedLog& log() { return const_cast<osk::LoadedLog&>(w.loadedLog()); }

    osk::ListToolbar toolbar(bool fullFilter) const {
        osk::ListToolbar t;
        t.security = false;
        t.applyFullFilter = fullFilter;
        return t;
    }

    void fills(const char* what, const osk::ListRequest& r, bool fullFilter) {
        osk::EventListRows rows;
        const Figures core = timeRuns(runs, [&] {
            osk::fillEventList(rows, r, toolbar(fullFilter), log(), filters, app, wholeLog, silent);
        });
        printTimes((std::string(what) + ", core fill").c_str(), rows.rows.size(), core);
        list.ListBut_ApplyFullFilter->setChecked(fullFilter);
        const Figures tab = timeRuns(runs, [&] { list.requestList(r); });
        printTimes((std::string(what) + ", tab refill").c_str(), list.rows().rows.size(), tab);
    }

    // A filter that admits one spell: every fill after applying it passes
    // over the events once for the verdicts.
    void fillsAfterApplyingTheFilter(const osk::ListRequest& r) {
        osk::EventListRows rows;
        const osk::FilterScope scope = osk::filterScopeOf(log(), app);
        // Only the apply and the fill: the window's refresh is not timed.
        auto applied = std::exchange(filters.onApplied, nullptr);
        const Figures t = timeRuns(runs, [&] {
            filters.applyFilters(scope, false, false);
            osk::fillEventList(rows, r, toolbar(true), log(), filters, app, wholeLog, silent);
        });
        filters.onApplied = std::move(applied);
        printTimes("selection, full filter, verdicts afresh, core fill", rows.rows.size(), t);
    }

    // One frame: the scroll, then the viewport painted at once.
    Figures frames(const std::function<void(QScrollBar*)>& scroll) {
        QTreeView* tree = w.EventListTree;
        QScrollBar* bar = tree->verticalScrollBar();
        return timeRuns(runs * 4, [&] {
            scroll(bar);
            tree->viewport()->repaint();
        });
    }

    void scrolling(const char* what) {
        QTreeView* tree = w.EventListTree;
        const size_t rows = list.rows().rows.size();
        tree->scrollToTop();
        printTimes((std::string(what) + ": page down").c_str(), rows, frames([](QScrollBar* b) {
                       b->setValue(b->value() + b->pageStep() >= b->maximum()
                                       ? 0
                                       : b->value() + b->pageStep());
                   }));
        bool end = false;
        printTimes((std::string(what) + ": jump to the end and back").c_str(), rows,
                   frames([&end](QScrollBar* b) {
                       end = !end;
                       b->setValue(end ? b->maximum() : 0);
                   }));
    }
};

int parseRuns(int argc, char** argv, int& i) {
    return i + 1 < argc ? std::max(1, std::atoi(argv[++i])) : 5;
}

// The window's picture with the hint window shown over it, where it stands.
QImage withHint(TForm1& w) {
    QImage shot = w.grab().toImage();
    if (w.CartoHint && w.CartoHint->isVisible()) {
        QPainter p(&shot);
        p.drawPixmap(w.mapFromGlobal(w.CartoHint->pos()), w.CartoHint->grab());
    }
    return shot;
}

void takeShots(TForm1& w, osk::ui::EventListPanel& list, const QString& dir) {
    const osk::LoadedLog& log = w.loadedLog();
    w.view().selectBlock(int32_t(log.analysis.combatBlocks.size()) - 1);
    const osk::rSelection& lastFight = w.view().selection;
    list.ListBut_Security->setChecked(true);
    list.ListBut_ApplyFullFilter->setChecked(true);
    list.ListBut_UseSelection->setChecked(true);
    w.showPage("Graphic");
    list.refreshIfShown();
    w.showPage("EventsList");
    QCoreApplication::processEvents();
    w.saveScreenshot(QDir(dir).filePath("eventlist-fight.png"));

    // A click on the fight's boss in the unit tree (its first entry named
    // so), else on the first player.
    QAbstractItemModel* units = w.unitTree->model();
    QModelIndex unit = units->index(0, 0, units->index(0, 0));
    for (int g = 0; g < units->rowCount(); ++g)
        for (int r = 0; r < units->rowCount(units->index(g, 0)); ++r) {
            const QModelIndex entry = units->index(r, 0, units->index(g, 0));
            if (entry.data().toString().toStdString() == lastFight.name) unit = entry;
        }
    w.unitTree->expand(unit.parent());
    w.unitTree->setCurrentIndex(unit);
    w.unitTree->scrollTo(unit);
    QCoreApplication::processEvents();
    w.saveScreenshot(QDir(dir).filePath("eventlist-unit.png"));

    QTreeView* tree = w.EventListTree;
    QWidget* viewport = tree->viewport();
    const QPoint at = tree->visualRect(list.model->index(6, 5)).center();
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &help);
    QCoreApplication::processEvents();
    withHint(w)
        .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
        .save(QDir(dir).filePath("eventlist-hint.png"));
    std::printf("shots: %s/eventlist-{fight,unit,hint}.png (%s)\n", dir.toLocal8Bit().constData(),
                lastFight.name.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    osk::ui::OskApplication qapp(argc, argv);
    QString logPath, shotDir;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = parseRuns(argc, argv, i);
        else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc)
            shotDir = argv[++i];
        else
            logPath = argv[i];
    }
    if (logPath.isEmpty()) {
        std::fprintf(stderr, "usage: osk_bench_eventlist LOG [--runs N] [--shots DIR]\n");
        return 1;
    }
    osk::AppContext app;
    osk::ui::TForm1Options options;
    options.programDir = QCoreApplication::applicationDirPath();
    options.prefs = osk::initialPrefs(options.programDir.toStdString());
    options.host = std::make_unique<BenchHost>(app);
    TForm1 w(app, std::move(options));
    w.resize(1280, 800);
    w.show();
    QCoreApplication::processEvents();
    const long beforeLoad = residentKiB();
    w.loadLog(QFileInfo(logPath).absoluteFilePath());
    const osk::LoadedLog& log = w.loadedLog();
    if (log.events.empty()) {
        std::fprintf(stderr, "osk_bench_eventlist: no event in %s\n",
                     logPath.toLocal8Bit().constData());
        return 2;
    }
    osk::ui::EventListPanel& list = w.eventList();
    std::printf("log: %s, %zu events, loaded in %ld MB\n", logPath.toLocal8Bit().constData(),
                log.events.size(), (residentKiB() - beforeLoad) / 1024);

    if (!shotDir.isEmpty()) {
        takeShots(w, list, shotDir);
        return 0;
    }

    // The whole log: no selection.
    osk::clearSelection(w.view().selection, log.events.back().time);
    Bench b{w, list, app, runs, w.view().filters, w.view().selection, {}};
    list.ListBut_Security->setChecked(false);
    list.ListBut_UseSelection->setChecked(true);
    w.showPage("EventsList");
    QCoreApplication::processEvents();

    // Memory first, before any large list: the window's resident growth
    // when the whole log is listed and painted.
    list.requestList(osk::tagRequest(64)); // no row
    QCoreApplication::processEvents();
    w.EventListTree->viewport()->repaint();
    const size_t beforeRows = heapInUse();
    list.requestList(osk::selectionRequest());
    QCoreApplication::processEvents();
    w.EventListTree->viewport()->repaint();
    const size_t allRows = std::max<size_t>(1, list.rows().rows.size());
    const size_t allBytes = list.rows().rows.capacity() * sizeof(uint32_t);
    const size_t grown = heapInUse() - beforeRows;
    std::printf("memory: %zu rows listed and painted: row index %zu bytes (%.2f bytes per row), "
                "heap +%zu bytes (%.2f bytes per row)\n",
                allRows, allBytes, double(allBytes) / double(allRows), grown,
                double(grown) / double(allRows));

    const osk::tUnitInfo* player = firstPlayer(log);
    osk::ListRequest contains;
    contains.criteria = osk::ListCriterion::nameContains;
    contains.text = "ar";
    std::printf("fills over the whole log (ListBut_Security up):\n");
    b.fills("selection, no filter active", osk::selectionRequest(), true);
    if (player)
        b.fills(("unit " + player->name + ", no filter active").c_str(), osk::entryRequest(*player),
                true);
    b.fills("name contains \"ar\", no filter active", contains, true);
    // One spell admitted: the filter leaves a few rows.
    b.filters.addCustomFilterText("one|0|0|1000085|");
    b.filters.setRowChecked(osk::filterScopeOf(b.log(), app), b.filters.rows().size() - 1, true);
    b.fillsAfterApplyingTheFilter(osk::selectionRequest());
    b.fills("selection, full filter, verdicts kept", osk::selectionRequest(), true);
    b.fills("selection, full filter up", osk::selectionRequest(), false);
    b.filters.setRowChecked(osk::filterScopeOf(b.log(), app), b.filters.rows().size() - 1, false);

    std::printf("scrolling, one frame (scroll and paint):\n");
    list.ListBut_ApplyFullFilter->setChecked(false);
    list.requestList(osk::selectionRequest());
    QCoreApplication::processEvents();
    b.scrolling("whole log");
    std::printf("  heap after scrolling the whole log: +%.2f bytes per row since the empty list\n",
                double(heapInUse() - beforeRows) / double(allRows));
    if (player) list.requestList(osk::entryRequest(*player));
    QCoreApplication::processEvents();
    b.scrolling("one unit");

    return 0;
}
