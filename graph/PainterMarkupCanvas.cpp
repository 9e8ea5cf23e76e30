/*
 * Measures and draws hint markup with QPainter, taking fonts, metrics and colours from a shared
 * cache. The canvas looks up a cache entry whenever its font changes, measures with that entry's
 * metrics and, if it has a painter, sets the painter's font and pen from it. Without a painter the
 * drawing calls do nothing, while measuring works the same.
 */
#include "graph/PainterMarkupCanvas.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace osk {

QColor markupColour(uint32_t bgr) {
    // Red sits in the lowest byte, so 0x000000FF becomes (255, 0, 0).
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

MarkupFontCache::MarkupFontCache(const QPaintDevice* device) : device_(device), dpi_(96) {
    if (device_)
        dpi_ = device_->logicalDpiY();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi_ = int(std::lround(screen->logicalDotsPerInchY()));
}

const MarkupFontCache::Entry& MarkupFontCache::entry(const MarkupFont& f) {
    for (const auto& [key, e] : entries_)
        if (key == f) return *e;
    QFont font(QString::fromStdString(f.family));
    // The size in points at the device's resolution, in whole pixels.
    font.setPixelSize(std::max(1, int(std::lround(f.size * dpi_ / 72.0))));
    font.setBold(f.style & MarkupStyle::bold);
    font.setItalic(f.style & MarkupStyle::italic);
    font.setUnderline(f.style & MarkupStyle::underline);
    font.setStrikeOut(f.style & MarkupStyle::strikeOut);
    QFontMetrics metrics = device_ ? QFontMetrics(font, device_) : QFontMetrics(font);
    // Each entry lives behind its own pointer, so references handed out earlier stay valid when
    // the list grows and moves its elements.
    entries_.emplace_back(f, std::make_unique<Entry>(Entry{font, metrics, markupColour(f.colour)}));
    return *entries_.back().second;
}

void MarkupFontCache::trim() {
    // All or nothing: the 257th font is still added, and the next trim drops the whole list.
    if (entries_.size() > kMaxFonts) entries_.clear();
}

PainterMarkupCanvas::PainterMarkupCanvas(MarkupFontCache& fonts, QPainter* painter,
                                         const QList<QImage>* icons, MarkupFont base)
    : fonts_(fonts), painter_(painter), icons_(icons), font_(std::move(base)) {
    // Trimming has to come before the lookup; the other way round it could destroy the entry that
    // entry_ points to.
    fonts_.trim();
    entry_ = &fonts_.entry(font_);
    if (painter_) {
        painter_->setFont(entry_->font);
        painter_->setPen(entry_->colour);
    }
}

void PainterMarkupCanvas::setFont(const MarkupFont& font) {
    // entry_ and the painter already match an equal font, so the search is skipped.
    if (font == font_) return;
    font_ = font;
    entry_ = &fonts_.entry(font_);
    if (painter_) {
        painter_->setFont(entry_->font);
        painter_->setPen(entry_->colour);
    }
}

MarkupExtent PainterMarkupCanvas::textExtent(std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return {entry_->metrics.horizontalAdvance(s), entry_->metrics.height()};
}

void PainterMarkupCanvas::drawText(int x, int baseline, std::string_view text) {
    if (painter_)
        painter_->drawText(QPoint(x, baseline),
                           QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void PainterMarkupCanvas::drawLine(int x1, int y1, int x2, int y2) {
    if (painter_) painter_->drawLine(x1, y1, x2, y2);
}

void PainterMarkupCanvas::drawIcon(int x, int y, int index) {
    // An index outside the icon list draws nothing; iconCount() is 0 without a list, so icons_ is
    // not dereferenced when null.
    if (painter_ && index >= 0 && index < iconCount()) painter_->drawImage(QPoint(x, y), (*icons_)[index]);
}

} // namespace osk
