// The graph's answer to input, as a pure state machine: a pointer press,
// move or release (image coordinates, buttons and modifiers), a wheel turn,
// a key, a scroll-bar value, with the graph state, give changes of the
// state and the effects the caller carries out (GraphEffects): a repaint,
// refresh bits, status panel 3, a hint, a cursor, a command of the view
// state. Nothing here knows a widget; GraphControl.h carries the effects
// out for the window and for `osk render --input`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace osk {

class tUnitData;
struct Graph;
struct LoadedLog;
struct Templates;

// Modifier keys held, combined with |.
namespace KeyMod {
inline constexpr uint8_t shift = 1;
inline constexpr uint8_t alt = 2;
inline constexpr uint8_t ctrl = 4;
} // namespace KeyMod

struct PointerEvent {
    int x = 0;
    int y = 0;
    uint8_t modifiers = 0;
    // A move: the left button is held. A press or release: the button is
    // the left one (a right press only takes the focus and clears the hint).
    bool left = false;
};

enum class GraphKey : uint8_t {
    none, backspace, escape, space, pageUp, pageDown, home, a, b, c, h, v, f1, f2, f3, f4, f5,
};

enum class GraphCursor : uint8_t {
    normal,
    columnSplit, // the name column's edge
    bandSplit,   // the raid band's lower edge
    panning,     // a drag of the time axis
    rowScroll,   // a drag of the rows
};

// What the view state does for an input.
enum class GraphCommand : uint8_t {
    none,
    rangeChosen,   // a Ctrl click ended a range: its statistics, window and aura lines
    selectBlock,   // combat block `value`, placed as it is
    centreBlock,   // combat block `value`, centred in the view
    escape,        // one level undone: custom filters, focus, selection, marker
    hideEvents,    // the Hide Events button toggles
};

struct GraphEffects {
    bool repaint = false;
    bool takeFocus = false;
    bool viewMoved = false; // the view's start or zoom changed: the bars and the chat window follow
    bool controls = false;  // the tool buttons and the row bar follow the state
    int refreshFlags = 0;   // refreshViews
    GraphCommand command = GraphCommand::none;
    int32_t value = -1;
    std::optional<std::string> status; // status panel 3 (index 2)
    std::optional<std::string> hint;   // setHint: "" hides the hint
    std::optional<GraphCursor> cursor;
};

// What an input reads besides the graph: the log, the hint templates (none:
// no hint texts) and whether the image holds the keyboard focus (or may not
// take it from a text field; then hovering works without it).
struct InputContext {
    Graph& graph;
    const LoadedLog& log;
    const Templates* templates = nullptr;
    bool hasFocus = true;
};

// --- the mouse
GraphEffects mouseMove(InputContext& c, const PointerEvent& p);
GraphEffects mousePress(InputContext& c, const PointerEvent& p);
GraphEffects mouseRelease(InputContext& c, const PointerEvent& p);
// A wheel turn of `delta` (120 a notch, positive away from the user); the
// parts of a notch add up.
GraphEffects mouseWheel(InputContext& c, int delta, const PointerEvent& p);

// --- the keys of the graph (the main window's, before the focused control)
GraphEffects graphKey(InputContext& c, GraphKey key, bool shift);

// --- the scroll bars
// GaugeBar2: the rows (overview) or the detail lines.
GraphEffects scrollRowsTo(Graph& graph, int32_t position);
// GaugeBar3: the view's start (ignored while gaugeLock is set).
GraphEffects scrollTimeTo(Graph& graph, const LoadedLog& log, int32_t position);
// After every view change: where GaugeBar3 shows the view's start.
void syncGauge(Graph& graph);

// --- zoom, rows and lines
// The zoom times factor (kept within 2 .. 100) about image pixel x: the
// second under it stays.
GraphEffects zoomAbout(Graph& graph, const LoadedLog& log, int x, double factor);
// n thirds of a row (overview) or n lines (detail modes) up or down.
GraphEffects scrollRows(Graph& graph, int n, bool up);
// The last detail line (0 without lines): the row bar's range in the detail
// modes.
int32_t lastDetailLine(const Graph& graph);

// --- detail unit and mode
// "View List" .. "Aura Gained" (menu_detailmode, F1..F5): a detail mode
// shown is remembered first; then setDetailUnit(none).
GraphEffects chooseDetailMode(Graph& graph, int mode);
// "Details ForUnit" of the graph menu: the hovered unit in the remembered
// mode, or back to the list.
GraphEffects detailsForUnit(Graph& graph);
// The detail unit (when given), detail mode 0 without one, no aura lines,
// no hovered unit; refresh 12.
GraphEffects setDetailUnit(Graph& graph, tUnitData* unit);

// --- combat blocks (in start order)
// The next block from the selection (its start while one is chosen, its
// end once complete) or else the view's start; -1 when none follows.
int32_t nextBlock(const Graph& graph, const LoadedLog& log);
// Walking back from the last block, the first that ends at or before the
// selection's start (else the time at the image's right edge); -1 none.
int32_t previousBlock(const Graph& graph, const LoadedLog& log);

// --- the hover
// The events of the marks under (x, y) in the hit-test store of the last
// paint, at most five in store order (later matches take the fifth place);
// none when the image was resized since that paint.
struct HitEvents {
    uint32_t events[5] = {};
    int count = 0;
};
HitEvents hitSearch(const Graph& graph, int x, int y);

} // namespace osk
