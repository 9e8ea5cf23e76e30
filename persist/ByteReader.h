// Bounds-checked little-endian reading of a byte buffer. Every binary file the
// program reads (saved-log headers, the log index cache, ...) goes through it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace osk {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // A read that would run past the end returns zero (or an empty string),
    // moves to the end and marks the reader failed; later reads fail too.
    uint8_t u8() { return uint8_t(take(1)); }
    uint16_t u16() { return uint16_t(take(2)); }
    uint32_t u32() { return uint32_t(take(4)); }
    int32_t i32() { return int32_t(uint32_t(take(4))); }
    uint64_t u64() { return take(8); }
    double f64() { return std::bit_cast<double>(take(8)); }

    // A short string: a length byte n and `capacity` bytes of which the first
    // n are the text. A length above the capacity is cut to the capacity: the
    // stored bytes are all there is. Returns the stored bytes, undecoded.
    std::string shortString(size_t capacity) {
        const size_t n = u8();
        if (!has(capacity)) return fail(), std::string();
        const char* text = reinterpret_cast<const char*>(bytes_.data() + pos_);
        pos_ += capacity;
        return std::string(text, n < capacity ? n : capacity);
    }

    void skip(size_t n) {
        if (!has(n)) return fail();
        pos_ += n;
    }

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }

private:
    bool has(size_t n) const { return ok_ && n <= bytes_.size() - pos_; }
    void fail() {
        ok_ = false;
        pos_ = bytes_.size();
    }
    uint64_t take(size_t n) {
        if (!has(n)) return fail(), 0;
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= uint64_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace osk
