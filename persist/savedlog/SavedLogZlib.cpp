#include "persist/savedlog/SavedLogZlib.h"

#include "model/Kernels.h"

#include <algorithm>
#include <cstdint>
#include <zlib.h>

namespace osk {
namespace {

constexpr size_t kChunk = 256 * 1024;
// What a pull inflater reads from its input at a time.
constexpr size_t kReadPiece = 1024 * 1024;
// zlib counts its input and output in 32-bit units.
constexpr size_t kMaxZlibPiece = 1u << 30;

constexpr uint32_t kAdlerModulus = 65521;
// The most bytes whose sums cannot overflow 32 bits before the modulo.
constexpr size_t kAdlerRun = 5552;

uint32_t adler32Scalar(uint32_t a, uint32_t b, const uint8_t* p, size_t n) {
    while (n > 0) {
        const size_t run = std::min(n, kAdlerRun);
        for (size_t i = 0; i < run; ++i) {
            a += p[i];
            b += a;
        }
        a %= kAdlerModulus;
        b %= kAdlerModulus;
        p += run;
        n -= run;
    }
    return b << 16 | a;
}

#if OSK_KERNELS_SSE2
uint64_t sumOfLanes(__m128i v) {
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    return uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
}

// Sixteen bytes per step: the byte sum through SAD, the weighted sum (16
// for the first byte down to 1 for the last) through multiply-add, and the
// sum of the running byte sums before each step, which adds 16 times to b.
uint32_t adler32Sse2(uint32_t adler, const uint8_t* p, size_t n) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (n >= 16) {
        const size_t steps = std::min(n, kAdlerRun) / 16;
        __m128i bytes = zero, before = zero, weighted = zero;
        for (size_t k = 0; k < steps; ++k, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            before = _mm_add_epi32(before, bytes);
            bytes = _mm_add_epi32(bytes, _mm_sad_epu8(v, zero));
            weighted =
                _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), firstWeights));
            weighted =
                _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), lastWeights));
        }
        n -= steps * 16;
        const uint64_t runBytes = steps * 16;
        b = uint32_t((b + uint64_t(a) * runBytes + 16 * sumOfLanes(before) + sumOfLanes(weighted)) %
                     kAdlerModulus);
        a = uint32_t((a + sumOfLanes(bytes)) % kAdlerModulus);
    }
    return adler32Scalar(a, b, p, n);
}
#endif

} // namespace

uint32_t payloadAdler32(uint32_t adler, std::span<const uint8_t> bytes) {
#if OSK_KERNELS_SSE2
    return adler32Sse2(adler, bytes.data(), bytes.size());
#else
    return adler32Scalar(adler & 0xFFFF, adler >> 16, bytes.data(), bytes.size());
#endif
}

struct PayloadInflater::Stream {
    z_stream zs{};
    bool open = false;
    // zlib's own check of the stream's Adler-32 is turned off and done here:
    // its byte-by-byte sum took 11% of a saved-log load's instructions
    // (a sixth of inflate's), the SSE2 sum a tenth of that.
    bool checkHere = false;
    uint32_t adler = 1;      // of the output so far
    uint32_t lastFourIn = 0; // the last four bytes inflate consumed, in order
    void noteOutput(const uint8_t* from, const uint8_t* to) {
        adler = payloadAdler32(adler, std::span(from, to));
    }
    void noteInput(const uint8_t* from, const uint8_t* to) {
        if (to - from >= 4) from = to - 4;
        for (; from < to; ++from) lastFourIn = lastFourIn << 8 | *from;
    }
    // At the end of the stream inflate stops right after its trailer, the
    // big-endian Adler-32 of the output.
    bool trailerMatches() const { return !checkHere || lastFourIn == adler; }

    // False when zlib could not set the stream up.
    bool start() {
        open = inflateInit(&zs) == Z_OK;
        checkHere = open && inflateValidate(&zs, 0) == Z_OK;
        return open;
    }
    ~Stream() {
        if (open) inflateEnd(&zs);
    }
};

PayloadInflater::PayloadInflater(size_t maxOutput, size_t expectedOutput)
    : stream_(std::make_unique<Stream>()), maxOutput_(maxOutput), expectedOutput_(expectedOutput) {
    if (!stream_->start()) status_ = InflateStatus::NotZlib;
}

PayloadInflater::~PayloadInflater() = default;

