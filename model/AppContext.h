// Process-wide values: one object, not scattered globals. The window, the
// command line and tests each own one and hand it to core.
#pragma once

#include <cstdint>

namespace osk {

struct AppContext {
    // Code of the major step running now; the fatal error window shows it
    // after "ERRORCHECK". 0 start-up, 10 load dispatcher, 11 analysis, ...
    int checkpoint = 0;
    // A reader runs: the window refuses to close and refuses dropped files.
    bool busy = false;
    // The loaded log is not ready for the views (set while loading).
    bool notReady = false;
    // Generation of the cached filter results; see the filter test.
    uint8_t filterGeneration = 1;
    // Year given to timestamps of the log (lines carry month and day only).
    int year = 1970;
};

} // namespace osk
