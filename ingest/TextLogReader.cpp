#include "ingest/TextLogReader.h"

#include "model/Kernels.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace osk {
namespace {

using Clock = std::chrono::steady_clock;

int64_t elapsedMicroseconds(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - since).count();
}

// The buffer holds this many readable bytes after the NUL that ends the
// chunk, as the line-end search needs.
constexpr size_t kScanPadding = kernels::kLineEndReadAhead;

int64_t ceilDiv(int64_t a, int64_t b) {
    return (a + b - 1) / b;
}

} // namespace

TextLogReader::TextLogReader(AppContext& app, Host& host, LoadContext& load, LineSink& sink,
                             ReaderSettings settings)
    : app_(app), host_(host), load_(load), sink_(sink), settings_(settings) {}

void TextLogReader::readLog(const std::string& path, const std::string& configuredLiveLog) {
    app_.checkpoint = 12;
    if (!configuredLiveLog.empty() && path == configuredLiveLog) {
        load_.liveLogPath = path;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
    }
    app_.notReady = true;
    const BusyScope busy(app_);
    host_.clearInterrupt();

    LogFile file;
    if (!file.open(path)) {
        load_.loadState = LoadState::notAccessible;
    } else if (acceptSize(file.size())) {
        readChunks(file);
    }
    finishProgress(file.size());
}

bool TextLogReader::acceptSize(int64_t size) {
    if (size > kRefuseSize) {
        host_.message("The log size is more than 800mo\nand will not be loaded.");
        return false;
    }
    if (size > kAskSize)
        return host_.question("The log size is more than 350mo\ndo you really "
                              "want to load it?");
    return true;
}

void TextLogReader::readChunks(LogFile& file) {
    while (file.position() < file.size()) {
        host_.pump();
        // Esc only interrupts a load that is still normal, so it never hides
        // a fatal state set by the chunk just cut.
        if (host_.interruptRequested() && load_.loadState == LoadState::normal)
            load_.loadState = LoadState::interrupted;
        if (load_.loadState != LoadState::normal) break;
        file.seek(load_.readPosition);
        if (!readOneChunk(file)) break;
    }
    // The chunk's 10 MiB are given back: the loaded log no longer needs them,
    // and what follows (the analysis, a save) does.
    buffer_ = std::vector<char>();
}

void TextLogReader::finishProgress(int64_t fileSize) {
    const int64_t max = progressMax(fileSize);
    host_.setProgress(0, max, max);
}

int64_t TextLogReader::progressMax(int64_t fileSize) const {
    return ReaderSettings::kStepsPerChunk * ceilDiv(fileSize, settings_.chunkSize);
}

bool TextLogReader::readOneChunk(LogFile& file) {
    app_.checkpoint = 15;
    host_.setStatus(StatusPanel::step, "Parsing events... Press esc to stop");
    const Clock::time_point started = Clock::now();

    const int64_t start = file.position();
    const int64_t wanted = std::min(settings_.chunkSize, file.size() - start);
    if (wanted <= 0) return false;
    buffer_.resize(size_t(settings_.chunkSize) + 1 + kScanPadding);
    const int64_t length = file.read(buffer_.data(), wanted);
    if (length < 0) {
        load_.loadState = LoadState::notAccessible;
        return false;
    }
    // Fewer bytes than the size taken at the open: another program cut the
    // file. What is there is read; the log is incomplete.
    const bool shrank = length < wanted;
    if (length == 0) {
        load_.loadState = LoadState::fileShrank;
        return false;
    }
    buffer_[size_t(length)] = '\0';
    const int64_t end = file.position();
    load_.readPosition = end;
    ++stats_.chunks;
    // A chunk starts again at the line the previous one cut: only what lies
    // past everything read before is new.
    stats_.bytes += std::max<int64_t>(0, end - std::max(start, readEnd_));
    readEnd_ = std::max(readEnd_, end);

    const int64_t max = progressMax(file.size());
    const int64_t base = ReaderSettings::kStepsPerChunk * ((end - 1) / settings_.chunkSize);
    host_.setProgress(0, max, base);

    bool stoppedAtNul = false;
    const int64_t consumed = cutLines(length, base, max, stoppedAtNul);
    const bool lastChunk = end >= file.size();
    // A NUL inside a chunk, or a chunk too short to hold one whole line,
    // would otherwise bring the next round back to the same bytes for ever:
    // unless this is the last chunk, continue after it and drop the rest.
    const bool skipRest = !lastChunk && (stoppedAtNul || consumed == 0);
    if (!skipRest) load_.readPosition -= length - consumed;
    if (shrank && load_.loadState <= LoadState::interrupted)
        load_.loadState = LoadState::fileShrank;

    const int64_t micros = elapsedMicroseconds(started);
    stats_.microseconds += micros;
    const int64_t millis = micros / 1000;
    load_.totalTimeMs += uint32_t(millis);
    const double bytesLeft = double(file.size() - end);
    const double estimate = bytesLeft * double(millis) / double(length) / 1000.0;
    char text[64];
    std::snprintf(text, sizeof text, "Estim.: %.2fs", estimate);
    host_.setStatus(StatusPanel::times, text);
    return true;
}

int64_t TextLogReader::cutLines(int64_t length, int64_t progressBase, int64_t progressMax,
                                bool& stoppedAtNul) {
    const char* buf = buffer_.data();
    int64_t consumed = 0;
    int64_t lastProgress = 0;
#if OSK_KERNELS_AVX2
    const bool avx2 = usingAvx2Kernels();
    const auto lineEnd = [&](const char* p) {
        return avx2 ? kernels::Avx2Kernels::findLineEnd(p)
                    : kernels::BaselineKernels::findLineEnd(p);
    };
#else
    const auto lineEnd = [](const char* p) { return kernels::BaselineKernels::findLineEnd(p); };
#endif
    for (;;) {
        const int64_t end = lineEnd(buf + consumed) - buf;
        if (buf[end] == '\0') {
            stoppedAtNul = end < length;
            break;
        }
        if (buf[end] == '\r') {
            sink_.handleLine(std::string_view(buf + consumed, size_t(end - consumed)));
            ++stats_.lines;
            consumed = end + 1;
            if (buf[consumed] == '\n') ++consumed;
        } else {
            consumed = end + 1; // a line ended by LF alone is not an event line
        }
        if (stopsReading(load_.loadState)) break;
        if (consumed - lastProgress > settings_.progressStep) {
            lastProgress = consumed;
            const double steps = double(consumed) * ReaderSettings::kStepsPerChunk / double(length);
            host_.setProgress(0, progressMax, progressBase + int64_t(std::nearbyint(steps)));
        }
    }
    return consumed;
}

} // namespace osk
