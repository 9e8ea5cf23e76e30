// How a cell of the statistics tree is painted: its text style and role
// image, and the fills behind the text for a cell of a given width (the
// group colour, the proportional bars of the totals, the class strip and
// the focus highlight). Computed for the cell being painted; nothing is
// stored.
#pragma once

#include <array>
#include <cstdint>

namespace osk {

class Statistics;

// Colours (0xRRGGBB).
namespace StatColour {
inline constexpr uint32_t greyText = 0xE0E0E0; // a total whose in-part is 0
inline constexpr uint32_t outBar = 0xBBBBBB;   // the bars of filtered-out parts
// The focus highlight: btnFocusMode up, then down.
inline constexpr uint32_t focusUp = 0xFCC860;
inline constexpr uint32_t partialUp = 0xFEEAC0;
inline constexpr uint32_t focusDown = 0x60C8FC;
inline constexpr uint32_t partialDown = 0xC0EAFE;
} // namespace StatColour

struct StatCellStyle {
    bool grey = false;   // StatColour::greyText instead of black
    bool bold = false;   // group names
    bool italic = false; // estimated absorbs while they count as healing
    // The role image of the unit image list (0 tank, 1 healer, 2 damage
    // dealer); -1 none.
    int roleImage = -1;
};
// mergeAbsorbs: Stat_MergeAbsorb is down.
StatCellStyle statCellStyle(const Statistics& stats, int32_t row, int column, bool mergeAbsorbs);

// A run of pixels [from, to) from the cell's left edge in one colour.
struct StatFill {
    int32_t from = 0;
    int32_t to = 0;
    uint32_t colour = 0;
};
struct StatCellFills {
    std::array<StatFill, 2> fills{};
    int count = 0;
};

// The fills of a cell `width` pixels wide, painted in order before the
// text; the rest keeps the tree's background. focusBoth: btnFocusMode is
// down.
// - group rows: the name cell in the group's colour; a total split at the
//   in-sum's share of in + out, the in part in the column's bar colour, the
//   rest grey;
// - unit rows, totals: the in-bar from the left edge, the out-bar right
//   after it, x / group total x 100 / the group's share of the width each,
//   so that the row with the largest merged total fills the cell; rows of
//   level 1 in the column's strong colours, deeper rows in the pale ones;
// - unit rows, name: a strip from 1 to 6 in the class colour, then the
//   focus highlight to the right edge.
StatCellFills statCellFills(const Statistics& stats, int32_t row, int column, int32_t width,
                            bool focusBoth);

} // namespace osk
