#include "ingest/TextLogReader.h"

#include "model/Tokenizer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OSK_LINE_END_AVX2 1
#define OSK_TARGET_AVX2 __attribute__((target("avx2,bmi")))
#include <immintrin.h>
#else
#define OSK_LINE_END_AVX2 0
#endif

namespace osk {
namespace {

using Clock = std::chrono::steady_clock;

int64_t elapsedMicroseconds(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - since).count();
}

// Lines end at CR (complete), LF (consumed, not handled) or NUL (end of
// the usable buffer).
inline bool isLineEnd(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

// The buffer holds this many readable bytes after the NUL that ends the
// chunk, so the line-end searches may load 64 bytes at any position before
// it.
constexpr size_t kScanPadding = 64;

// The first CR, LF or NUL at or after p; the chunk's terminating NUL stops
// it at the latest. 32 bytes per step, each byte tested once for "at most
// CR" (max with 13, compare) instead of three compares per 16 bytes: the
// reader's line loop went from 160 to 115 instructions per line. The rare
// other bytes up to 13 (tab, other control bytes) are skipped one by one.
inline const char* findLineEnd(const char* p) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const auto atMostCr = [&](const char* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return _mm_cmpeq_epi8(_mm_max_epu8(v, cr), cr);
    };
    for (;; p += 32) {
        const __m128i low = atMostCr(p), high = atMostCr(p + 16);
        if (_mm_movemask_epi8(_mm_or_si128(low, high)) == 0) continue;
        uint32_t candidates = uint32_t(_mm_movemask_epi8(low)) | uint32_t(_mm_movemask_epi8(high))
                                                                     << 16;
        for (; candidates != 0; candidates &= candidates - 1) {
            const char* at = p + std::countr_zero(candidates);
            if (isLineEnd(*at)) return at;
        }
    }
#else
    while (!isLineEnd(*p)) ++p;
    return p;
#endif
}

#if OSK_LINE_END_AVX2
// findLineEnd 64 bytes per step, for processors that cut lines with AVX2:
// the reader's line loop went from 115 to 81 instructions per line.
OSK_TARGET_AVX2 const char* findLineEndAvx2(const char* p) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const auto atMostCr = [&](const char* q) OSK_TARGET_AVX2 {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        return _mm256_cmpeq_epi8(_mm256_max_epu8(v, cr), cr);
    };
    for (;; p += 64) {
        const __m256i low = atMostCr(p), high = atMostCr(p + 32);
        if (_mm256_movemask_epi8(_mm256_or_si256(low, high)) == 0) continue;
        uint64_t candidates = uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
                              uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32;
        for (; candidates != 0; candidates &= candidates - 1) {
            const char* at = p + std::countr_zero(candidates);
            if (isLineEnd(*at)) return at;
        }
    }
}
#endif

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
    host_.setStatus(2, "Parsing events... Press esc to stop");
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
    host_.setStatus(1, text);
    return true;
}

int64_t TextLogReader::cutLines(int64_t length, int64_t progressBase, int64_t progressMax,
                                bool& stoppedAtNul) {
    const char* buf = buffer_.data();
    int64_t consumed = 0;
    int64_t lastProgress = 0;
#if OSK_LINE_END_AVX2
    const bool avx2 = cuttingWithAvx2();
    const auto lineEnd = [&](const char* p) { return avx2 ? findLineEndAvx2(p) : findLineEnd(p); };
#else
    const auto lineEnd = [](const char* p) { return findLineEnd(p); };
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
        if (load_.loadState > LoadState::interrupted) break;
        if (consumed - lastProgress > settings_.progressStep) {
            lastProgress = consumed;
            const double steps = double(consumed) * ReaderSettings::kStepsPerChunk / double(length);
            host_.setProgress(0, progressMax, progressBase + int64_t(std::nearbyint(steps)));
        }
    }
    return consumed;
}

} // namespace osk
