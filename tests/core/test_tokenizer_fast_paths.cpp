// The fast paths of the tokenizer against slow, obvious references on
// generated inputs: line cutting (64-byte masks, the timestamp masks), the
// lenient number readers (inline short forms, the 16 digits of a GUID at
// once), timestamp fields and the layout test.
#include "model/EventKinds.h"
#include "model/EventNameHash.h"
#include "model/LenientNumber.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"
#include "model/UnitData.h"
#include "tests/support/CutPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

using namespace osk;

namespace {

// One byte at a time, exactly as the cutting rule reads.
LineFields referenceCut(std::string_view line) {
    static constexpr char kHead[] = {'/', ' ', ':', ':', '.', ' '};
    LineFields out;
    int n = 0;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char separator = n < 6 ? kHead[n] : ',';
        if (!quoted && c == separator) {
            out.field[n] = line.substr(start, i - start);
            start = i + 1;
            if (++n == kLineFieldSlots) {
                out.count = n;
                return out;
            }
        } else if (c == '"' && (i == 0 || line[i - 1] != '\\')) {
            quoted = !quoted;
        }
    }
    out.field[n] = line.substr(start);
    out.count = n + 1;
    return out;
}

// The text in a heap block of exactly its size, so that the address
// sanitizer sees any read past its end.
std::unique_ptr<char[]> exactCopy(const std::string& text) {
    auto copy = std::make_unique<char[]>(text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    return copy;
}

using test::cutPaths;
using test::UsingCutPath;

// The line cut by the chosen path matches the byte loop, field views
// included (same bytes of the same copy).
void expectSameCut(const std::string& text) {
    const auto bytes = exactCopy(text);
    const std::string_view line(bytes.get(), text.size());
    const LineFields want = referenceCut(line);
    LineFields got;
    cutLine(line, got);
    ASSERT_EQ(got.count, want.count) << line;
    for (int i = 0; i < want.count; ++i) {
        ASSERT_EQ(got.field[i].data(), want.field[i].data()) << line << " field " << i;
        ASSERT_EQ(got.field[i].size(), want.field[i].size()) << line << " field " << i;
    }
}

const std::string kDamageLine =
    "7/14 20:00:01.250  SPELL_DAMAGE,0x0380000003A1B2C3,\"Aria\",0x514,0x0,0xF130CCB900001234,"
    "\"Ragnaros\",0x10a48,0x80,133,\"Fireball\",0x4,41234,0,4,0,0,0,1,nil,nil";

} // namespace

TEST(TokenizerFastPaths, CuttingMatchesTheByteLoop) {
    const std::string cases[] = {
        "",
        kDamageLine,
        kDamageLine + std::string(40, ','), // more than 30 fields
        "7/14 20:00:01.250  A,\"x,y\",\\\"z,w\",\"q\\\"r,s\",t",
        "\"7/14 20:00:01.250\"  KEYWORD,a,b", // a quote in the timestamp
        "7/14 20:00:01.250 \" KEYWORD,a,b",
        "7/14 20:00:01.250",                               // six fields at most
        "12/31 23:59:59.999  SWING_DAMAGE,a",              // the longest timestamp
        "7/14                          20:00:01.250  K,a", // separators past 32 bytes
        "1/2 12:34:56.789 ",                               // shorter than the clock test reads
        "1/2 12:34:56.789 \\\"K,a",                        // backslash ending the head
    };
    for (const CutPath path : cutPaths()) {
        const UsingCutPath using_(path);
        for (const std::string& line : cases) expectSameCut(line);

        // Mutations of a real line: separators, quotes and backslashes at
        // every offset relative to the 16-byte steps, lines of every length.
        std::mt19937 rng(7);
        const std::string alphabet = ",,,\"\"\\/ :.a0";
        for (int round = 0; round < 20000; ++round) {
            std::string line = kDamageLine.substr(0, rng() % (kDamageLine.size() + 1));
            for (int k = int(rng() % 6); k > 0 && !line.empty(); --k)
                line[rng() % line.size()] = alphabet[rng() % alphabet.size()];
            expectSameCut(line);
        }
    }
}

