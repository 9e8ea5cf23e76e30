// The window's share of a load: the controls it disables and re-enables,
// the trees and views it empties. Core calls these at the steps of a load;
// each does nothing by default, so `osk` and tests implement none of them.
#pragma once

namespace osk {

class LoadView {
public:
    virtual ~LoadView() = default;

    // First step of a load: release the live-log check button.
    virtual void releaseLiveUpdateCheck() {}
    // Hourglass cursor; disable the filter, focus, save and load buttons,
    // both scroll bars, both page controls, the live-log buttons and the
    // side panel; stop the live-log timer. For a new log (not a live update)
    // also empty the two statistics panels and every tree.
    virtual void disableForLoad(bool newLog) { (void)newLog; }
    // A new log: reset the working filter, the graph view state and
    // selection, the watched-event tree and the statistics.
    virtual void resetViewsForNewLog() {}
    // A live update read new lines: empty the unit, event-list, statistic
    // and time trees; the spell, event and filter trees stay.
    virtual void emptyTreesForLiveUpdate() {}
    // Normal cursor; enable the page controls, the side panel and the load
    // button; with a live log, enable its buttons and run the timer exactly
    // when the check button is down.
    virtual void reenableAfterLoad(bool liveLogAvailable) { (void)liveLogAvailable; }
    virtual void showGraphicTab() {}
    // The error mark changed.
    virtual void repaintGraph() {}
};

} // namespace osk
