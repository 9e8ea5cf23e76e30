/*
 * Chooses the units to show, lays them out as graph rows and fits the raid band to the curves that
 * are visible. shownInstances gives an ordered list; buildRows takes the stretch of such a list
 * that the scroll and maxRows leave, and empties the curves of those rows for refilling.
 * raidBandMax reads curves already computed and, besides returning their maximum, changes the band
 * height in the layout.
 */
#include "graph/GraphRows.h"

#include "graph/Rounding.h"

#include "graph/rGraph.h"
#include "analysis/UnitTree.h"
#include "model/UnitData.h"

#include <algorithm>
#include <cmath>

namespace osk {

std::vector<tUnitData*> shownInstances(const UnitTree& tree, const TreeWindow& window) {
    std::vector<tUnitData*> shown;
    for (const UnitTreeGroup& group : tree.groups) {
        // NPCs are added after all other units, from the window's rows, so their groups are passed
        // over here.
        if (group.kind == UnitKind::npc) continue;
        for (const uint32_t e : group.entries)
            for (const UnitTreeInstance& node : tree.instancesOf(tree.entries[e]))
                if (node.instance && CheckState::isChecked(node.checkState))
                    shown.push_back(node.instance);
    }
    for (const uint32_t i : window.npcRows)
        if (i < tree.instances.size() && tree.instances[i].instance)
            shown.push_back(tree.instances[i].instance);
    return shown;
}

void buildRows(Graph& graph, std::span<tUnitData* const> shown, int maxRows, int displayIds) {
    GraphRows& rows = graph.rows;
    rows.units.clear();
    rows.npcSlot.clear();
    rows.npcMax.clear();
    // Display ids above 0 index this vector directly, hence one element more than the count; -1
    // means the unit has no row.
    rows.rowOf.assign(size_t(std::max(0, displayIds)) + 1, -1);
    // The counter starts at minus the rows scrolled away.
    int64_t counter = roundToInt(std::min(0.0, graph.g.rowScroll));
    std::vector<const tUnitInfo*> npcEntries;
    for (tUnitData* u : shown) {
        if (rows.units.size() >= size_t(std::max(0, maxRows))) break;
        // With a scroll of -2 the counter runs -2, -1, 0: two units are skipped and the third
        // becomes row 0.
        if (counter++ < 0) continue;
        const auto row = int32_t(rows.units.size());
        rows.units.push_back(u);
        if (u->displayId > 0 && size_t(u->displayId) < rows.rowOf.size())
            rows.rowOf[size_t(u->displayId)] = row;
        int32_t slot = -1;
        if (u->kind == UnitKind::npc) {
            const auto it = std::find(npcEntries.begin(), npcEntries.end(), u->entry);
            // NPCs with the same entry share a slot: entries A, B, A give 0, 1, 0. A new entry
            // gets the index it is about to take.
            slot = int32_t(it - npcEntries.begin());
            if (it == npcEntries.end()) npcEntries.push_back(u->entry);
        }
        rows.npcSlot.push_back(slot);
    }
    rows.npcMax.assign(npcEntries.size(), 0);
    // A curve per displayed row only; the vectors keep their storage.
    rows.curves.resize(rows.units.size());
    for (linearray& c : rows.curves) c.clear();
}

int raidBandMax(Graph& graph) {
    int m = 1;
    bool counted = false;
    for (int k = 1; k <= 8; ++k) {
        const linearray& c = graph.g.curves[size_t(k)];
        if (!c.visible) continue;
        m = std::max(m, c.max);
        counted = true;
    }
    if (graph.g.selection.state == SelectionState::range && graph.compareLines)
        for (const tCompareLineArray& line : *graph.compareLines) {
            if (!line.checked) continue;
            m = std::max(m, line.curve.max);
            counted = true;
        }
    // The flag decides, not m: a visible curve that is flat at 0 still opens the band, and m is 1
    // even with no curve.
    fitRaidBand(graph.layout, counted);
    return m;
}

} // namespace osk
