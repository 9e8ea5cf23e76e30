/*
 * Prints a filled unit table as JSON or as aligned text. Both writers first reduce the columns to
 * the visible ones and put the totals line before the sorted lines, then ask unitTagCell for the
 * text of each line and column tag. The helpers return pointers into the fill, which must
 * therefore stay alive and unchanged until the writer is done.
 */
#include "report/UnitTableReport.h"

#include "model/UnitOps.h"
#include "model/Utf8.h"
#include "report/Appendf.h"
#include "report/JsonWriter.h"
#include "report/StatsPage.h"

#include <algorithm>
#include <vector>

namespace osk {
namespace {

// The shown columns, in order.
std::vector<const UnitTableColumn*> shownColumns(const UnitTableFill& fill) {
    // Collects pointers instead of copies; they point into fill.columns and would dangle if that
    // vector were resized.
    std::vector<const UnitTableColumn*> shown;
    for (const UnitTableColumn& c : fill.columns)
        if (c.visible) shown.push_back(&c);
    return shown;
}

// Translates the index among all columns into one among the shown ones by counting the visible
// columns before it. With columns shown, hidden, shown and sortColumn 2 the result is 1. For a
// hidden sort column it is the position of the next shown column.
int shownSortColumn(const UnitTableFill& fill) {
    int n = 0;
    for (int i = 0; i < fill.sortColumn && size_t(i) < fill.columns.size(); ++i)
        if (fill.columns[size_t(i)].visible) ++n;
    return n;
}

// The totals line, then the lines in the order shown.
std::vector<const tRotationLine*> rowsOf(const UnitTableFill& fill) {
    // The total must not be null here, since both writers dereference every row. line(r) is asked
    // by position in the sorted order.
    std::vector<const tRotationLine*> rows{fill.total};
    for (uint32_t r = 0; r < fill.rows.size(); ++r) rows.push_back(&fill.line(r));
    return rows;
}

// The menu caption without its "&nbsp;".
std::string modeName(int mode) {
    // The mode is used as an index without a check, so it has to be one of the modes that
    // kMenuCaptions covers.
    const std::string_view caption = kMenuCaptions[size_t(mode)];
    const size_t nbsp = caption.find("&nbsp;");
    if (nbsp == std::string_view::npos) return std::string(caption);
    std::string name(caption.substr(0, nbsp));
    name += ' ';
    // Skips the six characters of "&nbsp;"; only the first one in the caption is replaced.
    name += caption.substr(nbsp + 6);
    return name;
}

} // namespace

void writeUnitTable(JsonWriter& w, const UnitTableFill& fill, const UnitCellContext& c,
                    const tUnitData& unit, bool groupMode) {
    const std::vector<const UnitTableColumn*> shown = shownColumns(fill);
    w.beginObject();
    w.key("unit").string(displayName(&unit, DisplayName::withOwner));
    w.key("mode").integer(fill.mode);
    w.key("groupMode").boolean(groupMode);
    w.key("incoming").boolean(incomingPanelMode(fill.mode));
    w.key("sortColumn").integer(shownSortColumn(fill));
    w.key("columns").beginArray();
    for (const UnitTableColumn* col : shown)
        w.beginObject().key("caption").string(col->spec->caption).key("tag").integer(col->spec->tag).endObject();
    w.endArray();
    w.key("rows").beginArray(JsonWriter::Layout::linePerItem);
    for (const tRotationLine* l : rowsOf(fill)) {
        w.beginObject();
        // The name is taken through tag 14 whether or not a column with that tag is shown, so a
        // row can be identified in any column selection.
        w.key("name").string(unitTagCell(*l, 14, c).text);
        w.key("total").boolean(l->totalLine);
        w.key("cells").beginArray();
        // Same columns in the same order as the "columns" array, so cell k belongs to caption k.
        for (const UnitTableColumn* col : shown) w.string(unitTagCell(*l, col->spec->tag, c).text);
        w.endArray();
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

void appendUnitTableText(std::string& out, const UnitTableFill& fill, const UnitCellContext& c,
                         const tUnitData& unit, bool groupMode) {
    const std::vector<const UnitTableColumn*> shown = shownColumns(fill);
    const std::vector<const tRotationLine*> rows = rowsOf(fill);
    std::vector<std::vector<std::string>> texts;
    // A width is known only when every row has been formatted, so the texts are collected first
    // and printed in a second pass. It starts from the caption, which can be wider than all its
    // cells.
    std::vector<size_t> width(shown.size(), 0);
    for (size_t k = 0; k < shown.size(); ++k)
        width[k] = utf8CharacterCount(shown[k]->spec->caption);
    for (const tRotationLine* l : rows) {
        std::vector<std::string> t;
        for (size_t k = 0; k < shown.size(); ++k) {
            t.push_back(unitTagCell(*l, shown[k]->spec->tag, c).text);
            width[k] = std::max(width[k], utf8CharacterCount(t.back()));
        }
        texts.push_back(std::move(t));
    }
    appendf(out, "unit: %s%s\nmode %d: %s (%s lines), sorted on column %d %s\n",
            displayName(&unit, DisplayName::withOwner).c_str(), groupMode ? " (group)" : "",
            fill.mode, modeName(fill.mode).c_str(),
            incomingPanelMode(fill.mode) ? "incoming" : "outgoing", shownSortColumn(fill),
            fill.ascending ? "ascending" : "descending");
    // Takes the captions as well as the rows, with one string per shown column. A cell "12" in a
    // column 6 wide gets four blanks of padding, before it or, when left-aligned, after it, plus
    // the gap of two.
    const auto line = [&](const auto& cells) {
        std::string text;
        for (size_t k = 0; k < shown.size(); ++k) {
            const std::string& cell = cells[k];
            const std::string pad(width[k] - std::min(width[k], utf8CharacterCount(cell)), ' ');
            text += "  ";
            text += shown[k]->spec->leftAligned ? cell + pad : pad + cell;
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    };
    std::vector<std::string> captions;
    // Copied into strings because the lambda binds its cells as std::string.
    for (const UnitTableColumn* col : shown) captions.emplace_back(col->spec->caption);
    line(captions);
    for (const auto& t : texts) line(t);
}

} // namespace osk
