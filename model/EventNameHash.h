// The 16-bit keyword hash and the index that turns a keyword into its event
// kind with one table lookup, never comparing strings.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/Utf8.h"

namespace osk {

namespace detail {

constexpr uint32_t hashStep(uint32_t h, uint32_t codeUnit) noexcept {
    return std::rotl(h, 5) ^ codeUnit;
}

} // namespace detail

// The keyword hash over the UTF-16 code units of text (one unit per byte
// for the ASCII keywords of a log): h = rotl(h, 5) xor unit, result the
// bits 8..23 of h. Case and the leading blank count.
constexpr uint16_t EventNameHash(std::string_view text) noexcept {
    uint32_t h = 0;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            h = detail::hashStep(h, b);
            ++i;
            continue;
        }
        const uint32_t cp = decodeUtf8Lenient(text, i);
        if (cp < 0x10000) {
            h = detail::hashStep(h, cp);
        } else {
            h = detail::hashStep(h, 0xD800 + ((cp - 0x10000) >> 10));
            h = detail::hashStep(h, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return static_cast<uint16_t>(h >> 8);
}

static_assert(EventNameHash(" SPELL_DAMAGE") == 0xFF62);

// Entry h is the kind whose name hashes to h, or kNoKind (255).
using KindIndex = std::array<uint8_t, 65536>;

// Fills index from names (kind i = names[i]) and returns how many names
// landed on an occupied entry; a later name overwrites an earlier one.
int buildKindIndex(std::span<const std::string_view> names, KindIndex& index);

// The index of the 51 event kinds, built on first use and kept for the
// whole run, with the number of duplicate slots its build counted.
struct KindByHashTable {
    KindIndex kinds;
    int duplicates = 0;
};
const KindByHashTable& KindByHash();

// The kind of a keyword (with its leading blank), kNoKind when unknown.
inline uint8_t kindOfKeyword(std::string_view keyword) {
    return KindByHash().kinds[EventNameHash(keyword)];
}

// The start-up warning for duplicate slots, "" when there are none.
std::string duplicateHashMessage(int duplicates);

} // namespace osk
