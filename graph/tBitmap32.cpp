/*
 * Paints the graph into a 32-bit image in two ways: fills, icons and dashed lines write pixels
 * directly, while solid lines and text go through a QPainter on the same memory. Solid segments
 * are gathered into one polyline, which is flushed before other painting so that the drawing order
 * holds. Lines and text share the painter's single pen, and flags record which of them it is set
 * for. Solid lines and text need a frame opened by beginFrame and closed by endFrame.
 */
#include "graph/tBitmap32.h"

#include <algorithm>
#include <cmath>

namespace osk {
namespace {

constexpr size_t kExtentCacheLimit = 4096;
constexpr uint32_t kTransparentIcon = 0xFFFFFFFF;

uint32_t channel(uint32_t c, int shift) {
    return c >> shift & 0xFF;
}

} // namespace

// A new size discards the old picture and starts in opaque black. Call it outside a frame, since
// it replaces the image the painter works on.
void tBitmap32::setSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_ && !image_.isNull()) return;
    // A zero size still gets a 1 x 1 image, so bits_ points at real memory; width_ and height_
    // keep the 0, and clip() then rejects everything.
    image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
    image_.fill(0xFF000000u);
    width_ = width;
    height_ = height;
    stride_ = int(image_.bytesPerLine() / 4);
    bits_ = reinterpret_cast<uint32_t*>(image_.bits());
    // Wraps the same pixels without copying them, so it must be made anew whenever image_ gets
    // other memory.
    rgb_ = QImage(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine(),
                  QImage::Format_RGB32);
}

void tBitmap32::beginFrame() {
    // A copy of the image handed out since the last frame shares its
    // memory: give this surface memory of its own again first.
    if (!image_.isDetached()) {
        image_.detach();
        bits_ = reinterpret_cast<uint32_t*>(image_.bits());
        rgb_ = QImage(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine(),
                      QImage::Format_RGB32);
    }
    painter_.begin(&rgb_);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // A painter that has just begun has default pen and font, so the flags are cleared to have
    // ours set again on first use.
    painterPen_ = false;
    painterText_ = false;
    painterFont_ = -1;
    pending_.clear();
    dashStep_ = 0;
}

void tBitmap32::endFrame() {
    // Lines still pending need an active painter, so they are drawn before it ends.
    flushLines();
    if (painter_.isActive()) painter_.end();
}

// Cuts the rectangle to the surface in place; x2 and y2 are exclusive. False means nothing is left
// and the caller must not draw.
bool tBitmap32::clip(int& x1, int& y1, int& x2, int& y2) const {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_);
    y2 = std::min(y2, height_);
    return x1 < x2 && y1 < y2;
}

void tBitmap32::Clear(uint32_t c) {
    FillRect(0, 0, width_, height_, c);
}

void tBitmap32::FillRect(int x1, int y1, int x2, int y2, uint32_t c) {
    flushLines();
    if (!clip(x1, y1, x2, y2)) return;
    // The alpha of c is ignored here and the pixels stay opaque, which blendPixel relies on.
    c |= 0xFF000000u;
    for (int y = y1; y < y2; ++y) std::fill(line(y) + x1, line(y) + x2, c);
}

// c over an opaque pixel with weight alpha / 255.
void tBitmap32::blendPixel(uint32_t& p, uint32_t c) const {
    const uint32_t a = channel(c, 24);
    const uint32_t na = 255 - a;
    const auto mix = [&](int shift) {
        // Adding 127 rounds to the nearest value: 200 at alpha 64 over 100 gives 32027 / 255 =
        // 125.
        return (channel(c, shift) * a + channel(p, shift) * na + 127) / 255;
    };
    p = 0xFF000000u | mix(16) << 16 | mix(8) << 8 | mix(0);
}

void tBitmap32::FillRectBlend(int x1, int y1, int x2, int y2, uint32_t c) {
    const uint32_t a = c >> 24;
    if (a == 0) return;
    if (a == 0xFF) return FillRect(x1, y1, x2, y2, c);
    flushLines();
    if (!clip(x1, y1, x2, y2)) return;
    for (int y = y1; y < y2; ++y) {
        uint32_t* p = line(y);
        for (int x = x1; x < x2; ++x) blendPixel(p[x], c);
    }
}

void tBitmap32::FrameRect(int x1, int y1, int x2, int y2, uint32_t c) {
    if (x2 <= x1 || y2 <= y1) return;
    FillRect(x1, y1, x2, y1 + 1, c);
    FillRect(x1, y2 - 1, x2, y2, c);
    // The sides leave out the rows already filled by the top and bottom edges. In a frame one or
    // two rows high these strips are empty and clip() drops them.
    FillRect(x1, y1 + 1, x1 + 1, y2 - 1, c);
    FillRect(x2 - 1, y1 + 1, x2, y2 - 1, c);
}

