// The set of the 64 event tags that every event carries.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace osk {

// Tag i is bit i of `bits`. On disk the set is 8 bytes, little-endian: tag i
// is bit (i mod 8) of byte (i div 8); toBytes/fromBytes give that layout on
// any host.
struct EventTagSet {
    uint64_t bits = 0;

    constexpr EventTagSet() = default;
    constexpr explicit EventTagSet(uint64_t b) : bits(b) {}
    constexpr EventTagSet(std::initializer_list<int> tags) {
        for (int t : tags) set(t);
    }

    // Tags outside 0..63 are never present and cannot be set.
    constexpr bool has(int tag) const { return tag >= 0 && tag < 64 && ((bits >> tag) & 1u) != 0; }
    constexpr void set(int tag) {
        if (tag >= 0 && tag < 64) bits |= uint64_t{1} << tag;
    }
    constexpr void clear(int tag) {
        if (tag >= 0 && tag < 64) bits &= ~(uint64_t{1} << tag);
    }
    constexpr void assign(int tag, bool on) { on ? set(tag) : clear(tag); }
    // Every tag of `all` present.
    constexpr bool hasAll(EventTagSet all) const { return (bits & all.bits) == all.bits; }
    // Some tag of `any` present.
    constexpr bool hasAny(EventTagSet any) const { return (bits & any.bits) != 0; }
    constexpr bool empty() const { return bits == 0; }

    void toBytes(uint8_t out[8]) const {
        for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    static EventTagSet fromBytes(const uint8_t in[8]) {
        uint64_t b = 0;
        for (int i = 0; i < 8; ++i) b |= uint64_t{in[i]} << (8 * i);
        return EventTagSet(b);
    }

    friend constexpr bool operator==(EventTagSet, EventTagSet) = default;
};

static_assert(sizeof(EventTagSet) == 8);

} // namespace osk
