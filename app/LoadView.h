// The window's share of a load: the controls it disables and re-enables,
// the trees and views it empties, and the announcements of what happens to
// the loaded log. Core calls these at the steps of a load; each does nothing
// by default, so `osk` and tests implement none of them.
//
// The lifecycle of the loaded log, as the load operation announces it:
//
//   load file:    logAboutToBeReplaced ... logReplaced [analysisRebuilt]
//   live update:  [eventsAppended] [analysisRebuilt]
//
// logAboutToBeReplaced is always followed by exactly one logReplaced, also
// when the file cannot be read or a step throws. In between, the host is
// given turns of its event loop while the log is cleared and the new file
// is read: the events grow (and move when their vector reallocates) and
// the registries are recreated, so no view may read LoadedLog::events, the
// registries or the analysis results there; only the load context (error
// log, error mark) stays readable. A view over the log resets its model to
// empty at logAboutToBeReplaced and rebuilds it at logReplaced or
// analysisRebuilt, never keeping a reset open across the event-loop turns.
//
// A live update gives the event loop turns too, but the log only grows: the
// events already read keep their indexes and values, and what the analysis
// derived stays that of them until analysisRebuilt. Views keep reading it,
// by index (the event vector may reallocate between two turns).
#pragma once

#include <cstddef>

namespace osk {

class LoadView {
public:
    virtual ~LoadView() = default;

    // --- the lifecycle of the loaded log

    // A load starts: the log is about to be cleared, before anything of it
    // is destroyed. Views stop reading it until logReplaced.
    virtual void logAboutToBeReplaced() {}
    // The load has read what it could: the log holds the events and
    // registries of the new file (none when it could not be read; those
    // read so far when a step failed), not yet analysed. Views may read the
    // log again; the analysis, when there are events, follows at once
    // without giving the event loop a turn.
    virtual void logReplaced() {}
    // A live update read new lines: the events [first, first + count) were
    // appended; the events before them kept their places and values. Not
    // announced when the update read no new event. The analysis over the
    // whole list follows.
    virtual void eventsAppended(size_t first, size_t count) {
        (void)first;
        (void)count;
    }
    // An analysis run ended, after a load or a live update, batch or not:
    // the encounters, combat blocks, unit tree and tree rows were rebuilt
    // (the spell, kind and tag rows only grew). Not announced when the
    // analysis threw.
    virtual void analysisRebuilt() {}

    // --- the controls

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
