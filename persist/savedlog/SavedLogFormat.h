// The records of a saved log's payload and their byte layout. The payload is
// what the zlib stream of an .osk file holds, six sections in this order,
// all little-endian:
//
//   time base    i32 base minute (ms since midnight), i32 base date (day number)
//   spells       i32 count, count x 64-byte SavedSpellRecord
//   units        i32 count, then per entry a 64-byte SavedUnitEntryRecord,
//                i32 n and n x 28-byte SavedInstanceRecord
//   events       i32 count, then per event a 28-byte SavedEventRecord head,
//                u8 p and p x i32 parameters (value1..value5 and one more)
//   chat lines   i32 count, then per line i32 time, u16 length L, L bytes
//   raid marks   i32 number of lists (8), then per list i32 count and count
//                x 12-byte SavedRaidMarkRecord
//
// Every time is in centiseconds since the time base. A writer may leave zero
// bytes after the last section; a reader ignores them.
#pragma once

#include "model/EventKinds.h"
#include "persist/ByteReader.h"
#include "persist/ByteWriter.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace osk {

inline constexpr size_t kSavedTimeBaseSize = 8;
inline constexpr size_t kSavedSpellRecordSize = 64;
inline constexpr size_t kSavedUnitEntryRecordSize = 64;
inline constexpr size_t kSavedInstanceRecordSize = 28;
inline constexpr size_t kSavedEventHeadSize = 28;
inline constexpr size_t kSavedRaidMarkRecordSize = 12;
inline constexpr size_t kSavedNameCapacity = 50;
// Parameters written per event, and the most a reader accepts.
inline constexpr int kSavedEventParams = 6;
inline constexpr int kSavedRaidMarkLists = 8;
// Chat texts are cut to this many bytes.
inline constexpr size_t kSavedChatTextCapacity = 255;

// Tags of absorb estimation that the next analysis sets again; a save clears
// them.
inline constexpr uint64_t kUnsavedTagsMask = uint64_t{7} << 58;

// Entry and instance flags a load keeps: the bits the analysis derives again
// (0x0004, 0x0010, 0x0080, 0x0200) are dropped.
inline constexpr uint16_t kLoadedFlagsMask = 0xFD6B;

// The kinds whose value1 holds a second spell slot (the dispelled, stolen,
// interrupted or broken spell): a save keeps that spell too.
constexpr bool carriesSecondSpell(uint8_t kind) {
    switch (kind) {
    case EventKind::SPELL_DISPEL:
    case EventKind::SPELL_AURA_BROKEN:
    case EventKind::SPELL_AURA_BROKEN_SPELL:
    case EventKind::SPELL_AURA_DISPELLED:
    case EventKind::SPELL_INTERRUPT:
    case EventKind::SPELL_DISPEL_FAILED:
    case EventKind::SPELL_AURA_STOLEN:
    case EventKind::SPELL_STOLEN:
        return true;
    default:
        return false;
    }
}

struct SavedSpellRecord {
    std::string name; // stored bytes, at most 50
    int32_t slot = 0; // spell registry slot
    int32_t spellId = 0;
    uint16_t schools = 0;
    uint16_t usage = 0;
};

struct SavedUnitEntryRecord {
    std::string name;     // stored bytes, at most 50
    int32_t npcId = 0;    // 0 for players
    uint32_t guidLow = 0; // players; 0 otherwise
    uint8_t kind = 0;     // 1 player, 2 pet, 3 NPC, 4 object
    uint16_t flags = 0;   // registry flags
};

struct SavedInstanceRecord {
    int32_t id = 0; // NPC id part of the instance key
    uint32_t guidLow = 0;
    int32_t listIndex = 0; // written for reference, ignored on load
    int32_t kindWord = 0;  // written for reference, ignored on load
    int32_t displayId = 0; // 1 or more, unique in the file
    uint16_t flags = 0;    // instance flags
    int32_t ownerDisplayId = 0;
};

struct SavedEventRecord {
    int32_t time = 0;
    int32_t sourceId = 0; // display ids; 0 or less: none
    int32_t destId = 0;
    int32_t spell = 0; // registry slot
    uint64_t tags = 0;
    uint8_t kind = 0;
    uint8_t paramCount = 0;
    std::array<int32_t, kSavedEventParams> params{};
};

struct SavedRaidMarkRecord {
    int32_t displayId = 0;
    int32_t firstTime = 0;
    int32_t lastTime = 0;
};

void writeSpellRecord(ByteWriter& w, const SavedSpellRecord& r);
void writeUnitEntryRecord(ByteWriter& w, const SavedUnitEntryRecord& r);
void writeInstanceRecord(ByteWriter& w, const SavedInstanceRecord& r);
// The 28-byte head, the parameter count and the parameters.
void writeEventRecord(ByteWriter& w, const SavedEventRecord& r);
// Time, byte length and bytes, the text cut to 255 bytes.
void writeChatRecord(ByteWriter& w, int32_t time, std::string_view utf8);
void writeRaidMarkRecord(ByteWriter& w, const SavedRaidMarkRecord& r);

// Readers of the same records; a record cut short leaves the reader failed.
SavedSpellRecord readSpellRecord(ByteReader& r);
SavedUnitEntryRecord readUnitEntryRecord(ByteReader& r);
SavedInstanceRecord readInstanceRecord(ByteReader& r);
// Decodes the event record at the front of `bytes` and returns its size, or 0
// when it runs past their end. Reads up to 6 parameters; a larger count is
// left in paramCount with no parameter read (the head's size is returned),
// for the caller to refuse. Inline and reading fixed offsets instead of
// going through ByteReader byte by byte: with the unchecked building walk it
// took a whole .osk load of a 2 M event log from 0.92 s to 0.78 s.
inline size_t decodeEventRecord(std::span<const uint8_t> bytes, SavedEventRecord& e) {
    constexpr size_t kHead = kSavedEventHeadSize + 1;
    if (bytes.size() < kHead) return 0;
    const uint8_t* p = bytes.data();
    // On a little-endian host a field is one load: assembled from bytes the
    // decoding took 119 instructions per event, as loads 0 (callgrind).
    const auto u32At = [p](size_t at) {
        if constexpr (std::endian::native == std::endian::little) {
            uint32_t v;
            std::memcpy(&v, p + at, 4);
            return v;
        } else {
            return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 |
                   uint32_t(p[at + 3]) << 24;
        }
    };
    e.time = int32_t(u32At(0));
    e.sourceId = int32_t(u32At(4));
    e.destId = int32_t(u32At(8));
    e.spell = int32_t(u32At(12));
    e.tags = uint64_t(u32At(16)) | uint64_t(u32At(20)) << 32;
    e.kind = p[24];
    e.paramCount = p[28];
    if (e.paramCount > kSavedEventParams) return kHead;
    const size_t size = kHead + 4 * size_t(e.paramCount);
    if (bytes.size() < size) return 0;
    for (size_t i = 0; i < e.paramCount; ++i) e.params[i] = int32_t(u32At(kHead + 4 * i));
    return size;
}
SavedRaidMarkRecord readRaidMarkRecord(ByteReader& r);

} // namespace osk
