// The batch conversion of old saved logs (versions 1 and 2) to the current
// format, started from the log index page.
#pragma once

#include "model/Host.h"
#include "persist/LogCache.h"

#include <functional>
#include <string>

namespace osk {

// The load and the save the batch runs for each old file; the window and
// `osk convert` give the load operation and the saved-log writer.
struct ConversionSteps {
    // Loads a saved log through the load operation in batch mode with the
    // block code "0000000" (no absorb estimation, no view).
    std::function<void(const std::string& path)> loadBatch;
    // Saves the loaded log, whole, over `path` with `comment` (UTF-8); true
    // when the file was written. A log that did not load has no events and
    // writes nothing, so its file stays as it was.
    std::function<bool(const std::string& path, const std::string& comment)> saveFull;
};

struct ConversionResult {
    int converted = 0;
    int failed = 0;
    bool interrupted = false; // Esc stopped the batch
};

// Empties the log index list, lists the saved logs of `directory` without
// the cache and converts every file of version 1 or 2, in list order,
// keeping its comment. Esc (the host's interrupt) stops the batch after the
// file being converted. Shows "Batch finished" or "Batch interrupted". The
// caller then rebuilds the log index page without the cache.
ConversionResult ConvertOldLogs(const std::string& directory, tOskFileList& indexList, Host& host,
                                const ConversionSteps& steps);

} // namespace osk