namespace {

// One call of inflate from the stream's pending input into `room`. An empty
// room (the output is at its limit) gets a one-byte probe that tells whether
// the stream still has output or only its end to come. Sets `stalled` when
// nothing more can come out without more input.
InflateStatus inflateStep(PayloadInflater::Stream& s, std::span<uint8_t> room, bool& stalled) {
    z_stream& zs = s.zs;
    uint8_t probe = 0;
    const bool full = room.empty();
    zs.next_out = full ? &probe : room.data();
    zs.avail_out = full ? 1 : uInt(std::min(room.size(), kMaxZlibPiece));
    const uint8_t* inBefore = zs.next_in;
    const uint8_t* outBefore = zs.next_out;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    stalled = false;
    if (full && zs.avail_out == 0) return InflateStatus::TooLarge;
    s.noteInput(inBefore, zs.next_in);
    s.noteOutput(outBefore, zs.next_out);
    if (rc == Z_STREAM_END)
        return s.trailerMatches() ? InflateStatus::Done : InflateStatus::NotZlib;
    if (rc == Z_BUF_ERROR) {
        // No progress: more input needed (or more room, which the caller gives).
        stalled = zs.avail_in == 0;
    } else if (rc != Z_OK) {
        return InflateStatus::NotZlib;
    } else {
        stalled = zs.avail_in == 0 && zs.avail_out != 0;
    }
    return InflateStatus::NeedInput;
}

} // namespace

InflateStatus PayloadInflater::feed(std::span<const uint8_t> input) {
    z_stream& zs = stream_->zs;
    while (status_ == InflateStatus::NeedInput && !input.empty()) {
        const size_t n = std::min(input.size(), kMaxZlibPiece);
        zs.next_in = const_cast<Bytef*>(input.data());
        zs.avail_in = uInt(n);
        input = input.subspan(n);
        bool stalled = false;
        while (status_ == InflateStatus::NeedInput && !stalled) {
            // Grow the buffer by doubling, but never past the limit. The jump
            // to the expected size waits for output: a file that is no zlib
            // stream costs no large buffer.
            if (out_.size() == zs.total_out && out_.size() < maxOutput_) {
                const size_t expected = out_.empty() ? 0 : expectedOutput_;
                const size_t grown = std::max({kChunk, out_.size() * 2, expected});
                out_.resize(std::min({grown, maxOutput_, out_.size() + kMaxZlibPiece}));
            }
            const size_t written = zs.total_out;
            status_ = inflateStep(*stream_, std::span(out_).subspan(written), stalled);
        }
    }
    return status_;
}

PayloadPullInflater::PayloadPullInflater(size_t maxOutput, InputReader readInput)
    : stream_(std::make_unique<PayloadInflater::Stream>()), readInput_(std::move(readInput)),
      input_(kReadPiece), maxOutput_(maxOutput) {
    if (!stream_->start()) status_ = InflateStatus::NotZlib;
}

PayloadPullInflater::~PayloadPullInflater() = default;

size_t PayloadPullInflater::read(std::span<uint8_t> out) {
    z_stream& zs = stream_->zs;
    size_t produced = 0;
    while (status_ == InflateStatus::NeedInput && produced < out.size()) {
        if (zs.avail_in == 0) {
            const size_t got = inputEnded_ ? 0 : readInput_(input_);
            if (got == 0) {
                inputEnded_ = true;
                break;
            }
            zs.next_in = input_.data();
            zs.avail_in = uInt(got);
        }
        const size_t room = std::min(out.size() - produced, maxOutput_ - size_t(zs.total_out));
        const size_t before = zs.total_out;
        bool stalled = false;
        status_ = inflateStep(*stream_, out.subspan(produced, room), stalled);
        // A probe that found output past the limit wrote nothing of `out`.
        if (status_ != InflateStatus::TooLarge) produced += zs.total_out - before;
    }
    return produced;
}

std::vector<uint8_t> PayloadInflater::takeOutput() {
    // total_out may count the probe byte of a stream that went past its limit.
    out_.resize(std::min<size_t>(out_.size(), stream_->zs.total_out));
    return std::move(out_);
}

size_t inflateLimitFor(size_t compressedSize) {
    // Saved payloads stay below 2 GiB: their counts and offsets are 32-bit.
    constexpr size_t kMaxPayload = size_t{2} << 30;
    if (compressedSize > kMaxPayload / kMaxInflationRatio) return kMaxPayload;
    return std::min(kMaxPayload, compressedSize * kMaxInflationRatio + 65536);
}

size_t expectedInflatedSize(size_t compressedSize) {
    constexpr size_t kExpectedRatio = 7;
    return compressedSize > SIZE_MAX / kExpectedRatio ? SIZE_MAX : compressedSize * kExpectedRatio;
}

} // namespace osk
