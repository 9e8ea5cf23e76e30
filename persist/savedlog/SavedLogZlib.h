// The zlib stream of a saved log's payload (RFC 1950 wrapper around
// deflate), through zlib's streaming interface in fixed-size chunks; the
// writing side is persist/savedlog/SavedLogDeflater.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace osk {

enum class InflateStatus : uint8_t {
    Done,      // the stream ended; bytes after it are ignored
    NeedInput, // the stream goes on: feed more
    NotZlib,   // not a zlib stream, or corrupt data
    TooLarge,  // the output would pass its limit
};

// Inflates one zlib stream fed in pieces into a buffer that grows as needed
// up to `maxOutput` bytes. Once the first piece of output came out, the
// buffer grows straight to `expectedOutput` (when that is larger), saving the
// copies of growing by doubling.
class PayloadInflater {
public:
    explicit PayloadInflater(size_t maxOutput, size_t expectedOutput = 0);
    ~PayloadInflater();
    PayloadInflater(const PayloadInflater&) = delete;
    PayloadInflater& operator=(const PayloadInflater&) = delete;

    // Consumes the next piece of the stream. Once the result is anything but
    // NeedInput, later calls return the same result and do nothing.
    InflateStatus feed(std::span<const uint8_t> input);
    InflateStatus status() const { return status_; }
    // The output so far; the whole payload once status() is Done.
    std::vector<uint8_t> takeOutput();

    struct Stream;

private:
    std::unique_ptr<Stream> stream_;
    std::vector<uint8_t> out_;
    size_t maxOutput_;
    size_t expectedOutput_;
    InflateStatus status_ = InflateStatus::NeedInput;
};

// Inflates one zlib stream pulled from `readInput` into buffers the caller
// hands over, so the payload never has to be held whole. `readInput` fills
// the span it gets and returns how many bytes it put there, 0 at the end of
// the input.
class PayloadPullInflater {
public:
    using InputReader = std::function<size_t(std::span<uint8_t>)>;
    PayloadPullInflater(size_t maxOutput, InputReader readInput);
    ~PayloadPullInflater();
    PayloadPullInflater(const PayloadPullInflater&) = delete;
    PayloadPullInflater& operator=(const PayloadPullInflater&) = delete;

    // Writes the next bytes of the payload to `out`, as many as fit while
    // the stream goes on, and returns their number. 0 once status() is
    // anything but NeedInput; a stream whose input ran out early stays at
    // NeedInput (it is cut short).
    size_t read(std::span<uint8_t> out);
    InflateStatus status() const { return status_; }
    // The most it ever gives.
    size_t maxOutput() const { return maxOutput_; }

private:
    std::unique_ptr<PayloadInflater::Stream> stream_;
    InputReader readInput_;
    std::vector<uint8_t> input_;
    size_t maxOutput_;
    bool inputEnded_ = false;
    InflateStatus status_ = InflateStatus::NeedInput;
};

// The Adler-32 checksum of RFC 1950 continued over `bytes` (start with 1),
// as zlib's adler32() gives it.
uint32_t payloadAdler32(uint32_t adler, std::span<const uint8_t> bytes);

// The most a saved payload may unpack to per byte of its stream. Saves pack
// 6 to 9 to 1 (a log of one event repeated, only its time changing, 23 to
// 1); deflate itself packs up to 1032 to 1, so that a 2 MB file could unpack
// to 2 GiB of records, and gigabytes of memory, before it showed as damaged.
inline constexpr size_t kMaxInflationRatio = 32;
// What a zlib stream of `compressedSize` bytes may unpack to: that ratio,
// 64 KiB for any stream, and 2 GiB at most. A stream that goes on past it
// is damaged.
size_t inflateLimitFor(size_t compressedSize);
// What a saved payload of `compressedSize` bytes usually unpacks to, a little
// over: saved logs pack about 6.3 to 1 (106 MB from 16.9 MB on a 2 M event
// log). Sizing the buffer from it once took a whole .osk load of that log
// from 0.80 s to 0.69 s against growing from 256 KiB by doubling.
size_t expectedInflatedSize(size_t compressedSize);

} // namespace osk
