// The hint markup canvas on QPainter. The same fonts and metrics serve the
// measuring pass (no painter) and the drawing pass, so both wrap alike;
// they are made once per font and kept in a MarkupFontCache that outlives
// the passes.
#pragma once

#include "report/markup/MarkupCanvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <memory>
#include <utility>
#include <vector>

class QPaintDevice;
class QPainter;

namespace osk {

class MarkupFontCache {
public:
    struct Entry {
        QFont font;
        QFontMetrics metrics;
        QColor colour;
    };
    // Metrics for `device` (the hint window), at its resolution; without one
    // the screen's.
    explicit MarkupFontCache(const QPaintDevice* device = nullptr);

    const Entry& entry(const MarkupFont& f);
    int pixelsPerInch() const { return dpi_; }
    // Forgets the fonts when more than kMaxFonts were made; only between
    // passes (a canvas keeps a reference to its current entry).
    void trim();
    static constexpr size_t kMaxFonts = 256;

private:
    const QPaintDevice* device_;
    int dpi_;
    // A hint uses a handful of fonts: a short list searched in order.
    std::vector<std::pair<MarkupFont, std::unique_ptr<Entry>>> entries_;
};

class PainterMarkupCanvas : public MarkupCanvas {
public:
    // One pass. painter null: a measuring canvas. icons: the 16 x 16 images
    // of the icon list, white already transparent; null for none.
    PainterMarkupCanvas(MarkupFontCache& fonts, QPainter* painter, const QList<QImage>* icons,
                        MarkupFont base);

    const MarkupFont& font() const override { return font_; }
    void setFont(const MarkupFont& font) override;
    MarkupExtent textExtent(std::string_view text) override;
    void drawText(int x, int baseline, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    int iconCount() const override { return icons_ ? int(icons_->size()) : 0; }
    void drawIcon(int x, int y, int index) override;
    int pixelsPerInch() const override { return fonts_.pixelsPerInch(); }

private:
    MarkupFontCache& fonts_;
    QPainter* painter_;
    const QList<QImage>* icons_;
    MarkupFont font_;
    const MarkupFontCache::Entry* entry_ = nullptr;
};

// 0x00BBGGRR, as the markup writes colours, as a QColor.
QColor markupColour(uint32_t bgr);

} // namespace osk
