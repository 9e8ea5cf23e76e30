// The bytes of a saved log's payload as a reader walks them: either the whole
// payload in memory, or a window of a few MiB that an inflater refills, the
// unread tail of the window carried to its front. Streaming keeps a load from
// holding (and first touching) the whole payload: 141 MB for a log of 2.6 M
// events.
#pragma once

#include "persist/savedlog/SavedLogZlib.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace osk {

class PayloadWindow {
public:
    // The largest record a reader asks for whole: a chat line of 65535 bytes
    // after its time and length. A window holds at least this much.
    static constexpr size_t kLargestRecord = 6 + 65535;

    // The whole payload, already in memory.
    explicit PayloadWindow(std::span<const uint8_t> payload)
        : data_(payload.data()), end_(payload.size()), ended_(true) {}

    // The payload as `source` inflates it. `expectedSize` is a guess of the
    // payload's size, used only to size buffers.
    PayloadWindow(PayloadPullInflater& source, size_t capacity, size_t expectedSize)
        : source_(&source), buffer_(std::max(capacity, 2 * kLargestRecord)),
          expectedSize_(expectedSize) {
        data_ = buffer_.data();
    }

    // Makes at least `n` bytes (at most kLargestRecord) available from the
    // position, unless the payload ends first; then bytes() holds the rest.
    bool fill(size_t n) { return available() >= n || refill(n); }

    std::span<const uint8_t> bytes() const { return {data_ + pos_, end_ - pos_}; }
    size_t available() const { return end_ - pos_; }
    void advance(size_t n) { pos_ += std::min(n, available()); }

    // Bytes before the position, from the start of the payload.
    uint64_t position() const { return base_ + pos_; }
    // Bytes of the payload seen so far; its size once ended().
    uint64_t seen() const { return base_ + end_; }
    bool ended() const { return ended_; }
    // The most the payload may hold: its size once ended, else what its
    // source may give at most.
    uint64_t mostSize() const { return ended_ || !source_ ? seen() : source_->maxOutput(); }
    // What may be left after the position: exact once ended, else guessed.
    uint64_t likelyRemaining() const {
        const uint64_t size = ended_ ? seen() : std::max<uint64_t>(seen(), expectedSize_);
        return size - position();
    }

    // Reads and drops the rest of the payload, so that its size is known and
    // the stream's end checked.
    void skipToEnd() {
        while (!ended_) {
            advance(available());
            refill(1);
        }
        advance(available());
    }

private:
    bool refill(size_t n) {
        if (ended_) return false;
        // Carry the unread tail to the front, then inflate behind it.
        const size_t tail = available();
        std::memmove(buffer_.data(), buffer_.data() + pos_, tail);
        base_ += pos_;
        pos_ = 0;
        end_ = tail;
        while (end_ < n && !ended_) {
            const size_t got = source_->read(std::span(buffer_).subspan(end_));
            end_ += got;
            if (got == 0) ended_ = true;
        }
        return end_ >= n;
    }

    PayloadPullInflater* source_ = nullptr;
    std::vector<uint8_t> buffer_;
    const uint8_t* data_ = nullptr;
    uint64_t base_ = 0; // payload offset of data_[0]
    size_t pos_ = 0;
    size_t end_ = 0;
    bool ended_ = false;
    size_t expectedSize_ = 0;
};

} // namespace osk
