#include "model/Tokenizer.h"

#include "model/EventKinds.h"
#include "model/EventNameHash.h"
#include "model/Kernels.h"
#include "model/LenientNumber.h"
#include "model/TimeText.h"

#include <bit>
#include <cstring>

namespace osk {

namespace {

// The separator that ends each field; fields 6 to 29 all end with ",".
constexpr std::array<char, kLineFieldSlots> makeSeparators() {
    std::array<char, kLineFieldSlots> s{};
    const char head[] = {'/', ' ', ':', ':', '.', ' '};
    for (int i = 0; i < kLineFieldSlots; ++i) s[i] = i < 6 ? head[i] : ',';
    return s;
}
constexpr std::array<char, kLineFieldSlots> kSeparators = makeSeparators();
// Field 6, the keyword, is the first that a comma ends.
constexpr int kFirstCommaField = 6;

// --- cutting
//
// Lines are cut from bit masks over 64 bytes at a time (bit k for byte k)
// instead of byte by byte: the byte loop took 2000 instructions and 25
// mispredicted branches per line (38% of a load's instructions); 64-byte
// blocks take 690 and 4 (32-byte blocks took 750 and 5.6). The blocks are
// those of model/Kernels.h.

using kernels::kBlock;

// The six numbers of a line's date-time, fields 0 to 5.
struct ClockNumbers {
    int32_t month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
};

// The fixed part of the game's date-time after the day: "HH:MM:SS.mmm ".
constexpr size_t kClockLength = 13;

// Whether the 13 bytes at p read "DD:DD:DD.DDD " with D any decimal digit.
// The caller guarantees 16 readable bytes.
inline bool isGameClock(const char* p) {
#if OSK_KERNELS_SSE2
    // Byte xor pattern is 0 on a separator and 0..9 on a digit (the digits
    // are exactly the bytes whose xor with '0' is below 10); the last three
    // bytes pass whatever they hold.
    const __m128i pattern =
        _mm_setr_epi8('0', '0', ':', '0', '0', ':', '0', '0', '.', '0', '0', '0', ' ', 0, 0, 0);
    const __m128i limit = _mm_setr_epi8(9, 9, 0, 9, 9, 0, 9, 9, 0, 9, 9, 9, 0, -1, -1, -1);
    const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), pattern);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(x, limit), limit)) == 0xFFFF;
#else
    static constexpr char kPattern[] = "00:00:00.000 ";
    for (size_t k = 0; k < kClockLength; ++k) {
        const bool ok = kPattern[k] == '0' ? uint8_t(p[k] - '0') <= 9 : p[k] == kPattern[k];
        if (!ok) return false;
    }
    return true;
#endif
}

// The number of the one or two digits at p[k] ending before `separator`;
// advances k past the separator. -1 for any other bytes.
inline int32_t readShortNumber(const char* p, size_t& k, char separator) {
    const uint32_t first = uint32_t(uint8_t(p[k])) - '0';
    if (first > 9) return -1;
    if (p[k + 1] == separator) {
        k += 2;
        return int32_t(first);
    }
    const uint32_t second = uint32_t(uint8_t(p[k + 1])) - '0';
    if (second > 9 || p[k + 2] != separator) return -1;
    k += 3;
    return int32_t(first * 10 + second);
}

// Cuts fields 0 to 5 of a line that starts as the game writes it,
// "M/D HH:MM:SS.mmm " with a month and day of one or two digits, and reads
// their numbers on the way. Returns the position after the blank ending
// field 5, or 0 when the line starts otherwise (the general cut takes it
// then). Digits hold no separator, quote or backslash, so the general cut
// gives these same fields. Replacing the head masks and the six field
// reads saved 188 instructions per line.
size_t cutGameTimestamp(const char* p, size_t size, LineFields& out, ClockNumbers& clock) {
    // The longest such start, "MM/DD " and 16 bytes for isGameClock.
    if (size < 22) return 0;
    size_t k = 0;
    clock.month = readShortNumber(p, k, '/');
    if (clock.month < 0) return 0;
    const size_t dayAt = k;
    clock.day = readShortNumber(p, k, ' ');
    if (clock.day < 0 || !isGameClock(p + k)) return 0;
    const auto two = [&](size_t at) {
        return int32_t(p[at] - '0') * 10 + int32_t(p[at + 1] - '0');
    };
    clock.hour = two(k);
    clock.minute = two(k + 3);
    clock.second = two(k + 6);
    clock.ms = two(k + 9) * 10 + int32_t(p[k + 11] - '0');
    out.field[0] = std::string_view(p, dayAt - 1);
    out.field[1] = std::string_view(p + dayAt, k - dayAt - 1);
    out.field[2] = std::string_view(p + k, 2);
    out.field[3] = std::string_view(p + k + 3, 2);
    out.field[4] = std::string_view(p + k + 6, 2);
    out.field[5] = std::string_view(p + k + 9, 3);
    return k + kClockLength;
}

