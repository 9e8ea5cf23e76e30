#include "report/markup/CharCanvas.h"

#include "model/Utf8.h"

#include <algorithm>

namespace osk {
namespace {

// Markup pixels per cell of the text output: a cell of a terminal font.
constexpr int kTextCellWidth = 8;
constexpr int kTextCellHeight = 16;
// Rows are drawn only this far down: a hostile height stays in bounds.
constexpr int kMaxRows = 100000;

// Rounded up: a gap or a band of a few pixels keeps a cell.
int cells(int pixels, int cell) {
    return (std::max(pixels, 0) + cell - 1) / cell;
}

} // namespace

CharCanvas::CharCanvas(int columns, int cellWidth, int cellHeight)
    : columns_(std::max(columns, 0)), cellWidth_(std::max(cellWidth, 1)),
      cellHeight_(std::max(cellHeight, 1)) {}

MarkupExtent CharCanvas::textExtent(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        decodeUtf8Lenient(text, i);
        ++n;
    }
    return {n, 1};
}

void CharCanvas::put(int column, int row, char32_t c) {
    if (column < 0 || column >= columns_ || row < 0 || row >= kMaxRows) return;
    if (size_t(row) >= rows_.size()) rows_.resize(size_t(row) + 1);
    std::u32string& line = rows_[size_t(row)];
    if (size_t(column) >= line.size()) line.resize(size_t(column) + 1, U' ');
    line[size_t(column)] = c;
}

void CharCanvas::drawText(int x, int baseline, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++x) {
        const char32_t c = decodeUtf8Lenient(text, i);
        put(x, baseline - 1, c == 0xA0 ? U' ' : c);
    }
}

// The markup draws only horizontal rules.
void CharCanvas::drawLine(int x1, int y1, int x2, int y2) {
    if (y1 != y2) return;
    for (int x = std::max(std::min(x1, x2), 0); x < std::min(std::max(x1, x2), columns_); ++x)
        put(x, y1 - 1, U'-');
}

int CharCanvas::horizontalUnits(int pixels) const {
    return cells(pixels, cellWidth_);
}

int CharCanvas::verticalUnits(int pixels) const {
    return cells(pixels, cellHeight_);
}

std::string CharCanvas::text() const {
    std::string out;
    for (const std::u32string& row : rows_) {
        const size_t end = row.find_last_not_of(U' ');
        for (size_t i = 0; end != std::u32string::npos && i <= end; ++i) appendUtf8(out, row[i]);
        out += '\n';
    }
    return out;
}

std::string renderMarkupText(std::string_view markup, int columns) {
    CharCanvas measure(columns, kTextCellWidth, kTextCellHeight);
    const HintLayout hint = measureHint(measure, markup, columns);
    CharCanvas canvas(std::max(hint.width, columns), kTextCellWidth, kTextCellHeight);
    paintHint(canvas, markup, hint);
    return canvas.text();
}

} // namespace osk
