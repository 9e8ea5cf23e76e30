#include "ui/GraphImage.h"

#include "graph/GraphMetrics.h"
#include "graph/GraphScene.h"
#include "graph/PaintGraph.h"
#include "graph/rGraph.h"

#include <QPainter>
#include <QResizeEvent>

namespace osk::ui {

static_assert(GraphImage::kWaitingBackground == kGraphBackground);

GraphImage::GraphImage(ReadableLog readableLog, QWidget* parent)
    : QWidget(parent), readableLog_(std::move(readableLog)) {
    setMinimumSize(200, 120);
    // Every pixel is painted: no background to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool GraphImage::showsLog() const {
    const LoadedLog* log = readableLog_();
    return log && !log->events.empty();
}

void GraphImage::paintEvent(QPaintEvent*) {
    surface_.setSize(width(), height());
    if (showsLog() && painter_)
        painter_(surface_);
    else
        paintWaiting();
    QPainter(this).drawImage(0, 0, surface_.rgbView());
}

void GraphImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

// The paint of a graph without a log: the text at (10, 24).
void GraphImage::paintWaiting() {
    Graph none;
    none.layout.imageWidth = width();
    none.layout.imageHeight = height();
    paintGraph(surface_, none, GraphScene{});
}

} // namespace osk::ui
