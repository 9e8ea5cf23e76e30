#include "persist/SavedLogZlib.h"

#include <algorithm>
#include <cstdint>
#include <zlib.h>

namespace osk {
namespace {

constexpr size_t kChunk = 256 * 1024;
// zlib counts its input and output in 32-bit units.
constexpr size_t kMaxZlibPiece = 1u << 30;

} // namespace

bool deflatePayload(std::span<const uint8_t> payload,
                    const std::function<bool(std::span<const uint8_t>)>& sink) {
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    std::vector<uint8_t> chunk(kChunk);
    bool ok = true;
    int flush = Z_NO_FLUSH;
    do {
        if (zs.avail_in == 0 && flush == Z_NO_FLUSH) {
            const size_t n = std::min(payload.size(), kMaxZlibPiece);
            zs.next_in = const_cast<Bytef*>(payload.data());
            zs.avail_in = uInt(n);
            payload = payload.subspan(n);
            if (payload.empty()) flush = Z_FINISH;
        }
        zs.next_out = chunk.data();
        zs.avail_out = uInt(chunk.size());
        const int rc = deflate(&zs, flush);
        if (rc == Z_STREAM_ERROR) {
            ok = false;
            break;
        }
        const size_t produced = chunk.size() - zs.avail_out;
        if (produced > 0 && !sink(std::span(chunk.data(), produced))) {
            ok = false;
            break;
        }
        if (rc == Z_STREAM_END) break;
    } while (true);
    deflateEnd(&zs);
    return ok;
}

std::vector<uint8_t> deflatePayload(std::span<const uint8_t> payload) {
    std::vector<uint8_t> out;
    deflatePayload(payload, [&out](std::span<const uint8_t> piece) {
        out.insert(out.end(), piece.begin(), piece.end());
        return true;
    });
    return out;
}

struct PayloadInflater::Stream {
    z_stream zs{};
    bool open = false;
};

PayloadInflater::PayloadInflater(size_t maxOutput, size_t expectedOutput)
    : stream_(std::make_unique<Stream>()), maxOutput_(maxOutput), expectedOutput_(expectedOutput) {
    if (inflateInit(&stream_->zs) == Z_OK)
        stream_->open = true;
    else
        status_ = InflateStatus::NotZlib;
}

PayloadInflater::~PayloadInflater() {
    if (stream_->open) inflateEnd(&stream_->zs);
}

InflateStatus PayloadInflater::feed(std::span<const uint8_t> input) {
    z_stream& zs = stream_->zs;
    while (status_ == InflateStatus::NeedInput && !input.empty()) {
        const size_t n = std::min(input.size(), kMaxZlibPiece);
        zs.next_in = const_cast<Bytef*>(input.data());
        zs.avail_in = uInt(n);
        input = input.subspan(n);
        while (status_ == InflateStatus::NeedInput) {
            // Grow the buffer by doubling, but never past the limit. The jump
            // to the expected size waits for output: a file that is no zlib
            // stream costs no large buffer.
            if (out_.size() == zs.total_out && out_.size() < maxOutput_) {
                const size_t expected = out_.empty() ? 0 : expectedOutput_;
                const size_t grown = std::max({kChunk, out_.size() * 2, expected});
                out_.resize(std::min({grown, maxOutput_, out_.size() + kMaxZlibPiece}));
            }
            // At the limit, room for one byte more tells whether the stream
            // still has output or only its end to come.
            uint8_t probe = 0;
            const size_t written = zs.total_out;
            const bool full = out_.size() == written;
            zs.next_out = full ? &probe : out_.data() + written;
            zs.avail_out = full ? 1 : uInt(out_.size() - written);
            const int rc = inflate(&zs, Z_NO_FLUSH);
            if (full && zs.avail_out == 0) {
                status_ = InflateStatus::TooLarge;
                break;
            }
            if (rc == Z_STREAM_END) {
                status_ = InflateStatus::Done;
            } else if (rc == Z_BUF_ERROR) {
                // No progress: more input needed (or more room, handled above).
                if (zs.avail_in == 0) break;
            } else if (rc != Z_OK) {
                status_ = InflateStatus::NotZlib;
            } else if (zs.avail_in == 0 && zs.avail_out != 0) {
                break;
            }
        }
    }
    return status_;
}

std::vector<uint8_t> PayloadInflater::takeOutput() {
    // total_out may count the probe byte of a stream that went past its limit.
    out_.resize(std::min<size_t>(out_.size(), stream_->zs.total_out));
    return std::move(out_);
}

size_t inflateLimitFor(size_t compressedSize) {
    // Saved payloads stay below 2 GiB: their counts and offsets are 32-bit.
    constexpr size_t kMaxPayload = size_t{2} << 30;
    constexpr size_t kRatio = 1040;
    if (compressedSize > kMaxPayload / kRatio) return kMaxPayload;
    return std::min(kMaxPayload, compressedSize * kRatio + 65536);
}

size_t expectedInflatedSize(size_t compressedSize) {
    constexpr size_t kExpectedRatio = 7;
    return compressedSize > SIZE_MAX / kExpectedRatio ? SIZE_MAX : compressedSize * kExpectedRatio;
}

} // namespace osk
