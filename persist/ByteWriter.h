// Little-endian writing into a growing byte buffer, the counterpart of
// ByteReader for the program's fixed-layout binary records.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace osk {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

    void u8(uint8_t v) { put(v, 1); }
    void u16(uint16_t v) { put(v, 2); }
    void u32(uint32_t v) { put(v, 4); }
    void i32(int32_t v) { put(uint32_t(v), 4); }
    void u64(uint64_t v) { put(v, 8); }
    void f64(double v) { put(std::bit_cast<uint64_t>(v), 8); }
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }
    void bytes(const uint8_t* data, size_t n) { out_.insert(out_.end(), data, data + n); }

    // A short string of `capacity` bytes after its length byte: the text is
    // cut to the capacity in bytes (possibly inside a multi-byte character)
    // and the unused bytes are zero.
    void shortString(std::string_view text, size_t capacity) {
        const size_t n = text.size() < capacity ? text.size() : capacity;
        u8(uint8_t(n));
        out_.insert(out_.end(), text.begin(), text.begin() + n);
        zeros(capacity - n);
    }

    size_t size() const { return out_.size(); }

private:
    void put(uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) out_.push_back(uint8_t(v >> (8 * i)));
    }

    std::vector<uint8_t>& out_;
};

} // namespace osk
