/*
 * Drives the line parser with combat-log text and checks what it leaves in a LoadedLog: events,
 * times, tags, spells, units, raid marks and error counts. Smaller groups check how a line is cut
 * into fields and what the event queries make of events built by hand. Lines for the parser tests
 * are mainly put together from a timestamp, a keyword, fixed unit fields and a suffix. The time
 * base, the error count and the load state live in the log and carry over from line to line, so a
 * test either sends its lines in a meaningful order or starts each case with a new log. The last
 * test runs whole log files and reconciles the returned statuses with the contents of the log.
 */
#include "model/EventKinds.h"
#include "model/EventQueries.h"
#include "model/EventTags.h"
#include "model/Tokenizer.h"
#include "model/UnitInfo.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

using namespace osk;
using T = EventTag;

namespace {

// Source and destination unit fields of both layouts. Aria is a friendly
// raid member (0x514), Ragnaros a hostile NPC (0xa48).
const std::string kSrc42 = "0x0400000004941D08,\"Aria\",0x514,0x0";
// The fourth field of each unit holds raid flags, which the old layout lacks. Six date-time
// fields, the keyword and two units of four fields make 15, so a suffix added after these starts
// at field 15.
const std::string kDst42 = "0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0";
const std::string kSrcOld = "0x0400000004941D08,\"Aria\",0x514";
const std::string kDstOld = "0xF13000CCB9001234,\"Ragnaros\",0xa48";

// The first of the two blanks ends the milliseconds. The second stays at the front of the keyword
// field, so the cutter yields " SPELL_DAMAGE" and the parser has to cope with that blank.
std::string line42(const std::string& stamp, const std::string& keyword,
                   const std::string& suffix) {
    std::string line = stamp + "  " + keyword + "," + kSrc42 + "," + kDst42;
    // An empty suffix must not leave a trailing comma, because the cutter would turn it into one
    // more, empty field.
    if (!suffix.empty()) line += "," + suffix;
    return line;
}

// With three fields per unit the destination GUID sits in field 10, where the 4.2 layout has the
// source's raid flags. Without a suffix the line has 7 + 6 = 13 fields, the shortest length that
// LineStatuses accepts for UNIT_DIED.
std::string lineOld(const std::string& stamp, const std::string& keyword,
                    const std::string& suffix) {
    std::string line = stamp + "  " + keyword + "," + kSrcOld + "," + kDstOld;
    if (!suffix.empty()) line += "," + suffix;
    return line;
}

// Keeps the day fixed, so that lines built with it differ in clock time alone and the day
// arithmetic stays out of the test.
std::string at(const std::string& clock) {
    return "7/30 " + clock;
}

// GoogleTest builds a new fixture for each TEST_F, so nothing leaks between tests. Within one test
// the log can be replaced while app and parser live on.
class Tokenizer : public ::testing::Test {
protected:
    // Log lines carry month and day but no year, so the parser takes it from app. 2011 is not a
    // leap year, which the 2/29 case of LineStatuses relies on.
    Tokenizer() { app.year = 2011; }

    LineStatus parse(const std::string& line) { return parser.parseLine(line, *log, app); }
    // Needs at least one event in the log, so assert LineStatus::Event before calling it. The
    // reference belongs to the current log and must not be kept once log is replaced.
    const pEvent& last() const { return log->events.back(); }

    std::unique_ptr<LoadedLog> log = std::make_unique<LoadedLog>();
    AppContext app;
    LineParser parser;
};

// Expected tags are written as plain numbers, so these tests also pin the numbering of EventTag.
EventTagSet tagsOf(std::initializer_list<int> tags) {
    return EventTagSet(tags);
}

} // namespace

// The first six fields end at '/', ' ', ':', ':', '.' and ' ' in that order, and later fields end
// at commas. In "a b/c d" field 0 waits for the slash and keeps its blank, field 1 ends at the
// next blank, and "d" is left waiting for a colon, which gives three fields.
TEST(LineCutting, FieldsFollowTheSeparatorTable) {
    struct Case {
        const char* line;
        std::vector<std::string_view> want;
    };
    const Case cases[] = {
        {"7/30 21:04:35.123  SPELL_DAMAGE,0x1,\"A\"",
         {"7", "30", "21", "04", "35", "123", " SPELL_DAMAGE", "0x1", "\"A\""}},
        // Each field waits for its own separator: the blank of field 0 is text.
        {"a b/c d", {"a b", "c", "d"}},
        {"", {""}},
        {"1/2 3:4:5.6  K,", {"1", "2", "3", "4", "5", "6", " K", ""}},
        // Separators inside quotes are text.
        {"1/2 3:4:5.6  K,\"Tom, the Tall\",x",
         {"1", "2", "3", "4", "5", "6", " K", "\"Tom, the Tall\"", "x"}},
        // A quote after a backslash does not close the quoted part ...
        {"1/2 3:4:5.6  K,\"a\\\",b\",c", {"1", "2", "3", "4", "5", "6", " K", "\"a\\\",b\"", "c"}},
        // ... nor open one.
        {"1/2 3:4:5.6  K,a\\\"b,c", {"1", "2", "3", "4", "5", "6", " K", "a\\\"b", "c"}},
        // An unclosed quote swallows the rest of the line.
        {"1/2 3:4:5.6  K,\"open,x,y", {"1", "2", "3", "4", "5", "6", " K", "\"open,x,y"}},
        // Quotes also switch in the date-time part.
        {"1\"/\"2 3", {"1\"/\"2 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LineFields f;
        cutLine(c.line, f);
        // Must stop the test on a mismatch, since the loop below indexes the fields by the
        // expected count.
        ASSERT_EQ(f.count, static_cast<int>(c.want.size()));
        for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(f[int(i)], c.want[i]) << i;
        // The slot just past the last field reads as empty. The next test checks the same at index
        // 30, when all slots are taken.
        EXPECT_EQ(f[f.count], "");
    }
}

// Field n holds the text n from field 7 on, so a shifted or lost field shows by its value. The
// first line has 45 fields, of which 0 to 29 are kept.
TEST(LineCutting, FieldsAfterTheThirtiethAreIgnored) {
    std::string line = "1/2 3:4:5.6  K";
    for (int i = 7; i < 45; ++i) line.append(",").append(std::to_string(i));
    LineFields f;
    cutLine(line, f);
    ASSERT_EQ(f.count, kLineFieldSlots);
    EXPECT_EQ(f[29], "29");
    EXPECT_EQ(f[30], "");

    // Exactly thirty fields: the last one ends at the end of the line.
    line = "1/2 3:4:5.6  K";
    // Fills fields 7 to 29, which gives thirty fields with no comma after the last. The cutter has
    // to close field 29 at the end of the text instead of at a separator.
    for (int i = 7; i < 30; ++i) line.append(",").append(std::to_string(i));
    // The fields are views into the line. Those from the first cut went stale when line was
    // rebuilt, so f must be filled again before it is read.
    cutLine(line, f);
    EXPECT_EQ(f.count, 30);
    EXPECT_EQ(f[29], "29");
}

// Lengths count UTF-16 code units, not bytes: "Zoë" takes four bytes in UTF-8 but three units, and
// the four-byte character below takes two.
TEST(LineCutting, Utf16Length) {
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("0x0"), 3u);
    EXPECT_EQ(utf16Length("Zoë"), 3u);
    EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2u); // outside the BMP: a surrogate pair
    EXPECT_EQ(utf16Length("\xFF\xFEx"), 3u);        // invalid bytes are one unit each
}

