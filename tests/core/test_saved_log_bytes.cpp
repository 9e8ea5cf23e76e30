// The bytes of a saved log against its layout: the front, the header, and
// one record of each payload section, read at their offsets without the
// program's own readers.
#include "tests/support/SavedLogFixture.h"

#include "model/EventTags.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace osk;
using namespace osk::test;

namespace {

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(b.at(at + i)) << (8 * i);
    return v;
}
uint32_t u16(const std::vector<uint8_t>& b, size_t at) {
    return le(b, at, 2);
}
int32_t i32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(le(b, at, 4));
}
uint64_t u64(const std::vector<uint8_t>& b, size_t at) {
    return uint64_t(le(b, at, 4)) | uint64_t(le(b, at + 4, 4)) << 32;
}
std::string text(const std::vector<uint8_t>& b, size_t at, size_t n) {
    return std::string(b.begin() + long(at), b.begin() + long(at + n));
}
bool zeros(const std::vector<uint8_t>& b, size_t at, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (b.at(at + i) != 0) return false;
    return true;
}

std::vector<uint8_t> inflated(const std::vector<uint8_t>& file, size_t from) {
    std::vector<uint8_t> out(1 << 20);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(out.data(), &size, file.data() + from, uLong(file.size() - from)), Z_OK);
    out.resize(size);
    return out;
}

class SavedLogBytes : public ::testing::Test {
protected:
    void SetUp() override {
        log = logFromLines({logLine("21:04:36.000", "SPELL_DAMAGE", kAria,
                                    "0xF13000CCB9001234,\"Ragnaros\",0xa48,0x0",
                                    "133,\"Fireball\",0x4,1000,0,4,0,0,0,nil,nil,nil")});
        log->chatLines = {{3600, "hi"}};
        log->analysis.encounters = {encounter(52409, 10, 20, 0x02, true)};
        ASSERT_TRUE(saveLog(*log, dir / "b.osk", "Note"));
        file = bytesOf(readFile(dir / "b.osk"));
        ASSERT_GT(file.size(), 904u);
        payload = inflated(file, 904);
    }

    ScratchDir dir;
    std::unique_ptr<LoadedLog> log;
    std::vector<uint8_t> file;
    std::vector<uint8_t> payload;
};

} // namespace

TEST_F(SavedLogBytes, FrontAndHeader) {
    EXPECT_EQ(text(file, 0, 3), "OSK");
    EXPECT_EQ(file[3], 3);
    const size_t h = 4;
    EXPECT_EQ(i32(file, h + 0), (21 * 3600 + 4 * 60 + 36) * 1000); // time of day
    EXPECT_EQ(i32(file, h + 4), log->timeBase.date);
    EXPECT_TRUE(zeros(file, h + 8, 16));
    // Boss entry 0 at 24: id, u16 count, flags, outcome; entry 1 empty.
    EXPECT_EQ(i32(file, h + 24), 52409);
    EXPECT_EQ(u16(file, h + 28), 1u);
    EXPECT_EQ(file[h + 30], 0x02);
    EXPECT_EQ(file[h + 31], 0x01);
    EXPECT_TRUE(zeros(file, h + 32, 8));
    // Player 0 at 272: length byte and 16 bytes.
    EXPECT_EQ(file[h + 272], 4);
    EXPECT_EQ(text(file, h + 273, 4), "Aria");
    EXPECT_TRUE(zeros(file, h + 277, 12));
    EXPECT_EQ(file[h + 289], 0); // player 1 empty
    EXPECT_EQ(file[h + 799], 0);
    EXPECT_EQ(u16(file, h + 800), 1u); // spell numbering
    EXPECT_EQ(file[h + 802], 1);       // UTF-8
    EXPECT_EQ(file[h + 803], 0);
    EXPECT_EQ(file[h + 804], 4);
    EXPECT_EQ(text(file, h + 805, 4), "Note");
    EXPECT_TRUE(zeros(file, h + 809, 91));
    // The zlib stream follows at once: a default-level header.
    EXPECT_EQ(file[904], 0x78);
    EXPECT_EQ(file[905], 0x9C);
}

