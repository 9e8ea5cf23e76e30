/*
 * Encodes and decodes the records one at a time, each call moving the writer or reader on by one
 * record. A write function and its read counterpart go through the same fields in the same order,
 * so a change to one needs the same change in the other. Filler is written as zeros and skipped
 * unchecked on reading. Event and chat records vary in length, with their parameter count and
 * their text.
 */
#include "persist/savedlog/SavedLogFormat.h"

#include <algorithm>

namespace osk {

void writeSpellRecord(ByteWriter& w, const SavedSpellRecord& r) {
    w.shortString(r.name, kSavedNameCapacity);
    // The name field takes 51 bytes, so this one puts slot at offset 52, and 52 + 4 + 4 + 2 + 2
    // gives the 64 bytes of the record.
    w.zeros(1);
    w.i32(r.slot);
    w.i32(r.spellId);
    w.u16(r.schools);
    w.u16(r.usage);
}

SavedSpellRecord readSpellRecord(ByteReader& r) {
    SavedSpellRecord s;
    s.name = r.shortString(kSavedNameCapacity);
    r.skip(1);
    s.slot = r.i32();
    s.spellId = r.i32();
    s.schools = r.u16();
    s.usage = r.u16();
    return s;
}

void writeUnitEntryRecord(ByteWriter& w, const SavedUnitEntryRecord& r) {
    w.shortString(r.name, kSavedNameCapacity);
    w.zeros(1);
    w.i32(r.npcId);
    w.u32(r.guidLow);
    w.u8(r.kind);
    w.u16(r.flags); // unaligned at offset 61
    // The flags end at offset 63; this byte fills the record up to 64.
    w.zeros(1);
}

SavedUnitEntryRecord readUnitEntryRecord(ByteReader& r) {
    SavedUnitEntryRecord e;
    e.name = r.shortString(kSavedNameCapacity);
    r.skip(1);
    e.npcId = r.i32();
    e.guidLow = r.u32();
    e.kind = r.u8();
    e.flags = r.u16();
    r.skip(1);
    return e;
}

void writeInstanceRecord(ByteWriter& w, const SavedInstanceRecord& r) {
    w.i32(r.id);
    w.u32(r.guidLow);
    w.i32(r.listIndex);
    w.i32(r.kindWord);
    w.i32(r.displayId);
    w.u16(r.flags);
    // Five 4-byte fields and the flags make 22 bytes; two more put the owner's id at offset 24.
    w.zeros(2);
    w.i32(r.ownerDisplayId);
}

SavedInstanceRecord readInstanceRecord(ByteReader& r) {
    SavedInstanceRecord i;
    i.id = r.i32();
    i.guidLow = r.u32();
    i.listIndex = r.i32();
    i.kindWord = r.i32();
    i.displayId = r.i32();
    i.flags = r.u16();
    r.skip(2);
    i.ownerDisplayId = r.i32();
    return i;
}

void writeEventRecord(ByteWriter& w, const SavedEventRecord& r) {
    // Assembled apart and appended at once: byte by byte it took a save of
    // 2.65 M events 0.3 s, the largest part of what is left on the thread
    // that writes the payload.
    std::array<uint8_t, kSavedEventHeadSize + 1 + 4 * kSavedEventParams> b{};
    // Stores the low n bytes of v, lowest first, whatever the host's byte order: 0x1234 with n = 2
    // gives 34 12.
    const auto put = [&b](size_t at, uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    put(0, uint32_t(r.time), 4);
    put(4, uint32_t(r.sourceId), 4);
    put(8, uint32_t(r.destId), 4);
    put(12, uint32_t(r.spell), 4);
    put(16, r.tags, 8);
    // Bytes 25 to 27 are not set and stay zero from the initialisation of b.
    b[24] = r.kind;
    b[28] = r.paramCount;
    const int params = std::min<int>(r.paramCount, kSavedEventParams);
    for (int i = 0; i < params; ++i)
        put(kSavedEventHeadSize + 1 + 4 * size_t(i), uint32_t(r.params[size_t(i)]), 4);
    // Only the filled part is appended: two parameters give 28 + 1 + 8 = 37 bytes.
    w.bytes(b.data(), kSavedEventHeadSize + 1 + 4 * size_t(params));
}

void writeChatRecord(ByteWriter& w, int32_t time, std::string_view utf8) {
    // The limit counts bytes, not characters, and the length written below is that of the cut
    // text.
    const std::string_view text = utf8.substr(0, kSavedChatTextCapacity);
    w.i32(time);
    w.u16(uint16_t(text.size()));
    for (char c : text) w.u8(uint8_t(c));
}

void writeRaidMarkRecord(ByteWriter& w, const SavedRaidMarkRecord& r) {
    w.i32(r.displayId);
    w.i32(r.firstTime);
    w.i32(r.lastTime);
}

SavedRaidMarkRecord readRaidMarkRecord(ByteReader& r) {
    SavedRaidMarkRecord m;
    m.displayId = r.i32();
    m.firstTime = r.i32();
    m.lastTime = r.i32();
    return m;
}

} // namespace osk
