// The fixed front of a saved log (.osk): four bytes of magic and version,
// then, from version 2 on, the 900-byte summary `rlogHeader` that the log
// index reads without decompressing the rest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace osk {

// Magic and version: "OSK" followed by the version byte, read as a
// little-endian u32.
inline constexpr int kOskCurrentVersion = 3;
inline constexpr size_t kOskMagicSize = 4;
inline constexpr size_t kLogHeaderSize = 900;

constexpr uint32_t oskMagic(int version) {
    return uint32_t('O') | uint32_t('S') << 8 | uint32_t('K') << 16 | uint32_t(version) << 24;
}
// The version 1..3 of a saved-log magic, 0 for anything else.
constexpr int oskVersionOf(uint32_t magic) {
    return magic >= oskMagic(1) && magic <= oskMagic(kOskCurrentVersion) ? int(magic >> 24) : 0;
}
// Versions 2 and 3 carry a header; version 1 starts its payload at once.
constexpr bool oskHasHeader(uint32_t magic) {
    const int v = oskVersionOf(magic);
    return v == 2 || v == 3;
}

// Where the zlib payload starts: after the header, or at once for version 1.
constexpr size_t oskPayloadOffset(uint32_t magic) {
    return oskHasHeader(magic) ? kOskMagicSize + kLogHeaderSize : kOskMagicSize;
}

// One summarised boss of a saved log. An entry whose boss id is 0 or less is
// empty.
struct rlogBossEntry {
    int32_t bossId = 0;
    uint16_t count = 0;  // encounters with this boss and these flags in the saved range
    uint8_t flags = 0;   // bit 0 hard mode, bit 1 25-player raid
    uint8_t outcome = 0; // bit 0: at least one of them was a kill

    bool empty() const { return bossId <= 0; }
    bool hardMode() const { return flags & 0x01; }
    bool raid25() const { return flags & 0x02; }
    bool killed() const { return outcome & 0x01; }
    bool operator==(const rlogBossEntry&) const = default;
};

struct rlogHeader {
    static constexpr size_t kSize = kLogHeaderSize;
    static constexpr size_t kBossEntries = 31;
    static constexpr size_t kPlayers = 31;
    static constexpr size_t kPlayerNameCapacity = 16;
    static constexpr size_t kCommentCapacity = 92;

    int32_t timeOfDayMs = 0; // start of the saved range, milliseconds since midnight
    int32_t dayNumber = 0;   // the same instant's day; day 1 is 1 January of year 1
    std::array<rlogBossEntry, kBossEntries> bosses{};
    // Texts hold the stored bytes, undecoded (see headerText): UTF-8 when
    // utf8 is 1, single-byte text otherwise.
    std::array<std::string, kPlayers> players{};
    uint16_t spellNumbering = 0; // 1: the file's spell slots follow the current numbering
    uint8_t utf8 = 0;
    std::string comment;

    bool operator==(const rlogHeader&) const = default;
};

// The 900 bytes of a header; reserved bytes and the unused tails of texts are
// zero, texts longer than their capacity are cut.
std::array<uint8_t, rlogHeader::kSize> encodeLogHeader(const rlogHeader& header);

// Reads a header from the front of `bytes`; false (and `out` untouched) when
// fewer than 900 bytes are given. A text length above its capacity is cut to
// the capacity.
bool decodeLogHeader(std::span<const uint8_t> bytes, rlogHeader& out);

// A stored text of the header as UTF-8, decoded by the header's UTF-8 flag.
std::string headerText(const rlogHeader& header, std::string_view stored);

// The stored form of a UTF-8 text: cut to `capacity` bytes.
std::string storedHeaderText(std::string_view utf8, size_t capacity);

struct LogDateTime {
    int year, month, day;
    int hour, minute, second, millisecond;
};
// False for a header without a date: a version-1 file, an unreadable or
// damaged header (a day outside years 1 to 9999).
bool headerHasDate(const rlogHeader& header);
// The calendar date and time of the header's range start; nullopt when the
// header has no date.
std::optional<LogDateTime> headerDateTime(const rlogHeader& header);

} // namespace osk