// Cuts fields 0 to 5 when the first 32 bytes of the line hold their six
// separators and no double quote before the last of them, as every line
// the game writes does: then each field simply ends at the first
// separator of its own after its start. Returns the position after the
// sixth separator, or 0 when the line has another shape (the byte loop
// cuts it then). 100 instructions per line instead of 350 for the byte loop.
size_t cutTimestampFields(const char* p, size_t size, LineFields& out) {
    const kernels::Block64 head(p, 0, size);
    const auto first32 = [&](char c) { return head.bitsOf(c) & 0xFFFFFFFFu; };
    const uint64_t slash = first32('/'), blank = first32(' '), colon = first32(':');
    const uint64_t dot = first32('.');
    const std::array<uint64_t, kFirstCommaField> ends = {slash, blank, colon, colon, dot, blank};
    size_t start = 0;
    for (int n = 0; n < kFirstCommaField; ++n) {
        const uint64_t ahead = ends[n] >> start; // start <= 32
        if (ahead == 0) return 0;
        const size_t end = start + size_t(std::countr_zero(ahead));
        out.field[n] = std::string_view(p + start, end - start);
        start = end + 1;
    }
    const uint64_t quotesBefore = first32('"') & ((uint64_t{1} << start) - 1);
    return quotesBefore == 0 ? start : 0;
}

constexpr int kMinFields = 13;
// Field 10 holds raid flags ("0x0") in the 4.2 format and a GUID of 18
// characters in the previous one.
constexpr size_t kRaidFlagsMaxLength = 10;
constexpr int32_t kMaxDayDifference = 100;

struct LineTimestamp {
    int32_t day = 0;     // calendar day number
    int32_t msOfDay = 0; // milliseconds since midnight
};

bool inRange(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

// readStrictDecimal for the fields of a timestamp, which the game writes
// with one to three digits: read without a loop (45 instructions less per
// line).
[[gnu::always_inline]] inline bool readClockNumber(std::string_view text, int32_t& value) {
    const auto digit = [&](size_t k) { return uint32_t(uint8_t(text[k])) - '0'; };
    const size_t size = text.size();
    if (size == 0 || size > 3) return readStrictDecimal(text, value);
    const uint32_t last = digit(size - 1);
    const uint32_t tens = size >= 2 ? digit(size - 2) : 0;
    const uint32_t hundreds = size == 3 ? digit(0) : 0;
    if (last > 9 || tens > 9 || hundreds > 9) return false;
    value = int32_t(hundreds * 100 + tens * 10 + last);
    return true;
}

// Fields 0..5 as numbers; false when a field is not a decimal number.
bool readClockFields(const LineFields& f, ClockNumbers& out) {
    return readClockNumber(f[0], out.month) && readClockNumber(f[1], out.day) &&
           readClockNumber(f[2], out.hour) && readClockNumber(f[3], out.minute) &&
           readClockNumber(f[4], out.second) && readClockNumber(f[5], out.ms);
}

// The numbers as a date-time of `year`; false when they are not a valid
// date-time (a day that does not exist in that month of that year among
// them).
bool readTimestamp(const ClockNumbers& c, int year, DayNumberMemo& lastDay, LineTimestamp& out) {
    if (!inRange(c.hour, 0, 23) || !inRange(c.minute, 0, 59) || !inRange(c.second, 0, 59) ||
        !inRange(c.ms, 0, 999))
        return false;
    out.day = lastDay.of(year, c.month, c.day);
    if (out.day == 0) return false;
    out.msOfDay = ((c.hour * 60 + c.minute) * 60 + c.second) * 1000 + c.ms;
    return true;
}

// No byte of the text has its high bit set; eight bytes per test.
bool isAscii(std::string_view text) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t bytesOr = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        bytesOr |= word;
    }
    for (; i < text.size(); ++i) bytesOr |= uint8_t(text[i]);
    return (bytesOr & kHighBits) == 0;
}

