/*
 * Resets the graph record, scales the horizontal gauge to the log and finds the row of a spell
 * slot or unit. Lookups with a key out of range give a marker value.
 */
#include "graph/rGraph.h"

#include "model/SpellRegistry.h"
#include "model/UnitData.h"

#include <algorithm>

namespace osk {

void resetGraph(rGraph& g) {
    // Keep the storage of the curves and lists; everything else as new.
    CurveSlots curves = std::move(g.curves);
    // Moved out before the record is replaced, then cleared and moved back: clearing a vector
    // keeps its capacity, so refilling it needs fewer allocations.
    std::vector<tauraLine> auraLines = std::move(g.auraLines);
    std::vector<SpellLine> in = std::move(g.spellLinesIn);
    std::vector<SpellLine> out = std::move(g.spellLinesOut);
    g = rGraph{};
    for (linearray& c : curves) {
        c.values.clear();
        c.max = 0;
        c.scale = 1;
        c.visible = 0;
        c.aux = 0;
    }
    g.curves = std::move(curves);
    auraLines.clear();
    in.clear();
    out.clear();
    g.auraLines = std::move(auraLines);
    g.spellLinesIn = std::move(in);
    g.spellLinesOut = std::move(out);
    // Zero-filled: both selection times are 0.
    g.selection.start = 0;
    g.selection.end = 0;
    // The fresh record holds zeros here, which would read as a real index.
    g.firstMarkIndex.fill(-1);
}

void setGaugeRange(rGraph& g, int32_t firstTime, int32_t lastTime) {
    const int64_t span = std::max<int64_t>(0, int64_t(lastTime) - firstTime);
    g.gaugeOrigin = firstTime;
    // A span of 250000 gives step 25 and range 10000. The division rounds down, so a span of 19999
    // keeps step 1 and has range 19999.
    g.gaugeStep = int32_t(std::max<int64_t>(1, span / kGaugePositions));
    g.gaugeRange = int32_t(span / g.gaugeStep);
}

void SpellLineRows::clear() {
    for (const int32_t slot : written_) rows_[size_t(slot)] = kNoLine;
    written_.clear();
}

void SpellLineRows::set(int32_t slot, int32_t row) {
    if (slot < 0 || slot >= SpellRegistry::kSlotCount) return;
    if (rows_.empty()) rows_.assign(size_t(SpellRegistry::kSlotCount), kNoLine);
    // Noted only on the first write since clear(), so rewriting a row does not make written_ grow.
    if (rows_[size_t(slot)] == kNoLine) written_.push_back(slot);
    rows_[size_t(slot)] = row;
}

int32_t GraphRows::rowIndex(const tUnitData* u) const {
    if (!u || u->displayId <= 0 || size_t(u->displayId) >= rowOf.size()) return -1;
    return rowOf[size_t(u->displayId)];
}

} // namespace osk
