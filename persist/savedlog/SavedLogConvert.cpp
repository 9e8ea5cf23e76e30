/*
 * Runs the load and save callbacks over each old file in turn, pumping the host's messages after
 * either step and counting the results.
 */
#include "persist/savedlog/SavedLogConvert.h"

namespace osk {

ConversionResult ConvertOldLogs(const std::string& directory, tOskFileList& indexList, Host& host,
                                const ConversionSteps& steps) {
    indexList.clear();
    host.clearInterrupt();
    tOskFileList files;
    ScanLogDirectory(files, directory, false);
    sortLogIndex(files);

    ConversionResult result;
    bool running = true;
    // Only clears `running`, which the loop reads before the next file, so a loaded file is still
    // saved.
    const auto letMessagesRun = [&] {
        host.pump();
        if (host.interruptRequested()) running = false;
    };
    for (const tOskFile& f : files) {
        if (!running) break;
        if (f.version() < 1 || f.version() >= kOskCurrentVersion) continue;
        steps.loadBatch(f.path());
        letMessagesRun();
        if (steps.saveFull(f.path(), headerText(f.header, f.header.comment)))
            ++result.converted;
        else
            ++result.failed;
        letMessagesRun();
    }
    // An interrupt seen during the last file counts too.
    result.interrupted = !running;
    host.message(running ? "Batch finished" : "Batch interrupted");
    return result;
}

} // namespace osk
