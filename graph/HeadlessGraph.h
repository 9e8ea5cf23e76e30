// A graph without a window (`osk render --input`, the tests, the
// benchmark): a GraphOutput that records what a window would do, and the
// event-loop turn after each input of a script.
#pragma once

#include "graph/GraphControl.h"
#include "graph/InputScript.h"

#include <functional>
#include <string>

namespace osk {

class HeadlessOutput : public GraphOutput {
public:
    bool repaintPending = false;
    bool idlePending = false;
    int idleRequests = 0;   // armIdleRebuild calls
    std::string status;     // status panel 3
    std::string hint;       // the hint waiting for its timer
    int hintsSet = 0;       // setHint calls (each restarts the hint timer)

    void repaint() override { repaintPending = true; }
    void armIdleRebuild() override {
        idlePending = true;
        ++idleRequests;
    }
    void setStatusText(const std::string& text) override { status = text; }
    void setHint(const std::string& text) override {
        hint = text;
        ++hintsSet;
    }
};

// One input of a script, then the turn of the event loop: the idle rebuild
// when one was asked for, then the paint when one was (the hover searches
// what the last paint drew).
void replayEvent(GraphControl& control, HeadlessOutput& out, const ScriptEvent& e,
                 const std::function<void()>& paint);

// The two halves of replayEvent, apart for the benchmark that times them:
// the input as the window's event handler passes it on, and the rest of
// the event-loop turn.
void applyEvent(GraphControl& control, const ScriptEvent& e);
void finishTurn(GraphControl& control, HeadlessOutput& out, const std::function<void()>& paint);

} // namespace osk