// Entry k covers two pixels: the first in its colour, the second halfway
// to the next entry's.
void tBitmap32::setDashPattern(std::initializer_list<uint32_t> colours) {
    const std::vector<uint32_t> entries(colours.begin(), colours.end());
    dash_.clear();
    for (size_t k = 0; k < entries.size(); ++k) {
        // The last entry blends towards the first, so the pattern repeats without a jump. Two
        // entries A and B give A, A-B mix, B, B-A mix.
        const uint32_t a = entries[k], b = entries[(k + 1) % entries.size()];
        const auto half = [&](int shift) { return (channel(a, shift) + channel(b, shift) + 1) / 2; };
        dash_.push_back(a);
        dash_.push_back(half(24) << 24 | half(16) << 16 | half(8) << 8 | half(0));
    }
    // dashPixel indexes dash_ without a check, so an empty list becomes solid black.
    if (dash_.empty()) dash_ = {0xFF000000, 0xFF000000};
    dashStep_ = 0;
}

void tBitmap32::dashPixel(int x, int y) {
    const uint32_t c = dash_[dashStep_];
    // Advances before the bounds test, so pixels off the surface use up their share of the pattern
    // and the visible dashes do not shift.
    dashStep_ = dashStep_ + 1 == dash_.size() ? 0 : dashStep_ + 1;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const uint32_t a = c >> 24;
    if (a == 0xFF)
        line(y)[x] = c;
    else if (a != 0)
        blendPixel(line(y)[x], c);
    // Alpha 00: a gap of the dash.
}

void tBitmap32::DashedFrame(int x1, int y1, int x2, int y2) {
    flushLines();
    if (x2 <= x1 || y2 <= y1) return;
    // Runs clockwise from the top left so that the pattern continues round the corners, each of
    // which is drawn once. A 3 x 3 frame takes 3 + 2 + 2 + 1 = 8 pixels. The extra conditions on
    // the bottom and left loops keep a frame one pixel high or wide from being drawn twice.
    for (int x = x1; x < x2; ++x) dashPixel(x, y1);
    for (int y = y1 + 1; y < y2; ++y) dashPixel(x2 - 1, y);
    for (int x = x2 - 2; x >= x1 && y2 - 1 > y1; --x) dashPixel(x, y2 - 1);
    for (int y = y2 - 2; y > y1 && x2 - 1 > x1; --y) dashPixel(x1, y);
}

void tBitmap32::setPen(uint32_t c) {
    if (c == pen_) return;
    // The gathered lines belong to the old colour and must be drawn before pen_ changes.
    flushLines();
    pen_ = c;
    painterPen_ = false;
}

void tBitmap32::MoveTo(double x, double y) {
    flushLines();
    penX_ = x;
    penY_ = y;
}

void tBitmap32::LineTo(double x, double y) {
    // The half pixel moves points to pixel centres: a level line at y = 10 then covers exactly row
    // 10 instead of being smeared over two rows by antialiasing.
    if (pending_.isEmpty()) pending_.append(QPointF(penX_ + 0.5, penY_ + 0.5));
    pending_.append(QPointF(x + 0.5, y + 0.5));
    penX_ = x;
    penY_ = y;
}

void tBitmap32::flushLines() {
    if (pending_.size() < 2) {
        pending_.clear();
        return;
    }
    // The pen is set again only if the line colour changed or text has used the pen since.
    if (!painterPen_ || painterText_) {
        QPen pen(QColor::fromRgba(pen_));
        pen.setWidthF(1.0);
        painter_.setPen(pen);
        painterPen_ = true;
        painterText_ = false;
    }
    painter_.drawPolyline(pending_);
    pending_.clear();
}

// Steps one pixel at a time along the longer axis (the graph draws only
// vertical and horizontal dashed lines).
void tBitmap32::DashedLineTo(int x, int y) {
    flushLines();
    const int x0 = int(std::lround(penX_)), y0 = int(std::lround(penY_));
    const int dx = x - x0, dy = y - y0;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // Also takes the case of no movement, where steps is 0 and the division below would fail; one
    // pixel is drawn.
    if (dx == 0 || dy == 0) {
        const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0, sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
        // Both ends are included, so going from 0 to 3 draws 4 pixels, and a following call starts
        // on the last of them again.
        for (int i = 0; i <= steps; ++i) dashPixel(x0 + i * sx, y0 + i * sy);
    } else {
        for (int i = 0; i <= steps; ++i)
            dashPixel(x0 + int(std::lround(double(dx) * i / steps)),
                      y0 + int(std::lround(double(dy) * i / steps)));
    }
    penX_ = x;
    penY_ = y;
}

