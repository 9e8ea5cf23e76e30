// Damaged saved logs: files cut at every offset, flipped bytes, impossible
// counts, ids, kinds and parameter counts. Each must fail with one clear
// message and leave the log untouched, or load; never crash or allocate
// from a count the bytes cannot hold (the sanitizer build runs these).
#include "tests/support/SavedLogFixture.h"

#include "persist/savedlog/SavedLogDeflater.h"
#include "persist/savedlog/SavedLogFormat.h"
#include "persist/savedlog/SavedLogWindow.h"
#include "persist/savedlog/SavedLogZlib.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <zlib.h>

using namespace osk;
using namespace osk::test;

namespace {

// What a load adds to a log; a failed load must leave all of it as it was.
struct LogState {
    // Sizes stand for the contents: a failed load that added or dropped an entry changes one of
    // them.
    size_t events, chatLines, units, raidMarks;
    std::string comment;
    int32_t damageEvents;
    // The defaulted comparison covers each field, so a new field joins the check by itself once
    // stateOf fills it.
    bool operator==(const LogState&) const = default;
};

// The marks of all lists are added up into one number. The braces below fill LogState by position,
// so their order must follow the order of its fields.
LogState stateOf(const LoadedLog& log) {
    size_t marks = 0;
    for (const auto& list : log.units.raidMarks) marks += list.size();
    return {log.events.size(), log.chatLines.size(),   log.units.unitInfoList().size(), marks,
            log.comment,       log.eventTypes.count(0)};
}

// Loads file bytes, always into the same log (a fresh log costs more than a
// load); on failure checks that exactly one message was shown and the log
// was left as it was.
class Loader {
public:
    // The message is empty when ok is true.
    struct Outcome {
        bool ok;
        std::string message;
    };

    // The state is taken anew on each call because an earlier load that succeeded leaves its
    // contents in the shared log. A failure must then keep those contents, not an empty log.
    // windowBytes sets how much of the payload is held at a time.
    Outcome load(const std::vector<uint8_t>& bytes, size_t windowBytes = kSavedLogWindowBytes) {
        writeFile(path_, bytes);
        const LogState before = stateOf(*log_);
        RecordingHost host;
        AppContext app;
        const bool ok = LoadSavedLog(path_, *log_, app, host, windowBytes);
        if (ok) {
            EXPECT_TRUE(host.messages.empty());
            return {true, ""};
        }
        EXPECT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(stateOf(*log_), before);
        // The count above is only expected, not asserted, so the list may be empty here and must
        // be tested before its first entry is read.
        return {false, host.messages.empty() ? "" : host.messages[0]};
    }

