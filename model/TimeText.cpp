/*
 * Turns centisecond times into dates, clock texts and signed durations. timeText adds the time
 * base through clockTime, splits the date with monthAndDay and prints by style, or hands over to
 * durationText when a reference is given. Dates travel as day numbers, shifted by one constant to
 * and from the Unix-based days of chrono.
 */
#include "model/TimeText.h"

#include <chrono>
#include <cstdio>

namespace osk {

namespace {

// Days from 1 January of year 1 (day 1) to 1 January 1970.
constexpr int32_t kDayNumberOfUnixEpoch = 719163;

template <class... Args> std::string format(const char* fmt, Args... args) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, fmt, args...);
    // snprintf returns the full length even when it cut the text, so the copy is limited to the 63
    // characters in buf; an error gives an empty text.
    return std::string(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
}

} // namespace

ClockTime clockTime(int32_t time, const TimeBase& base) {
    // Summed in 64 bits, since time may lie near the 32-bit limit. Dividing by 10 brings the base
    // to centiseconds.
    const int64_t c = int64_t{time} + base.minute / 10;
    if (c <= kDayCentiseconds) return {base.date, static_cast<int32_t>(c * 10)};
    return {static_cast<int32_t>(base.date + c / kDayCentiseconds),
            static_cast<int32_t>((c % kDayCentiseconds) * 10)};
}

int32_t dayNumber(int year, int month, int day) {
    using namespace std::chrono;
    // Checked before the casts to unsigned; date.ok() then refuses days such as 31 April.
    if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                              std::chrono::day{unsigned(day)}};
    if (!date.ok()) return 0;
    // 2 January 1970 is 1 day after the epoch and gives 719164.
    return sys_days{date}.time_since_epoch().count() + kDayNumberOfUnixEpoch;
}

void monthAndDay(int32_t date, int& month, int& day) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{days{date - kDayNumberOfUnixEpoch}}};
    month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    day = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

std::string timeText(int32_t time, int32_t reference, int style, const TimeBase& base) {
    if (reference > 0) return durationText(int64_t{time} - reference, true);
    const ClockTime ct = clockTime(time, base);
    int month = 0, day = 0;
    monthAndDay(ct.date, month, day);
    // For example, 45296780 ms splits into 12, 34, 56 and 78.
    const int h = ct.msOfDay / 3600000;
    const int m = ct.msOfDay / 60000 % 60;
    const int s = ct.msOfDay / 1000 % 60;
    const int cs = ct.msOfDay / 10 % 100;
    switch (style) {
    case TimeStyle::fileStamp:
        return format("%.2d_%.2d__%.2d_%.2d", month, day, h, m);
    case TimeStyle::clock:
        return format("%.2d:%.2d:%.2d", h, m, s);
    case TimeStyle::dateClockCs:
        return format("%.2d/%.2d  %.2d:%.2d:%.2d.%.2d", month, day, h, m, s, cs);
    case TimeStyle::date:
        return format("%.2d/%.2d", month, day);
    case TimeStyle::dateClock:
        return format("%.2d/%.2d  %.2d:%.2d", month, day, h, m);
    default:
        return format("%.2d:%.2d:%.2d.%.2d", h, m, s, cs);
    }
}

std::string durationText(int64_t d, bool withSign) {
    std::string text = withSign ? (d < 0 ? "-" : "+") : "";
    const int64_t a = d < 0 ? -d : d;
    const auto mm = static_cast<long long>(a / 6000 % 60);
    const auto ss = static_cast<long long>(a / 100 % 60);
    const auto cc = static_cast<long long>(a % 100);
    // Under one hour the hours are left out: 12000 gives 02.00'00'', while 366101 gives
    // 01:01.01'01''.
    if (a < 360000) return text + format("%.2lld.%.2lld'%.2lld''", mm, ss, cc);
    return text +
           format("%.2lld:%.2lld.%.2lld'%.2lld''", static_cast<long long>(a / 360000), mm, ss, cc);
}

} // namespace osk