TEST(TokenizerFastPaths, GeneratedLinesMatchTheByteLoop) {
    // A head in the game's shape or a near miss, then a body of random
    // commas, quotes, backslashes and head separators whose length lands
    // around the 32-, 64- and 128-byte steps of the masks.
    const char* const heads[] = {
        "7/14 20:00:01.250  ",  "12/31 23:59:59.999  ",  "1/2 03:04:05.006 ",
        "07/4 10:00:00.000  ",  "7/14 20:00:01.250",     "7/14 2:00:01.250  ",
        "7/14 20:00:01,250  ",  "7\"/14 20:00:01.250  ", "123/4 20:00:01.250  ",
        "7/14 20:00:01.2500  ", "7/14  20:00:01.250  ",  "",
    };
    const std::string alphabet = ",\"\\/ :.";
    std::mt19937 rng(17);
    for (const CutPath path : cutPaths()) {
        const UsingCutPath using_(path);
        // Every head alone and with a short body, at every length: the
        // head test must read nothing past the end of a short line.
        for (const char* head : heads) {
            const std::string full = std::string(head) + " K,a,b";
            for (size_t length = 0; length <= full.size(); ++length)
                expectSameCut(full.substr(0, length));
        }
        for (int round = 0; round < 30000; ++round) {
            std::string line = heads[rng() % std::size(heads)];
            const size_t step = size_t(32) << (rng() % 3);
            const size_t length = step * (1 + rng() % 2) + rng() % 5 - 2;
            // Sparse or dense special bytes: dense lines fill all thirty
            // field slots within one block or across two.
            const uint32_t density = 2 + rng() % 14;
            while (line.size() < length) {
                const uint32_t roll = rng() % 16;
                line += roll >= density ? 'x' : roll % 2 ? ',' : alphabet[rng() % alphabet.size()];
            }
            expectSameCut(line);
        }
    }
}

TEST(TokenizerFastPaths, GameTimestampsReadAsTheGeneralPathReadsThem) {
    // The game writes two-digit clock fields; with a three-digit hour
    // ("020") the same line takes the general path. Both give the same
    // status and the same event time, for valid and invalid date-times.
    const std::string rest = kDamageLine.substr(kDamageLine.find("  SPELL_DAMAGE"));
    AppContext app;
    app.year = 2012; // a leap year: 2/29 exists
    LoadedLog fastLog, generalLog;
    LineParser fastParser, generalParser; // each remembers its own last date
    std::mt19937 rng(19);
    const auto digits = [](uint32_t v, int width) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*u", width, v);
        return std::string(text);
    };
    for (int round = 0; round < 20000; ++round) {
        const uint32_t month = rng() % 14, day = rng() % 33, hour = rng() % 25;
        const uint32_t minute = rng() % 61, second = rng() % 61, ms = rng() % 1001;
        const std::string date =
            digits(month, 1 + int(rng() % 2)) + "/" + digits(day, 1 + int(rng() % 2)) + " ";
        std::string clock = ":";
        clock.append(digits(minute, 2)).append(":").append(digits(second, 2));
        clock.append(".").append(digits(ms, 3)).append(rest);
        const std::string fast = date + digits(hour, 2) + clock;
        const std::string general = date + digits(hour, 3) + clock;
        for (LoadedLog* log : {&fastLog, &generalLog}) { // every line is the first of a load
            log->events.clear();
            log->load = LoadContext{};
        }
        const LineStatus want = generalParser.parseLine(general, generalLog, app);
        ASSERT_EQ(fastParser.parseLine(fast, fastLog, app), want) << fast;
        if (want == LineStatus::Event) {
            ASSERT_EQ(fastLog.events.back().time, generalLog.events.back().time) << fast;
            ASSERT_EQ(fastLog.timeBase.date, generalLog.timeBase.date) << fast;
            ASSERT_EQ(fastLog.timeBase.minute, generalLog.timeBase.minute) << fast;
        }
    }
}

