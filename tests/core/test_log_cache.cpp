// The saved-log header, the log index scan and its cache file, the refresh
// order and `osk index`.
#include <gtest/gtest.h>

#include "persist/LogCache.h"
#include "persist/LogHeader.h"
#include "tests/support/OskProcess.h"
#include "tests/support/PersistFixtures.h"
#include "tests/support/RecordingHost.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace osk;
using osk::test::datedHeader;
using osk::test::readFile;
using osk::test::savedLogBytes;
using osk::test::ScratchDir;
using osk::test::setFileTime;
using osk::test::writeFile;

// Days are counted with 1 January of year 1 as day 1, which makes 24 June 2011 day 734312.
constexpr int32_t kDay2011_06_24 = 734312;

// Lowest byte first: the bytes 04 03 02 01 read as 0x01020304. The caller must leave three more
// bytes after at.
uint32_t le32(const std::array<uint8_t, rlogHeader::kSize>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// Gives neighbouring fields different values, so that a swapped or shifted field shows up in the
// offset test. The last boss entry, i = 30, holds 50030, 31, 2 (30 & 3) and 0 (30 & 1).
rlogHeader fullHeader() {
    rlogHeader h;
    h.timeOfDayMs = 0x01020304;
    h.dayNumber = kDay2011_06_24;
    for (size_t i = 0; i < rlogHeader::kBossEntries; ++i)
        h.bosses[i] = {int32_t(50000 + i), uint16_t(i + 1), uint8_t(i & 3), uint8_t(i & 1)};
    for (size_t i = 0; i < rlogHeader::kPlayers; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "P%zu", i);
        h.players[i] = name;
    }
    h.spellNumbering = 1;
    h.utf8 = 1;
    h.comment = "Firelands, night one";
    return h;
}

// Spells out the 900-byte layout in literal offsets, because a round trip alone would pass if
// encoder and decoder were wrong in the same way. Boss entries take 8 bytes each from 24, player
// names 17 each from 272, and the comment 93 from 804; names and comment begin with a length byte.
TEST(LogHeader, FieldsSitAtTheirOffsetsAndReadBack) {
    const rlogHeader h = fullHeader();
    const auto b = encodeLogHeader(h);
    EXPECT_EQ(le32(b, 0), 0x01020304u);
    EXPECT_EQ(le32(b, 4), uint32_t(kDay2011_06_24));
    EXPECT_TRUE(std::all_of(b.begin() + 8, b.begin() + 24, [](uint8_t x) { return x == 0; }));
    EXPECT_EQ(le32(b, 24), 50000u); // first boss entry
    EXPECT_EQ(b[28] | b[29] << 8, 1);
    EXPECT_EQ(le32(b, 24 + 30 * 8), 50030u); // last one
    EXPECT_EQ(b[24 + 30 * 8 + 4], 31);
    EXPECT_EQ(b[24 + 30 * 8 + 6], 30 & 3);
    EXPECT_EQ(b[24 + 30 * 8 + 7], 30 & 1);
    EXPECT_EQ(b[272], 2); // first player name: length and text
    EXPECT_EQ(std::string(b.begin() + 273, b.begin() + 275), "P0");
    EXPECT_EQ(b[275], 0);
    // The last name field starts at 272 + 30 * 17 = 782 and ends at 798, which leaves byte 799
    // unused and zero.
    EXPECT_EQ(b[272 + 30 * 17], 3);
    EXPECT_EQ(std::string(b.begin() + 273 + 30 * 17, b.begin() + 276 + 30 * 17), "P30");
    EXPECT_EQ(b[799], 0);
    EXPECT_EQ(b[800] | b[801] << 8, 1);
    EXPECT_EQ(b[802], 1);
    EXPECT_EQ(b[803], 0);
    EXPECT_EQ(b[804], h.comment.size());
    EXPECT_EQ(std::string(b.begin() + 805, b.begin() + 805 + long(h.comment.size())), h.comment);
    EXPECT_TRUE(std::all_of(b.begin() + 897, b.end(), [](uint8_t x) { return x == 0; }));

    rlogHeader back;
    ASSERT_TRUE(decodeLogHeader(b, back));
    EXPECT_EQ(back, h);
}

