/*
 * Turns the statistics tree into JSON or into an aligned text table. Both paths first sort the
 * Statistics object they are given, then walk it depth first from the root to collect row indexes,
 * then fetch the cell texts of each index. The sort has to come before the walk, because the walk
 * copies the child order into a list. The JSON path streams its rows one by one, while the text
 * path keeps all texts in memory, since the column widths depend on every row.
 */
#include "report/StatTreeReport.h"

#include "model/Text.h"
#include "model/Utf8.h"
#include "report/Appendf.h"
#include "report/JsonWriter.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace osk {
namespace {

// The rows in tree order, every row expanded.
std::vector<int32_t> treeOrder(const Statistics& stats) {
    std::vector<int32_t> order;
    order.reserve(stats.rows.size());
    // A std::function, because the lambda calls itself. A row is pushed before its children are
    // visited, so each parent comes directly ahead of its whole subtree; the recursion goes as
    // deep as the tree.
    const std::function<void(int32_t)> visit = [&](int32_t row) {
        for (uint32_t n = 0; n < stats.childCount(row); ++n) {
            const int32_t child = stats.child(row, n);
            order.push_back(child);
            visit(child);
        }
    };
    // Index -1 stands for the root above the top rows; it is never pushed itself, so the order
    // holds only real row indexes.
    visit(-1);
    return order;
}

// 0 for a group row, else the view number (1 own, 2 merged).
int viewOf(const Statistics& stats, int32_t row) {
    // Group rows are answered here, so statRowView is asked only about rows of the other kinds.
    if (stats.rows[size_t(row)].kind == StatRow::Kind::Group) return 0;
    return int(statRowView(stats, row));
}

using RowTexts = std::array<std::string, StatColumn::count>;

RowTexts textsOf(const Statistics& stats, int32_t row, const StatTreeOutput& o) {
    RowTexts t;
    for (int c = 0; c < StatColumn::count; ++c) t[size_t(c)] = statCellText(stats, row, c, o.cells);
    return t;
}

void sortAsAsked(Statistics& stats, const StatTreeOutput& o) {
    sortStatRows(stats, o.sortColumn, o.ascending, o.cells);
}

} // namespace

const char* statRowKindName(uint8_t kind) {
    switch (StatRow::Kind(kind)) {
    case StatRow::Kind::Group: return "group";
    case StatRow::Kind::Merged: return "merged";
    case StatRow::Kind::Unit: return "unit";
    case StatRow::Kind::Own: return "own";
    }
    // Reached only by a number that matches no enumerator, which the cast from uint8_t allows.
    return "unit";
}

void writeStatTreeMember(JsonWriter& w, Statistics& stats, const StatTreeOutput& o) {
    sortAsAsked(stats, o);
    w.key("statTree").beginObject();
    w.key("sortColumn").integer(o.sortColumn);
    w.key("ascending").boolean(o.ascending);
    w.key("columns").beginArray();
    for (int c = 0; c < StatColumn::count; ++c) w.string(statColumnCaption(c, o.captions));
    w.endArray();
    w.key("rows").beginArray(JsonWriter::Layout::linePerItem);
    for (const int32_t row : treeOrder(stats)) {
        const StatRow& r = stats.rows[size_t(row)];
        w.beginObject();
        w.key("level").integer(int(r.level));
        w.key("kind").string(statRowKindName(uint8_t(r.kind)));
        w.key("view").integer(viewOf(stats, row));
        w.key("cells").beginArray();
        for (const std::string& text : textsOf(stats, row, o)) w.string(text);
        w.endArray();
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

void appendStatTreeText(std::string& out, Statistics& stats, const StatTreeOutput& o) {
    sortAsAsked(stats, o);
    // Taken after the sort; texts is filled in this same order, so texts[i] belongs to row
    // order[i] further down.
    const std::vector<int32_t> order = treeOrder(stats);
    std::vector<RowTexts> texts;
    texts.reserve(order.size());
    // Column widths: the widest text of each (the name indented by level).
    std::array<size_t, StatColumn::count> width{};
    // The captions set the starting widths, so a column is wide enough for its heading even when
    // there are no rows.
    for (int c = 0; c < StatColumn::count; ++c)
        width[size_t(c)] = utf8CharacterCount(statColumnCaption(c, o.captions));
    for (const int32_t row : order) {
        RowTexts t = textsOf(stats, row, o);
        // Two spaces per level, added before measuring so that the indent counts towards the
        // width: a name of 10 characters on level 2 needs 14.
        t[0] = std::string(2 * stats.rows[size_t(row)].level, ' ') + t[0];
        for (int c = 0; c < StatColumn::count; ++c)
            width[size_t(c)] = std::max(width[size_t(c)], utf8CharacterCount(t[size_t(c)]));
        texts.push_back(std::move(t));
    }
    // Only the name column is capped; the other columns grow to their widest text.
    width[0] = std::min<size_t>(width[0], 40);
    appendf(out, "\nstatistics tree (sorted on \"%s\", %s):\n",
            std::string(statColumnCaption(o.sortColumn, o.captions)).c_str(),
            o.ascending ? "ascending" : "descending");
    const auto line = [&](const std::string& kind, const std::string& view, const auto& cells) {
        std::string text = "  " + fitColumn(kind, 6) + " " + fitColumn(view, 4) + " " +
                           fitColumn(cells[0], width[0]);
        for (int c = 1; c < StatColumn::count; ++c) {
            const std::string& cell = cells[size_t(c)];
            // Right-aligns the cell with two extra spaces as a gap: a 3-character cell in a column
            // of width 7 gets 4 + 2 = 6 spaces. The std::min keeps the unsigned subtraction from
            // wrapping around should a cell be wider than its column.
            text += std::string(width[size_t(c)] - std::min(width[size_t(c)], utf8CharacterCount(cell)) + 2,
                                ' ') +
                    cell;
        }
        out += text + "\n";
    };
    RowTexts captions;
    for (int c = 0; c < StatColumn::count; ++c)
        captions[size_t(c)] = std::string(statColumnCaption(c, o.captions));
    line("kind", "view", captions);
    for (size_t i = 0; i < order.size(); ++i) {
        const StatRow& r = stats.rows[size_t(order[i])];
        line(statRowKindName(uint8_t(r.kind)), std::to_string(viewOf(stats, order[i])), texts[i]);
    }
}

} // namespace osk