    // The same for a payload alone, past the file and zlib layers; the
    // message is the one a file of this payload shows.
    Outcome loadPayload(std::vector<uint8_t> payload) {
        const LogState before = stateOf(*log_);
        // Stands in for what unpacking a version 3 file gives: the version, an empty header and
        // the payload.
        UnpackedSavedLog u{3, {}, std::move(payload)};
        // The empty header would leave this flag at 0, while a file saved by the program carries 1
        // there.
        u.header.utf8 = 1;
        AppContext app;
        const std::optional<std::string> fault = loadSavedPayload(u, *log_);
        if (fault) {
            EXPECT_EQ(stateOf(*log_), before);
        }
        // loadSavedPayload returns only the fault itself. Wrapping it here makes the text
        // comparable with the full message that load gets from the host.
        return {!fault, fault ? damagedPayloadMessage(*fault) : ""};
    }

private:
    ScratchDir dir_;
    // Built from dir_, so dir_ must stay declared before it: members are initialized in the order
    // of their declaration.
    std::string path_ = dir_ / "d.osk";
    std::unique_ptr<LoadedLog> log_ = std::make_unique<LoadedLog>();
};

// The bytes are read into memory before the function returns, because the scratch directory is
// local to it. The save is checked with EXPECT since ASSERT cannot be used in a function that
// returns a value.
std::vector<uint8_t> goodFile() {
    ScratchDir dir;
    auto log = sampleLog();
    EXPECT_TRUE(saveLog(*log, dir / "good.osk", "comment"));
    return bytesOf(readFile(dir / "good.osk"));
}

// Keeps the first 904 bytes, 4 of front and 900 of header, and puts a newly packed payload behind
// them. The stream and its checksum are therefore right, and only the payload's own contents can
// be at fault.
std::vector<uint8_t> withPayload(const std::vector<uint8_t>& file,
                                 const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out(file.begin(), file.begin() + 904);
    const std::vector<uint8_t> z = deflatePayload(payload);
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

std::vector<uint8_t> payloadOf(const std::vector<uint8_t>& file) {
    UnpackedSavedLog u;
    EXPECT_EQ(unpackSavedLogBytes(file, u), UnpackStatus::Ready);
    return u.payload;
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// A payload built record by record, remembering where the fields a case
// damages lie.
struct HandPayload {
    std::vector<uint8_t> bytes;
    // Offsets into bytes. They stay right for a damaged copy because with and withByte overwrite
    // in place and do not move anything.
    size_t spellCount, entryCount, entryKind, instanceCount, secondDisplayId, owner;
    size_t eventCount, eventSource, eventKind, eventParamCount, eventSpell, eventSecondSpell;
    size_t secondEventTime, chatCount, chatLength, raidLists, raidMarkId;

    // `extraEvents` more events after the second one make a payload larger
    // than a load's smallest window.
    explicit HandPayload(int extraEvents = 0) {
        // The size of the writer before a write is the offset of what comes next. Each offset is
        // therefore taken just before its record, plus the field's place within that record.
        ByteWriter w(bytes);
        w.i32(0);
        w.i32(734000);
        spellCount = w.size();
        w.i32(1);
        writeSpellRecord(w, {"Dispel", 527, 527, 2, 0});
        entryCount = w.size();
        w.i32(1);
        // The kind byte lies 60 bytes into a unit entry, behind the 52 bytes of the name and two
        // integers.
        entryKind = w.size() + 60;
        writeUnitEntryRecord(w, {"Bram", 0, 77, UnitKind::player, 0x03});
        instanceCount = w.size();
        // Two instances of one unit: the first has display id 1, the second display id 2 and the
        // first as its owner. Setting the second id to 1 makes a duplicate.
        w.i32(2);
        writeInstanceRecord(w, {0, 77, 0, 1, 1, 0, 0});
        secondDisplayId = w.size() + 16;
        owner = w.size() + 24;
        writeInstanceRecord(w, {0, 78, 0, 1, 2, 0, 1});
        eventCount = w.size();
        // The count must include the extra events, or the reader would take the first of them for
        // the chat section.
        w.i32(2 + extraEvents);
        eventSource = w.size() + 4;
        eventSpell = w.size() + 12;
        eventKind = w.size() + 24;
        eventParamCount = w.size() + 28;
        // The parameter count is one byte at 28, so the parameters start unaligned at 29. For a
        // dispel the first of them is itself a spell slot, here 20000, and is checked like the
        // event's own.
        eventSecondSpell = w.size() + 29;
        writeEventRecord(w,
                         {100, 1, 2, 527, 0, EventKind::SPELL_DISPEL, 6, {20000, 0, 0, 0, 0, 0}});
        secondEventTime = w.size();
        // The target and the spell slot are 0 here and the payload still loads, so 0 is not
        // refused as an unknown unit.
        writeEventRecord(w, {200, 2, 0, 0, 0, EventKind::UNIT_DIED, 6, {}});
        // The first extra event has time 200, the same as the event before it. Equal times are in
        // order; only a step back is refused.
        for (int i = 0; i < extraEvents; ++i)
            writeEventRecord(w, {200 + i, 1, 2, 527, 0, EventKind::SPELL_DAMAGE, 6, {i, 0, 1}});
        chatCount = w.size();
        w.i32(1);
        // The length is a 16-bit field behind the 4-byte time. Setting its high byte to 0xFF turns
        // the length 5 into 0xFF05, or 65285, far more than the bytes that are left.
        chatLength = w.size() + 4;
        writeChatRecord(w, 150, "hello");
        raidLists = w.size();
        w.i32(8);
        w.i32(1);
        raidMarkId = w.size();
        writeRaidMarkRecord(w, {2, 100, 200});
        // The seven other lists are empty, but each still has its count.
        for (int i = 1; i < 8; ++i) w.i32(0);
    }

    // Writes the value in little-endian order into a copy, so one payload serves all the cases.
    // The cast to unsigned makes the shifts well defined for negative values: -1 becomes four
    // bytes of 0xFF.
    std::vector<uint8_t> with(size_t at, int32_t value) const {
        std::vector<uint8_t> b = bytes;
        for (int i = 0; i < 4; ++i) b.at(at + size_t(i)) = uint8_t(uint32_t(value) >> (8 * i));
        return b;
    }
    std::vector<uint8_t> withByte(size_t at, uint8_t value) const {
        std::vector<uint8_t> b = bytes;
        b.at(at) = value;
        return b;
    }
};

// Saves a fresh sample log on each call. A test with many payloads is better served by one
// goodFile and withPayload.
std::vector<uint8_t> fileWith(const std::vector<uint8_t>& payload) {
    return withPayload(goodFile(), payload);
}

// The message is only a part of the text that is expected, so it can leave out the fixed opening
// and the place of the fault.
struct DamageCase {
    const char* what;
    std::vector<uint8_t> payload;
    const char* message;
};

// Each field of the hand payload made impossible, with what the message says.
std::vector<DamageCase> damageCases(const HandPayload& h) {
    // INT32_MAX spells of 64 bytes come to about 137 GB, which overflows a 32-bit size, so the
    // check has to hold for such products too. A slot equal to kSlotCount, 197630, is the first
    // one past the registry; 197629 would still be in range.
    return {
        {"huge spell count", h.with(h.spellCount, INT32_MAX), "the spells run past the end"},
        {"negative spell count", h.with(h.spellCount, -1), "the spells run past the end"},
        {"huge entry count", h.with(h.entryCount, 1 << 24), "the units run past the end"},
        {"huge instance count", h.with(h.instanceCount, INT32_MAX),
         "the instances of a unit run past the end"},
        {"entry of unknown kind", h.withByte(h.entryKind, 5), "unknown kind 5"},
        {"display id 0", h.with(h.secondDisplayId, 0), "display id 0"},
        {"display id used twice", h.with(h.secondDisplayId, 1), "display id 1"},
        {"display id far up", h.with(h.secondDisplayId, INT32_MAX), "display id 2147483647"},
        {"unknown owner", h.with(h.owner, 4096), "unknown display id 4096"},
        {"huge event count", h.with(h.eventCount, INT32_MAX), "the events run past the end"},
        {"event of an unknown unit", h.with(h.eventSource, 3), "unknown display id 3"},
        {"event of display id far out", h.with(h.eventSource, INT32_MAX),
         "unknown display id 2147483647"},
        {"seven parameters", h.withByte(h.eventParamCount, 7), "too many parameters: 7"},
        {"255 parameters", h.withByte(h.eventParamCount, 255), "too many parameters: 255"},
        {"event of unknown kind", h.withByte(h.eventKind, 51), "unknown kind 51"},
        {"spell slot beyond the registry", h.with(h.eventSpell, SpellRegistry::kSlotCount),
         "impossible spell slot 197630"},
        {"negative spell slot", h.with(h.eventSpell, -5), "impossible spell slot -5"},
        {"second spell beyond the registry", h.with(h.eventSecondSpell, 1 << 30),
         "impossible spell slot"},
        {"events out of time order", h.with(h.secondEventTime, 99), "out of time order"},
        {"huge chat count", h.with(h.chatCount, INT32_MAX), "the chat lines run past the end"},
        {"chat text past the end", h.withByte(h.chatLength + 1, 0xFF),
         "the chat lines run past the end"},
        {"nine raid mark lists", h.with(h.raidLists, 9), "raid mark lists is 9"},
        {"negative raid mark lists", h.with(h.raidLists, -1), "raid mark lists is -1"},
        {"raid mark of an unknown unit", h.with(h.raidMarkId, 7), "unknown display id 7"},
    };
}

} // namespace

// The base of the damage cases: only because the untouched payload loads can a refusal be put down
// to the one field that was changed.
TEST(SavedLogDamage, HandPayloadLoads) {
    Loader loader;
    EXPECT_TRUE(loader.load(fileWith(HandPayload().bytes)).ok);
}

TEST(SavedLogDamage, ImpossibleFieldsAreRefusedWithWhatIsWrong) {
    Loader loader;
    for (const DamageCase& c : damageCases(HandPayload())) {
        SCOPED_TRACE(c.what);
        const Loader::Outcome o = loader.load(fileWith(c.payload));
        EXPECT_FALSE(o.ok);
        EXPECT_TRUE(contains(o.message, "This saved log is damaged and cannot be loaded: "))
            << o.message;
        EXPECT_TRUE(contains(o.message, c.message)) << o.message;
    }
}

// A payload streamed through a window smaller than itself reads counts
// before the bytes they cover are there: the message must still be the one
// the whole payload gives.
TEST(SavedLogDamage, StreamedPayloadGivesTheMessagesOfTheWholeOne) {
    const HandPayload big(6000);
    // Each event takes 53 bytes, so 6000 of them come to about 318 KB. If the payload fitted into
    // the window, both loads below would see it whole and the comparison would prove nothing.
    ASSERT_GT(big.bytes.size(), 2 * 2 * PayloadWindow::kLargestRecord);
    // Made once and reused, since each of the many payloads below only needs its front and header.
    const std::vector<uint8_t> good = goodFile();
    Loader loader;
    // Loads the file of `payload` through the smallest window and the
    // payload whole; both must end alike.
    const auto sameOutcome = [&](const std::vector<uint8_t>& payload) {
        // A window of 0 bytes asks for the smallest one a load can work with.
        const Loader::Outcome streamed = loader.load(withPayload(good, payload), 0);
        const Loader::Outcome whole = loader.loadPayload(payload);
        EXPECT_EQ(streamed.ok, whole.ok);
        EXPECT_EQ(streamed.message, whole.message);
        return streamed;
    };
    EXPECT_TRUE(sameOutcome(big.bytes).ok);
    for (const DamageCase& c : damageCases(big)) {
        SCOPED_TRACE(c.what);
        const Loader::Outcome o = sameOutcome(c.payload);
        EXPECT_FALSE(o.ok);
        EXPECT_TRUE(contains(o.message, c.message)) << o.message;
    }
    // Bytes flipped and the payload cut in every section: densely over the
    // small sections at both ends, sparsely over the events.
    const size_t size = big.bytes.size();
    for (size_t at = 0; at < size; at += at < 400 || at + 200 > size ? 3 : 9973) {
        SCOPED_TRACE(at);
        std::vector<uint8_t> bad = big.bytes;
        bad[at] ^= 0xFF;
        // No result is demanded here, because a flipped byte may lie in a name or an amount and do
        // no harm. What counts is that both ways of loading agree.
        sameOutcome(bad);
        sameOutcome(std::vector<uint8_t>(big.bytes.begin(), big.bytes.begin() + long(at)));
    }
}

TEST(SavedLogDamage, FrontsThatAreNoSavedLogGiveTheNewerFormatMessage) {
    const std::vector<uint8_t> good = goodFile();
    std::vector<uint8_t> v4 = good;
    v4[3] = 4;
    std::vector<uint8_t> notOsk = good;
    notOsk[0] = 'X';
    std::vector<uint8_t> garbage(good.begin(), good.begin() + 904);
    // The first byte is 0, and a zlib header needs 8 in the low four bits of its first byte. The
    // file is therefore refused at the start of the stream and not at some later point.
    for (int i = 0; i < 100; ++i) garbage.push_back(uint8_t(i * 7));
    // Ends exactly where the stream should start. Having no bytes there counts as a file cut
    // short, while wrong bytes there count as a foreign format.
    const std::vector<uint8_t> noStream(good.begin(), good.begin() + 904);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::string message;
    };
    const Case cases[] = {
        {"empty file", {}, kNewerFormatMessage},
        {"two bytes", {'O', 'S'}, kNewerFormatMessage},
        {"version 4", v4, kNewerFormatMessage},
        {"another magic", notOsk, kNewerFormatMessage},
        {"no zlib stream after the header", garbage, kNewerFormatMessage},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 500),
         damagedPayloadMessage("the file ends before its data does")},
        {"nothing after the header", noStream,
         damagedPayloadMessage("the file ends before its data does")},
    };
    Loader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loader::Outcome o = loader.load(c.file);
        EXPECT_FALSE(o.ok);
        // Compared in full, unlike in the damage cases, since the two messages tell the user
        // different things and must not be mixed up.
        EXPECT_EQ(o.message, c.message);
    }
}