// Cutting counts bytes: a name keeps 16 and a comment 92. The encoder cuts without reporting it,
// and decoding still succeeds.
TEST(LogHeader, TextsAreCutToTheirCapacity) {
    rlogHeader h;
    h.players[0] = "Averyveryverylongname"; // 21 bytes
    h.comment = std::string(100, 'c');
    rlogHeader back;
    ASSERT_TRUE(decodeLogHeader(encodeLogHeader(h), back));
    EXPECT_EQ(back.players[0], "Averyveryverylon");
    EXPECT_EQ(back.comment, std::string(92, 'c'));

    // A damaged length byte cannot reach past the field.
    auto b = encodeLogHeader(h);
    // The decoder limits the stored lengths 200 and 255 to 16 and 92 instead of refusing the
    // header. It does refuse a buffer one byte short of 900.
    b[272] = 200;
    b[804] = 255;
    ASSERT_TRUE(decodeLogHeader(b, back));
    EXPECT_EQ(back.players[0].size(), 16u);
    EXPECT_EQ(back.comment.size(), 92u);

    EXPECT_FALSE(decodeLogHeader(std::span(b).first(899), back));
}

// E2 opens a three-byte character and only 82 follows, so the unfinished end is dropped. An FF in
// the middle, which UTF-8 does not allow, becomes U+FFFD instead. With the flag at 0 the single
// byte EB is ë, and the result is UTF-8 again.
TEST(LogHeader, TextsDecodeByTheUtf8Flag) {
    rlogHeader h;
    h.utf8 = 1;
    // "Zoë" then a character cut by the writer after its first byte.
    EXPECT_EQ(headerText(h, "Zo\xC3\xAB\xE2\x82"), "Zo\xC3\xAB");
    EXPECT_EQ(headerText(h, "a\xFF"
                            "b"),
              "a\xEF\xBF\xBD"
              "b");
    h.utf8 = 0;
    EXPECT_EQ(headerText(h, "Zo\xEB"), "Zo\xC3\xAB");
    // The limit counts bytes and may split a character: of ë (C3 AB) only C3 is stored here.
    EXPECT_EQ(storedHeaderText("Zo\xC3\xAB", 3), "Zo\xC3");
}

TEST(LogHeader, MagicAndDate) {
    struct Case {
        const char* bytes;
        int version;
        bool header;
    };
    // Version 4, version 0 and wrong letters all give version 0. Versions 2 and 3 have the header,
    // so their payload begins at 4 + 900 = 904; otherwise the offset is 4, straight after the
    // magic.
    const Case cases[] = {
        {"OSK\x01", 1, false}, {"OSK\x02", 2, true},  {"OSK\x03", 3, true},
        {"OSK\x04", 0, false}, {"OSK\x00", 0, false}, {"XSK\x03", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        uint32_t magic = 0;
        for (int i = 0; i < 4; ++i) magic |= uint32_t(uint8_t(c.bytes[i])) << (8 * i);
        EXPECT_EQ(oskVersionOf(magic), c.version);
        EXPECT_EQ(oskHasHeader(magic), c.header);
        EXPECT_EQ(oskPayloadOffset(magic), c.header ? 904u : 4u);
    }

    // 75875123 ms is 21 h (75600000), 4 min (240000), 35 s (35000) and 123 ms.
    const auto d = headerDateTime(datedHeader(kDay2011_06_24, 75875123, ""));
    ASSERT_TRUE(d);
    EXPECT_EQ(std::vector<int>(
                  {d->year, d->month, d->day, d->hour, d->minute, d->second, d->millisecond}),
              std::vector<int>({2011, 6, 24, 21, 4, 35, 123}));
    // Day 1 is still a valid date. Zero, negative and far too large day numbers give no date at
    // all.
    EXPECT_EQ(headerDateTime(datedHeader(1, 0, ""))->year, 1);
    EXPECT_FALSE(headerDateTime(datedHeader(0, 0, "")));
    EXPECT_FALSE(headerDateTime(datedHeader(-5, 0, "")));
    EXPECT_FALSE(headerDateTime(datedHeader(0x7FFFFFFF, 0, "")));
}

TEST(LogCache, ReadLogHeaderReadsOnlyWhatTheVersionHas) {
    ScratchDir dir;
    const rlogHeader h = datedHeader(kDay2011_06_24, 1000, "kept");
    const auto v3 = savedLogBytes(3, h);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t magic;
        bool hasHeader;
    };
    std::vector<uint8_t> v1 = savedLogBytes(1);
    // If the version were ignored, these 0x55 bytes would fill a header, where the case expects
    // the default one.
    v1.insert(v1.end(), 900, 0x55); // bytes after a version-1 magic are payload
    // In a file shorter than the magic the missing bytes count as zero: 'O' is 4F and 'S' is 53,
    // which gives 0x534F. A file that is not a saved log still reports its first four bytes.
    const Case cases[] = {
        {"version 3", v3, oskMagic(3), true},
        {"version 2", savedLogBytes(2, h), oskMagic(2), true},
        {"version 1", v1, oskMagic(1), false},
        {"two bytes", {'O', 'S'}, 0x534F, false},
        {"empty", {}, 0, false},
        {"not a saved log", {'P', 'K', 3, 4, 1, 2, 3}, 0x04034B50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "f.osk", c.bytes);
        const LogFileHead head = ReadLogHeader(dir / "f.osk");
        EXPECT_EQ(head.magic, c.magic);
        EXPECT_EQ(head.header, c.hasHeader ? h : rlogHeader{});
    }

    // A header cut short keeps what was read; the rest reads as zero.
    writeFile(dir / "f.osk", std::vector<uint8_t>(v3.begin(), v3.begin() + 4 + 300));
    // The 300 header bytes reach past the first name field, 272 to 288, but not to the comment at
    // 804.
    const LogFileHead cut = ReadLogHeader(dir / "f.osk");
    EXPECT_EQ(cut.header.dayNumber, kDay2011_06_24);
    EXPECT_EQ(cut.header.players[0], "Aria");
    EXPECT_EQ(cut.header.comment, "");

    EXPECT_EQ(ReadLogHeader(dir / "missing.osk").magic, 0u);
}

