#include "ui/GraphImage.h"

#include <QPainter>

namespace osk::ui {

GraphImage::GraphImage(ReadableLog readableLog, QWidget* parent)
    : QWidget(parent), readableLog_(std::move(readableLog)) {
    setMinimumSize(200, 120);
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
    QPainter painter(this);
    if (showsLog())
        paintSummary(painter, *readableLog_());
    else if (readableLog_() && !noEventText_.isEmpty())
        paintWaiting(painter, noEventText_);
    else
        paintWaiting(painter, kWaitingText);
}

// The text's top-left corner at (10, 24), as the graph writes it.
void GraphImage::paintWaiting(QPainter& painter, const QString& text) {
    painter.fillRect(rect(), QColor::fromRgba(kWaitingBackground));
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, 24, width() - 20, height() - 24),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

void GraphImage::paintSummary(QPainter& painter, const LoadedLog& log) {
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     QString("%1 events and %2 combat block(s) read; the Log Stats tab has "
                             "their counts.")
                         .arg(log.events.size())
                         .arg(log.analysis.combatBlocks.size()));
}

} // namespace osk::ui
