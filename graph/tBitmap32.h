// The graph's drawing surface: a 32-bit AARRGGBB bitmap with the few
// operations the paint needs. Fills, blends, frames and icons write the
// scan lines directly; anti-aliased lines and text go through the one
// QPainter of a frame (each run of LineTo calls becomes one polyline).
// Rectangles are half-open (x1 <= x < x2, y1 <= y < y2); everything clips
// to the surface.
//
// The picture is opaque: the opaque operations (FillRect, FrameRect) write
// a colour's RGB with alpha FF, so a table colour of alpha 00 written by
// them shows its RGB, and what is blended or drawn over it later mixes
// with that RGB. Every pixel having alpha FF, the painter draws on the
// same memory as an RGB32 image, Qt's fastest raster target.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace osk {

struct tRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct tSize {
    int width = 0, height = 0;
};

enum class FontStyle : uint8_t { normal, bold, italic };

class tBitmap32 {
public:
    tBitmap32() = default;
    tBitmap32(const tBitmap32&) = delete;
    tBitmap32& operator=(const tBitmap32&) = delete;

    // Reallocates only when the size changes. Not during a frame.
    void setSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels (Format_ARGB32, every alpha FF). Read between frames.
    const QImage& image() const { return image_; }
    // The same pixels as an RGB32 image over the same memory, for showing
    // and saving without a copy. Valid until the next setSize.
    const QImage& rgbView() const { return rgb_; }

    // A frame: the painter for lines and text is open between the two.
    void beginFrame();
    void endFrame();

    // 00BBGGRR (the tables' colour layout) -> FFRRGGBB.
    static constexpr uint32_t Color32(uint32_t bgr) {
        return 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
    }
    // 00RRGGBB -> FFRRGGBB.
    static constexpr uint32_t opaque(uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFF); }

    void Clear(uint32_t c);
    // Writes c (made opaque) into every pixel.
    void FillRect(int x1, int y1, int x2, int y2, uint32_t c);
    // Alpha 00: nothing; FF: FillRect; otherwise c over each pixel with
    // weight alpha / 255.
    void FillRectBlend(int x1, int y1, int x2, int y2, uint32_t c);
    // Writes c (made opaque) on the one-pixel border.
    void FrameRect(int x1, int y1, int x2, int y2, uint32_t c);
    // The border in the dash pattern.
    void DashedFrame(int x1, int y1, int x2, int y2);

    // The colours a dashed line walks, two pixels each, blended between
    // neighbours; the walk goes on across lines until the pattern is set
    // again.
    void setDashPattern(std::initializer_list<uint32_t> colours);
    void setPen(uint32_t c);
    void MoveTo(double x, double y);
    // Anti-aliased, from the current point, which moves to (x, y).
    void LineTo(double x, double y);
    void DashedLineTo(int x, int y);

    // A 16 x 16 icon; pixels equal to FFFFFFFF are transparent.
    void DrawIcon(int x, int y, const QImage& icon);

    // Font "Arial" in `size` points (at 96 pixels per inch) and style.
    void setFont(int size, FontStyle style);
    void setTextColour(uint32_t c);
    // Text with its top-left corner at (x, y).
    void TextOut(int x, int y, std::string_view text);
    void TextOut(int x, int y, const tRect& clip, std::string_view text);
    tSize TextSize(std::string_view text);

private:
    uint32_t* line(int y) { return bits_ + size_t(y) * size_t(stride_); }
    bool clip(int& x1, int& y1, int& x2, int& y2) const;
    void blendPixel(uint32_t& p, uint32_t c) const;
    void dashPixel(int x, int y);
    void flushLines();
    const QString& qtext(std::string_view text);
    QFontMetrics& metrics();

    QImage image_;
    QImage rgb_; // image_'s memory seen as RGB32; the painter draws on it
    uint32_t* bits_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
    QPainter painter_;
    bool painterPen_ = false; // the painter has the current pen
    uint32_t pen_ = 0xFF000000;
    QPolygonF pending_; // the polyline of the LineTo calls since MoveTo
    double penX_ = 0, penY_ = 0;
    // The dash colour of each half entry of the pattern, and the half
    // entry the next dashed pixel takes.
    std::vector<uint32_t> dash_{0xFF000000, 0xFF000000};
    size_t dashStep_ = 0;

    // Fonts and text extents are made once.
    struct FontSlot {
        QFont font;
        std::optional<QFontMetrics> metrics;
        std::unordered_map<std::string, tSize> extents;
    };
    std::array<FontSlot, 3 * 16> fonts_;
    int font_ = -1;         // index into fonts_
    int painterFont_ = -1;  // the font the painter has
    uint32_t textColour_ = 0xFF000000;
    bool painterText_ = false; // the painter's pen is the text colour
    std::string textKey_;
    QString text_;
};

} // namespace osk