// Whether field 10 is short enough to be raid flags; counts UTF-16 code
// units only when the bytes alone cannot tell.
bool isFormat42(std::string_view field10) {
    if (field10.size() <= kRaidFlagsMaxLength) return true;
    // ASCII text has one code unit per byte. In the previous format this
    // field is a GUID on every line, and counting its code units one by one
    // cost 150 instructions per line.
    if (isAscii(field10)) return false;
    return utf16Length(field10) <= kRaidFlagsMaxLength;
}

// Event time of a line; sets the load state tooLong when its day lies outside
// the 100 days after the base date.
int32_t eventTime(const LineTimestamp& ts, LoadedLog& log) {
    if (log.events.empty()) {
        log.timeBase.date = ts.day;
        log.timeBase.minute = ts.msOfDay - ts.msOfDay % 60000;
    }
    const int32_t days = ts.day - log.timeBase.date;
    if (days < 0 || days >= kMaxDayDifference) {
        log.load.loadState = LoadState::tooLong;
        return 0;
    }
    // Integer division truncates toward zero, as the time unit requires: a
    // negative offset on the next day stays on the later side.
    return (ts.msOfDay - log.timeBase.minute) / 10 + days * kDayCentiseconds;
}

// EventNameHash of field 6. Keywords are ASCII, one code unit per byte:
// hashing every byte and testing once at the end whether one was not ASCII
// saves a test per byte (20 instructions per line). Four bytes per step,
// their high bits gathered from one word load: 92 -> 50 instructions per
// line.
uint16_t keywordHash(std::string_view keyword) {
    const char* p = keyword.data();
    const size_t size = keyword.size();
    uint32_t h = 0;
    uint32_t bytesOr = 0;
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        uint32_t word;
        std::memcpy(&word, p + i, sizeof word);
        bytesOr |= word;
        for (size_t k = 0; k < 4; ++k) h = detail::hashStep(h, uint8_t(p[i + k]));
    }
    for (; i < size; ++i) {
        bytesOr |= uint8_t(p[i]);
        h = detail::hashStep(h, uint8_t(p[i]));
    }
    return (bytesOr & 0x80808080u) == 0 ? uint16_t(h >> 8) : EventNameHash(keyword);
}

// The keyword hash of SPELL_CAST_FAILED, which no other kind shares: the
// drop test compares it instead of looking the kind up (10 instructions per
// line).
constexpr uint16_t kFailedCastHash = EventNameHash(EventKinds[EventKind::SPELL_CAST_FAILED].name);
constexpr bool failedCastHashIsUnique() {
    for (const rEventValue& row : EventKinds)
        if (row.id != EventKind::SPELL_CAST_FAILED && EventNameHash(row.name) == kFailedCastHash)
            return false;
    return true;
}
static_assert(failedCastHashIsUnique());

[[gnu::noinline]] LineStatus readError(LoadedLog& log) {
    log.load.countReadError();
    return LineStatus::ReadError;
}

[[gnu::noinline]] LineStatus timestampError(LoadedLog& log) {
    log.load.recordTimestampError(log.load.maxTime);
    return LineStatus::TimestampError;
}

// From the keyword on every field ends with a comma, which separates while
// the quote switch is off. The switch flips at each double quote not
// preceded by a backslash, so over a block it stands at the running xor of
// those quotes, plus its state before the block. Cuts from byte i, where
// field n starts at `start` and the switch stands at `quoted`.
template <class Kernels>
inline void cutCommaFieldsWith(const char* p, size_t size, size_t i, bool quoted, int n,
                               size_t start, LineFields& out) {
    uint64_t switchOn = quoted ? ~uint64_t{0} : 0;                // all bits
    uint64_t backslashBefore = i > 0 && p[i - 1] == '\\' ? 1 : 0; // the byte before the block
    // Fields are written through a slot pointer and start pointer rather
    // than indexes: 56 instructions per line less.
    std::string_view* slot = &out.field[size_t(n)];
    std::string_view* const lastSlot = &out.field[kLineFieldSlots - 1];
    const char* fieldStart = p + start;
    const auto cutAt = [&](const char* end) {
        *slot = std::string_view(fieldStart, size_t(end - fieldStart));
        fieldStart = end + 1;
    };
    for (; i < size; i += kBlock) {
        const typename Kernels::Block block(p, i, size);
        const uint64_t backslashes = block.bitsOf('\\');
        const uint64_t flips = block.bitsOf('"') & ~(backslashes << 1 | backslashBefore);
        const uint64_t quotedAt = Kernels::prefixXor(flips) ^ switchOn;
        switchOn = 0 - (quotedAt >> 63);
        backslashBefore = backslashes >> 63;
        const char* blockStart = p + i;
        uint64_t commas = block.bitsOf(',') & ~quotedAt;
        if constexpr (Kernels::kCountsBits) {
            // A block whose commas leave the last slot free needs no test
            // per comma.
            if (std::popcount(commas) <= lastSlot - slot) {
                for (; commas != 0; commas &= commas - 1, ++slot)
                    cutAt(blockStart + unsigned(std::countr_zero(commas)));
                continue;
            }
        }
        for (; commas != 0; commas &= commas - 1) {
            cutAt(blockStart + unsigned(std::countr_zero(commas)));
            if (slot == lastSlot) {
                out.count = kLineFieldSlots; // fields after the thirtieth are ignored
                return;
            }
            ++slot;
        }
    }
    *slot = std::string_view(fieldStart, size_t(p + size - fieldStart));
    out.count = int(slot - out.field.data()) + 1;
}

