// Readers of outside bytes hold memory in proportion to what a genuine file
// of the same content needs, whatever the file claims or repeats: measured
// with the allocation counter of this program, each under a ceiling that
// makes a reader running away fail at once.
#include "AllocationCounter.h"

#include "tests/support/PersistFixtures.h"

#include "model/AppContext.h"
#include "persist/Prefs.h"
#include "persist/savedlog/SavedLog.h"
#include "persist/savedlog/SavedLogDeflater.h"
#include "persist/savedlog/SavedLogFormat.h"
#include "persist/savedlog/SavedLogZlib.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace osk::test {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

// A preferences file of one line of 100 MB (NUL bytes, which end no line,
// in a file that takes no disk), or of 5 MB of bare CRs, took hundreds of
// MB to read.
TEST(MemoryBounds, PreferencesOfHugeLinesOrManyEmptyLines) {
    ScratchDir dir;
    const std::string longLine = dir / "long.ini", manyLines = dir / "many.ini";
    writeFile(longLine, "GFXS=5\r\nPAT1=");
    std::filesystem::resize_file(longLine, 100 * kMiB);
    writeFile(manyLines, "GFXS=5\r\n" + std::string(5 * kMiB, '\r'));
    for (const std::string& file : {longLine, manyLines}) {
        SCOPED_TRACE(file);
        AppContext app;
        rPrefs prefs = initialPrefs("/prog/");
        size_t peak = 0;
        {
            MemoryWatch watch(256 * kMiB);
            EXPECT_NO_THROW(LoadPrefs(prefs, dir / "none.ini", file, app));
            peak = watch.peakBytes();
        }
        EXPECT_EQ(prefs.gfxScale, 5);
        EXPECT_EQ(prefs.logDirectory, "/prog/"); // the long line is ignored
        EXPECT_LE(peak, 16 * kMiB);
    }
}

// --- saved-log bombs

// What a saved log of `packed` bytes of zlib stream may unpack to: saves
// pack 6 to 9 to 1; the reader allows 32 to 1 (and 64 KiB for any file).
size_t mostPayloadOf(size_t packed) {
    return 32 * packed + 65536;
}

std::vector<uint8_t> fileFront() {
    rlogHeader header;
    header.utf8 = 1;
    return savedLogFront(header);
}

// A saved log whose payload is `prefix` followed by `zeroMiB` MiB of zero
// bytes, which read as empty records of any section. Each MiB of zeros is
// deflated alone after a full flush, so it packs to the same kilobyte every
// time: the block is repeated instead of deflating gigabytes, and the
// stream's checksum is combined.
std::vector<uint8_t> bombFile(const std::vector<uint8_t>& prefix, size_t zeroMiB) {
    std::vector<uint8_t> file = fileFront();
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
    std::vector<uint8_t> out(1 << 16);
    const auto deflateAll = [&](const std::vector<uint8_t>& in, int flush) {
        std::vector<uint8_t> packed;
        zs.next_in = const_cast<Bytef*>(in.data());
        zs.avail_in = uInt(in.size());
        do {
            zs.next_out = out.data();
            zs.avail_out = uInt(out.size());
            deflate(&zs, flush);
            packed.insert(packed.end(), out.data(), zs.next_out);
        } while (zs.avail_out == 0);
        return packed;
    };
    const std::vector<uint8_t> zeros(kMiB, 0);
    const std::vector<uint8_t> head = deflateAll(prefix, Z_FULL_FLUSH);
    const std::vector<uint8_t> block = deflateAll(zeros, Z_FULL_FLUSH);
    std::vector<uint8_t> tail = deflateAll({}, Z_FINISH);
    deflateEnd(&zs);
    uLong adler = adler32(1, prefix.data(), uInt(prefix.size()));
    const uLong zerosAdler = adler32(1, zeros.data(), uInt(zeros.size()));
    for (size_t i = 0; i < zeroMiB; ++i) adler = adler32_combine(adler, zerosAdler, long(kMiB));
    for (int i = 0; i < 4; ++i) tail[tail.size() - 4 + size_t(i)] = uint8_t(adler >> (24 - 8 * i));

    file.insert(file.end(), head.begin(), head.end());
    for (size_t i = 0; i < zeroMiB; ++i) file.insert(file.end(), block.begin(), block.end());
    file.insert(file.end(), tail.begin(), tail.end());
    return file;
}

// The payload's front up to the count of the section a bomb fills: the
// time base, then zero counts for the sections before it.
std::vector<uint8_t> bombPrefix(int sectionsBefore, int32_t count) {
    std::vector<uint8_t> prefix;
    ByteWriter w(prefix);
    w.i32(0);
    w.i32(734000);
    for (int i = 0; i < sectionsBefore; ++i) w.i32(0);
    w.i32(count);
    return prefix;
}