void tBitmap32::DrawIcon(int x, int y, const QImage& icon) {
    flushLines();
    // Pixels are read as 32-bit words below, so other formats are skipped.
    if (icon.format() != QImage::Format_ARGB32 && icon.format() != QImage::Format_RGB32) return;
    for (int iy = 0; iy < icon.height(); ++iy) {
        const int py = y + iy;
        if (py < 0 || py >= height_) continue;
        const auto* from = reinterpret_cast<const uint32_t*>(icon.constScanLine(iy));
        uint32_t* to = line(py);
        for (int ix = 0; ix < icon.width(); ++ix) {
            const int px = x + ix;
            if (px < 0 || px >= width_) continue;
            // The top byte of RGB32 carries no alpha, so it is filled in before comparing with
            // opaque white, the colour left out. Other pixels are copied as opaque, without
            // blending.
            const uint32_t c = from[ix] | (icon.format() == QImage::Format_RGB32 ? 0xFF000000u : 0);
            if (c != kTransparentIcon) to[px] = c | 0xFF000000u;
        }
    }
}

void tBitmap32::setFont(int size, FontStyle style) {
    const int s = std::clamp(size, 1, 15);
    // Three slots per size, one for each style; size 8 starts at 24.
    const int index = s * 3 + int(style);
    if (index == font_) return;
    font_ = index;
    FontSlot& slot = fonts_[size_t(index)];
    // Font and metrics are made on the first use of a slot and kept for later frames.
    if (!slot.metrics) {
        slot.font = QFont("Arial");
        // Points at 96 pixels per inch, whatever the surface says.
        slot.font.setPixelSize(int(std::lround(s * 96.0 / 72.0)));
        slot.font.setBold(style == FontStyle::bold);
        slot.font.setItalic(style == FontStyle::italic);
        slot.metrics.emplace(slot.font);
    }
}

void tBitmap32::setTextColour(uint32_t c) {
    if (c == textColour_) return;
    textColour_ = c;
    // No flush is needed, as pending lines are drawn with pen_; the new colour reaches the painter
    // at the next TextOut.
    painterText_ = false;
}

QFontMetrics& tBitmap32::metrics() {
    if (font_ < 0) setFont(8, FontStyle::normal);
    return *fonts_[size_t(font_)].metrics;
}

const QString& tBitmap32::qtext(std::string_view text) {
    // Remembers the last conversion, so measuring a text and then drawing it converts it once. The
    // returned reference changes with the next different text.
    if (text != textKey_) {
        textKey_.assign(text);
        text_ = QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    return text_;
}

tSize tBitmap32::TextSize(std::string_view text) {
    QFontMetrics& m = metrics();
    auto& extents = fonts_[size_t(font_)].extents;
    if (const auto it = extents.find(std::string(text)); it != extents.end()) return it->second;
    // A full cache is emptied as a whole, which bounds the memory taken by texts that keep
    // changing.
    if (extents.size() >= kExtentCacheLimit) extents.clear();
    const tSize size{m.horizontalAdvance(qtext(text)), m.height()};
    extents.emplace(std::string(text), size);
    return size;
}

void tBitmap32::TextOut(int x, int y, std::string_view text) {
    TextOut(x, y, tRect{0, 0, width_, height_}, text);
}

void tBitmap32::TextOut(int x, int y, const tRect& clipRect, std::string_view text) {
    flushLines();
    if (text.empty() || !painter_.isActive()) return;
    int x1 = clipRect.x1, y1 = clipRect.y1, x2 = clipRect.x2, y2 = clipRect.y2;
    if (!clip(x1, y1, x2, y2)) return;
    // Must come before font_ is compared or used as an index, as it selects a default font if none
    // was set.
    QFontMetrics& m = metrics();
    if (painterFont_ != font_) {
        painter_.setFont(fonts_[size_t(font_)].font);
        painterFont_ = font_;
    }
    if (!painterText_) {
        painter_.setPen(QColor::fromRgba(textColour_));
        painterText_ = true;
        painterPen_ = false;
    }
    const bool whole = x1 == 0 && y1 == 0 && x2 == width_ && y2 == height_;
    // Clipping is set only for a part of the surface and switched off afterwards, or it would cut
    // later lines and texts.
    if (!whole) painter_.setClipRect(QRect(x1, y1, x2 - x1, y2 - y1));
    // y is the top of the text while the painter expects the baseline: y 20 with an ascent of 12
    // draws at 32.
    painter_.drawText(QPointF(x, y + m.ascent()), qtext(text));
    if (!whole) painter_.setClipping(false);
}

} // namespace osk
