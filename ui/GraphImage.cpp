/*
 * Paints the graph's image area from a log that it asks for again through a callback, so a load
 * can take the log away between two paints. A paint either hands the surface to the installed
 * painter or writes a single text, then copies the surface to the widget.
 */
#include "ui/GraphImage.h"

#include "graph/GraphMetrics.h"
#include "graph/PaintGraph.h"

#include <QPainter>
#include <QResizeEvent>

namespace osk::ui {

// The header repeats the colour as a literal; changing only one of the two stops the build.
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

void GraphImage::setNoEventText(const QString& text) {
    noEventText_ = text;
    update();
}

void GraphImage::paintEvent(QPaintEvent*) {
    surface_.setSize(width(), height());
    if (showsLog() && painter_) {
        painter_(surface_);
    } else {
        // A reason needs a readable log: while that is null, or no reason is set, the plain text
        // stands.
        const bool why = readableLog_() && !noEventText_.isEmpty();
        paintWaitingText(surface_, applyGraphScale(kDefaultGraphScale),
                         why ? noEventText_.toStdString() : std::string(kWaitingText));
    }
    QPainter(this).drawImage(0, 0, surface_.rgbView());
}

void GraphImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

} // namespace osk::ui
