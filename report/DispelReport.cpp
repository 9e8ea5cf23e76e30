/*
 * Prints the dispel overview of a statistics build as JSON or as indented text. Both writers list
 * the side bar first, then fetch each category with showCategory and walk its rows through
 * eachRow, which hands a callback the row index and its depth. The cell texts come from
 * overviewCellText in both, so the two outputs use the same wording.
 */
#include "report/DispelReport.h"

#include "report/JsonWriter.h"
#include "stats/DispelOverview.h"
#include "stats/Statistics.h"

#include <functional>
#include <vector>

namespace osk {
namespace {

const char* kindName(OverviewRow::Kind k) {
    switch (k) {
    case OverviewRow::Kind::Group: return "group";
    case OverviewRow::Kind::Unit: return "unit";
    case OverviewRow::Kind::Spell: return "spell";
    }
    return "";
}

// Calls f(row, level) for every row in tree order, every row expanded.
void eachRow(const OverviewCategory& cat, const std::function<void(int32_t, int)>& f) {
    // A std::function rather than auto, since the lambda calls itself by name. Its captures by
    // reference hold because it runs only within this call.
    const std::function<void(int32_t, int)> visit = [&](int32_t row, int level) {
        for (uint32_t n = 0; n < cat.childCount(row); ++n) {
            const int32_t child = cat.child(row, n);
            // The parent is reported before its children, which gives tree order; a row without
            // children ends the recursion.
            f(child, level);
            visit(child, level + 1);
        }
    };
    // Row -1 stands for the root: it is not passed to f itself, and its children get level 0.
    visit(-1, 0);
}

} // namespace

void writeDispels(JsonWriter& w, const Statistics& stats, const SpellRegistry& spells) {
    w.beginObject();
    w.key("sideBar").beginArray(JsonWriter::Layout::linePerItem);
    w.string(kOverviewCaption);
    for (int c = 1; c <= kWatchedColumns; ++c) w.string(overviewItemText(stats, c));
    w.endArray();
    w.key("categories").beginArray(JsonWriter::Layout::linePerItem);
    for (int c = 1; c <= kWatchedColumns; ++c) {
        const OverviewCategory cat = showCategory(stats, c);
        w.beginObject();
        w.key("column").integer(c);
        // Columns count from 1, the captions from 0.
        w.key("caption").string(kWatchedCaptions[size_t(c - 1)]);
        w.key("rows").beginArray(JsonWriter::Layout::linePerItem);
        eachRow(cat, [&](int32_t row, int level) {
            w.beginObject();
            w.key("level").integer(level);
            w.key("kind").string(kindName(cat.rows[size_t(row)].kind));
            w.key("cells").beginArray();
            for (int col = 0; col < OverviewColumn::columns; ++col)
                w.string(overviewCellText(cat, stats, spells, row, col));
            w.endArray();
            w.endObject();
        });
        w.endArray();
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

void appendDispelsText(std::string& out, const Statistics& stats, const SpellRegistry& spells) {
    out += std::string(kOverviewCaption) + "\n";
    for (int c = 1; c <= kWatchedColumns; ++c) out.append("  ").append(overviewItemText(stats, c)) += '\n';
    for (int c = 1; c <= kWatchedColumns; ++c) {
        const OverviewCategory cat = showCategory(stats, c);
        out.append("\n").append(kWatchedCaptions[size_t(c - 1)]).append(":\n");
        eachRow(cat, [&](int32_t row, int level) {
            // The indent carries the depth that the JSON gives as a number: level 0 gets 2 spaces,
            // level 2 gets 6.
            out += std::string(size_t(2 + 2 * level), ' ');
            out += overviewCellText(cat, stats, spells, row, OverviewColumn::unit);
            out += "  ";
            out += overviewCellText(cat, stats, spells, row, OverviewColumn::count);
            const std::string details =
                overviewCellText(cat, stats, spells, row, OverviewColumn::details);
            if (!details.empty()) out.append("  ").append(details);
            out += "\n";
        });
    }
}

} // namespace osk