// One entry for each version. The third adds a fractional time, a non-ASCII name and a fully
// filled header to the round trip.
tOskFileList sampleList(const std::string& dir) {
    tOskFileList list;
    list.push_back({dir, 1.5e9, "a.osk", datedHeader(kDay2011_06_24, 5, "one"), oskMagic(3), true});
    list.push_back({dir, 1.25e9, "b.osk", {}, oskMagic(1), true});
    list.push_back(
        {dir, 1.0e9 + 0.123456789, "\xC3\xA9t\xC3\xA9.osk", fullHeader(), oskMagic(2), true});
    return list;
}

TEST(LogCache, CacheFileRoundTrip) {
    ScratchDir dir;
    const tOskFileList list = sampleList(dir.path());
    ASSERT_TRUE(WriteLogCache(list, dir.path()));
    // The cache is a plain run of records of one fixed size with nothing before or after them.
    EXPECT_EQ(readFile(dir / kLogCacheFileName).size(), 3 * kLogCacheRecordSize);

    tOskFileList back;
    EXPECT_TRUE(ReadLogCache(dir.path(), back));
    EXPECT_EQ(back, list);

    // An empty list leaves the cache file alone.
    ASSERT_TRUE(WriteLogCache({}, dir.path()));
    EXPECT_EQ(readFile(dir / kLogCacheFileName).size(), 3 * kLogCacheRecordSize);
}

