// Event times as clock times and texts: the formats every list, hint and
// report uses.
#pragma once

#include "model/LoadedLog.h"

#include <cstdint>
#include <string>

namespace osk {

// Date and time of day of an event time.
struct ClockTime {
    int32_t date = 0;    // calendar day number, as TimeBase::date
    int32_t msOfDay = 0; // milliseconds since midnight
};

// The clock time of `time` (centiseconds after `base`). A day counts 8639999
// centiseconds, as when the time was computed, so that times read back from
// saved logs stay as they were.
ClockTime clockTime(int32_t time, const TimeBase& base);

// Calendar day number of a date (day 1 is 1 January of year 1); 0 when the
// date does not exist.
int32_t dayNumber(int year, int month, int day);

// dayNumber with the last date asked and its answer kept: the lines of a log
// nearly always share their date, and the calendar arithmetic costs 47
// instructions per line.
struct DayNumberMemo {
    int year = 0, month = 0, day = 0;
    int32_t number = 0; // dayNumber(0, 0, 0)

    int32_t of(int y, int m, int d) {
        if (y != year || m != month || d != day) *this = {y, m, d, dayNumber(y, m, d)};
        return number;
    }
};

// Month (1..12) and day of month of a calendar day number.
void monthAndDay(int32_t date, int& month, int& day);

// Styles of timeText.
namespace TimeStyle {
inline constexpr int fileStamp = 0;   // "MM_DD__hh_mm"
inline constexpr int clock = 2;       // "hh:mm:ss"
inline constexpr int dateClockCs = 3; // "MM/DD  hh:mm:ss.cc"
inline constexpr int date = 4;        // "MM/DD"
inline constexpr int dateClock = 5;   // "MM/DD  hh:mm"
inline constexpr int clockCs = 1;     // "hh:mm:ss.cc" (any other style too)
} // namespace TimeStyle

// With reference > 0 the signed duration text of time - reference;
// otherwise the clock time of `time` in the given style.
std::string timeText(int32_t time, int32_t reference, int style, const TimeBase& base);

// d centiseconds as "mm.ss'cc''", or "hh:mm.ss'cc''" from one hour on; with
// `withSign` preceded by "-" for d < 0 and "+" otherwise.
std::string durationText(int64_t d, bool withSign);

} // namespace osk
