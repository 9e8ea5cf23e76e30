// What the view state (app/ViewState.h) and the graph that shows it share:
// the fields of the graph record that the trees, the statistics and the
// refreshes read and write, and the graph's side of the refresh pipeline.
#pragma once

#include "analysis/UnitTree.h"
#include "stats/AuraWatch.h"
#include "stats/Selection.h"

#include <cstddef>
#include <cstdint>

namespace osk {

class tUnitData;

// Bits of refreshViews.
namespace Refresh {
inline constexpr int chooseDetailUnit = 1;
inline constexpr int statistics = 2;
inline constexpr int unitPanel = 4;
inline constexpr int rebuild = 8;
inline constexpr int rebuildInDetail = 16;
inline constexpr int treeDirty = 32;
// The combinations the commands use.
inline constexpr int detailAndPanel = 5; // a dirty tree, before the graph's rebuild
inline constexpr int selectionCleared = 6;
inline constexpr int detailMode = 12;
inline constexpr int focusReset = 14;
inline constexpr int focusChange = 15;
inline constexpr int detailUnitFromStats = 20;
inline constexpr int detailUnitFromTree = 21;
inline constexpr int selection = 34;
} // namespace Refresh

// The fields of the graph state that the trees, the statistics, the lists
// and the refreshes share with the graph: the base of the graph's record
// (rGraph, graph/rGraph.h), so that every view reads one copy of them.
struct GraphTreeFields {
    rSelection selection;             // the time selection every view follows
    tUnitData* detailUnit = nullptr;  // the unit of the detail modes and the unit panel
    bool detailUnitFromStats = false; // chosen on a child row of the statistics tree
    bool focusActive = false;         // some instance carries the focus flag
    bool needsRecompute = false;      // the graph rebuilds at the next idle turn
    bool statsDirty = false;          // the selection start moved: the next refresh builds
    bool treeDirty = false;           // the next rebuild refreshes the detail unit first
    TreeWindow window;                // extraRows and the NPC row order
    AuraWatch auraWatch;              // its lines are drawn over the range selection
};

// The graph that shows a view state (graph/GraphControl.h): the pipeline
// reaches it through these.
class ViewGraph {
public:
    virtual ~ViewGraph() = default;
    // The events and seconds in view: the window update covers them while
    // nothing is selected.
    virtual void viewedWindow(size_t& fromIndex, int32_t& start, int32_t& end) const = 0;
    // Rows, scroll range and (with recompute) curves again; a repaint when
    // asked.
    virtual void rebuildView(bool recompute, bool repaint) = 0;
    // After the window update of refreshWindow: the aura-watch lines, a
    // repaint.
    virtual void windowRefreshed() = 0;
    // The selection is placed in the middle of the view (at its left edge
    // when it is longer), without a refresh.
    virtual void centreSelection() = 0;
    // needsRecompute was set: one rebuild at the next idle turn, however
    // many ask.
    virtual void requestIdleRebuild() = 0;
    // A detail mode is shown (refresh bit 16).
    virtual bool inDetailMode() const = 0;
};

} // namespace osk
