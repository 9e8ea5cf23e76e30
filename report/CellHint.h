// The hint of a cell of the unit statistics panel: hintdetailledstats.tpl
// with the cell's line name and its content, one line of
// hintDetailledStatsContent.tpl formatted with the arguments of the cell's
// column. Columns are the panel's value tags (19 "total", 22 "#normal",
// 44 "Total(e)", ...).
#pragma once

#include "report/TextFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

class SpellRegistry;
class UnitRegistry;
class tRotationLine;
struct Templates;

// The content line of a column with its arguments. Counters are those of
// tRotationLine; percentages are x 100 and every zero divisor gives 0.
struct CellArguments {
    int line = -1; // line of the content file; -1: the column has no content
    std::array<FormatArg, 5> args{};
    size_t count = 0; // arguments used

    std::span<const FormatArg> list() const { return {args.data(), count}; }
    // Whether the cell has a hint: its first argument, rounded (halves to
    // even) when it is a real, above 0; always for the name column.
    bool hasHint() const;
};

// `total` is the totals line of the list `line` belongs to (itself for a
// totals line); `name` is the text of the line's name column and must
// outlive the result.
CellArguments cellArguments(const tRotationLine& line, const tRotationLine& total, int column,
                            std::string_view name);

// The content line formatted; "[Error]" when the file has no such line or
// its specifiers do not match the arguments.
std::string cellContent(const Templates& templates, const CellArguments& cell);

// The cell's hint, or "" for a cell without one (a column without content,
// a count of 0 or less). "%NAME%" is the line name ("Total" for a totals
// line), escaped; "%CONTENT%" the content.
std::string FillCellHint(const Templates& templates, const tRotationLine& line,
                         const tRotationLine& total, int column, const SpellRegistry& spells,
                         const UnitRegistry& units);

// The name column's text of a line: "Total" for a totals line, else its
// line name.
std::string cellLineName(const tRotationLine& line, const SpellRegistry& spells,
                         const UnitRegistry& units);

} // namespace osk
