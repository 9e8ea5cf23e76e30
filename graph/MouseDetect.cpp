/*
 * Keeps the marks of one paint for the hover search and decides which of them are worth drawing. A
 * paint calls reset, then registerMark for each mark in drawing order, then finish.
 */
#include "graph/MouseDetect.h"

#include <algorithm>

namespace osk {
namespace {
// Per column: it holds a mark; its start position was set.
constexpr uint8_t kHasMark = 1;
constexpr uint8_t kStartSet = 2;
} // namespace

void rMouseDetect::reset(int width, int height, int laneStep, double zoom, bool filterOrFocus) {
    store.clear();
    storeSize = 0;
    drawAll = filterOrFocus;
    // Width 1000 gives 22 entries: 20 full columns, one for x = 1000 and one more that can take a
    // following start position.
    columnIndex.assign(size_t(std::max(0, width) / kMarkColumnWidth + 2), 0);
    columnHasMark_.assign(columnIndex.size(), 0);
    laneStep_ = std::max(1, laneStep);
    laneLastX.assign(size_t(std::max(0, height) / laneStep_), 0);
    minGap = zoom > 40 ? 2 : zoom > 25 ? 1 : 0;
}

bool rMouseDetect::registerMark(int x, int y, uint32_t event, bool thin, bool death) {
    bool draw = false;
    if (death) {
        draw = true;
    } else {
        const int lane = y >= 0 ? y / laneStep_ : -1;
        if (lane >= 0 && size_t(lane) < laneLastX.size()) {
            int32_t& last = laneLastX[size_t(lane)];
            // With minGap 2 and the last mark at 100, a thin mark at 101 is dropped and not
            // stored; one at 102 is kept. A thicker mark at the same x is stored for the hover but
            // not drawn.
            if (!drawAll && thin && x < last + minGap) return false;
            draw = last != x;
            last = x;
        }
    }
    const auto position = int32_t(store.size());
    store.push_back({int16_t(std::clamp(x, -32768, 32767)), int16_t(std::clamp(y, -32768, 32767)),
                     event});
    storeSize = int64_t(store.size()) * int64_t(sizeof(MarkRecord));
    if (storeSize > kDrawAllStoreLimit && minGap > 1) drawAll = false;
    const int column = x >= 0 ? x / kMarkColumnWidth : -1;
    if (column >= 0 && size_t(column) < columnIndex.size()) {
        if (!(columnHasMark_[size_t(column)] & kHasMark)) {
            columnHasMark_[size_t(column)] |= kHasMark;
            columnIndex[size_t(column)] = position;
        }
        // The next column provisionally starts behind this mark, and its own first mark sets the
        // final position.
        if (size_t(column) + 1 < columnIndex.size()) {
            columnIndex[size_t(column) + 1] = position + 1;
            columnHasMark_[size_t(column) + 1] |= kStartSet;
        }
    }
    return draw;
}

void rMouseDetect::finish() {
    // Going left to right carries a position across several empty columns in a row.
    for (size_t c = 1; c < columnIndex.size(); ++c)
        if (!columnHasMark_[c]) columnIndex[c] = columnIndex[c - 1];
}

} // namespace osk