TEST_F(SavedLogBytes, OneRecordOfEachSection) {
    const std::vector<uint8_t>& p = payload;
    EXPECT_EQ(i32(p, 0), 21 * 3600000 + 4 * 60000); // base minute
    EXPECT_EQ(i32(p, 4), log->timeBase.date);

    // Spells: one 64-byte record.
    EXPECT_EQ(i32(p, 8), 1);
    const size_t s = 12;
    EXPECT_EQ(p[s], 8);
    EXPECT_EQ(text(p, s + 1, 8), "Fireball");
    EXPECT_TRUE(zeros(p, s + 9, 43)); // rest of the name and the unused byte
    EXPECT_EQ(i32(p, s + 52), 133);   // slot
    EXPECT_EQ(i32(p, s + 56), 133);   // spell id
    EXPECT_EQ(u16(p, s + 60), 0x04u); // schools
    EXPECT_EQ(u16(p, s + 62), 0u);    // usage

    // Units: the NPC registry first, then the list; each entry with its
    // instance count and instances.
    EXPECT_EQ(i32(p, 76), 2);
    const size_t rag = 80;
    EXPECT_EQ(p[rag], 8);
    EXPECT_EQ(text(p, rag + 1, 8), "Ragnaros");
    EXPECT_EQ(i32(p, rag + 52), 52409);
    EXPECT_EQ(i32(p, rag + 56), 0);
    EXPECT_EQ(p[rag + 60], UnitKind::npc);
    EXPECT_EQ(u16(p, rag + 61), kEntryRegisteredNpc); // unaligned
    EXPECT_EQ(p[rag + 63], 0);
    EXPECT_EQ(i32(p, rag + 64), 1);
    const size_t ragInst = rag + 68;
    EXPECT_EQ(i32(p, ragInst + 0), 52409);
    EXPECT_EQ(uint32_t(i32(p, ragInst + 4)), 0xB9001234u);
    EXPECT_EQ(i32(p, ragInst + 12), UnitKind::npc);
    EXPECT_EQ(i32(p, ragInst + 16), 1); // display id
    EXPECT_EQ(u16(p, ragInst + 20), 0u);
    EXPECT_TRUE(zeros(p, ragInst + 22, 2));
    EXPECT_EQ(i32(p, ragInst + 24), 0); // no owner

    const size_t aria = ragInst + 28;
    EXPECT_EQ(text(p, aria + 1, 4), "Aria");
    EXPECT_EQ(i32(p, aria + 52), 0);
    EXPECT_EQ(uint32_t(i32(p, aria + 56)), 0x04941D08u);
    EXPECT_EQ(p[aria + 60], UnitKind::player);
    EXPECT_EQ(u16(p, aria + 61), kEntryRaidMember);
    EXPECT_EQ(i32(p, aria + 64), 1);
    const size_t ariaInst = aria + 68;
    EXPECT_EQ(i32(p, ariaInst + 0), 4); // GUID bits 24..51
    EXPECT_EQ(uint32_t(i32(p, ariaInst + 4)), 0x04941D08u);
    EXPECT_EQ(i32(p, ariaInst + 16), 2);
    EXPECT_EQ(u16(p, ariaInst + 20), kInstRaidMember);

    // Events: 28 bytes, the parameter count 6 and six integers.
    const size_t ev = ariaInst + 28;
    EXPECT_EQ(i32(p, ev), 1);
    const size_t e = ev + 4;
    EXPECT_EQ(i32(p, e + 0), 3600);
    EXPECT_EQ(i32(p, e + 4), 2); // Aria
    EXPECT_EQ(i32(p, e + 8), 1); // Ragnaros
    EXPECT_EQ(i32(p, e + 12), 133);
    EXPECT_EQ(u64(p, e + 16), log->events[0].tags.bits);
    EXPECT_TRUE(EventTagSet(u64(p, e + 16)).has(EventTag::eventIsSchoolFire));
    EXPECT_EQ(p[e + 24], EventKind::SPELL_DAMAGE);
    EXPECT_TRUE(zeros(p, e + 25, 3));
    EXPECT_EQ(p[e + 28], 6);
    EXPECT_EQ(i32(p, e + 29), 1000);
    EXPECT_TRUE(zeros(p, e + 33, 20));

    // Chat lines: time, u16 length, the bytes.
    const size_t chat = e + 53;
    EXPECT_EQ(i32(p, chat), 1);
    EXPECT_EQ(i32(p, chat + 4), 3600);
    EXPECT_EQ(u16(p, chat + 8), 2u);
    EXPECT_EQ(text(p, chat + 10, 2), "hi");

    // Raid marks: eight lists; Aria carried icon 1.
    const size_t marks = chat + 12;
    EXPECT_EQ(i32(p, marks), 8);
    EXPECT_EQ(i32(p, marks + 4), 1);
    EXPECT_EQ(i32(p, marks + 8), 2);
    EXPECT_EQ(i32(p, marks + 12), 3600);
    EXPECT_EQ(i32(p, marks + 16), 3600);
    for (int list = 1; list < 8; ++list) EXPECT_EQ(i32(p, marks + 20 + 4 * size_t(list - 1)), 0);
    EXPECT_EQ(p.size(), marks + 20 + 28);
}
