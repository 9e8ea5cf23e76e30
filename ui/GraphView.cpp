#include "ui/GraphView.h"

#include "graph/GraphRefresh.h"
#include "graph/PaintGraph.h"
#include "model/filter/FilterState.h"
#include "stats/Statistics.h"
#include "ui/GraphImage.h"
#include "ui/TForm1.h"

#include <QTimer>
#include <QToolButton>

namespace osk::ui {

GraphView::GraphView(TForm1& window, LoadedLog& log, FilterState& filters, Statistics& stats,
                     AppContext& app)
    : QObject(&window), window_(window), log_(log), filters_(filters), stats_(stats), app_(app),
      image_(*window.Imagemap) {
    const rPrefs& prefs = window.prefs();
    graph_.metrics = applyGraphScale(prefs.gfxScale);
    graph_.layout = graphLayout(prefs.graphTopBand, prefs.graphRaidBand, prefs.graphNameColumn);
    icons_.load(window.dataDir().toStdString());
    rebuildTimer_ = new QTimer(this);
    rebuildTimer_->setSingleShot(true);
    rebuildTimer_->setInterval(0);
    connect(rebuildTimer_, &QTimer::timeout, this, &GraphView::rebuild);
    image_.setPainter([this](tBitmap32& surface) { paint(surface); });
    // A new size holds another number of rows: rebuild once the resizing
    // settles, unless the rows are being rebuilt. A first view made while
    // the image was hidden (another tab in front: a hidden page keeps an
    // old size) centres its block again once the image has its own.
    connect(&image_, &GraphImage::resized, this, [this] {
        if (!image_.showsLog()) return;
        if (centreWhenShown_ && image_.isVisible()) {
            centreWhenShown_ = false;
            graph_.layout.imageWidth = image_.width();
            graph_.layout.imageHeight = image_.height();
            selectFirstView(graph_, log_, log_.analysis.selectedBlock);
        }
        if (!graph_.g.rebuilding) rebuildTimer_->start();
    });
    connectToolBar();
}

// The buttons are looked up once: the statistics tool bar is built after
// the graph's.
bool GraphView::down(const char* button) const {
    auto [it, isNew] = buttons_.try_emplace(button, nullptr);
    if (isNew) it->second = window_.findChild<QToolButton*>(button);
    return it->second && it->second->isChecked();
}

GraphOptions GraphView::options() const {
    GraphOptions o = graphOptions(window_.prefs());
    o.raidDpsOut = down("GfxRaidDpsOut");
    o.raidHpsOut = down("GfxRaidHpsOut");
    o.raidDpsIn = down("GfxRaidDpsIn");
    o.raidEffHpsOut = down("GfxRaidEffHpsOut");
    o.useFilterInArray = down("useFilterInArray");
    o.relativeRatio = down("relativeRatio");
    o.lineOnBG = down("LineOnBG");
    o.drawMarks = down("GfxDrawMarks");
    o.drawStatsWidget = down("GfxDrawStatsWidget");
    o.showAbsorbs = down("Stat_absorb");
    o.noFriendDamage = down("Stat_NoFriendDamage");
    o.noEnemyHeal = down("Stat_NoEnemyHeal");
    o.focusBoth = down("btnFocusMode");
    return o;
}

StatOptions GraphView::statOptions() const {
    StatOptions o;
    o.useFilter = down("Stats_UseFilter");
    o.useUnitRef = down("Stat_UseUnitRef");
    o.assignAffiliates = down("Stat_assignAff");
    o.showAbsorbs = down("Stat_absorb");
    o.mergeAbsorbs = down("Stat_MergeAbsorb");
    o.noEnemyHeal = down("Stat_NoEnemyHeal");
    o.noFriendDamage = down("Stat_NoFriendDamage");
    o.focusBoth = down("btnFocusMode");
    return o;
}

TreeOptions GraphView::treeOptions() const {
    return osk::treeOptions(window_.prefs());
}

GraphScene GraphView::scene() const {
    GraphScene s;
    s.log = window_.readableLog() ? &log_ : nullptr;
    s.filters = &filters_;
    s.app = &app_;
    s.stats = &stats_;
    s.icons = &icons_;
    s.options = options();
    return s;
}

void GraphView::reset() {
    rebuildTimer_->stop();
    centreWhenShown_ = false;
    clearGraph(graph_);
}

void GraphView::firstView() {
    const GraphScene s = scene();
    if (!s.log || log_.events.empty()) return;
    rebuildTimer_->stop();
    graph_.layout.imageWidth = image_.width();
    graph_.layout.imageHeight = image_.height();
    if (graph_.g.viewStart > 0) {
        // A live update: the same view and selection over the longer log.
        setGaugeRange(graph_.g, log_.events.front().time, log_.events.back().time);
        graph_.g.logEndTime = log_.events.back().time;
        graph_.g.focusActive = log_.analysis.focusActive;
        buildGraphStatistics(graph_, s, stats_, statOptions(), window_.host());
        refreshWindow(graph_, s, treeOptions());
    } else {
        startGraph(graph_, log_);
        osk::firstView(graph_, s, stats_, statOptions(), window_.host(), treeOptions(),
                       log_.analysis.selectedBlock);
        centreWhenShown_ = !image_.isVisible();
    }
    image_.update();
}

void GraphView::rebuild() {
    const GraphScene s = scene();
    if (!s.log || log_.events.empty()) return;
    graph_.layout.imageWidth = image_.width();
    graph_.layout.imageHeight = image_.height();
    refreshWindow(graph_, s, treeOptions());
    image_.update();
}

void GraphView::saveSizes(rPrefs& prefs) const {
    prefs.graphTopBand = graph_.layout.topBandHeight;
    prefs.graphRaidBand = graph_.layout.raidBandSaved;
    prefs.graphNameColumn = graph_.layout.nameColumnWidth;
}

void GraphView::repaint() {
    image_.update();
}

void GraphView::paint(tBitmap32& surface) {
    graph_.g.showEvents = !down("HideEvents");
    paintGraph(surface, graph_, scene());
}

// The buttons that only change the picture repaint; those that change the
// curves rebuild them first.
void GraphView::connectToolBar() {
    for (const char* name : {"LineOnBG", "GfxDrawMarks", "GfxDrawStatsWidget", "HideEvents"})
        if (auto* b = window_.findChild<QToolButton*>(name))
            connect(b, &QToolButton::toggled, this, &GraphView::repaint);
    const std::pair<const char*, uint8_t> kinds[] = {
        {"gfxtb1", CurveKind::health}, {"gfxtb2", CurveKind::damage}, {"gfxtb3", CurveKind::healing}};
    for (const auto& [name, kind] : kinds)
        if (auto* b = window_.findChild<QToolButton*>(name))
            connect(b, &QToolButton::toggled, this, [this, kind = kind](bool on) {
                if (!on || graph_.g.curveKind == kind) return;
                graph_.g.curveKind = kind;
                rebuildTimer_->start();
            });
    if (auto* b = window_.findChild<QToolButton*>("relativeRatio"))
        connect(b, &QToolButton::toggled, this, [this] {
            if (graph_.g.curveKind != CurveKind::health) rebuildTimer_->start();
        });
    for (const char* name : {"useFilterInArray", "GfxRaidDpsOut", "GfxRaidDpsIn", "GfxRaidHpsOut",
                             "GfxRaidEffHpsOut"})
        if (auto* b = window_.findChild<QToolButton*>(name))
            connect(b, &QToolButton::toggled, rebuildTimer_, qOverload<>(&QTimer::start));
}

} // namespace osk::ui
