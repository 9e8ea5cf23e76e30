/*
 * Checks the conversion of dates to day numbers and back, and of centisecond times to clock times
 * and text. A TimeBase holds a day number and a time of that day in milliseconds, and the tested
 * times count centiseconds from it, so the units differ by a factor of 10.
 */
#include "model/TimeText.h"

#include <gtest/gtest.h>

using namespace osk;

TEST(TimeText, DayNumbersStartAtTheFirstOfJanuaryOfYearOne) {
    EXPECT_EQ(dayNumber(1, 1, 1), 1);
    EXPECT_EQ(dayNumber(1970, 1, 1), 719163);
    EXPECT_EQ(dayNumber(2012, 3, 1) - dayNumber(2012, 2, 28), 2);
    // An impossible date gives 0, which is free as a marker because the numbering starts at 1.
    EXPECT_EQ(dayNumber(2011, 2, 29), 0);
    EXPECT_EQ(dayNumber(2011, 13, 1), 0);
    int month = 0, day = 0;
    monthAndDay(dayNumber(2011, 7, 30), month, day);
    EXPECT_EQ(month, 7);
    EXPECT_EQ(day, 30);
}

TEST(TimeText, ClockTimeUsesDaysOf8639999Centiseconds) {
    const TimeBase base{dayNumber(2011, 7, 30), (23 * 60 + 59) * 60000};
    struct Case {
        int32_t time;
        int32_t dayOffset;
        int32_t msOfDay;
    };
    // The base 23:59 is 8634000 centiseconds. Time 6000 makes 8640000, 1 more than a day of
    // 8639999, hence 10 ms into the next day.
    const Case cases[] = {
        {0, 0, (23 * 60 + 59) * 60000},
        // The base minute in centiseconds plus the time reaches one day ...
        {5999, 0, 86399990},
        // ... and beyond it the day count takes over.
        {6000, 1, 10},
        {8639999 * 2 - 8634000 + 1, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const ClockTime ct = clockTime(c.time, base);
        EXPECT_EQ(ct.date, base.date + c.dayOffset);
        EXPECT_EQ(ct.msOfDay, c.msOfDay);
    }
}

TEST(TimeText, Styles) {
    const TimeBase base{dayNumber(2011, 7, 30), (21 * 60 + 4) * 60000};
    const int32_t t = 3512; // 21:04:35.12
    struct Case {
        int style;
        const char* want;
    };
    const Case cases[] = {
        {0, "07_30__21_04"}, {2, "21:04:35"},    {3, "07/30  21:04:35.12"}, {4, "07/30"},
        {5, "07/30  21:04"}, {1, "21:04:35.12"}, {9, "21:04:35.12"},
    };
    for (const Case& c : cases) EXPECT_EQ(timeText(t, 0, c.style, base), c.want) << c.style;
    // A positive reference gives the signed distance instead.
    EXPECT_EQ(timeText(t, 3000, 3, base), "+00.05'12''");
    // 3512 - 4000 is -488 centiseconds, and style 3 no longer shapes the text.
    EXPECT_EQ(timeText(t, 4000, 3, base), "-00.04'88''");
}

TEST(TimeText, Durations) {
    struct Case {
        // 64 bits, since the magnitude of INT32_MIN does not fit in int32_t.
        int64_t d;
        bool sign;
        const char* want;
    };
    // 6150 is 1 minute, 1 second and 50 centiseconds. Hours appear only from 360000 on, and
    // without sign a negative value loses its minus.
    const Case cases[] = {
        {0, true, "+00.00'00''"},
        {6150, false, "01.01'50''"},
        {359999, false, "59.59'99''"},
        {360000, false, "01:00.00'00''"},
        {-(360000 * 30 + 6001), true, "-30:01.00'01''"},
        {-5, false, "00.00'05''"},
        {int64_t{INT32_MIN}, true, "-5965:13.56'48''"},
    };
    for (const Case& c : cases) EXPECT_EQ(durationText(c.d, c.sign), c.want) << c.d;
}
