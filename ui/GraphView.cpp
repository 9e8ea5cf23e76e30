#include "ui/GraphView.h"

#include "app/ViewState.h"
#include "graph/GraphRefresh.h"
#include "graph/GraphTime.h"
#include "graph/PaintGraph.h"
#include "ui/ChatView.h"
#include "ui/GraphImage.h"
#include "ui/IconIndex.h"
#include "ui/TCartoHint.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace osk::ui {
namespace {

constexpr int kHintDelayMs = 200;

Qt::CursorShape shapeOf(GraphCursor c) {
    switch (c) {
    case GraphCursor::columnSplit:
        return Qt::SplitHCursor;
    case GraphCursor::bandSplit:
        return Qt::SplitVCursor;
    case GraphCursor::panning:
        return Qt::SizeHorCursor;
    case GraphCursor::rowScroll:
        return Qt::SizeVerCursor;
    case GraphCursor::normal:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

GraphView::GraphView(TForm1& window, ViewState& view, Graph& graph, AppContext& app)
    : QObject(&window), window_(window), view_(view), app_(app), image_(*window.Imagemap),
      graph_(graph) {
    const rPrefs& prefs = window.prefs();
    graph_.metrics = applyGraphScale(prefs.gfxScale);
    graph_.layout = graphLayout(prefs.graphTopBand, prefs.graphRaidBand, prefs.graphNameColumn);
    icons_.load(window.dataDir().toStdString());
    GraphOutput& out = *this;
    control_ = std::make_unique<GraphControl>(
        graph_, view_, [this] { return scene(); }, out, &window.templates());

    rebuildTimer_ = new QTimer(this);
    rebuildTimer_->setSingleShot(true);
    rebuildTimer_->setInterval(0);
    connect(rebuildTimer_, &QTimer::timeout, this, [this] { control_->idle(); });
    HintTimer = new QTimer(this);
    HintTimer->setObjectName("HintTimer");
    HintTimer->setSingleShot(true);
    HintTimer->setInterval(kHintDelayMs);
    connect(HintTimer, &QTimer::timeout, this, &GraphView::showPendingHint);

    image_.setPainter([this](tBitmap32& surface) { paint(surface); });
    image_.setMouseTracking(true);
    image_.setFocusPolicy(Qt::ClickFocus);
    image_.setContextMenuPolicy(Qt::DefaultContextMenu);
    // The graph times and shows its own hints.
    image_.setProperty("oskOwnHints", true);
    // One filter of the application's events: the image's mouse events and
    // the main window's keys before its focused control.
    qApp->installEventFilter(this);
    // A first view made while the image was hidden (another tab in front: a
    // hidden page keeps an old size) centres its block again once the
    // image has its own.
    connect(&image_, &GraphImage::resized, this, [this] {
        control_->resized(image_.width(), image_.height());
        if (!centreWhenShown_ || !image_.isVisible() || !image_.showsLog()) return;
        centreWhenShown_ = false;
        if (graph_.g.selection.state != SelectionState::none) control_->centreSelection();
    });
    connectToolBar();
    connectScrollBars();
    buildImageMenu();
    buildDetailModeMenu();
    buildFocusTypeMenu();
    window.chatView->chatModel()->setVisibleWindow([this]() -> std::optional<TimeWindow> {
        if (!image_.showsLog()) return std::nullopt;
        TimeWindow w;
        control_->visibleSeconds(w.start, w.end);
        return w;
    });
}

GraphView::~GraphView() {
    qApp->removeEventFilter(this);
    image_.setPainter(nullptr);
    window_.chatView->chatModel()->setVisibleWindow(nullptr);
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
    o.focusType = view_.focusType;
    return o;
}

GraphScene GraphView::scene() const {
    GraphScene s;
    s.log = window_.readableLog() ? &view_.log() : nullptr;
    s.filters = &view_.filters;
    s.app = &app_;
    s.stats = &view_.stats;
    s.icons = &icons_;
    s.options = options();
    return s;
}

// --- the lifecycle

void GraphView::reset() {
    rebuildTimer_->stop();
    HintTimer->stop();
    window_.CartoHint->hideHint();
    centreWhenShown_ = false;
    control_->reset();
}

void GraphView::firstView(bool liveUpdate) {
    if (!scene().ready()) return;
    rebuildTimer_->stop();
    graph_.layout.imageWidth = image_.width();
    graph_.layout.imageHeight = image_.height();
    if (!liveUpdate) control_->startLog();
    control_->firstView(liveUpdate);
    {
        const QSignalBlocker block(window_.GaugeBar3);
        window_.GaugeBar3->setRange(0, graph_.g.gaugeRange);
    }
    viewMoved();
    centreWhenShown_ = !liveUpdate && !image_.isVisible();
}

void GraphView::rebuild() {
    control_->rebuildView(true, true);
}

void GraphView::chatLinesChanged() {
    const LoadedLog* log = window_.readableLog();
    if (!log) return;
    setChatBand(graph_.layout, graph_.metrics, !log->chatLines.empty());
    setViewStart(graph_, *log, graph_.g.viewStart); // the first chat line in view
    graph_.g.hoverChatNode = -1;
    image_.update();
}

void GraphView::saveSizes(rPrefs& prefs) const {
    prefs.graphTopBand = graph_.layout.topBandHeight;
    prefs.graphRaidBand = graph_.layout.raidBandSaved;
    prefs.graphNameColumn = graph_.layout.nameColumnWidth;
}

void GraphView::paint(tBitmap32& surface) {
    paintGraph(surface, graph_, scene());
}

// --- what the graph asks of the window

void GraphView::repaint() {
    image_.update();
}

void GraphView::armIdleRebuild() {
    rebuildTimer_->start();
}

void GraphView::takeFocus() {
    if (!textFieldHasFocus()) image_.setFocus(Qt::MouseFocusReason);
}

void GraphView::setCursor(GraphCursor cursor) {
    if (cursor == GraphCursor::normal)
        image_.unsetCursor();
    else
        image_.setCursor(shapeOf(cursor));
}

void GraphView::setStatusText(const std::string& text) {
    window_.StatusPanels[2]->setText(QString::fromStdString(text));
}

// The hint shown goes; a new one shows after the hint delay, where the
// mouse is then.
void GraphView::setHint(const std::string& text) {
    window_.CartoHint->hideHint();
    HintTimer->stop();
    pendingHint_ = QString::fromStdString(text);
    if (!pendingHint_.isEmpty()) HintTimer->start();
}

void GraphView::showPendingHint() {
    if (!image_.underMouse() || pendingHint_.isEmpty()) return;
    window_.CartoHint->showHint(QCursor::pos(), pendingHint_);
}

void GraphView::viewMoved() {
    QScrollBar* bar = window_.GaugeBar3;
    rGraph& g = graph_.g;
    g.gaugeLock = true;
    const int span = int(double(graph_.layout.imageWidth - graph_.layout.nameColumnWidth) * g.zoom);
    bar->setPageStep(std::max(1, span / std::max(1, g.gaugeStep)));
    bar->setSingleStep(std::max(1, 100 / std::max(1, g.gaugeStep)));
    bar->setValue(g.gaugePosition);
    g.gaugeLock = false;
    window_.chatView->visibleWindowChanged();
}

void GraphView::controlsChanged() {
    const rGraph& g = graph_.g;
    QToolButton* kinds[] = {window_.gfxtb1, window_.gfxtb2, window_.gfxtb3};
    for (int k = 0; k < 3; ++k) {
        const QSignalBlocker block(kinds[k]);
        kinds[k]->setChecked(g.curveKind == k);
    }
    {
        const QSignalBlocker block(window_.HideEvents);
        window_.HideEvents->setChecked(!g.showEvents);
    }
    static constexpr int kModeIcons[] = {kIconOverview, kIconDetail1, kIconDetail2, kIconDetail3,
                                         kIconDetail4};
    window_.ToolButton10->setIcon(
        window_.icons().tool(kModeIcons[std::clamp(g.detailMode, 0, 4)]));
    window_.ToolButton17->setEnabled(g.selection.state != SelectionState::none);
    QScrollBar* rows = window_.GaugeBar2;
    settingRowBar_ = true;
    rows->setRange(0, std::max(0, g.rowBarMax));
    rows->setValue(g.rowBarPosition);
    settingRowBar_ = false;
}

// --- the tool bar and the scroll bars

// The buttons that only change the picture repaint; those that change the
// curves ask the pipeline for a rebuild.
void GraphView::connectToolBar() {
    for (const char* name : {"LineOnBG", "GfxDrawMarks", "GfxDrawStatsWidget"})
        if (auto* b = window_.findChild<QToolButton*>(name))
            connect(b, &QToolButton::toggled, this, [this] { image_.update(); });
    connect(window_.HideEvents, &QToolButton::toggled, this,
            [this](bool down) { control_->setShowEvents(!down); });
    const std::pair<QToolButton*, uint8_t> kinds[] = {{window_.gfxtb1, CurveKind::health},
                                                      {window_.gfxtb2, CurveKind::damage},
                                                      {window_.gfxtb3, CurveKind::healing}};
    for (const auto& [button, kind] : kinds)
        connect(button, &QToolButton::toggled, this, [this, kind = kind](bool on) {
            if (on) control_->setCurveKind(kind);
        });
    if (auto* b = window_.findChild<QToolButton*>("relativeRatio"))
        connect(b, &QToolButton::toggled, this, [this] {
            if (graph_.g.curveKind != CurveKind::health) view_.requestRecompute();
        });
    for (const char* name : {"useFilterInArray", "GfxRaidDpsOut", "GfxRaidDpsIn", "GfxRaidHpsOut",
                             "GfxRaidEffHpsOut"})
        if (auto* b = window_.findChild<QToolButton*>(name))
            connect(b, &QToolButton::toggled, this, [this] { view_.refreshViews(Refresh::rebuild); });
    connect(window_.ToolButton17, &QToolButton::clicked, this, [this] {
        if (control_->clearSelection()) view_.refreshList();
    });
    if (auto* b = window_.findChild<QToolButton*>("PreviousBlockBut"))
        connect(b, &QToolButton::clicked, this, [this] { control_->previousBlock(); });
    if (auto* b = window_.findChild<QToolButton*>("NextBlockBut"))
        connect(b, &QToolButton::clicked, this, [this] { control_->nextBlock(); });
}

// Changes the program makes are not the user's.
void GraphView::connectScrollBars() {
    connect(window_.GaugeBar2, &QScrollBar::valueChanged, this, [this](int v) {
        if (!settingRowBar_) control_->scrollRowsTo(v);
    });
    connect(window_.GaugeBar3, &QScrollBar::valueChanged, this,
            [this](int v) { control_->scrollTimeTo(v); });
}

} // namespace osk::ui