// cutLine with the kernels of one instruction set; true when fields 0 to 5
// had the game's shape and `clock` holds their numbers.
template <class Kernels>
inline bool cutFieldsWith(std::string_view line, LineFields& out, ClockNumbers& clock) {
    const char* p = line.data();
    const size_t size = line.size();
    int n = 0;
    size_t start = 0;
    bool quoted = false;
    size_t i = cutGameTimestamp(p, size, out, clock);
    const bool clockRead = i != 0;
    if (!clockRead) i = cutTimestampFields(p, size, out);
    if (i != 0) {
        n = kFirstCommaField;
        start = i;
    }
    // The timestamp fields of other lines, each with its own separator.
    for (; i < size && n < kFirstCommaField; ++i) {
        const char c = p[i];
        if (!quoted && c == kSeparators[n]) {
            out.field[n] = std::string_view(p + start, i - start);
            start = i + 1;
            ++n;
        } else if (c == '"' && (i == 0 || p[i - 1] != '\\')) {
            quoted = !quoted;
        }
    }
    cutCommaFieldsWith<Kernels>(p, size, i, quoted, n, start, out);
    return clockRead;
}

bool cutFieldsBaseline(std::string_view line, LineFields& out, ClockNumbers& clock) {
    return cutFieldsWith<kernels::BaselineKernels>(line, out, clock);
}

#if OSK_KERNELS_AVX2
// The whole cut in one function (flattened), called straight from
// parseLine: two more call levels cost 22 instructions per line.
OSK_TARGET_AVX2 __attribute__((flatten)) bool cutFieldsAvx2(std::string_view line, LineFields& out,
                                                            ClockNumbers& clock) {
    return cutFieldsWith<kernels::Avx2Kernels>(line, out, clock);
}
#endif

// cutFieldsWith on the best path of the processor, or the one a test chose.
[[gnu::always_inline]] inline bool cutFields(std::string_view line, LineFields& out,
                                             ClockNumbers& clock) {
#if OSK_KERNELS_AVX2
    if (usingAvx2Kernels()) return cutFieldsAvx2(line, out, clock);
#endif
    return cutFieldsBaseline(line, out, clock);
}

} // namespace

void cutLine(std::string_view line, LineFields& out) noexcept {
    ClockNumbers unused;
    (void)cutFields(line, out, unused);
}

size_t utf16Length(std::string_view text) noexcept {
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++units;
            ++i;
            continue;
        }
        units += decodeUtf8Lenient(text, i) >= 0x10000 ? 2 : 1;
    }
    return units;
}

LineStatus LineParser::parseLine(std::string_view line, LoadedLog& log, const AppContext& app) {
    LineFields& f = fields_;
    ClockNumbers clock;
    const bool clockRead = cutFields(line, f, clock);

    const uint16_t hash = f.count > 6 ? keywordHash(f.field[6]) : 0;
    if (f.count > 6 && log.load.dropFailedCasts && hash == kFailedCastHash)
        return LineStatus::DroppedFailedCast;
    if (f.count < kMinFields) return readError(log);

    const bool format42 = isFormat42(f.field[10]);
    LineTimestamp ts;
    if (!clockRead && !readClockFields(f, clock)) return readError(log);
    if (!readTimestamp(clock, app.year, lastDay_, ts)) return readError(log);
    const int32_t time = eventTime(ts, log);
    if (stopsReading(log.load.loadState)) return LineStatus::Stopped;
    if (time < log.load.maxTime) return timestampError(log);
    log.load.maxTime = time;

    pEvent e;
    if (!constructEvent(f, format42, time, hash, log, e)) return readError(log);
    log.events.push_back(e);
    log.eventTypes.countEvent(e.kind);
    return LineStatus::Event;
}

} // namespace osk