TEST(TokenizerFastPaths, KeywordsReadAsTheirHashSays) {
    // Keywords of every length, as the table has them and with one byte
    // given its high bit (which takes the code-unit hash): the hash takes
    // four bytes per step and the rest one by one.
    const std::string rest = kDamageLine.substr(kDamageLine.find(",0x0380000003A1B2C3"));
    const std::string stamp = "7/14 20:00:01.250 ";
    AppContext app;
    app.year = 2011;
    LoadedLog log;
    LineParser parser;
    const auto expectKindOf = [&](const std::string& keyword) {
        const uint8_t k = KindByHash().kinds[EventNameHash(keyword)];
        log.events.clear();
        log.load = LoadContext{};
        log.load.dropFailedCasts = false;
        const LineStatus status = parser.parseLine(stamp + keyword + rest, log, app);
        if (k != kNoKind && EventKinds[k].handler == FieldFamily::None) {
            EXPECT_EQ(status, LineStatus::ReadError) << keyword;
            return;
        }
        ASSERT_EQ(status, LineStatus::Event) << keyword;
        EXPECT_EQ(log.events.back().kind, k == kNoKind ? EventKind::UNKNOWN : k) << keyword;
    };
    for (const rEventValue& row : EventKinds) {
        const std::string keyword(row.name);
        expectKindOf(keyword);
        for (size_t k = 1; k < keyword.size(); ++k) {
            std::string odd = keyword;
            odd[k] = char(0xC0 | uint8_t(odd[k]));
            expectKindOf(odd);
        }
    }
}

namespace {

// The number rules spelled out: decimal with an optional sign inside the
// signed 32-bit range, or "0x"/"0X" and at most 32 significant bits,
// wrapped to signed; anything else 0.
int32_t referenceInt32(std::string_view t) {
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        std::string_view digits = t.substr(2);
        if (digits.empty()) return 0;
        for (char c : digits)
            if (!isHex(c)) return 0;
        while (!digits.empty() && digits[0] == '0') digits.remove_prefix(1);
        if (digits.size() > 8) return 0;
        return digits.empty() ? 0 : int32_t(uint32_t(std::stoul(std::string(digits), nullptr, 16)));
    }
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    if (t.empty()) return 0;
    for (char c : t)
        if (!isDigit(c)) return 0;
    while (t.size() > 1 && t[0] == '0') t.remove_prefix(1);
    if (t.size() > 10) return 0;
    const long long v = std::stoll(std::string(t)) * (negative ? -1 : 1);
    return v >= INT32_MIN && v <= INT32_MAX ? int32_t(v) : 0;
}

} // namespace

TEST(TokenizerFastPaths, NumbersMatchTheRules) {
    std::mt19937 rng(11);
    const std::string alphabet = "0000123456789abcdefABCDEFxX-+ g";
    for (int round = 0; round < 100000; ++round) {
        std::string text = rng() % 2 ? "0x" : (rng() % 4 ? "" : "-");
        for (int k = int(rng() % 13); k > 0; --k) text += alphabet[rng() % alphabet.size()];
        ASSERT_EQ(readLenientInt32(text), referenceInt32(text)) << text;
    }
    // Lengths around the short-decimal limit and the 32-bit range.
    for (std::string digits = "1"; digits.size() < 13; digits += char('0' + digits.size() % 10))
        for (const std::string& text : {digits, "-" + digits, "+" + digits, "0x" + digits})
            EXPECT_EQ(readLenientInt32(text), referenceInt32(text)) << text;
}

