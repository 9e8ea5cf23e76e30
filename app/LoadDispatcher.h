// The one load operation behind every way of opening a file (open dialog,
// dropped file, command line, live-log menu, home-page link), and the live
// update that reads what the game appended since.
#pragma once

#include "ingest/ErrorSummary.h"
#include "ingest/LineHandler.h"
#include "app/LoadHooks.h"
#include "app/LoadView.h"
#include "ingest/TextLogReader.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"

#include <string>
#include <string_view>

namespace osk {

inline constexpr const char* kFirstBlockCode = "0000000";

class LoadDispatcher {
public:
    // configuredLiveLog is the game's live log path of the preferences; it
    // is read at every load, so the caller may change it between loads.
    // view may be null: nothing of a window to update.
    LoadDispatcher(AppContext& app, Host& host, LoadedLog& log,
                   const std::string& configuredLiveLog, LoadHooks hooks = {},
                   LoadView* view = nullptr, ReaderSettings settings = {});

    // Clears the loaded log, reads the file with the reader its extension
    // picks, hands the events to the analysis and writes the error summary.
    // code and batch go to the analysis unchanged. The view hears of the
    // replacement as LoadView.h describes, also when a step throws.
    void loadFile(const std::string& path, std::string_view code = kFirstBlockCode,
                  bool batch = false);

    // Reads the lines appended to the file since the read position, then
    // runs the analysis again over the whole event list and writes the
    // summary, which repeats the timestamp errors of the load. The log is
    // only appended to: the view hears of the new events, not of a
    // replacement.
    void liveUpdate(const std::string& path);

    // The summary of the last load or live update.
    const LoadSummary& lastSummary() const { return summary_; }
    // What the text reader did since the last load started.
    const ReadStats& readStats() const { return reader_.stats(); }
    // Why the last load left the event list empty, in the words `osk` prints
    // after the file's name and the window shows on its Log Stats tab: "the
    // file is empty", "not a combat log (...)"... explained: the host was
    // told why during the load (a message, or a question answered No).
    std::string noEventReason(bool explained) const;

private:
    void resetLoadContext();
    void clearLoadedLog();
    void readByExtension(const std::string& path);
    void finishLoad();
    void finishLiveUpdate();
    void writeSummary();
    void runAnalysis(std::string_view code, bool batch);

    AppContext& app_;
    Host& host_;
    LoadedLog& log_;
    const std::string& configuredLiveLog_;
    LoadHooks hooks_;
    LoadView noView_;
    LoadView& view_;
    LineHandler lineHandler_;
    TextLogReader reader_;
    LoadSummary summary_;
    std::string lastPath_; // of the last loadFile
};

} // namespace osk
