/*
 * Feeds script events to the graph control, then plays the event-loop turn a window would give.
 * The control's requests arrive as flags in the output, and finishTurn works them off.
 */
#include "graph/HeadlessGraph.h"

namespace osk {

void replayEvent(GraphControl& control, HeadlessOutput& out, const ScriptEvent& e,
                 const std::function<void()>& paint) {
    applyEvent(control, e);
    finishTurn(control, out, paint);
}

void applyEvent(GraphControl& control, const ScriptEvent& e) {
    switch (e.kind) {
    case ScriptEvent::Kind::move:
        control.mouseMove(e.pointer);
        break;
    case ScriptEvent::Kind::press:
        control.mousePress(e.pointer);
        break;
    case ScriptEvent::Kind::release:
        control.mouseRelease(e.pointer);
        break;
    case ScriptEvent::Kind::wheel:
        control.mouseWheel(e.delta, e.pointer);
        break;
    case ScriptEvent::Kind::key:
        control.key(e.key, e.shift);
        break;
    }
}

void finishTurn(GraphControl& control, HeadlessOutput& out, const std::function<void()>& paint) {
    // Idle work precedes the paint, so a repaint it asks for happens in this turn. The flag is
    // cleared first, so a request made during idle() stays pending for the next one.
    if (out.idlePending) {
        out.idlePending = false;
        control.idle();
    }
    if (out.repaintPending) {
        out.repaintPending = false;
        paint();
    }
}

} // namespace osk
