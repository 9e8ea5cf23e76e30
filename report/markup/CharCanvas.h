// A canvas of character cells for `osk` and the tests: every character is
// one cell wide and every line one cell high, text sits in the row above
// its baseline, horizontal rules are dashes. Fonts are kept but change nothing; there
// is no icon list, so images are laid out but not drawn.
#pragma once

#include "report/markup/MarkupCanvas.h"
#include "report/markup/TjhHTMLText.h"

#include <string>
#include <string_view>
#include <vector>

namespace osk {

class CharCanvas : public MarkupCanvas {
public:
    // `columns` cells wide, as many rows as are drawn. Markup lengths are
    // counted in cells of cellWidth x cellHeight pixels, rounded up; 1 takes
    // pixels as cells.
    explicit CharCanvas(int columns, int cellWidth = 1, int cellHeight = 1);

    const MarkupFont& font() const override { return font_; }
    void setFont(const MarkupFont& font) override { font_ = font; }
    MarkupExtent textExtent(std::string_view text) override;
    void drawText(int x, int baseline, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    int iconCount() const override { return 0; }
    void drawIcon(int, int, int) override {}
    int horizontalUnits(int pixels) const override;
    int verticalUnits(int pixels) const override;

    // The rows drawn, without trailing blanks, each ended by "\n".
    std::string text() const;

private:
    void put(int column, int row, char32_t c);

    int columns_;
    int cellWidth_, cellHeight_;
    MarkupFont font_;
    std::vector<std::u32string> rows_;
};

// A hint as the hint window would lay it out at most `columns` wide,
// drawn on a character canvas whose cells are 8 x 16 pixels of the markup.
std::string renderMarkupText(std::string_view markup, int columns);

} // namespace osk