TEST(SavedLogDamage, MissingFileIsReported) {
    LoadedLog log;
    RecordingHost host;
    AppContext app;
    EXPECT_FALSE(LoadSavedLog("/nonexistent/dir/x.osk", log, app, host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(contains(host.messages[0], "cannot be read"));
}

// The last cuts take away only bytes of the 4-byte checksum at the end of the stream. All of the
// payload is there by then, and the load must still fail.
TEST(SavedLogDamage, FileCutAtEveryOffsetFails) {
    const std::vector<uint8_t> good = goodFile();
    Loader loader;
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(loader.load(std::vector<uint8_t>(good.begin(), good.begin() + long(n))).ok);
    }
    // After all the failed loads the same log must still take a good file, which also shows that
    // the cuts alone made the others fail.
    EXPECT_TRUE(loader.load(good).ok);
}

TEST(SavedLogDamage, FlippedFileBytesNeverCrash) {
    const std::vector<uint8_t> good = goodFile();
    Loader loader;
    int failed = 0;
    for (size_t at = 0; at < good.size(); ++at) {
        std::vector<uint8_t> bad = good;
        // The mask is not 0, so each byte really changes.
        bad[at] ^= 0x5A;
        failed += !loader.load(bad).ok;
    }
    // The header is not checked, the compressed stream is.
    EXPECT_GE(failed, int(good.size() - 904));
}

TEST(SavedLogDamage, DamagedPayloadsFailCleanlyOrLoad) {
    // Works on the payload directly: in a file the checksum would stop a flipped byte before the
    // readers of the sections saw it.
    const std::vector<uint8_t> payload = payloadOf(goodFile());
    Loader loader;
    int failed = 0;
    for (size_t at = 0; at < payload.size(); ++at) {
        // The low bit gives values just next to the right ones, such as a count of 2 turned into
        // 3; the full mask gives values far off.
        for (uint8_t mask : {uint8_t(0x01), uint8_t(0xFF)}) {
            std::vector<uint8_t> bad = payload;
            bad[at] ^= mask;
            failed += !loader.loadPayload(bad).ok;
        }
        // Cut short, then padded with what a writer's spare room holds.
        std::vector<uint8_t> cut(payload.begin(), payload.begin() + long(at));
        failed += !loader.loadPayload(cut).ok;
        cut.resize(cut.size() + 64, 0);
        // The result is not counted, as zeros can complete a cut payload into one that loads.
        // loadPayload itself still checks that a failure leaves the log alone.
        loader.loadPayload(cut);
    }
    // Many changed bytes only alter a name or a number, so no more than some failures can be
    // demanded.
    EXPECT_GT(failed, 0);
}

TEST(SavedLogDamage, ZeroPaddingAfterTheLastSectionIsIgnored) {
    const std::vector<uint8_t> good = goodFile();
    std::vector<uint8_t> padded = payloadOf(good);
    padded.resize(padded.size() + 1000, 0);
    Loader loader;
    EXPECT_TRUE(loader.load(withPayload(good, padded)).ok);
}

TEST(SavedLogDamage, InflateStopsAtItsLimit) {
    const std::vector<uint8_t> zeros(1 << 20, 0);
    // zlib alone packs them 1000 to 1 (the program's deflater would not).
    std::vector<uint8_t> z(compressBound(uLong(zeros.size())));
    // Goes in as the room in z and comes back as the packed size, to which z is then cut.
    uLongf packed = uLongf(z.size());
    ASSERT_EQ(compress2(z.data(), &packed, zeros.data(), uLong(zeros.size()), 6), Z_OK);
    z.resize(packed);
    PayloadInflater small(4096);
    EXPECT_EQ(small.feed(z), InflateStatus::TooLarge);
    // The limit is exactly the size of the output, so reaching it is allowed and only going past
    // it is TooLarge.
    PayloadInflater enough(zeros.size());
    EXPECT_EQ(enough.feed(z), InflateStatus::Done);
    EXPECT_EQ(enough.takeOutput(), zeros);
    // Fed byte by byte it ends the same.
    PayloadInflater piecewise(zeros.size());
    // The status of each single feed is passed over; only the one after the last byte counts.
    for (uint8_t b : z) piecewise.feed(std::span(&b, 1));
    EXPECT_EQ(piecewise.status(), InflateStatus::Done);
    EXPECT_EQ(piecewise.takeOutput().size(), zeros.size());
    // 1000 to 1 is far more than a saved log packs: past the limit of its size.
    EXPECT_LT(inflateLimitFor(z.size()), zeros.size());
    // The limit grows with the packed size, and the fixed 65536 on top leaves room for very small
    // files.
    EXPECT_EQ(inflateLimitFor(100000), 100000 * kMaxInflationRatio + 65536);
}

TEST(SavedLogDamage, ChecksumMatchesZlibOnEveryLengthAndStart) {
    std::vector<uint8_t> bytes(70000);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The top byte is
    // taken below because the low bits of such a generator repeat after short periods.
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 24);
    }
    std::fill(bytes.begin() + 40000, bytes.end(), 0xFF); // the largest sums
    // 15 to 17 lie around a block of 16 bytes. 5552 is the number of bytes zlib adds up before it
    // must reduce the sums modulo 65521 to stay within 32 bits; 5568 is 16 more and 11104 is twice
    // that. In the start 0xFFF0FFF0 both halves are 65520, the largest reduced value.
    for (size_t length : {0, 1, 15, 16, 17, 5551, 5552, 5553, 5568, 11104, 40000, 70000})
        for (uint32_t start : {1u, 0xFFF0FFF0u, 0x12345678u % 65521u}) {
            const auto span = std::span(bytes.data(), length);
            EXPECT_EQ(payloadAdler32(start, span),
                      uint32_t(adler32(start, span.data(), uInt(span.size()))))
                << length << " from " << start;
        }
}