TEST_F(Tokenizer, LineStatuses) {
    struct Case {
        std::string line;
        LineStatus want;
    };
    // A complete damage suffix of twelve fields. A case that uses it can fail only by its
    // timestamp.
    const std::string spell = "133,\"Fireball\",0x4,1000,0,4,0,0,0,nil,nil,nil";
    // The bad dates and clocks sit just outside the valid range, such as month 0 and 13, hour 24
    // or 1000 milliseconds, while 23:59:59.999 shows that the upper edge itself is accepted. The
    // seven-field SPELL_CAST_FAILED line shows that failed casts are dropped before the length of
    // the line is checked.
    const Case cases[] = {
        {"", LineStatus::ReadError},
        {"just some text", LineStatus::ReadError},
        // 12 fields: too short; 13 fields: the previous layout without suffix.
        {at("21:04:35.123") + "  UNIT_DIED,0x0,nil,0x0,0xF13000CCB9001234,\"R\"",
         LineStatus::ReadError},
        {at("21:04:35.123") + "  UNIT_DIED,0x0,nil,0x0,0xF13000CCB9001234,\"R\",0xa48",
         LineStatus::Event},
        {line42("2/29 21:04:35.123", "SPELL_DAMAGE", spell),
         LineStatus::ReadError}, // 2011 is not a leap year
        {line42("4/31 10:00:00.000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("13/1 10:00:00.000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("0/1 10:00:00.000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("7/30 24:00:00.000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("7/30 10:60:00.000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("7/30 10:00:60.000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("7/30 10:00:00.1000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("7/30 xx:00:00.000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("7/30 -1:00:00.000", "SPELL_DAMAGE", spell), LineStatus::ReadError},
        {line42("7/30 23:59:59.999", "SPELL_DAMAGE", spell), LineStatus::Event},
        // Failed casts leave no trace, even when the line is too short.
        {line42("7/30 10:00:00.000", "SPELL_CAST_FAILED", "133,\"Fireball\",0x4,Out of range"),
         LineStatus::DroppedFailedCast},
        {"7/30 10:00:00.000  SPELL_CAST_FAILED", LineStatus::DroppedFailedCast},
        {"1/2 3:4:5.6  SPELL_CAST_FAILED,x", LineStatus::DroppedFailedCast},
        // The keyword of the kind without a field family cannot be built.
        {line42("7/30 10:00:00.000", "UNKNOWN", "1,2,3"), LineStatus::ReadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new log is needed for each case. The table holds fourteen read errors and the load
        // turns fatal at the eleventh, after which a shared log would answer Stopped.
        log = std::make_unique<LoadedLog>();
        EXPECT_EQ(parse(c.line), c.want);
        // Only a ReadError raises the error count. A dropped failed cast leaves both the count and
        // the event list at zero.
        const bool error = c.want == LineStatus::ReadError;
        EXPECT_EQ(log->load.readErrors, error ? 1 : 0);
        EXPECT_EQ(log->events.size(), c.want == LineStatus::Event ? 1u : 0u);
    }
}

TEST_F(Tokenizer, LeapDayInALeapYear) {
    // The year is read when the line is parsed, so changing it here is enough to make the 2/29
    // that LineStatuses rejects a valid date.
    app.year = 2012;
    EXPECT_EQ(parse(line42("2/29 10:00:00.000", "UNIT_DIED", "")), LineStatus::Event);
}

TEST_F(Tokenizer, FailedCastsAreEventsWhenTheOptionIsOff) {
    // The option is on in a new log, which is why LineStatuses sees DroppedFailedCast without
    // setting anything.
    log->load.dropFailedCasts = false;
    ASSERT_EQ(
        parse(line42(at("10:00:00.000"), "SPELL_CAST_FAILED", "133,\"Fireball\",0x4,Out of range")),
        LineStatus::Event);
    EXPECT_EQ(last().kind, EventKind::SPELL_CAST_FAILED);
    EXPECT_EQ(last().spell, 133);
    EXPECT_EQ(log->eventTypes.count(EventKind::SPELL_CAST_FAILED), 1);
}

// Ten read errors are tolerated. The eleventh is still reported as ReadError but switches the load
// state, and from then on even a valid line is answered with Stopped and adds no event.
TEST_F(Tokenizer, ElevenReadErrorsMakeTheLoadFatal) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(parse(""), LineStatus::ReadError);
    EXPECT_EQ(log->load.loadState, LoadState::normal);
    EXPECT_EQ(parse(""), LineStatus::ReadError);
    EXPECT_EQ(log->load.readErrors, 11);
    EXPECT_EQ(log->load.loadState, LoadState::fatalReadError);
    EXPECT_EQ(parse(line42(at("10:00:00.000"), "UNIT_DIED", "")), LineStatus::Stopped);
    EXPECT_TRUE(log->events.empty());
}

// Event times are hundredths of a second, counted from the start of the first event's minute and
// not from the event itself. With a base of 21:04:00, a first event at 35.123 s gets 3512, the 3
// ms being cut off.
TEST_F(Tokenizer, TimesCountFromTheMinuteOfTheFirstEvent) {
    ASSERT_EQ(parse(line42(at("21:04:35.123"), "UNIT_DIED", "")), LineStatus::Event);
    EXPECT_EQ(last().time, 3512);
    // The base is kept in milliseconds since midnight, despite the name minute: 1264 minutes *
    // 60000 = 75840000.
    EXPECT_EQ(log->timeBase.minute, (21 * 60 + 4) * 60000);
    ASSERT_EQ(parse(line42(at("21:04:36.623"), "UNIT_DIED", "")), LineStatus::Event);
    EXPECT_EQ(last().time, 3662);
    ASSERT_EQ(parse(line42(at("22:00:00.000"), "UNIT_DIED", "")), LineStatus::Event);
    // 22:00 is 56 minutes after the base of 21:04, at 6000 hundredths a minute.
    EXPECT_EQ(last().time, 56 * 6000);
}

// The base is 23:59:00, or 8634000 hundredths after midnight. It is subtracted from the clock time
// of a later day, so the difference is negative before the days are added, and the direction of
// rounding matters.
TEST_F(Tokenizer, MidnightTruncatesTowardZero) {
    ASSERT_EQ(parse(line42("7/30 23:59:30.000", "UNIT_DIED", "")), LineStatus::Event);
    EXPECT_EQ(last().time, 3000);
    // 5 ms minus the base of 86340000 ms is -86339995 ms, or -8633999.5 hundredths. Cut toward
    // zero that is -8633999, and adding 8639999 for the day gives 6000.
    ASSERT_EQ(parse(line42("7/31 00:00:00.005", "UNIT_DIED", "")), LineStatus::Event);
    EXPECT_EQ(last().time, 6000); // flooring would give 5999
    ASSERT_EQ(parse(line42("8/1 00:00:00.000", "UNIT_DIED", "")), LineStatus::Event);
    // Each day adds 8639999 hundredths, so two days after the base date, at midnight, the time is
    // 17279998 - 8634000 = 8645998.
    EXPECT_EQ(last().time, 2 * 8639999 - 8634000);
}

// The second line may lie at most 99 days after the first and not on an earlier date. Otherwise
// the load stops as tooLong, the line adds no event and no read error is counted.
TEST_F(Tokenizer, DayDifferenceOutOfRangeStopsTheLoad) {
    struct Case {
        const char* first;
        const char* second;
        LineStatus want;
    };
    // In 2011, 1/1 to 4/1 is 31 + 28 + 31 = 90 days, so 4/10 is day 99 and 4/11 day 100. Another
    // year in the fixture could shift these dates by a day.
    const Case cases[] = {
        // The current year dates both lines: January comes before December.
        {"12/31 23:59:59.000", "1/1 00:00:01.000", LineStatus::Stopped},
        {"1/1 10:00:00.000", "4/10 10:00:00.000", LineStatus::Event},   // 99 days
        {"1/1 10:00:00.000", "4/11 10:00:00.000", LineStatus::Stopped}, // 100 days
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // The time base and a stopped load state both belong to the log, so each pair of lines
        // needs its own.
        log = std::make_unique<LoadedLog>();
        ASSERT_EQ(parse(line42(c.first, "UNIT_DIED", "")), LineStatus::Event);
        EXPECT_EQ(parse(line42(c.second, "UNIT_DIED", "")), c.want);
        const bool stopped = c.want == LineStatus::Stopped;
        EXPECT_EQ(log->load.loadState, stopped ? LoadState::tooLong : LoadState::normal);
        EXPECT_EQ(log->events.size(), stopped ? 1u : 2u);
        EXPECT_EQ(log->load.readErrors, 0);
    }
}

// A line earlier than the last accepted event is skipped, not counted as a read error. Skips in a
// row share one record with that event's time and a counter, and an accepted event ends the run.
// Here the times are 100, 100, 99, 0, 150, 0, which gives the records (100, 2 skipped) and (150, 1
// skipped).
TEST_F(Tokenizer, TimesGoingBackAreSkippedInRuns) {
    ASSERT_EQ(parse(line42(at("10:00:01.000"), "UNIT_DIED", "")), LineStatus::Event);
    const int32_t max = last().time;
    EXPECT_EQ(parse(line42(at("10:00:01.000"), "UNIT_DIED", "")), LineStatus::Event); // equal
    EXPECT_EQ(parse(line42(at("10:00:00.990"), "UNIT_DIED", "")), LineStatus::TimestampError);
    EXPECT_EQ(parse(line42(at("10:00:00.000"), "UNIT_DIED", "")), LineStatus::TimestampError);
    EXPECT_EQ(parse(line42(at("10:00:01.500"), "UNIT_DIED", "")), LineStatus::Event);
    EXPECT_EQ(parse(line42(at("10:00:00.000"), "UNIT_DIED", "")), LineStatus::TimestampError);
    ASSERT_EQ(log->load.timestampErrors.size(), 2u);
    EXPECT_EQ(log->load.timestampErrors[0].time, max);
    EXPECT_EQ(log->load.timestampErrors[0].skipped, 2);
    EXPECT_EQ(log->load.timestampErrors[1].time, 150);
    EXPECT_EQ(log->load.timestampErrors[1].skipped, 1);
    EXPECT_EQ(log->events.size(), 3u);
    EXPECT_EQ(log->load.readErrors, 0);
    // The count per kind takes in accepted events only: six lines went in and three of them were
    // skipped.
    EXPECT_EQ(log->eventTypes.count(EventKind::UNIT_DIED), 3);
}

// The first line fails to build an event and so must not set the base. Had 10:00 become the base,
// the second line would get 360000 + 3050 instead of 3050.
TEST_F(Tokenizer, TimeBaseWaitsForTheFirstBuiltEvent) {
    EXPECT_EQ(parse(line42(at("10:00:00.000"), "UNKNOWN", "")), LineStatus::ReadError);
    ASSERT_EQ(parse(line42(at("11:00:30.500"), "UNIT_DIED", "")), LineStatus::Event);
    EXPECT_EQ(last().time, 3050);
}

// One line per field family: kind, spell, values, tags and flags.
TEST_F(Tokenizer, FieldFamilies) {
    struct Case {
        std::string line;
        uint8_t kind;
        // Swings carry no spell fields and land in slot 6. SPELL_AURA_BROKEN_SPELL swaps its two
        // spells: the second one in the line, 54158, becomes the event's spell and the first,
        // 19503, goes to value1. SPELL_DISPEL keeps them in line order.
        int32_t spell; // registry slot; -1: the first overflow slot
        // Damage puts its amount in value1, the next number in value5 and the three numbers after
        // the school in value2 to value4. Names and power types become indexes: BLOCK gives 2 and
        // DODGE 4, while lowercase "dodge" is not recognised and gives 0. Power type 4 is stored
        // as 6, 0 as 2, -2 as 1 and the unlisted 11 as 0.
        int32_t values[5];
        // School bit n shows up as tag 13 + n for the schools used here. A damage school of 0x24
        // has bits 2 and 5 set, hence tags 15 and 18, although the spell's own school field says
        // only 0x4. The last three damage fields set tags 32, 34 and 33, in that order.
        EventTagSet mustHave;
        // Together with mustHave this pins only the tags that matter to a case. A tag in neither
        // set goes unchecked, so list a new tag in one of them if its presence counts.
        EventTagSet mustLack;
        uint16_t flags;
    };
    // Names that come without a spell id, such as FALLING or an enchantment, are given slots from
    // here upward.
    const int32_t overflow = SpellRegistry::kFirstOverflowSlot;
    const Case cases[] = {
        {line42(at("10:00:00.000"), "SPELL_DAMAGE",
                "133,\"Fireball\",0x4,1000,5,0x24,10,20,30,1,nil,1"),
         EventKind::SPELL_DAMAGE,
         133,
         {1000, 10, 20, 30, 5},
         tagsOf({10, 11, 12, 15, 18, 21, 22, 30, 32, 33}),
         tagsOf({13, 34}),
         0x04},
        {line42(at("10:00:00.000"), "SPELL_DAMAGE",
                "133,\"Fireball\",0x4,1000,-1,4,0,0,0,nil,1,nil"),
         EventKind::SPELL_DAMAGE,
         133,
         {1000, 0, 0, 0, -1},
         tagsOf({15, 34}),
         tagsOf({12, 21, 22, 30, 32, 33}),
         0x14},
        {line42(at("10:00:00.000"), "SWING_DAMAGE", "713,0,1,0,0,0,nil,1,1"),
         EventKind::SWING_DAMAGE,
         6,
         {713, 0, 0, 0, 0},
         tagsOf({10, 11, 13, 31, 33, 34}),
         tagsOf({12, 32}),
         0x14},
        {line42(at("10:00:00.000"), "SWING_MISSED", "BLOCK,203"),
         EventKind::SWING_MISSED,
         6,
         {2, 203, 0, 0, 0},
         tagsOf({10, 13, 20, 22, 31}),
         tagsOf({21, 23}),
         0x04},
        {line42(at("10:00:00.000"), "SPELL_MISSED", "49966,\"Smack\",0x1,DODGE"),
         EventKind::SPELL_MISSED,
         49966,
         {4, 0, 0, 0, 0},
         tagsOf({13, 20, 24}),
         {},
         0x04},
        {line42(at("10:00:00.000"), "RANGE_MISSED", "75,\"Auto Shot\",0x1,dodge,5"),
         EventKind::RANGE_MISSED,
         75,
         {0, 5, 0, 0, 0},
         tagsOf({20, 31}),
         tagsOf({24}),
         0x04},
        {line42(at("10:00:00.000"), "SPELL_HEAL", "2061,\"Flash Heal\",0x2,4708,0,10,1"),
         EventKind::SPELL_HEAL,
         2061,
         {4708, 0, 10, 0, 0},
         tagsOf({14, 21, 32, 35}),
         tagsOf({36}),
         0x14},
        {line42(at("10:00:00.000"), "SPELL_PERIODIC_HEAL", "139,\"Renew\",0x2,900,300,0,nil"),
         EventKind::SPELL_PERIODIC_HEAL,
         139,
         {900, 300, 0, 0, 0},
         tagsOf({35, 36, 38}),
         tagsOf({21, 32}),
         0x04},
        {line42(at("10:00:00.000"), "SPELL_AURA_APPLIED", "19643,\"Mortal Strike\",0x1,DEBUFF"),
         EventKind::SPELL_AURA_APPLIED,
         19643,
         {0, 0, 0, 0, 0},
         tagsOf({13, 39, 40, 45}),
         tagsOf({44}),
         0},
        {line42(at("10:00:00.000"), "SPELL_AURA_APPLIED",
                "17,\"Power Word: Shield\",0x2,BUFF,9000,1,2"),
         EventKind::SPELL_AURA_APPLIED,
         17,
         {0, 9000, 1, 2, 0},
         tagsOf({14, 44}),
         tagsOf({45}),
         0x40},
        {line42(at("10:00:00.000"), "SPELL_AURA_REMOVED", "17,\"Power Word: Shield\",0x2,BUFF,0"),
         EventKind::SPELL_AURA_REMOVED,
         17,
         {0, 0, 0, 0, 0},
         tagsOf({42, 44}),
         {},
         0},
        {line42(at("10:00:00.000"), "SPELL_AURA_APPLIED_DOSE", "19615,\"Frenzy\",0x1,BUFF,2"),
         EventKind::SPELL_AURA_APPLIED_DOSE,
         19615,
         {2, 0, 0, 0, 0},
         tagsOf({39, 41, 44}),
         {},
         0},
        {line42(at("10:00:00.000"), "SPELL_PERIODIC_ENERGIZE", "54131,\"Bloodthirsty\",0x1,9,4"),
         EventKind::SPELL_PERIODIC_ENERGIZE,
         54131,
         {9, 6, 0, 0, 0},
         tagsOf({37, 38}),
         tagsOf({35}),
         0},
        {line42(at("10:00:00.000"), "SPELL_ENERGIZE", "1,\"Life\",0x1,500,-2"),
         EventKind::SPELL_ENERGIZE,
         1,
         {500, 1, 0, 0, 0},
         tagsOf({35, 37}),
         {},
         0x10},
        {line42(at("10:00:00.000"), "SPELL_ENERGIZE", "1,\"Odd\",0x1,500,11"),
         EventKind::SPELL_ENERGIZE,
         1,
         {500, 0, 0, 0, 0},
         {},
         tagsOf({35}),
         0x10},
        {line42(at("10:00:00.000"), "SPELL_DRAIN", "5138,\"Drain Mana\",0x20,500,0,250"),
         EventKind::SPELL_DRAIN,
         5138,
         {500, 2, 250, 0, 0},
         tagsOf({18}),
         {},
         0x04},
        {line42(at("10:00:00.000"), "SPELL_DISPEL",
                "19801,\"Tranquilizing Shot\",0x8,79102,\"Blessing of Might\",2,BUFF"),
         EventKind::SPELL_DISPEL,
         19801,
         {79102, 0, 0, 0, 0},
         tagsOf({16, 48}),
         tagsOf({14, 49}),
         0x04},
        {line42(at("10:00:00.000"), "SPELL_STOLEN",
                "30449,\"Spellsteal\",0x40,17,\"Shield\",2,DEBUFF"),
         EventKind::SPELL_STOLEN,
         30449,
         {17, 0, 0, 0, 0},
         tagsOf({19, 49}),
         tagsOf({48}),
         0},
        {line42(at("10:00:00.000"), "SPELL_INTERRUPT",
                "57994,\"Wind Shear\",0x8,55098,\"Transformation\",1"),
         EventKind::SPELL_INTERRUPT,
         57994,
         {55098, 0, 0, 0, 0},
         tagsOf({16, 47}),
         tagsOf({13}),
         0},
        {line42(at("10:00:00.000"), "SPELL_AURA_BROKEN", "118,\"Polymorph\",0x40,DEBUFF"),
         EventKind::SPELL_AURA_BROKEN,
         0,
         {118, 0, 0, 0, 0},
         tagsOf({43, 49}),
         tagsOf({19}),
         0},
        {line42(at("10:00:00.000"), "SPELL_AURA_BROKEN_SPELL",
                "19503,\"Scatter Shot\",0x1,54158,\"Judgement\",2,DEBUFF"),
         EventKind::SPELL_AURA_BROKEN_SPELL,
         54158,
         {19503, 0, 0, 0, 0},
         tagsOf({14, 43, 49}),
         tagsOf({13}),
         0},
        {line42(at("10:00:00.000"), "SPELL_EXTRA_ATTACKS", "16459,\"Sword Spec\",0x1,2"),
         EventKind::SPELL_EXTRA_ATTACKS,
         16459,
         {2, 0, 0, 0, 0},
         tagsOf({13}),
         {},
         0},
        {line42(at("10:00:00.000"), "SPELL_CAST_SUCCESS", "883,\"Call Pet 1\",0x1"),
         EventKind::SPELL_CAST_SUCCESS,
         883,
         {0, 0, 0, 0, 0},
         tagsOf({13}),
         {},
         0x04},
        {line42(at("10:00:00.000"), "SPELL_SUMMON", "883,\"Call Pet 1\",0x1"),
         EventKind::SPELL_SUMMON,
         883,
         {0, 0, 0, 0, 0},
         tagsOf({46}),
         {},
         0x14},
        {line42(at("10:00:00.000"), "ENVIRONMENTAL_DAMAGE", "FALLING,4792,0x4,1"),
         EventKind::ENVIRONMENTAL_DAMAGE,
         -1,
         {4792, 0, 0, 0, 0},
         tagsOf({11, 15}),
         {},
         0x14},
        {line42(at("10:00:00.000"), "ENCHANT_APPLIED", "\"Earthliving 6\",37169,\"Mace\""),
         EventKind::ENCHANT_APPLIED,
         -1,
         {0, 0, 0, 0, 0},
         {},
         {},
         0x14},
        {line42(at("10:00:00.000"), "UNIT_DIED", ""),
         EventKind::UNIT_DIED,
         0,
         {0, 0, 0, 0, 0},
         tagsOf({50}),
         {},
         0},
        // The previous layout: the suffix starts at field 13.
        {lineOld(at("10:00:00.000"), "SPELL_DAMAGE",
                 "54158,\"Judgement\",0x2,2659,-1,2,0,0,0,1,nil,nil"),
         EventKind::SPELL_DAMAGE,
         54158,
         {2659, 0, 0, 0, -1},
         tagsOf({10, 11, 14, 32}),
         tagsOf({12}),
         0x14},
        {lineOld(at("10:00:00.000"), "SPELL_HEAL", "2061,\"Flash Heal\",0x2,4708,4708,0,nil"),
         EventKind::SPELL_HEAL,
         2061,
         {4708, 4708, 0, 0, 0},
         tagsOf({14, 35, 36}),
         tagsOf({21, 32}),
         0x14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without a new log the enchantment case would get the second overflow slot instead of the
        // first, and the kinds that appear more than once would have counts above 1.
        log = std::make_unique<LoadedLog>();
        ASSERT_EQ(parse(c.line), LineStatus::Event);
        const pEvent& e = last();
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.spell, c.spell < 0 ? overflow : c.spell);
        const int32_t values[5] = {e.value1, e.value2, e.value3, e.value4, e.value5};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(values[i], c.values[i]) << "value" << i + 1;
        EXPECT_TRUE(e.tags.hasAll(c.mustHave)) << std::hex << e.tags.bits;
        EXPECT_FALSE(e.tags.hasAny(c.mustLack)) << std::hex << e.tags.bits;
        // Flags are compared as a whole, unlike tags, so one extra bit fails the case.
        EXPECT_EQ(e.flags, c.flags);
        EXPECT_EQ(e.filterStamp, 0);
        EXPECT_EQ(log->eventTypes.count(c.kind), 1);
    }
}

// Both lines name spell 133, once with quotes around the name and once without. They must end in
// one entry with a bare name and a count of 2.
TEST_F(Tokenizer, SpellsAreRegisteredWithTheirNamesAndSchools) {
    ASSERT_EQ(parse(line42(at("10:00:00.000"), "SPELL_DAMAGE",
                           "133,\"Fireball\",0x4,1000,0,0x24,0,0,0,nil,nil,nil")),
              LineStatus::Event);
    ASSERT_EQ(parse(line42(at("10:00:00.000"), "SPELL_DAMAGE",
                           "133,Fireball,0x4,1000,0,0x4,0,0,0,nil,nil,nil")),
              LineStatus::Event);
    // Spells are looked up by id. The pointer is tested with ASSERT because the next checks read
    // through it.
    const tSpellInfo* fireball = log->spells.at(133);
    ASSERT_NE(fireball, nullptr);
    EXPECT_EQ(fireball->name, "Fireball");
    EXPECT_EQ(fireball->count, 2);
    // The second line gives 0x4 in both of its school fields, so the 0x20 bit comes from the first
    // line's damage school. A later line adds to the schools of a spell and does not replace them.
    EXPECT_EQ(fireball->schools, 0x24);

    // The second spell of a dispel is registered without its school.
    ASSERT_EQ(parse(line42(at("10:00:00.000"), "SPELL_DISPEL",
                           "19801,\"Tranquilizing Shot\",0x8,79102,\"Blessing of Might\",2,BUFF")),
              LineStatus::Event);
    EXPECT_EQ(log->spells.schools(19801), 0x08);
    EXPECT_EQ(log->spells.at(79102)->name, "Blessing of Might");
    EXPECT_EQ(log->spells.schools(79102), 0);

    // Environment types are pseudo-spells kept once per name.
    for (const char* type : {"FALLING", "LAVA", "FALLING"})
        ASSERT_EQ(parse(line42(at("10:00:00.000"), "ENVIRONMENTAL_DAMAGE",
                               std::string(type) + ",100,0,1")),
                  LineStatus::Event);
    // FALLING is seen first and takes the first overflow slot, LAVA the next. The second FALLING
    // finds its old slot again and raises the count there to 2.
    const int32_t first = SpellRegistry::kFirstOverflowSlot;
    EXPECT_EQ(log->events.back().spell, first);
    EXPECT_EQ(log->spells.at(first)->name, "FALLING");
    EXPECT_EQ(log->spells.at(first)->count, 2);
    EXPECT_EQ(log->spells.at(first + 1)->name, "LAVA");
}

// A keyword that is not in the table still gives an event, of kind UNKNOWN, unlike the literal
// keyword "UNKNOWN", which is a read error. Its name is listed once and value1 holds its index in
// that list: events 0 and 2 point to 0, event 1 to 1. The suffix is not read, so the spell stays
// 0.
TEST_F(Tokenizer, UnknownKeywordsAreListedOnce) {
    for (const char* kw : {"SPELL_ABSORBED", "SWING_DAMAGE_LANDED", "SPELL_ABSORBED"})
        ASSERT_EQ(parse(line42(at("10:00:00.000"), kw, "1,2,3")), LineStatus::Event);
    ASSERT_EQ(log->load.unknownEventNames.size(), 2u);
    EXPECT_EQ(log->load.unknownEventNames[0], "SPELL_ABSORBED");
    EXPECT_EQ(log->load.unknownEventNames[1], "SWING_DAMAGE_LANDED");
    const pEvent& e = log->events[2];
    EXPECT_EQ(e.kind, EventKind::UNKNOWN);
    EXPECT_EQ(e.value1, 0);
    EXPECT_EQ(e.spell, 0);
    EXPECT_EQ(e.flags, 0);
    // No kind tags, but the unit tags all the same.
    EXPECT_EQ(e.tags, tagsOf({1, 2, 8, 54}));
    EXPECT_EQ(log->events[1].value1, 1);
}

// The layout is worked out for each line from the line itself. A wrong choice would shift the
// destination by one field and take its name for the GUID, so all three lines must give the same
// units and the same tags.
TEST_F(Tokenizer, UnitsOfBothLayouts) {
    struct Case {
        std::string line;
        bool format42;
    };
    const Case cases[] = {
        {line42(at("10:00:00.000"), "UNIT_DIED", ""), true},
        {lineOld(at("10:00:00.000"), "UNIT_DIED", ""), false},
        // Raid flags of ten characters still mark the 4.2 layout.
        {at("10:00:00.000") + "  UNIT_DIED,0x0400000004941D08,\"Aria\",0x514,0x00000000," + kDst42,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log = std::make_unique<LoadedLog>();
        ASSERT_EQ(parse(c.line), LineStatus::Event);
        const pEvent& e = last();
        // Both pointers can be null when a line names no unit, so they are tested before they are
        // read.
        ASSERT_NE(e.source, nullptr);
        ASSERT_NE(e.dest, nullptr);
        EXPECT_EQ(e.source->kind, UnitKind::player);
        EXPECT_EQ(e.source->entry->name, "Aria");
        EXPECT_EQ(e.dest->kind, UnitKind::npc);
        EXPECT_EQ(e.dest->entry->name, "Ragnaros");
        EXPECT_TRUE(e.source->instanceFlags & kInstRaidMember);
        // Aria is friendly and in the raid, Ragnaros neither.
        EXPECT_EQ(e.tags, tagsOf({1, 2, 8, 50, 54}));
    }
}

// Tag 2 goes with one friendly side and tag 3 with two; two hostile units get neither. 0x518
// differs from 0x514 only in its last digit and sets tag 54 without tag 8, so being friendly and
// being in the raid are told apart.
TEST_F(Tokenizer, UnitTagsFollowTheFlags) {
    struct Case {
        const char* src;
        const char* dst;
        EventTagSet want;
    };
    const Case cases[] = {
        {"0x0400000000000001,\"A\",0x511,0x0", "0x0400000000000002,\"B\",0x512,0x0",
         tagsOf({1, 3, 8, 9, 54, 55})},
        {"0xF130000064000001,\"M\",0xa48,0x0", "0xF130000064000002,\"N\",0xa48,0x0", tagsOf({1})},
        // No destination: no instance, no both-sides tag.
        {"0x0400000000000001,\"A\",0x518,0x0", "0x0000000000000000,nil,0x80000000,0x80000000",
         tagsOf({2, 54})},
        {"0x0000000000000000,nil,0x80000000,0x0", "0x0400000000000001,\"A\",0x514,0x0",
         tagsOf({2, 9, 55})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src);
        log = std::make_unique<LoadedLog>();
        const std::string line = at("10:00:00.000") + "  UNIT_DESTROYED," + c.src + "," + c.dst;
        ASSERT_EQ(parse(line), LineStatus::Event);
        // The unit tags in the table are joined with tag 50, which comes from the event kind, and
        // then compared exactly, so a surplus tag fails as well.
        EXPECT_EQ(last().tags, EventTagSet(c.want.bits | tagsOf({50}).bits));
    }
    // Looks at the last case of the table, whose source GUID is zero: such a unit gets no
    // instance.
    EXPECT_EQ(last().source, nullptr);
}

// raidMarks has one list for each icon, and an entry keeps the unit instance with the first and
// last time it was seen marked. Seeing the same unit with the same icon again extends the entry
// and adds no second one.
TEST_F(Tokenizer, RaidTargetMarks) {
    // 4.2: the raid flags fields carry the icons.
    const auto marked = [](const std::string& clock) {
        // The icon is the bit number in the raid flags: 0x80 is bit 7 and marks the source in list
        // 7, 0x1 is bit 0 and marks the destination in list 0.
        return at(clock) + "  UNIT_DIED,0x0400000004941D08,\"Aria\",0x514,0x80,"
                           "0xF13000CCB9001234,\"Ragnaros\",0xa48,0x1";
    };
    ASSERT_EQ(parse(marked("10:00:00.000")), LineStatus::Event);
    // Taken as a copy, because the next parse adds to the event container and a reference into it
    // might not survive.
    const pEvent first = last();
    ASSERT_EQ(parse(marked("10:00:01.000")), LineStatus::Event);
    ASSERT_EQ(log->units.raidMarks[7].size(), 1u);
    EXPECT_EQ(log->units.raidMarks[7][0].instance, first.source);
    EXPECT_EQ(log->units.raidMarks[7][0].firstTime, first.time);
    // One second later is 100 hundredths.
    EXPECT_EQ(log->units.raidMarks[7][0].lastTime, first.time + 100);
    ASSERT_EQ(log->units.raidMarks[0].size(), 1u);
    EXPECT_EQ(log->units.raidMarks[0][0].instance, first.dest);

    // The previous layout: the unit flags carry them.
    ASSERT_EQ(parse(at("10:00:02.000") + "  UNIT_DIED,0x0400000004941D08,\"Aria\",0x02000514,"
                                         "0xF13000CCB9001234,\"Ragnaros\",0x00000a48"),
              LineStatus::Event);
    // 0x02000000 is bit 25 of the unit flags and leads to list 5, so the icon bits start at bit 20
    // in this layout.
    ASSERT_EQ(log->units.raidMarks[5].size(), 1u);
    // The same GUID gives the same instance in both layouts, so the pointers can be compared.
    EXPECT_EQ(log->units.raidMarks[5][0].instance, first.source);
    // Ragnaros carries no icon bit in this line, so list 0 keeps its one entry.
    EXPECT_EQ(log->units.raidMarks[0].size(), 1u);
}

// The line has 15 + 12 + 10 = 37 fields. Cutting ends after field 29, but the damage fields fill
// 15 to 26, so the event is complete, including the critical flag in field 24. Only surplus text
// is lost.
TEST_F(Tokenizer, ThirtyOneFieldsKeepTheFirstThirty) {
    std::string suffix = "133,\"Fireball\",0x4,1000,0,4,0,0,0,1,nil,nil";
    for (int i = 0; i < 10; ++i) suffix += ",extra";
    ASSERT_EQ(parse(line42(at("10:00:00.000"), "SPELL_DAMAGE", suffix)), LineStatus::Event);
    EXPECT_EQ(last().value1, 1000);
    EXPECT_TRUE(last().tags.has(T::eventIsSpecialCrit));
}

// The queries work from kind, tags and value1 alone, so the events are filled in by hand. An
// applied buff or debuff has a colour of its own, and a removed one falls back to the colour of
// its kind.
TEST(EventQueries, ColourHitAuraAndExtraSpell) {
    pEvent e;
    e.kind = EventKind::SPELL_AURA_APPLIED;
    e.tags = tagsOf({39, 40, 44});
    EXPECT_EQ(eventColour(e), 0xAABBFFu);
    EXPECT_EQ(auraTypeText(e), "BUFF");
    e.tags = tagsOf({39, 42, 44}); // removed: the kind's colour
    EXPECT_EQ(eventColour(e), EventKinds[EventKind::SPELL_AURA_APPLIED].colour);
    e.tags = tagsOf({39, 40, 45});
    EXPECT_EQ(eventColour(e), 0xA346FFu);
    EXPECT_EQ(auraTypeText(e), "DEBUFF");
    e.kind = EventKind::UNIT_DIED;
    e.tags = tagsOf({50, 57});
    EXPECT_EQ(eventColour(e), 0xD97B64u);
    EXPECT_EQ(auraTypeText(e), "");

    // When several hit tags are set, one wins: 32 before 34 before 33. Taking them away one at a
    // time shows each step of that order.
    e.tags = tagsOf({32, 33, 34});
    EXPECT_EQ(hitType(e), 1);
    e.tags = tagsOf({33, 34});
    EXPECT_EQ(hitType(e), 2);
    e.tags = tagsOf({33});
    EXPECT_EQ(hitType(e), 3);
    e.tags = {};
    EXPECT_EQ(hitType(e), 0);

    e.value1 = 118;
    for (uint8_t k :
         {EventKind::SPELL_DISPEL, EventKind::SPELL_AURA_BROKEN, EventKind::SPELL_AURA_BROKEN_SPELL,
          EventKind::SPELL_INTERRUPT, EventKind::SPELL_STOLEN}) {
        e.kind = k;
        EXPECT_EQ(extraSpell(e), 118) << int(k);
    }
    // value1 is still 118 here, so the 0 comes from the kind. Reading value1 as a spell is right
    // only for the kinds of the loop above.
    for (uint8_t k :
         {EventKind::SPELL_AURA_STOLEN, EventKind::SPELL_DISPEL_FAILED, EventKind::SPELL_DAMAGE}) {
        e.kind = k;
        EXPECT_EQ(extraSpell(e), 0) << int(k);
    }
}

// The text starts with a blank so that it can follow a spell name directly. An event without
// school tags gives an empty string, not empty brackets.
TEST(EventQueries, SchoolMarkup) {
    pEvent e;
    EXPECT_EQ(schoolMarkup(e), "");
    e.tags = tagsOf({15, 18});
    EXPECT_EQ(schoolMarkup(e),
              " [<font color=33023>Fire</font> <font color=16744576>Shadow</font>]");
}

// Every real log parses without a crash, and the lines add up.
TEST(RealLogs, ParseEndToEnd) {
    namespace fs = std::filesystem;
    const fs::path dir = OSK_SHARED_LOGS_DIR;
    // A machine without the logs skips this test. A directory that exists but holds no .txt file
    // fails at the final check instead.
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no logs at " << dir;
    int files = 0;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        if (item.path().extension() != ".txt") continue;
        SCOPED_TRACE(item.path().string());
        const std::string text = osk::test::readFile(item.path().string());

        // Log, settings and parser are made anew for each file, so no time base, error count or
        // remembered date carries over from the previous one.
        auto log = std::make_unique<LoadedLog>();
        AppContext app;
        app.year = 2011;
        LineParser parser;
        size_t lines = 0;
        // Indexed by the numeric value of LineStatus. It has to grow with the enum, or a new
        // status would be counted past its end.
        size_t byStatus[5] = {};
        size_t start = 0;
        // Stops at the end of the text or as soon as the load state says that reading is over, so
        // the counts below cover only the lines handed to the parser.
        while (start < text.size() && !stopsReading(log->load.loadState)) {
            size_t end = text.find('\n', start);
            // The last line may lack a newline. If the text ends with one, start then equals the
            // size and no extra empty line is parsed, which would have counted as a read error.
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + start, end - start);
            // With Windows line ends the carriage return would otherwise become part of the last
            // field.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            start = end + 1;
            ++lines;
            ++byStatus[static_cast<int>(parser.parseLine(line, *log, app))];
        }
        // Each status must match what the log recorded: events, read errors and, by the sum over
        // the runs below, skipped lines.
        EXPECT_EQ(log->events.size(), byStatus[int(LineStatus::Event)]);
        EXPECT_EQ(size_t(log->load.readErrors), byStatus[int(LineStatus::ReadError)]);
        size_t skipped = 0;
        for (const TimestampError& t : log->load.timestampErrors) skipped += size_t(t.skipped);
        EXPECT_EQ(skipped, byStatus[int(LineStatus::TimestampError)]);
        // Starts at 1, so logs with no event or a single one pass through. Times may repeat but
        // never fall, because the parser skips lines that go back.
        for (size_t i = 1; i < log->events.size(); ++i)
            ASSERT_GE(log->events[i].time, log->events[i - 1].time);
        // Files under one of these names are held to more than the sums: not a single read error,
        // and events for more than half of the lines. Other logs may contain lines that the parser
        // rejects.
        const bool ourFormat = item.path().string().find("lordsentox") != std::string::npos ||
                               item.path().string().find("ctide") != std::string::npos ||
                               item.path().string().find("zixthree") != std::string::npos ||
                               item.path().string().find("luminoth") != std::string::npos ||
                               item.path().string().find("zinkem") != std::string::npos;
        if (ourFormat) {
            EXPECT_EQ(log->load.readErrors, 0);
            EXPECT_GT(log->events.size(), lines / 2);
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}
