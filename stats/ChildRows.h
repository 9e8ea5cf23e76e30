// The children of the rows of a tree kept as one vector of rows with parent
// links (the statistics tree, the dispel overview): each row's children as
// one range of a second vector, so that a model finds a row's n-th child
// and its place under its parent in constant time.
#pragma once

#include <cstdint>
#include <vector>

namespace osk {

// Row needs: int32_t parent (-1 for a top-level row, which comes before its
// children), uint8_t group (a top-level row's place), and the fields this
// fills: firstChild, childCount, rowInParent. The children of each row are
// childRows[firstChild, + childCount), in the order the rows were added:
// a count, the ranges' starts, then a fill.
template <class Row> void linkChildRows(std::vector<Row>& rows, std::vector<uint32_t>& childRows) {
    for (Row& r : rows) r.childCount = 0;
    for (const Row& r : rows)
        if (r.parent >= 0) ++rows[size_t(r.parent)].childCount;
    uint32_t next = 0;
    for (Row& r : rows) {
        r.firstChild = next;
        next += r.childCount;
        r.childCount = 0;
    }
    childRows.assign(next, 0);
    for (uint32_t i = 0; i < rows.size(); ++i) {
        if (rows[i].parent < 0) {
            rows[i].rowInParent = rows[i].group;
            continue;
        }
        Row& p = rows[size_t(rows[i].parent)];
        rows[i].rowInParent = p.childCount++;
        childRows[p.firstChild + rows[i].rowInParent] = i;
    }
}

} // namespace osk
