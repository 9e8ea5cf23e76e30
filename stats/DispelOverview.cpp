/*
 * Builds one category's tree from the watched events of a statistics build and answers what each
 * of its cells says and looks like. showCategory has a CategoryBuilder add the rows level by level
 * and link them; the text, style and expansion functions then take a row index into that result
 * and branch on the row's kind. Rows keep pointers into the build, so a category must be dropped
 * when the build's lists change. Expansion is stored in the groups and units themselves, not in
 * the category, and so outlives it.
 */
#include "stats/DispelOverview.h"

#include "model/SpellRegistry.h"
#include "model/UnitData.h"
#include "model/UnitInfo.h"
#include "model/UnitOps.h"
#include "model/Units.h"
#include "stats/ChildRows.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <numeric>

namespace osk {
namespace {

// The indexes of `items` by count, largest first, ties in list order.
template <class Item> std::vector<uint32_t> byCount(const std::vector<Item>& items) {
    std::vector<uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), 0u);
    // Counts 2, 5, 5 give the order 1, 2, 0: the stable sort leaves equal counts as they were
    // listed.
    std::stable_sort(order.begin(), order.end(), [&items](uint32_t a, uint32_t b) {
        return items[a].count > items[b].count;
    });
    return order;
}

class CategoryBuilder {
public:
    CategoryBuilder(const Statistics& stats, int column) : stats_(stats) { out_.column = column; }

    OverviewCategory run() {
        // Groups go in first so that their row numbers equal their group numbers;
        // OverviewCategory::child(-1, n) and the parent value g below depend on it.
        for (uint8_t g = 0; g < StatGroup::count; ++g) add({OverviewRow::Kind::Group, g});
        const std::vector<twatchedEvent>& list = stats_.watched.lists[size_t(out_.column - 1)];
        // The groups' units, then their lines; siblings keep the order they
        // are added in (linkChildRows), by count.
        const std::vector<uint32_t> unitOrder = byCount(list);
        // Remembers each unit's row index, which its spell rows need as parent; an index stays
        // right while the row vector grows, a pointer would not.
        std::vector<std::pair<int32_t, const twatchedEvent*>> units;
        // One order for the whole list is enough, as picking a group's entries out of it keeps
        // them by count.
        for (uint8_t g = 0; g < StatGroup::count; ++g)
            for (const uint32_t i : unitOrder)
                if (list[i].group == g) {
                    const int32_t row = add({OverviewRow::Kind::Unit, g, g, 0, 0, 0, &list[i]});
                    units.emplace_back(row, &list[i]);
                }
        for (const auto& [row, event] : units)
            for (const uint32_t s : byCount(event->spells))
                add({OverviewRow::Kind::Spell, event->group, row, 0, 0, 0, event,
                     &event->spells[s]});
        linkChildRows(out_.rows, out_.childRows);
        // Leaves out_ moved from, so a builder is good for one run.
        return std::move(out_);
    }

private:
    int32_t add(OverviewRow r) {
        out_.rows.push_back(r);
        return int32_t(out_.rows.size() - 1);
    }

    const Statistics& stats_;
    OverviewCategory out_;
};

std::string entryName(const tUnitInfo* entry) {
    return entry ? entry->name : std::string("Nil");
}

} // namespace

std::string overviewItemText(const Statistics& stats, int column) {
    // Columns start at 1 and the arrays at 0, so anything outside 1 to kWatchedColumns must stop
    // before the subtraction; column 0 would wrap to a huge index.
    if (column < 1 || column > kWatchedColumns) return {};
    const size_t c = size_t(column - 1);
    return std::string(kWatchedCaptions[c]) + " (" +
           std::to_string(stats.groups[StatGroup::raid].watched[c]) + " | " +
           std::to_string(stats.groups[StatGroup::opponents].watched[c]) + " | " +
           std::to_string(stats.groups[StatGroup::friendly].watched[c]) + ") ";
}

const char* overviewColumnCaption(int column) {
    switch (column) {
    case OverviewColumn::unit:
        return "Unit";
    case OverviewColumn::count:
        return "##";
    case OverviewColumn::details:
        return "Details";
    default:
        return "";
    }
}

OverviewCategory showCategory(const Statistics& stats, int column) {
    // The empty category has no rows, so its childCount(-1) is 0 and the tree is empty.
    if (column < 1 || column > kWatchedColumns) return {};
    return CategoryBuilder(stats, column).run();
}

std::string overviewCellText(const OverviewCategory& category, const Statistics& stats,
                             const SpellRegistry& spells, int32_t row, int column) {
    // The row must come from this category; the index is not checked.
    const OverviewRow& r = category.rows[size_t(row)];
    switch (r.kind) {
    case OverviewRow::Kind::Group: {
        const tGlobalNode& g = stats.groups[r.group];
        if (column == OverviewColumn::unit) return std::string(g.name);
        if (column == OverviewColumn::count)
            return std::to_string(g.watched[size_t(category.column - 1)]);
        return {};
    }
    case OverviewRow::Kind::Unit:
        if (column == OverviewColumn::unit) return displayName(r.event->unit, 0);
        if (column == OverviewColumn::count) return std::to_string(r.event->count);
        return {};
    case OverviewRow::Kind::Spell:
        if (column == OverviewColumn::unit)
            return r.spell->pet ? " (" + r.spell->pet->name + ") " : std::string();
        if (column == OverviewColumn::count) return std::to_string(r.spell->count);
        {
            std::string text = spells.spellName(r.spell->spell, false);
            if (r.spell->target) text += " (" + entryName(r.spell->target) + ") ";
            return text;
        }
    }
    return {};
}

OverviewCellStyle overviewCellStyle(const OverviewCategory& category, const Statistics& stats,
                                    int32_t row, int column) {
    const OverviewRow& r = category.rows[size_t(row)];
    OverviewCellStyle s;
    switch (r.kind) {
    case OverviewRow::Kind::Group:
        s.bold = true;
        s.background = int32_t(stats.groups[r.group].colour);
        break;
    case OverviewRow::Kind::Unit:
        s.bold = column == OverviewColumn::count;
        if (column == OverviewColumn::unit) {
            s.strip = int32_t(stats.classColourOf(r.event->unit));
            s.background = int32_t(kOverviewUnitBackground);
        }
        break;
    case OverviewRow::Kind::Spell:
        s.italic = true;
        break;
    }
    return s;
}

bool overviewRowExpanded(const OverviewCategory& category, const Statistics& stats, int32_t row) {
    const OverviewRow& r = category.rows[size_t(row)];
    if (r.kind == OverviewRow::Kind::Group) return stats.groups[r.group].overviewExpanded;
    // A unit row without a unit has nowhere to keep the flag and reads as collapsed.
    return r.kind == OverviewRow::Kind::Unit && r.event->unit &&
           (r.event->unit->instanceFlags & kInstWatchedExpanded);
}

void setOverviewRowExpanded(const OverviewCategory& category, Statistics& stats, int32_t row,
                            bool expanded) {
    const OverviewRow& r = category.rows[size_t(row)];
    if (r.kind == OverviewRow::Kind::Group) {
        stats.groups[r.group].overviewExpanded = expanded;
    } else if (r.kind == OverviewRow::Kind::Unit && r.event->unit) {
        // The flag belongs to the unit, so its rows in other categories expand and collapse with
        // it. The other bits are kept.
        uint16_t& f = r.event->unit->instanceFlags;
        f = uint16_t(expanded ? f | kInstWatchedExpanded : f & ~kInstWatchedExpanded);
    }
}

} // namespace osk
