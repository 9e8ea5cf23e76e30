#include "app/LoadDispatcher.h"

#include "model/RegularFile.h"

#include <algorithm>
#include <filesystem>

namespace osk {
namespace {

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Room for the events of a text log of that size, so the list does not
// grow by copying while millions of lines are read. Lines run about 150
// bytes; untouched reserved pages cost no memory. Backing the list with
// huge pages (madvise MADV_HUGEPAGE) made a 420 MB load slower here: 6,500
// page faults instead of 47,600, but 0.73 s of kernel time instead of 0.27
// (the kernel compacts memory for each 2 MB page). Prefaulting the whole
// reserve (MADV_POPULATE_WRITE) saved no time and costs the memory of the
// overestimate.
size_t expectedEvents(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size_t(std::min<std::uintmax_t>(size, kRefuseSize) / 128);
}

} // namespace

LoadDispatcher::LoadDispatcher(AppContext& app, Host& host, LoadedLog& log,
                               const std::string& configuredLiveLog, LoadHooks hooks,
                               LoadView* view, ReaderSettings settings)
    : app_(app), host_(host), log_(log), configuredLiveLog_(configuredLiveLog),
      hooks_(std::move(hooks)), view_(view ? *view : noView_), lineHandler_(app, log),
      reader_(app, host, log.load, lineHandler_, settings) {}

void LoadDispatcher::loadFile(const std::string& path, std::string_view code, bool batch) {
    app_.checkpoint = 10;
    lastPath_ = path;
    host_.setStatus(StatusPanel::times, "");
    host_.setStatus(StatusPanel::step, "Cleaning...");
    app_.notReady = true;
    view_.releaseLiveUpdateCheck();
    view_.logAboutToBeReplaced();
    resetLoadContext();
    // The views are blind until logReplaced, so it is announced whatever
    // happens, exactly once.
    bool replaced = false;
    try {
        view_.disableForLoad(true);
        view_.resetViewsForNewLog();
        if (hooks_.saveParams) hooks_.saveParams(log_);
        clearLoadedLog();
        host_.setStatus(StatusPanel::step, "");
        log_.load.isLiveLog = !configuredLiveLog_.empty() && path == configuredLiveLog_;
        if (hooks_.loadParams) hooks_.loadParams(log_);
        readByExtension(path);
        replaced = true;
        view_.logReplaced();
        if (!log_.events.empty()) runAnalysis(code, batch);
    } catch (...) {
        if (!replaced) view_.logReplaced();
        finishLoad();
        throw;
    }
    finishLoad();
}

std::string LoadDispatcher::noEventReason(bool explained) const {
    if (summary_.loadState == LoadState::notAccessible)
        return regularFileError(lastPath_) == FileOpenError::notRegular
                   ? "not a regular file (a directory, pipe or device)"
                   : "the file cannot be read";
    if (explained) return "not loaded";
    std::error_code ec;
    if (std::filesystem::file_size(lastPath_, ec) == 0 && !ec) return "the file is empty";
    if (lowerExtension(lastPath_) == ".lua")
        return "no combat event in its Transcriptor recordings";
    if (reader_.stats().lines == 0)
        return "not a combat log (no line ends in CR LF; lines ended by LF alone are not read)";
    return "not a combat log (no event could be read)";
}

void LoadDispatcher::resetLoadContext() {
    LoadContext& load = log_.load;
    load.liveLogPath.clear();
    load.skipFirstLine = true;
    load.readPosition = 0;
    load.totalTimeMs = 0;
    load.isLiveLog = false;
    load.loadState = LoadState::normal;
    load.readErrors = 0;
    load.errorLog.clear();
    load.errorMark = false;
}

// Destroys the events and registries of the previous log by recreating the
// whole loaded log in place (references to it stay valid); only the
// preferences it carries are kept.
void LoadDispatcher::clearLoadedLog() {
    const bool dropFailedCasts = log_.load.dropFailedCasts;
    log_ = LoadedLog();
    log_.load.dropFailedCasts = dropFailedCasts;
    app_.filterGeneration = 0;
    reader_.resetStats();
}

void LoadDispatcher::readByExtension(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".osk" || ext == ".lua") {
        const auto& reader = ext == ".osk" ? hooks_.readSavedLog : hooks_.importTranscriptor;
        if (reader)
            reader(log_, path);
        else
            host_.message("This file format is not supported yet: " + ext);
        return;
    }
    log_.events.reserve(expectedEvents(path));
    reader_.readLog(path, configuredLiveLog_);
}

void LoadDispatcher::runAnalysis(std::string_view code, bool batch) {
    if (!hooks_.runAnalysis) return;
    hooks_.runAnalysis(log_, code, batch);
    view_.analysisRebuilt();
}

// The last step of every load, whatever happened before.
void LoadDispatcher::finishLoad() {
    view_.reenableAfterLoad(!log_.load.liveLogPath.empty());
    writeSummary();
    view_.showGraphicTab();
}

// The error summary of a load or live update; the graph shows the error mark.
void LoadDispatcher::writeSummary() {
    summary_ = writeErrorSummary(log_, host_);
    if (log_.load.errorMark) view_.repaintGraph();
}

void LoadDispatcher::liveUpdate(const std::string& path) {
    app_.checkpoint = 13;
    if (!fileExists(path)) return;
    app_.notReady = true;
    host_.clearInterrupt();
    try {
        const BusyScope busy(app_);
        LogFile file;
        if (!file.open(path)) {
            log_.load.loadState = LoadState::notAccessible;
        } else if (file.size() > log_.load.readPosition) {
            view_.disableForLoad(false);
            file.seek(log_.load.readPosition);
            const size_t first = log_.events.size();
            reader_.readChunks(file);
            if (log_.events.size() > first) view_.eventsAppended(first, log_.events.size() - first);
            view_.emptyTreesForLiveUpdate();
            if (!log_.events.empty()) runAnalysis(kFirstBlockCode, false);
        }
        reader_.finishProgress(file.size());
    } catch (...) {
        finishLiveUpdate();
        throw;
    }
    finishLiveUpdate();
}

void LoadDispatcher::finishLiveUpdate() {
    app_.notReady = log_.events.empty();
    view_.reenableAfterLoad(!log_.load.liveLogPath.empty());
    writeSummary();
}

} // namespace osk
