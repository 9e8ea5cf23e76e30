// A script of graph input (graph/InputScript.h) played on the window as a
// user's mouse and keys: mouse and wheel events on Imagemap, keys to the
// focused control, each followed by a turn of the event loop. `ostrakon
// --screenshot --input` shows with it what `osk render --input` prints.
#pragma once

#include "graph/InputScript.h"

#include <vector>

namespace osk::ui {

class TForm1;

void replayInput(TForm1& window, const std::vector<ScriptEvent>& events);

// The hint that the last hover armed shows (its timer runs out).
void waitForHint(TForm1& window);

} // namespace osk::ui