// Records are read in order up to the first that is incomplete or has an unusable name. Entries
// before it are kept, those after it are given up, and the result is false.
TEST(LogCache, DamagedCacheIsReadUpToTheDamage) {
    ScratchDir dir;
    const tOskFileList list = sampleList(dir.path());
    ASSERT_TRUE(WriteLogCache(list, dir.path()));
    const std::string good = readFile(dir / kLogCacheFileName);
    const size_t rec = kLogCacheRecordSize;
    // Changes one byte of the good file. In a record the length of the name is at 8, its text
    // starts at 9 and the log header at 264.
    const auto withByte = [&](size_t at, char v) {
        std::string s = good;
        s[at] = v;
        return s;
    };

    struct Case {
        const char* name;
        std::string bytes;
        size_t entries;
        bool complete;
    };
    // A comment length of 250 does not spoil a record, since the header decoder limits it. Records
    // full of FF pass as well: a name of 255 such bytes has neither a slash nor a NUL. An empty
    // file is a complete cache without entries, whereas a missing one gives false.
    const Case cases[] = {
        {"empty file", "", 0, true},
        {"one byte", good.substr(0, 1), 0, false},
        {"one record short of a byte", good.substr(0, rec - 1), 0, false},
        {"cut inside the second record", good.substr(0, rec + 600), 1, false},
        {"one byte too many", good + "x", 3, false},
        {"second name empty", withByte(rec + 8, 0), 1, false},
        {"second name with a slash", withByte(rec + 9, '/'), 1, false},
        {"third name with a NUL", withByte(2 * rec + 10, '\0'), 2, false},
        {"header length bytes out of range", withByte(264 + 804, char(250)), 3, true},
        {"garbage", std::string(2 * rec, '\xFF'), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / kLogCacheFileName, c.bytes);
        tOskFileList back;
        EXPECT_EQ(ReadLogCache(dir.path(), back), c.complete);
        ASSERT_EQ(back.size(), c.entries);
        // Compares an entry only while the bytes up to the end of its record equal those of the
        // good file; a changed record must be read, but cannot be equal.
        for (size_t i = 0; i < c.entries && c.bytes.size() >= rec * (i + 1) &&
                           c.bytes.compare(0, rec * (i + 1), good, 0, rec * (i + 1)) == 0;
             ++i)
            EXPECT_EQ(back[i], list[i]);
    }

    std::filesystem::remove(dir / kLogCacheFileName);
    tOskFileList none;
    EXPECT_FALSE(ReadLogCache(dir.path(), none));
    EXPECT_TRUE(none.empty());
}

// A log directory with three saved logs and files the index must pass over.
struct LogDir {
    // The file times 10, 20 and 30 are set by hand, so a scan sees a change only where a test
    // makes one. NEW.OSK must be found despite its capitals; folder.osk is a directory and must
    // not be.
    ScratchDir dir;
    LogDir() {
        add("old.osk", 1, {}, 10);
        add("mid.osk", 3, datedHeader(kDay2011_06_24, 1000, "mid"), 20);
        add("NEW.OSK", 2, datedHeader(kDay2011_06_24 + 1, 0, "new"), 30);
        writeFile(dir / "notes.txt", "not a log");
        std::filesystem::create_directory(dir / "folder.osk");
    }
    void add(const std::string& name, int version, const rlogHeader& h, int time) {
        writeFile(dir / name, savedLogBytes(version, h));
        // Writing moves the file's time to the present, so the time has to be set afterwards.
        setFileTime(dir / name, time);
    }
    std::vector<std::string> names(const tOskFileList& list) const {
        std::vector<std::string> n;
        for (const tOskFile& f : list) n.push_back(f.fileName);
        std::ranges::sort(n);
        return n;
    }
};

// The return value counts the files read, not those listed. An entry is reused while name and time
// both match: a new time or a new name costs one read, a deletion none. The last argument keeps
// the cache file out, so reuse comes from the list passed in.
TEST(LogCache, ScanReadsOnlyNewOrChangedFiles) {
    LogDir d;
    tOskFileList list;
    EXPECT_EQ(ScanLogDirectory(list, d.dir.path(), false), 3);
    EXPECT_EQ(d.names(list), (std::vector<std::string>{"NEW.OSK", "mid.osk", "old.osk"}));
    for (const tOskFile& f : list) {
        EXPECT_EQ(f.directory, d.dir.path());
        EXPECT_TRUE(f.present);
    }
    EXPECT_EQ(ScanLogDirectory(list, d.dir.path(), false), 0);

    // Touched: read again, its old entry gone.
    d.add("mid.osk", 3, datedHeader(kDay2011_06_24, 1000, "mid, edited"), 40);
    EXPECT_EQ(ScanLogDirectory(list, d.dir.path(), false), 1);
    ASSERT_EQ(list.size(), 3u);
    const auto mid = std::ranges::find(list, "mid.osk", &tOskFile::fileName);
    ASSERT_NE(mid, list.end());
    EXPECT_EQ(mid->header.comment, "mid, edited");

    // Renamed: listed under its new name only.
    std::filesystem::rename(d.dir / "old.osk", d.dir / "older.osk");
    EXPECT_EQ(ScanLogDirectory(list, d.dir.path(), false), 1);
    EXPECT_EQ(d.names(list), (std::vector<std::string>{"NEW.OSK", "mid.osk", "older.osk"}));

    // Deleted: dropped, nothing read.
    std::filesystem::remove(d.dir / "NEW.OSK");
    EXPECT_EQ(ScanLogDirectory(list, d.dir.path(), false), 0);
    EXPECT_EQ(d.names(list), (std::vector<std::string>{"mid.osk", "older.osk"}));

    // A directory that has gone empties the list.
    EXPECT_EQ(ScanLogDirectory(list, d.dir / "nowhere", false), 0);
    EXPECT_TRUE(list.empty());
}