TEST(SavedLogDamage, WrongChecksumIsNotZlibFedWholeOrByteByByte) {
    std::vector<uint8_t> payload(100000);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 7 % 251);
    std::vector<uint8_t> z = deflatePayload(payload);
    // The stream ends with the checksum, high byte first. The two offsets are its last and first
    // byte, so the sum is off by 1 or by 1 << 24 while all the data before it is right.
    for (const size_t at : {z.size() - 1, z.size() - 4}) {
        std::vector<uint8_t> bad = z;
        bad[at] ^= 0x01;
        PayloadInflater whole(payload.size());
        EXPECT_EQ(whole.feed(bad), InflateStatus::NotZlib);
        PayloadInflater piecewise(payload.size());
        for (uint8_t b : bad) piecewise.feed(std::span(&b, 1));
        EXPECT_EQ(piecewise.status(), InflateStatus::NotZlib);
    }
    // The unchanged stream must pass, so the refusals above come from the checksum byte and not
    // from the data.
    PayloadInflater good(payload.size());
    EXPECT_EQ(good.feed(z), InflateStatus::Done);
    EXPECT_EQ(good.takeOutput(), payload);
}

namespace {

struct Pulled {
    InflateStatus status;
    std::vector<uint8_t> bytes;
};

// A whole stream through a pull inflater, `inPiece` bytes of input and
// `outPiece` bytes of output at a time.
Pulled pullAll(std::span<const uint8_t> z, size_t limit, size_t inPiece, size_t outPiece) {
    size_t at = 0;
    // Hands out at most inPiece bytes, no more than the room offered and no more than are left.
    // Once the stream is used up it returns 0, which tells the inflater that the input has ended.
    PayloadPullInflater inflater(limit, [&](std::span<uint8_t> into) {
        const size_t n = std::min({inPiece, into.size(), z.size() - at});
        std::copy_n(z.data() + at, n, into.data());
        at += n;
        return n;
    });
    Pulled p{InflateStatus::NeedInput, {}};
    std::vector<uint8_t> piece(outPiece);
    // A read of 0 bytes ends the loop on success and on failure alike, so the status is asked only
    // afterwards. What came out before a failure is kept for the caller to compare.
    while (const size_t got = inflater.read(piece))
        p.bytes.insert(p.bytes.end(), piece.begin(), piece.begin() + long(got));
    p.status = inflater.status();
    return p;
}

} // namespace

