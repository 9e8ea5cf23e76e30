#include "model/Tokenizer.h"

#include "model/EventKinds.h"
#include "model/EventNameHash.h"
#include "model/LenientNumber.h"
#include "model/TimeText.h"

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

// Fields 0..5 as a date-time of `year`; false when a field is not a decimal
// number or the combination is not a valid date-time (a day that does not
// exist in that month of that year among them).
bool readTimestamp(const LineFields& f, int year, LineTimestamp& out) {
    int32_t month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    if (!readStrictDecimal(f[0], month) || !readStrictDecimal(f[1], day) ||
        !readStrictDecimal(f[2], hour) || !readStrictDecimal(f[3], minute) ||
        !readStrictDecimal(f[4], second) || !readStrictDecimal(f[5], ms))
        return false;
    if (!inRange(hour, 0, 23) || !inRange(minute, 0, 59) || !inRange(second, 0, 59) ||
        !inRange(ms, 0, 999))
        return false;
    out.day = dayNumber(year, month, day);
    if (out.day == 0) return false;
    out.msOfDay = ((hour * 60 + minute) * 60 + second) * 1000 + ms;
    return true;
}

// Whether field 10 is short enough to be raid flags; counts UTF-16 code
// units only when the bytes alone cannot tell.
bool isFormat42(std::string_view field10) {
    if (field10.size() <= kRaidFlagsMaxLength) return true;
    return utf16Length(field10) <= kRaidFlagsMaxLength;
}

// Event time of a line; sets the load state to 4 when its day lies outside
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

[[gnu::noinline]] LineStatus readError(LoadedLog& log) {
    log.load.countReadError();
    return LineStatus::ReadError;
}

[[gnu::noinline]] LineStatus timestampError(LoadedLog& log) {
    log.load.recordTimestampError(log.load.maxTime);
    return LineStatus::TimestampError;
}

} // namespace

void cutLine(std::string_view line, LineFields& out) noexcept {
    const char* p = line.data();
    const size_t size = line.size();
    int n = 0;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = p[i];
        if (!quoted && c == kSeparators[n]) {
            out.field[n] = std::string_view(p + start, i - start);
            start = i + 1;
            if (++n == kLineFieldSlots) {
                // Fields after the thirtieth are ignored.
                out.count = n;
                return;
            }
        } else if (c == '"' && (i == 0 || p[i - 1] != '\\')) {
            quoted = !quoted;
        }
    }
    out.field[n] = std::string_view(p + start, size - start);
    out.count = n + 1;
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
        units += detail::decodeUtf8(text, i) >= 0x10000 ? 2 : 1;
    }
    return units;
}

LineStatus parseLine(std::string_view line, LoadedLog& log, const AppContext& app) {
    LineFields f;
    cutLine(line, f);

    const uint16_t hash = f.count > 6 ? EventNameHash(f.field[6]) : 0;
    if (f.count > 6 && log.load.dropFailedCasts &&
        KindByHash().kinds[hash] == EventKind::SPELL_CAST_FAILED)
        return LineStatus::DroppedFailedCast;
    if (f.count < kMinFields) return readError(log);

    const bool format42 = isFormat42(f.field[10]);
    LineTimestamp ts;
    if (!readTimestamp(f, app.year, ts)) return readError(log);
    const int32_t time = eventTime(ts, log);
    if (log.load.loadState >= 2) return LineStatus::Stopped;
    if (time < log.load.maxTime) return timestampError(log);
    log.load.maxTime = time;

    pEvent e;
    if (!constructEvent(f, format42, time, hash, log, app, e)) return readError(log);
    log.events.push_back(e);
    log.eventTypes.countEvent(e.kind);
    return LineStatus::Event;
}

} // namespace osk
