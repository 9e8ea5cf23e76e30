/*
 * Ties the graph state to the window's view state, its tool bar and the image widget. The view
 * state calls back into this class when its window or curves change, and those calls lead to a
 * rebuild, at once or through a timer that gathers several requests into one. A rebuild takes the
 * image's size, recomputes the graph and asks for a repaint; the image then calls paint() with its
 * surface. While the first view is being made, a flag holds back the immediate rebuilds that the
 * view state's callbacks would start.
 */
#include "ui/GraphView.h"

#include "app/ViewState.h"
#include "graph/GraphRefresh.h"
#include "graph/GraphTime.h"
#include "graph/PaintGraph.h"
#include "ui/GraphImage.h"
#include "ui/TForm1.h"

#include <QTimer>
#include <QToolButton>

namespace osk::ui {

GraphView::GraphView(TForm1& window, ViewState& view, AppContext& app)
    : window_(window), view_(view), app_(app), image_(*window.Imagemap) {
    const rPrefs& prefs = window.prefs();
    graph_.metrics = applyGraphScale(prefs.gfxScale);
    graph_.layout = graphLayout(prefs.graphTopBand, prefs.graphRaidBand, prefs.graphNameColumn);
    icons_.load(window.dataDir().toStdString());
    rebuildTimer_ = new QTimer(this);
    rebuildTimer_->setSingleShot(true);
    // A zero interval fires once pending events are handled. Starting the timer again while it
    // runs merely restarts it, so a burst of requests ends in a single rebuild.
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
            takeImageSize();
            if (graph_.g.selection.state != SelectionState::none)
                centreSelection(graph_, view_.log());
        }
        if (!graph_.g.rebuilding) rebuildTimer_->start();
    });
    hookViewState();
    connectToolBar();
}

// The image and the view state are only referenced here and can outlive this object. Their
// callbacks capture `this`, so each one is cleared; a new callback set on either needs its line
// here too.
GraphView::~GraphView() {
    image_.setPainter(nullptr);
    view_.viewedWindow = nullptr;
    view_.onWindowUpdated = nullptr;
    view_.onGraphRefresh = nullptr;
    view_.onRecomputeNeeded = nullptr;
}

// The graph's share of the refresh pipeline.
void GraphView::hookViewState() {
    view_.viewedWindow = [this](size_t& from, int32_t& start, int32_t& end) {
        viewedWindow(graph_, from, start, end);
    };
    view_.onWindowUpdated = [this] {
        // firstView() calls into the view state, which may report back here before the graph is
        // ready; the flag keeps that from starting a nested rebuild.
        if (!inFirstView_) rebuild();
    };
    view_.onGraphRefresh = [this](int flags) {
        // `rebuild` applies in every mode, `rebuildInDetail` only outside the overview: that flag
        // alone does nothing while the overview is shown.
        const bool inDetail = graph_.g.detailMode != DetailMode::overview;
        if (!inFirstView_ &&
            ((flags & Refresh::rebuild) || ((flags & Refresh::rebuildInDetail) && inDetail)))
            rebuild();
    };
    // Deferred to the timer, unlike the two callbacks above, which rebuild before they return.
    view_.onRecomputeNeeded = [this] { rebuildTimer_->start(); };
}

// The buttons are looked up once: the statistics tool bar is built after
// the graph's.
bool GraphView::down(const char* button) const {
    // A failed lookup is cached as well: a button asked for before it exists reads as not pressed
    // from then on. Nothing may call this before the tool bars are built.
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

GraphScene GraphView::scene() const {
    GraphScene s;
    // The null log is what makes firstView() and rebuild() return without touching the graph.
    s.log = window_.readableLog() ? &view_.log() : nullptr;
    s.filters = &view_.filters;
    s.app = &app_;
    s.stats = &view_.stats;
    s.icons = &icons_;
    s.options = options();
    return s;
}

void GraphView::takeImageSize() {
    graph_.layout.imageWidth = image_.width();
    graph_.layout.imageHeight = image_.height();
}

void GraphView::reset() {
    // Stopped first, so that no rebuild requested for the old log runs on the cleared graph.
    rebuildTimer_->stop();
    centreWhenShown_ = false;
    clearGraph(graph_);
}

void GraphView::firstView() {
    const GraphScene s = scene();
    if (!s.log || view_.log().events.empty()) return;
    // A rebuild still waiting would only repeat the work done below.
    rebuildTimer_->stop();
    takeImageSize();
    const LoadedLog& log = view_.log();
    inFirstView_ = true;
    // A view start above 0 means that a view already stands, so only the gauge range and the end
    // time are moved to the longer log.
    if (graph_.g.viewStart > 0) {
        // A live update: the longer log in the same view.
        setGaugeRange(graph_.g, log.events.front().time, log.events.back().time);
        graph_.g.logEndTime = log.events.back().time;
        view_.firstView();
        inFirstView_ = false;
        rebuildFromView(graph_, view_, s);
    } else {
        startGraph(graph_, log);
        // Qualified because the member of the same name would otherwise hide the free function.
        osk::firstView(graph_, view_, s);
        inFirstView_ = false;
        centreWhenShown_ = !image_.isVisible();
    }
    image_.update();
}

void GraphView::rebuild() {
    const GraphScene s = scene();
    if (!s.log || view_.log().events.empty()) return;
    takeImageSize();
    rebuildFromView(graph_, view_, s);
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
    // Read at every paint, which is why toggling "HideEvents" needs a repaint and no rebuild.
    graph_.g.showEvents = !down("HideEvents");
    paintGraph(surface, graph_, scene());
}

// The buttons that only change the picture repaint; those that change the
// curves ask the pipeline for a rebuild.
void GraphView::connectToolBar() {
    for (const char* name : {"LineOnBG", "GfxDrawMarks", "GfxDrawStatsWidget", "HideEvents"})
        if (auto* b = window_.findChild<QToolButton*>(name))
            connect(b, &QToolButton::toggled, this, &GraphView::repaint);
    const std::pair<const char*, uint8_t> kinds[] = {
        {"gfxtb1", CurveKind::health}, {"gfxtb2", CurveKind::damage}, {"gfxtb3", CurveKind::healing}};
    // The init-capture `kind = kind` copies the value, since a structured binding cannot be
    // captured by name before C++20.
    for (const auto& [name, kind] : kinds)
        if (auto* b = window_.findChild<QToolButton*>(name))
            connect(b, &QToolButton::toggled, this, [this, kind = kind](bool on) {
                // Only a button going down selects a kind; its release, or the kind already in
                // use, causes no refresh.
                if (!on || graph_.g.curveKind == kind) return;
                graph_.g.curveKind = kind;
                view_.refreshViews(Refresh::rebuild);
            });
    if (auto* b = window_.findChild<QToolButton*>("relativeRatio"))
        connect(b, &QToolButton::toggled, this, [this] {
            // With health curves the toggle starts no rebuild.
            if (graph_.g.curveKind != CurveKind::health) rebuildTimer_->start();
        });
    for (const char* name : {"useFilterInArray", "GfxRaidDpsOut", "GfxRaidDpsIn", "GfxRaidHpsOut",
                             "GfxRaidEffHpsOut"})
        if (auto* b = window_.findChild<QToolButton*>(name))
            connect(b, &QToolButton::toggled, this, [this] { view_.refreshViews(Refresh::rebuild); });
}

} // namespace osk::ui
