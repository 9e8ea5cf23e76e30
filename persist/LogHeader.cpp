/*
 * Converts the 900-byte summary of a saved log between its stored bytes and rlogHeader, and turns
 * its raw texts and day number into UTF-8 and a calendar date. Encoder and decoder must step
 * through the same fields and gaps in the same order. Texts pass through both undecoded;
 * headerText picks the character set afterwards from the header's flag.
 */
#include "persist/LogHeader.h"

#include "model/TextCodec.h"
#include "persist/ByteReader.h"
#include "persist/ByteWriter.h"

#include <chrono>
#include <vector>

namespace osk {
namespace {

// Byte offsets of the layout, checked by the writer.
constexpr size_t kReservedAfterDate = 16;
constexpr size_t kPlayersOffset = 272;
constexpr size_t kSpellNumberingOffset = 800;
constexpr size_t kCommentOffset = 804;

// Day number of 1 January 1970, the epoch of std::chrono::sys_days.
constexpr int32_t kDayNumberOfUnixEpoch = 719163;
// Day number of 31 December 9999; later "dates" are damage.
constexpr int32_t kLastDayNumber = 3652059;
constexpr int32_t kMsPerDay = 86400000;

} // namespace

std::array<uint8_t, rlogHeader::kSize> encodeLogHeader(const rlogHeader& h) {
    std::vector<uint8_t> buf;
    buf.reserve(rlogHeader::kSize);
    ByteWriter w(buf);
    w.i32(h.timeOfDayMs);
    w.i32(h.dayNumber);
    w.zeros(kReservedAfterDate);
    for (const rlogBossEntry& b : h.bosses) {
        w.i32(b.bossId);
        w.u16(b.count);
        w.u8(b.flags);
        w.u8(b.outcome);
    }
    for (const std::string& name : h.players) w.shortString(name, rlogHeader::kPlayerNameCapacity);
    // The 31 names of 17 bytes each start at 272 and end at 799; this byte brings spellNumbering
    // to 800.
    w.zeros(1);
    w.u16(h.spellNumbering);
    w.u8(h.utf8);
    w.zeros(1);
    w.shortString(h.comment, rlogHeader::kCommentCapacity);
    w.zeros(3);

    std::array<uint8_t, rlogHeader::kSize> out{};
    // The copy is bounded by buf alone, so the writes above must not add up to more than 900
    // bytes.
    std::copy(buf.begin(), buf.end(), out.begin());
    return out;
}

bool decodeLogHeader(std::span<const uint8_t> bytes, rlogHeader& out) {
    if (bytes.size() < rlogHeader::kSize) return false;
    ByteReader r(bytes.first(rlogHeader::kSize));
    // Filled apart from out, so a failed read leaves the caller's header as it was.
    rlogHeader h;
    h.timeOfDayMs = r.i32();
    h.dayNumber = r.i32();
    r.skip(kReservedAfterDate);
    for (rlogBossEntry& b : h.bosses) {
        b.bossId = r.i32();
        b.count = r.u16();
        b.flags = r.u8();
        b.outcome = r.u8();
    }
    for (std::string& name : h.players) name = r.shortString(rlogHeader::kPlayerNameCapacity);
    r.skip(1);
    h.spellNumbering = r.u16();
    h.utf8 = r.u8();
    r.skip(1);
    h.comment = r.shortString(rlogHeader::kCommentCapacity);
    if (!r.ok()) return false;
    out = std::move(h);
    return true;
}

std::string headerText(const rlogHeader& header, std::string_view stored) {
    return header.utf8 == 1 ? lenientUtf8(stored) : cp1252ToUtf8(stored);
}

std::string storedHeaderText(std::string_view utf8, size_t capacity) {
    return std::string(utf8.substr(0, capacity));
}

bool headerHasDate(const rlogHeader& header) {
    return header.dayNumber > 0 && header.dayNumber <= kLastDayNumber;
}

std::optional<LogDateTime> headerDateTime(const rlogHeader& header) {
    if (!headerHasDate(header)) return std::nullopt;
    using namespace std::chrono;
    // Day 719163 gives 0, which is 1 January 1970. The date check above keeps the year within 1 to
    // 9999.
    const year_month_day ymd{sys_days{days{header.dayNumber - kDayNumberOfUnixEpoch}}};
    // A time outside the day counts as midnight and the date is kept. 3723004 ms splits into 1 h,
    // 2 min, 3 s and 4 ms.
    const int32_t ms =
        header.timeOfDayMs < 0 || header.timeOfDayMs >= kMsPerDay ? 0 : header.timeOfDayMs;
    return LogDateTime{int(ymd.year()),
                       int(unsigned(ymd.month())),
                       int(unsigned(ymd.day())),
                       ms / 3600000,
                       ms / 60000 % 60,
                       ms / 1000 % 60,
                       ms % 1000};
}

static_assert(kPlayersOffset == 8 + kReservedAfterDate + rlogHeader::kBossEntries * 8);
// 272 + 31 * 17 + 1 = 800. These checks compare constants only and do not notice a changed order
// of calls in the encoder or decoder.
static_assert(kSpellNumberingOffset ==
              kPlayersOffset + rlogHeader::kPlayers * (1 + rlogHeader::kPlayerNameCapacity) + 1);
static_assert(kCommentOffset == kSpellNumberingOffset + 4);
static_assert(kCommentOffset + 1 + rlogHeader::kCommentCapacity + 3 == rlogHeader::kSize);

} // namespace osk