TEST(TokenizerFastPaths, GuidsMatchTheRules) {
    // Sixteen digits as the game writes them, with any byte at any place.
    const auto reference = [](const std::string& digits) -> uint64_t {
        uint64_t v = 0;
        for (char c : digits) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
            v = v << 4 | uint64_t(std::stoi(std::string(1, c), nullptr, 16));
        }
        return v;
    };
    std::mt19937 rng(13);
    const std::string hex = "0123456789abcdefABCDEF";
    for (int round = 0; round < 20000; ++round) {
        std::string digits;
        for (int k = 0; k < 16; ++k) digits += hex[rng() % hex.size()];
        if (round % 2) digits[rng() % 16] = char(rng() % 256);
        const std::string text = "0x" + digits;
        const auto bytes = exactCopy(text);
        ASSERT_EQ(readLenientUInt64({bytes.get(), text.size()}), reference(digits)) << digits;
    }
    EXPECT_EQ(readLenientUInt64("0x00000000000000000000F130CCB900001234"), 0xF130CCB900001234ull);
    EXPECT_EQ(readLenientUInt64("0X0380000003A1B2C3"), 0x0380000003A1B2C3ull);
}

TEST(TokenizerFastPaths, TimestampDigitsAreAllTested) {
    // Fields of one to four digits read as numbers; a byte that is not a
    // digit at any place of any of them makes the line a read error.
    const std::string fields[6] = {"7", "14", "20", "05", "09", "250"};
    const char seps[6] = {'/', ' ', ':', ':', '.', ' '};
    const std::string rest = kDamageLine.substr(kDamageLine.find(" SPELL_DAMAGE"));
    AppContext app;
    app.year = 2011;
    LoadedLog log;
    LineParser parser;
    const auto parses = [&](const std::string(&f)[6]) {
        std::string line;
        for (int i = 0; i < 6; ++i) line += f[i] + (i < 5 ? std::string(1, seps[i]) : "");
        log.events.clear(); // every line is the first of a load
        log.load = LoadContext{};
        return parser.parseLine(line + rest, log, app) == LineStatus::Event;
    };
    EXPECT_TRUE(parses(fields));
    for (int i = 0; i < 6; ++i) {
        for (const std::string& digits :
             {std::string("1"), std::string("01"), std::string("001"), std::string("0001")}) {
            std::string f[6] = {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
            f[i] = digits;
            EXPECT_TRUE(parses(f)) << i << " " << digits; // 1 is valid in every field
            for (size_t k = 0; k < digits.size(); ++k)
                for (const char bad : {'a', '+', '-', '\x7f', '\xff'}) {
                    f[i] = digits;
                    f[i][k] = bad;
                    EXPECT_FALSE(parses(f)) << i << " " << f[i];
                }
        }
    }
}

TEST(TokenizerFastPaths, LayoutFromTheCodeUnitsOfField10) {
    // Field 10 is raid flags (4.2 layout, the destination GUID in field 11)
    // when it has at most ten UTF-16 code units, whatever its byte count.
    struct Case {
        std::string field10;
        bool layout42;
    };
    const Case cases[] = {
        {"0x0", true},
        {"0x00000000", true},                                       // ten bytes
        {"0x000000000", false},                                     // eleven
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true}, // 12 bytes, 6 units
        {"0x000000000000000\xC3\xA9", false},                       // 19 bytes, 18 units
    };
    AppContext app;
    app.year = 2011;
    for (const Case& c : cases) {
        LoadedLog log;
        const std::string line = "7/14 20:00:01.250  SPELL_DAMAGE,0x0380000003A1B2C3,\"A\",0x514," +
                                 c.field10 +
                                 ",0xF130CCB900001234,\"B\",0x10a48,0x0,133,\"Fireball\","
                                 "0x4,100,0,4,0,0,0,nil,nil,nil";
        ASSERT_EQ(LineParser().parseLine(line, log, app), LineStatus::Event) << c.field10;
        const tUnitData* dest = log.events.back().dest;
        EXPECT_EQ(dest != nullptr && dest->guidLow == 0x1234, c.layout42) << c.field10;
    }
}