TEST(SavedLogDamage, PullInflaterEndsLikeTheFedOne) {
    std::vector<uint8_t> payload(300000);
    // Evaluated from left to right, so only each third byte keeps its value: 21 at 3, 0 at 4 and
    // 5, 42 at 6.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 7 % 251 * (i % 3 == 0));
    const std::vector<uint8_t> z = deflatePayload(payload);
    std::vector<uint8_t> badSum = z;
    badSum.back() ^= 0x01;
    // Loses the 4 bytes of the checksum and 6 bytes of the compressed data before it.
    const std::vector<uint8_t> cut(z.begin(), z.end() - 10);
    struct Case {
        const char* what;
        // A view and not a copy: z, badSum and cut must outlive the cases.
        std::span<const uint8_t> stream;
        size_t limit, inPiece, outPiece;
        InflateStatus status;
    };
    // Input that runs out is reported as NeedInput, just as the fed inflater would still be
    // waiting; it is up to the caller to treat that as a cut file.
    const Case cases[] = {
        {"whole", z, payload.size() + 1, 1 << 20, 1 << 20, InflateStatus::Done},
        {"exactly at the limit", z, payload.size(), 1 << 20, 1 << 20, InflateStatus::Done},
        {"byte by byte in, odd pieces out", z, payload.size(), 1, 7, InflateStatus::Done},
        {"past the limit", z, 4096, 1 << 20, 1000, InflateStatus::TooLarge},
        {"wrong checksum", badSum, payload.size(), 3, 65536, InflateStatus::NotZlib},
        {"cut short", cut, payload.size(), 4096, 65536, InflateStatus::NeedInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pulled p = pullAll(c.stream, c.limit, c.inPiece, c.outPiece);
        EXPECT_EQ(p.status, c.status);
        // Holds for the failing cases as well: the stream past the limit must not hand out more
        // than 4096 bytes before it stops.
        EXPECT_LE(p.bytes.size(), c.limit);
        // What came out is the payload's start, all of it when done.
        EXPECT_TRUE(std::equal(p.bytes.begin(), p.bytes.end(), payload.begin()));
        if (c.status == InflateStatus::Done) {
            EXPECT_EQ(p.bytes.size(), payload.size());
        }
    }
}

TEST(SavedLogDamage, UnpackingAFileGivesThePayloadOfItsBytes) {
    const std::vector<uint8_t> good = goodFile();
    ScratchDir dir;
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        UnpackStatus status;
    };
    // Taking off 9 bytes removes the checksum and 5 bytes of the compressed data; 300 bytes end
    // within the 904 of front and header.
    const Case cases[] = {
        {"whole", good, UnpackStatus::Ready},
        {"cut in the stream", std::vector<uint8_t>(good.begin(), good.end() - 9),
         UnpackStatus::Truncated},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 300),
         UnpackStatus::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "u.osk", c.file);
        UnpackedSavedLog fromFile, fromBytes;
        RecordingHost host;
        AppContext app;
        EXPECT_EQ(UnpackSavedLog(dir / "u.osk", fromFile, app, host), c.status);
        EXPECT_EQ(unpackSavedLogBytes(c.file, fromBytes), c.status);
        // Compared for the cut files too, so both ways must leave the same payload behind when
        // they fail, not only when they succeed.
        EXPECT_EQ(fromFile.payload, fromBytes.payload);
        EXPECT_EQ(fromFile.version, fromBytes.version);
    }
}
