// What a paint drew where, for the hover search: the marks in drawing
// order, an index of where each 50-pixel column's marks begin, and the
// thinning of marks that would fall on each other.
#pragma once

#include <cstdint>
#include <vector>

namespace osk {

struct MarkRecord {
    int16_t x = 0;
    int16_t y = 0;
    uint32_t event = 0; // index in the event list
};
static_assert(sizeof(MarkRecord) == 8, "the store holds 8-byte records");

inline constexpr int kMarkColumnWidth = 50;
// Beyond this many bytes of marks at coarse zoom, thin marks are no longer
// all drawn.
inline constexpr int64_t kDrawAllStoreLimit = 240000;

struct rMouseDetect {
    std::vector<MarkRecord> store; // cleared per paint; its capacity is kept
    // Per column, the store position of its first mark; after the paint a
    // column without marks holds the position of the one before it.
    std::vector<int32_t> columnIndex;
    std::vector<int32_t> laneLastX; // x of the last mark of each lane
    int minGap = 0;                 // 2 beyond zoom 40, 1 beyond 25, else 0
    int64_t storeSize = 0;          // bytes
    bool drawAll = false;           // a filter or focus is active: no thinning

    // At the start of a paint of an image `width` x `height` at `zoom`,
    // lanes `laneStep` high. No allocation unless the image grew.
    void reset(int width, int height, int laneStep, double zoom, bool filterOrFocus);
    // Records a mark; true when it is to be drawn. `thin` marks give way to
    // one already in their lane within minGap pixels (unless drawAll);
    // deaths are always drawn.
    bool registerMark(int x, int y, uint32_t event, bool thin, bool death);
    // After the paint: columns without marks take the position before them.
    void finish();

private:
    std::vector<uint8_t> columnHasMark_;
    int laneStep_ = 1;
};

} // namespace osk
