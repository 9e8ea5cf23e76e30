// The text canvas the hint markup is laid out and drawn on. The same canvas
// measures and draws, so the measuring and the drawing pass wrap alike.
// Implemented by the character-cell canvas (report/markup/CharCanvas.h) for
// `osk` and the tests, and on QPainter by graph/PainterMarkupCanvas.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

namespace MarkupStyle {
inline constexpr uint8_t bold = 0x01;
inline constexpr uint8_t italic = 0x02;
inline constexpr uint8_t underline = 0x04;
inline constexpr uint8_t strikeOut = 0x08;
} // namespace MarkupStyle

struct MarkupFont {
    std::string family = "Arial";
    int size = 9;        // points, 4 .. 72
    uint8_t style = 0;   // MarkupStyle bits
    uint32_t colour = 0; // 0x00BBGGRR, as the markup writes colours in decimal

    bool operator==(const MarkupFont&) const = default;
};

struct MarkupExtent {
    int width = 0;
    int height = 0;
};

class MarkupCanvas {
public:
    virtual ~MarkupCanvas() = default;

    virtual const MarkupFont& font() const = 0;
    virtual void setFont(const MarkupFont& font) = 0;
    // Width and height of a UTF-8 text in the current font.
    virtual MarkupExtent textExtent(std::string_view text) = 0;
    // Draws a UTF-8 text in the current font and colour, its baseline at y.
    virtual void drawText(int x, int baseline, std::string_view text) = 0;
    // A rule in the current colour.
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // The 16 x 16 icons of the icon list: 0 without a list, when images are
    // laid out but not drawn.
    virtual int iconCount() const = 0;
    virtual void drawIcon(int x, int y, int index) = 0;
    // Resolution for the point sizes of fonts.
    virtual int pixelsPerInch() const { return 96; }
    // Lengths in the markup are pixels; a canvas whose units are not pixels
    // converts them (the character canvas counts cells).
    virtual int horizontalUnits(int pixels) const { return pixels; }
    virtual int verticalUnits(int pixels) const { return pixels; }
};

} // namespace osk
