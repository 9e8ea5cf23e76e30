// The per-spell table of the unit statistics panel (UnitStatTree): the ten
// panel modes, the six column tables, the text and number every value tag
// gives a line, the fill of a mode (the rows, which columns show, their
// widths, repeated separators hidden, the sort column) and the sort. The
// widget only measures texts and paints; everything else is here.
#pragma once

#include "stats/UnitLines.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class FilterState;
class SpellRegistry;
class UnitRegistry;

// One column of a table. tag: which value the cells show (see
// unitTagCell), 0 for a separator.
struct rstatcolumn {
    std::string_view caption;
    int32_t width = 0; // pixels
    int32_t tag = 0;
    uint8_t fixed = 0;         // does not scroll sideways
    uint8_t leftAligned = 0;   // otherwise right-aligned
    uint8_t defaultSort = 0;   // the table's default sort column
    uint8_t alwaysVisible = 0; // otherwise hidden until a row has a value above 0
};

enum class UnitTableKind : uint8_t { damage, heal, buff, debuff, energize, others };
std::span<const rstatcolumn> unitTableColumns(UnitTableKind table);

// The ten panel modes ("Damage Done" .. "Others").
inline constexpr int kPanelModes = 10;
struct PanelMode {
    bool incoming;     // the lines done to the unit, else by it
    uint8_t kind;      // the LineKind bit a line needs
    UnitTableKind table;
};
// Mode m (0 .. 9; any other value reads as 0).
const PanelMode& panelMode(int mode);
// Modes 1, 3, 5, 7 and 8 show the incoming lines.
inline bool incomingPanelMode(int mode) {
    return panelMode(mode).incoming;
}

// What the tags read besides the line: the names and the filter marker.
struct UnitCellContext {
    const SpellRegistry& spells;
    const UnitRegistry& units;
    const FilterState& filters;
};

// The text and the number of a value tag for a line: the number decides
// whether the column shows and how the rows sort. Count texts are the
// value, or "-" for 0; share texts "(12.5%)  42" of the value in its
// swings, ticks or heals, or "-" when either is 0.
struct TagCell {
    std::string text;
    int64_t number = 0;
};
TagCell unitTagCell(const tRotationLine& line, int tag, const UnitCellContext& c);

// The filter marker of a line: "" on a totals line; "-" when the first
// active filter is the default filter, it names at least one spell and the
// line's spell passes it; "+" otherwise. A click on "-" sets the spell's row
// to state 1, on "+" to state 2.
std::string_view filterMarker(const tRotationLine& line, const UnitCellContext& c);

// One column of a fill: its record, its width and whether it shows.
struct UnitTableColumn {
    const rstatcolumn* spec = nullptr;
    int32_t width = 0;
    bool visible = false;
};

// The table of one panel mode over the unit lines.
struct UnitTableFill {
    int mode = 0;
    const std::vector<tRotationLine>* lines = nullptr; // the mode's list
    const tRotationLine* total = nullptr;             // its totals line: the top row
    std::vector<uint32_t> rows; // indexes into *lines, in the order shown
    std::vector<UnitTableColumn> columns;
    int sortColumn = 0;
    bool ascending = true;

    const tRotationLine& line(uint32_t row) const { return (*lines)[rows[row]]; }
};

// Measures a text in pixels, in the table's bold font (the totals row) or
// its normal one.
using MeasureText = std::function<int32_t(std::string_view text, bool bold)>;

// "fill unit table" for mode `mode`: the totals line and the lines of the
// mode's list whose kinds have the mode's bit; every column of the mode's
// table, hidden unless always visible, shown once a row has a value above
// 0 for its tag and widened to its widest text + margin + 10; a separator
// whose previous shown column is one too is hidden; sorted ascending on the
// remembered column (0: the table's default).
UnitTableFill fillUnitTable(const UnitLines& lines, int mode, int rememberedSort,
                            const UnitCellContext& c, const MeasureText& measure, int32_t margin);

// Sorts the fill's rows on a column, stably: right-aligned columns by their
// numbers, largest first ascending; left-aligned ones by line name, A to Z
// without case ascending. The totals row stays on top.
void sortUnitTable(UnitTableFill& fill, int column, bool ascending, const UnitCellContext& c);

// A header click: another column sorts ascending, the sort column reverses.
// Returns the column to remember for the mode.
int clickUnitTableHeader(UnitTableFill& fill, int column, const UnitCellContext& c);

// The state of the panel for the whole run.
struct UnitPanelState {
    int mode = 0;
    std::array<int, kPanelModes> sortColumn{}; // remembered per mode; 0 none
    // The filters were applied: the next fill keeps the table's scroll
    // offset (and clears the flag); any other fill scrolls to the top.
    bool keepPosition = false;
};

// The links of the panel's two HTML views.
struct UnitPanelLink {
    enum class Kind : uint8_t {
        none,        // not one of the panel's: a "#" anchor scrolls, anything else is ignored
        mode,        // "#mode" + digit: value is the mode (0 for a missing or non-digit)
        filter,      // "#+ft:", "#-ft:", "#rfi": FilterState::followLink
        resetFocus,  // "#rfo"
        removeWatch, // "#rau"
    };
    Kind kind = Kind::none;
    int value = 0;
};
UnitPanelLink parseUnitPanelLink(std::string_view href);

} // namespace osk
