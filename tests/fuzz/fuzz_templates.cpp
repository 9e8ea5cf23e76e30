// The user-editable templates on hostile bytes: the input is loaded by the
// three loading rules, filled (placeholders, the content lines' formats)
// and laid out as hint markup on the character canvas, measuring and
// drawing. Finds crashes, undefined behaviour and slow layouts; the rows
// of the text output stay within the canvas.
#include "FuzzSupport.h"

#include "ingest/TableReaders.h"
#include "model/Utf8.h"
#include "report/CellHint.h"
#include "report/Placeholders.h"
#include "report/Templates.h"
#include "report/markup/CharCanvas.h"
#include "stats/tRotationLine.h"

#include <algorithm>

namespace {

using namespace osk;

void layOut(std::string_view markup, int width) {
    CharCanvas measuring(width);
    const HintLayout hint = measureHint(measuring, markup, width);
    OSK_FUZZ_CHECK(hint.width >= 0 && hint.height >= 0);
    const int columns = std::max(hint.width, width);
    CharCanvas canvas(columns);
    paintHint(canvas, markup, hint);
    fuzz::forEachPiece(canvas.text(), '\n', [&](std::string_view row) {
        OSK_FUZZ_CHECK(utf8CharacterCount(row) <= size_t(columns));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::asText(data, size);
    const int width = size > 0 ? 1 + data[0] % 120 : 40;

    const std::string oneText = templateOneText(input);
    // Tokens of even length get a value holding another placeholder.
    const std::string filled =
        replacePlaceholders(oneText, [](std::string_view inner, std::string& value) {
            if (inner.size() % 2 != 0) return false;
            value += "<b>%x%</b>";
            return true;
        });
    layOut(filled, width);
    for (const std::string& item : templateItemList(input)) {
        OSK_FUZZ_CHECK(!item.starts_with('#'));
        layOut(item, width);
    }

    // The input's lines as content lines, formatted for every column.
    Templates t;
    t.contentLines = filteredLines(input);
    tRotationLine line(1, 0, 1), total(0, 0, 1, true);
    for (int n = 1; n <= C::last; ++n) line.c[size_t(n)] = int32_t(n * 977);
    for (int column = 14; column < 96; ++column)
        layOut(cellContent(t, cellArguments(line, total, column, "<name>")), width);
    return 0;
}
