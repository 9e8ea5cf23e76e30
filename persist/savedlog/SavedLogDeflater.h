// Compresses a saved log's payload, handed over in pieces as the save writes
// it, into one zlib stream (RFC 1950) in blocks deflated on parallel threads,
// as parallel gzip tools do: each block of 256 KiB is deflated on its own
// with the 32 KiB before it as dictionary and ends on a sync flush, so the
// blocks join into one deflate stream; their Adler-32 sums are combined into
// the stream's trailer. Any zlib reader reads it, every earlier version of
// the program among them.
//
// The output depends on the payload alone, not on the number of threads or
// their timing. It is about 0.1% larger than one deflate stream of the same
// level. A block that would pack more than a saved log may (see
// kMaxInflationRatio) is deflated again with Huffman codes only, at most 8 to
// 1, so that every file written reads back.
//
// The threads live inside one deflater: started with its second block (a
// payload of one block is deflated on the caller's thread), joined by
// finish() or the destructor. At most two blocks more than threads are in
// flight, so the memory stays a few MiB whatever the payload's size (a save
// of 2.65 M events peaks 3 MB below the load before it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace osk {

class PayloadDeflater {
public:
    using Sink = std::function<bool(std::span<const uint8_t>)>;
    static constexpr size_t kBlockBytes = 256 * 1024;

    // Hands the stream to `sink` in order, piece by piece, from the calling
    // thread. `threads` 0: the hardware's, at most 8.
    explicit PayloadDeflater(Sink sink, unsigned threads = 0);
    ~PayloadDeflater();
    PayloadDeflater(const PayloadDeflater&) = delete;
    PayloadDeflater& operator=(const PayloadDeflater&) = delete;

    // The next bytes of the payload. False once zlib or the sink failed.
    bool write(std::span<const uint8_t> bytes);
    // Deflates what is left and writes the trailer. False when anything
    // failed since the start.
    bool finish();

    // The threads a deflater of `threads` 0 uses.
    static unsigned defaultThreads();

    struct Pool;

private:
    void submitBlock(bool last);

    Sink sink_;
    unsigned threads_;
    std::vector<uint8_t> block_;      // the payload bytes not yet handed to a job
    std::vector<uint8_t> dictionary_; // the last 32 KiB handed over
    uint32_t adler_ = 1;
    bool failed_ = false;
    bool finished_ = false;
    std::unique_ptr<Pool> pool_;
};

// A whole payload through a deflater of the default threads, to `sink`, or
// into memory. False when zlib fails or the sink refuses a piece.
bool deflatePayload(std::span<const uint8_t> payload,
                    const std::function<bool(std::span<const uint8_t>)>& sink);
std::vector<uint8_t> deflatePayload(std::span<const uint8_t> payload);

} // namespace osk
