// The state behind the timeline graph: the graph record rGraph (view, zoom,
// selection, detail mode, curves, drag and hover state) and, beside it, the
// displayed rows with their curves, the aura-watch lines, the hit-test
// store and the sizes. Plain data: the rebuild (GraphCurves.h,
// GraphRows.h) fills it, the paint (PaintGraph.h) reads it, the
// interaction changes it through the functions of GraphTime.h.
#pragma once

#include "app/ViewGraph.h"
#include "graph/GraphMetrics.h"
#include "graph/MouseDetect.h"
#include "graph/linearray.h"
#include "persist/CompareFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace osk {

class tUnitData;

namespace DetailMode {
inline constexpr int overview = 0; // "View List"
inline constexpr int eventOut = 1;
inline constexpr int eventIn = 2;
inline constexpr int auraCasted = 3;
inline constexpr int auraGained = 4;
} // namespace DetailMode

namespace DragMode {
inline constexpr uint8_t none = 0;
inline constexpr uint8_t pan = 1;
inline constexpr uint8_t rowScroll = 2;
inline constexpr uint8_t raidBand = 3;
inline constexpr uint8_t nameColumn = 4;
} // namespace DragMode

inline constexpr int32_t kDefaultInstaWindow = 20; // buckets: 5 s
inline constexpr int32_t kMinInstaWindow = 4;
inline constexpr int32_t kMaxInstaWindow = 60;
inline constexpr double kDefaultZoom = 50.0; // cs per pixel
inline constexpr double kMinZoom = 2.0;
inline constexpr double kMaxZoom = 100.0;

// A spell line of the detail modes "Event Out" and "Event In".
struct SpellLine {
    int32_t spell = 0;      // spell slot
    bool hasParent = false; // a line under another one is not drawn
    bool shown = true;
    int32_t row = -1; // written by the paint
    // The line has a row of the list: shown, and not under another one.
    bool listed() const { return shown && !hasParent; }
};

// The graph record. Its base holds what the trees, the statistics and the
// refreshes share with it (the selection, the detail unit, the focus, the
// dirty flags, the unit window): the view state of the graph reads them
// there.
struct rGraph : GraphTreeFields {
    int32_t firstEventIndex = -1; // first event at or after viewStart (the count: none); -1 no log
    // Per raid mark 1..8, its first interval starting at or after viewStart.
    std::array<int32_t, 9> firstMarkIndex{};
    int32_t viewStart = 0; // cs at the plot's left edge; a whole second, >= 0
    int32_t logEndTime = 0;
    double zoom = kDefaultZoom; // cs per pixel, 2..100
    int32_t cursorTime = 0;
    int32_t dragOriginX = 0;
    int32_t dragOriginY = 0;
    uint8_t curveKind = CurveKind::health;
    int32_t instaWindow = kDefaultInstaWindow; // half-width of the rate kernel, buckets
    bool rebuilding = false;
    // The window of the last curve computation.
    int32_t curveFirstIndex = 0;
    int32_t curveStart = 0;
    int32_t curveBase = 0; // time of bucket 0: a whole second
    int32_t curveEnd = -1; // -1 unbounded
    int32_t curveLastBucket = 0;
    uint8_t dragMode = DragMode::none;
    double rowScroll = 0;      // 0 or minus the rows scrolled away
    double savedRowScroll = 0;
    tUnitData* hoverUnit = nullptr;
    int32_t savedRaidBand = 0;
    int32_t hintEvent = -1; // event index
    int32_t hintEventCount = 0;
    int32_t markerTime = 0; // 0 none
    bool showEvents = true;
    bool showUnitCurves = true;
    int32_t rulerStart = -1;
    int32_t rulerEnd = -1;
    int32_t rulerY = 0;
    std::string rulerText;
    int32_t selectedAuraSpell = -1;
    tUnitData* selectedAuraUnit = nullptr;
    int32_t detailScroll = 0;
    int32_t selectedSpellLine = -1;
    int detailMode = DetailMode::overview;
    int lastDetailMode = DetailMode::overview;
    // The context of the last right click: its spell and unit-tree node.
    int32_t popupSpell = 0;
    int32_t popupNode = -1;
    CurveSlots curves;
    std::vector<tauraLine> auraLines; // detail modes 3 and 4 (and 1, 2 on spell lines)
    std::vector<SpellLine> spellLinesIn;
    std::vector<SpellLine> spellLinesOut;
    bool wheelScrollsRows = false;
    int32_t wheelDelta = 0; // the part of a wheel notch (120) not acted on yet
    // The vertical scroll bar: 0 .. rowBarMax (extraRows, or the last
    // detail line), at rowBarPosition.
    int32_t rowBarMax = 0;
    int32_t rowBarPosition = 0;
    // The horizontal gauge: positions of gaugeStep cs from gaugeOrigin (the
    // first event) up to gaugeRange.
    int32_t gaugeStep = 1;
    int32_t gaugeOrigin = 0;
    int32_t gaugeRange = 0;
    int32_t gaugeTime = 0;
    int32_t gaugePosition = 0; // where the bar shows viewStart (may lie outside the range)
    bool gaugeLock = false;
    int32_t firstChatNode = -1; // chat line index at or after viewStart
    int32_t hoverChatNode = -1;
    int64_t measureDamage = 0;
    int64_t measureHeal = 0;
    tUnitData* measureUnit = nullptr;
    int32_t measureStart = 0;
    int32_t measureEnd = 0;
    int32_t measureAnchor = 0;
    std::string measureText;
    bool measuring = false;
};

// Zero-fills the record, then: no first event or mark, events and unit
// curves shown, health curves, a 5 s rate window, no selected aura or
// spell line, zoom 50, no ruler. Curves and lists keep their storage.
void resetGraph(rGraph& g);

// The horizontal gauge over the log's first and last event times: about
// 10000 positions, at least 1 cs each.
inline constexpr int32_t kGaugePositions = 10000;
void setGaugeRange(rGraph& g, int32_t firstTime, int32_t lastTime);

// A displayed row: its unit and its curve.
struct GraphRows {
    std::vector<tUnitData*> units; // rowUnits, top to bottom
    std::vector<linearray> curves; // the unit curve of each row
    // The row of every instance by display id; -1 not displayed.
    std::vector<int32_t> rowOf;
    // Rows of NPCs share the maximum of their registry entry: the entry's
    // slot in npcMax, -1 for other rows.
    std::vector<int32_t> npcSlot;
    std::vector<int32_t> npcMax;

    int32_t rowIndex(const tUnitData* u) const;
};

inline constexpr int32_t kNoLine = INT32_MIN;

// Per spell slot, the row of its line in the detail modes (the index of its
// first aura line in modes 3 and 4), written by the paint.
class SpellLineRows {
public:
    // Every slot back to kNoLine; only the slots written are touched.
    void clear();
    void set(int32_t slot, int32_t row);
    int32_t get(int32_t slot) const {
        return slot >= 0 && size_t(slot) < rows_.size() ? rows_[size_t(slot)] : kNoLine;
    }

private:
    std::vector<int32_t> rows_;
    std::vector<int32_t> written_;
};

// Everything one graph keeps.
struct Graph {
    rGraph g;
    GraphMetrics metrics = applyGraphScale(kDefaultGraphScale);
    GraphLayout layout;
    GraphRows rows;
    WatchLines watch; // the aura watch's lines (stats/AuraWatch.h)
    // The compare list, which the window keeps for the whole run (null:
    // none): its checked lines are laid over the raid band.
    const CompareLines* compareLines = nullptr;
    rMouseDetect detect;
    SpellLineRows spellLineRow;
};

} // namespace osk