// A genuine saved log of `events` events as saves write them: two players
// hitting and healing each other with a few spells.
std::vector<uint8_t> genuineFile(int32_t events) {
    std::vector<uint8_t> payload;
    ByteWriter w(payload);
    w.i32(0);
    w.i32(734000);
    w.i32(3);
    for (int32_t spell : {133, 2061, 589})
        writeSpellRecord(w, {"Spell" + std::to_string(spell), spell, spell, 4, 0});
    w.i32(2);
    for (int32_t id : {1, 2}) {
        writeUnitEntryRecord(w, {"Player" + std::to_string(id), 0, uint32_t(id), 1, 0x01});
        w.i32(1);
        writeInstanceRecord(w, {0, uint32_t(id), 0, 1, id, 0, 0});
    }
    w.i32(events);
    uint32_t seed = 7;
    for (int32_t i = 0; i < events; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int32_t spell = std::array{133, 2061, 589}[seed >> 30 & 1 ? 0 : seed >> 29 & 1];
        writeEventRecord(w, {i * 16 + int32_t(seed >> 28),
                             1 + int32_t(seed >> 31),
                             2,
                             spell,
                             0x40000000008D06,
                             uint8_t(seed >> 27 & 1 ? 0 : 10),
                             6,
                             {int32_t(seed >> 16 & 0x3FFF), 0, 4, 0, int32_t(seed & 0xFF), 0}});
    }
    w.i32(0);
    w.i32(kSavedRaidMarkLists);
    for (int i = 0; i < kSavedRaidMarkLists; ++i) w.i32(0);
    std::vector<uint8_t> file = fileFront();
    const std::vector<uint8_t> packed = deflatePayload(payload);
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

struct Loaded {
    bool ok = false;
    std::vector<std::string> messages;
    size_t peakBytes = 0;
    size_t eventsBefore = 0, eventsAfter = 0;
};

// Loads the file under the allocation counter into a log cleared as a load
// clears it, or holding events already.
Loaded loadWatched(const ScratchDir& dir, const std::vector<uint8_t>& file, size_t eventsHeld) {
    writeFile(dir / "f.osk", file);
    auto log = std::make_unique<LoadedLog>();
    log->events.resize(eventsHeld);
    AppContext app;
    RecordingHost host;
    Loaded r;
    r.eventsBefore = log->events.size();
    {
        MemoryWatch watch(1024 * kMiB);
        EXPECT_NO_THROW(r.ok = LoadSavedLog(dir / "f.osk", *log, app, host));
        r.peakBytes = watch.peakBytes();
    }
    r.eventsAfter = log->events.size();
    r.messages = host.messages;
    return r;
}

// Files of 260 KB whose 256 MiB of zeros inflate 1000 to 1, one section
// claiming far more records than the data holds, or as many as a file of
// that size may hold (the rest is zeros, which a reader ignores after the
// last section). Each is damaged with its message, leaves the loaded log as
// it was, and holds at most three times what a genuine saved log of as many
// events as such a file may hold needs.
TEST(MemoryBounds, SavedLogBombsAreDamagedWithinTheMemoryOfAGenuineFile) {
    constexpr size_t kZeroMiB = 256;
    struct Section {
        const char* what;
        int sectionsBefore;
        size_t smallestRecord;
    };
    const Section sections[] = {{"spells", 0, 64}, {"events", 2, 29}, {"chat lines", 3, 6}};
    ScratchDir dir;
    const size_t packed = bombFile(bombPrefix(0, INT32_MAX), kZeroMiB).size() - fileFront().size();
    const size_t mostPayload = mostPayloadOf(packed);
    EXPECT_LE(inflateLimitFor(packed), mostPayload);

    const Loaded genuine = loadWatched(dir, genuineFile(int32_t(mostPayload / 29)), 0);
    ASSERT_TRUE(genuine.ok);
    for (const Section& s : sections) {
        // A little under what may fit: the front's own bytes count too.
        const int32_t fits = int32_t(mostPayload / s.smallestRecord) - 64;
        for (const int32_t count : {INT32_MAX, fits}) {
            SCOPED_TRACE(std::string(s.what) + " " + std::to_string(count));
            const Loaded bomb =
                loadWatched(dir, bombFile(bombPrefix(s.sectionsBefore, count), kZeroMiB), 3);
            EXPECT_FALSE(bomb.ok);
            EXPECT_EQ(bomb.messages, std::vector<std::string>{damagedPayloadMessage(
                                         "its data unpacks to more than a saved log can hold")});
            EXPECT_EQ(bomb.eventsAfter, bomb.eventsBefore);
            EXPECT_LE(bomb.peakBytes, 3 * genuine.peakBytes) << "genuine: " << genuine.peakBytes;
        }
    }
}

} // namespace
} // namespace osk::test