TEST(LogCache, UnchangedFilesComeFromTheCache) {
    LogDir d;
    test::RecordingHost host;
    tOskFileList list;
    ASSERT_TRUE(refreshLogIndexList(list, d.dir.path(), true, host));
    ASSERT_TRUE(std::filesystem::exists(d.dir / kLogCacheFileName));

    // Rewrite a file but keep its time: a new run trusts the cache for it.
    d.add("mid.osk", 3, datedHeader(kDay2011_06_24, 1000, "changed behind our back"), 20);
    // This list starts empty, so zero reads means that the entries came from the cache file. The
    // comment "mid", no longer in the log itself, confirms it.
    tOskFileList next;
    EXPECT_EQ(ScanLogDirectory(next, d.dir.path(), true), 0);
    EXPECT_EQ(std::ranges::find(next, "mid.osk", &tOskFile::fileName)->header.comment, "mid");

    // A damaged cache is read up to the damage; the rest is read again.
    const std::string cache = readFile(d.dir / kLogCacheFileName);
    writeFile(d.dir / kLogCacheFileName, cache.substr(0, kLogCacheRecordSize + 10));
    // One whole record was left in the cache, so one entry is reused and the other two files are
    // read.
    tOskFileList rebuilt;
    EXPECT_EQ(ScanLogDirectory(rebuilt, d.dir.path(), true), 2);
    EXPECT_EQ(d.names(rebuilt), (std::vector<std::string>{"NEW.OSK", "mid.osk", "old.osk"}));

    // Without the cache the file is neither read nor written.
    std::filesystem::remove(d.dir / kLogCacheFileName);
    tOskFileList uncached;
    ASSERT_TRUE(refreshLogIndexList(uncached, d.dir.path(), false, host));
    EXPECT_FALSE(std::filesystem::exists(d.dir / kLogCacheFileName));
    EXPECT_EQ(std::ranges::find(uncached, "mid.osk", &tOskFile::fileName)->header.comment,
              "changed behind our back");
}

// Sorting goes by day, then by time of day: 900 ms comes before 500 ms. Entries without a usable
// date go last in the order they had; "damaged" has the highest day number but no valid date, so
// it does not count as newest.
TEST(LogCache, RefreshListsNewestFirstAndHeaderlessLast) {
    const std::string dir = "/logs/";
    const auto entry = [&](const char* name, int32_t day, int32_t ms) {
        tOskFile f{dir, 0, name, {}, oskMagic(day ? 3 : 1), true};
        if (day) f.header = datedHeader(day, ms, name);
        return f;
    };
    tOskFileList list = {entry("v1-first", 0, 0),
                         entry("older", kDay2011_06_24, 500),
                         entry("newest", kDay2011_06_24 + 1, 0),
                         entry("v1-second", 0, 0),
                         entry("same-day-later", kDay2011_06_24, 900),
                         entry("damaged", 0x7FFFFFFF, 0)};
    sortLogIndex(list);
    std::vector<std::string> order;
    for (const tOskFile& f : list) order.push_back(f.fileName);
    EXPECT_EQ(order, (std::vector<std::string>{"newest", "same-day-later", "older", "v1-first",
                                               "v1-second", "damaged"}));

    LogDir d;
    test::RecordingHost host;
    tOskFileList listed;
    EXPECT_TRUE(refreshLogIndexList(listed, d.dir.path(), true, host));
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].fileName, "NEW.OSK");
    EXPECT_EQ(listed[2].fileName, "old.osk");
    // The number is the count of files read, so a second refresh of the same directory shows 0.
    EXPECT_EQ(host.statuses.back(), std::make_pair(StatusPanel::step, std::string("FileCheck[3]")));
    // The cache mirrors the sorted list.
    tOskFileList cached;
    ASSERT_TRUE(ReadLogCache(d.dir.path(), cached));
    EXPECT_EQ(cached, listed);

    EXPECT_TRUE(refreshLogIndexList(listed, d.dir.path(), true, host));
    EXPECT_EQ(host.statuses.back().second, "FileCheck[0]");

    ScratchDir empty;
    tOskFileList none;
    // An empty directory gives false, and no cache file is created in it.
    EXPECT_FALSE(refreshLogIndexList(none, empty.path(), true, host));
    EXPECT_FALSE(std::filesystem::exists(empty / kLogCacheFileName));
}

