// Rebuilding a loaded log from a saved log's payload. The payload is walked
// once, checked whole while what it holds is kept aside; only a payload
// found whole is then built into the log, so a damaged file changes nothing.
// A file's payload streams through a small window as it inflates.
#include "persist/savedlog/SavedLog.h"

#include "model/TextCodec.h"
#include "persist/ParamFiles.h"
#include "persist/savedlog/SavedLogPayloadWalker.h"
#include "persist/savedlog/SavedLogStaging.h"

#include <chrono>

namespace osk {
namespace {

void commitPayload(const rlogHeader& h, SavedLogStaging& staged, LoadedLog& log) {
    staged.commitTo(log);
    log.spellNumbering = h.spellNumbering == 1 ? 1 : 0;
    log.utf8 = h.utf8 == 1 ? 1 : 0;
    log.comment = headerText(h, h.comment);
}

} // namespace

std::optional<std::string> loadSavedPayload(const UnpackedSavedLog& unpacked, LoadedLog& log) {
    SavedLogStaging staged(unpacked.header.utf8 == 1);
    PayloadWindow window(unpacked.payload);
    if (auto fault = SavedLogPayloadWalker(window).walk(staged)) return fault;
    commitPayload(unpacked.header, staged, log);
    return std::nullopt;
}

bool LoadSavedLog(const std::string& fileName, LoadedLog& log, AppContext& app, Host& host,
                  size_t windowBytes) {
    app.checkpoint = 200;
    const auto started = std::chrono::steady_clock::now();
    host.setProgress(0, 100, 0);
    log.utf8 = 0;
    UnpackedSavedLog front;
    std::optional<SavedLogStaging> staged;
    std::optional<std::string> fault;
    const UnpackStatus status = streamSavedLog(
        fileName, front, windowBytes,
        [&](PayloadWindow& window) {
            staged.emplace(front.header.utf8 == 1);
            fault = SavedLogPayloadWalker(window).walk(*staged);
        },
        app, host);
    bool loaded = false;
    if (status != UnpackStatus::Ready) {
        host.message(unpackFailureMessage(status));
    } else {
        app.checkpoint = 200;
        host.setStatus(StatusPanel::step, "Loading, please wait...");
        if (fault) {
            host.message(damagedPayloadMessage(*fault));
        } else {
            commitPayload(front.header, *staged, log);
            host.setProgress(0, 100, 100);
            loaded = true;
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - started;
    log.load.totalTimeMs +=
        uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    return loaded;
}

std::function<void(LoadedLog&, const std::string&)> savedLogReader(AppContext& app, Host& host,
                                                                   ParamFileState& params) {
    return [&app, &host, &params](LoadedLog& log, const std::string& path) {
        if (LoadSavedLog(path, log, app, host))
            forbidSpellEditingForOldNumbering(params, log.spellNumbering);
    };
}

} // namespace osk