TEST(IndexCommand, ListsTheDirectoryNewestFirst) {
    LogDir d;
    const test::CmdResult r = test::runOsk("index " + d.dir.path());
    ASSERT_EQ(r.status, 0) << r.out;
    // The star marks versions 1 and 2. Text times stop at the minute, so the one second of mid.osk
    // shows only in the JSON. old.osk has no header: its date is a dash here and null in JSON, and
    // its tabs remain so that the columns keep their places.
    EXPECT_EQ(r.out, "2011-06-25 00:00\tNEW.OSK*\tnew\t52409 kill 25 HM (3)\tAria\n"
                     "2011-06-24 00:00\tmid.osk\tmid\t52409 kill 25 HM (3)\tAria\n"
                     "-\told.osk*\t\t\t\n");
    EXPECT_TRUE(std::filesystem::exists(d.dir / kLogCacheFileName));

    const test::CmdResult json = test::runOsk("index --json " + d.dir.path());
    ASSERT_EQ(json.status, 0) << json.out;
    EXPECT_NE(json.out.find("{\"file\":\"mid.osk\",\"directory\":\"" + d.dir.path() +
                            "\",\"version\":3,\"date\":\"2011-06-24\",\"time\":\"00:00:01\","
                            "\"comment\":\"mid\",\"encounters\":[{\"bossId\":52409,\"count\":3,"
                            "\"kill\":true,\"raid25\":true,\"hardMode\":true}],"
                            "\"players\":[\"Aria\"]}"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"file\":\"old.osk\",\"directory\":\"" + d.dir.path() +
                            "\",\"version\":1,\"date\":null"),
              std::string::npos);

    std::filesystem::remove(d.dir / kLogCacheFileName);
    EXPECT_EQ(test::runOsk("index --no-cache " + d.dir.path()).status, 0);
    EXPECT_FALSE(std::filesystem::exists(d.dir / kLogCacheFileName));

    // Status 2 is for a directory that does not exist, 1 for wrong arguments: an unknown option or
    // a second directory.
    EXPECT_EQ(test::runOsk("index " + d.dir.path() + "nowhere").status, 2);
    EXPECT_EQ(test::runOsk("index --frobnicate").status, 1);
    EXPECT_EQ(test::runOsk("index a b").status, 1);
}

// Comments, players and file names come from the files: escape sequences
// and other control characters in them never reach the terminal as such.
// The text lines show a blank for each; JSON escapes them.
TEST(IndexCommand, ControlCharactersOfTheFilesBecomeBlanksInText) {
    // Each control character becomes one blank, even U+009B, which takes two bytes (C2 9B). Tabs
    // matter too, because they separate the columns. The literals are split where a following
    // letter or digit would be read as part of the hex escape.
    ScratchDir dir;
    // ESC, BEL, a tab, DEL and the one-character CSI of C1 (U+009B).
    rlogHeader h = datedHeader(734312, 1000,
                               "a\x1b[2Jb\x07"
                               "c\td\x7f"
                               "e\xc2\x9b"
                               "31mf");
    h.players[0] = "Ar\x1b]0;x\x07ia";
    writeFile(dir / "x\x1b[1m.osk", savedLogBytes(3, h));
    const test::CmdResult r = test::runOsk("index --no-cache '" + dir.path() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "2011-06-24 00:00\tx [1m.osk\ta [2Jb c d e 31mf\t52409 kill 25 HM (3)\t"
                     "Ar ]0;x ia\n");

    const test::CmdResult json = test::runOsk("index --json --no-cache '" + dir.path() + "'");
    EXPECT_NE(json.out.find("\"comment\":\"a\\u001b[2Jb\\u0007c\\u0009d"), std::string::npos)
        << json.out;
}

} // namespace
