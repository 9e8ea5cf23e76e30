// The unit registry of one loaded log: the NPC registry (one entry per NPC
// id), the unit info list (players, pets, objects and NPCs outside the
// registry, in order of first appearance), the highest NPC id and the eight
// raid mark interval lists. Recreated at every load.
#pragma once

#include "model/LenientNumber.h"
#include "model/UnitInfo.h"
#include "model/Units.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace osk {

// The GUID, name and flags fields of one unit of a line, as they stand.
struct UnitFields {
    std::string_view guid;
    std::string_view name;
    std::string_view flags;
};

// Both units of a line, decoded and resolved.
struct LineUnits {
    DecodedGuid source;
    DecodedGuid dest;
    tUnitData* sourceInstance = nullptr;
    tUnitData* destInstance = nullptr;
};

class UnitRegistry {
public:
    // 131071 empty NPC slots with the "Nil" entry at slot 0.
    UnitRegistry();
    ~UnitRegistry();
    UnitRegistry(const UnitRegistry&) = delete;
    UnitRegistry& operator=(const UnitRegistry&) = delete;
    UnitRegistry(UnitRegistry&&) noexcept;
    UnitRegistry& operator=(UnitRegistry&&) noexcept;

    // Decodes one unit of a line (GUID, flags and name fields, as they stand
    // in the line) and registers it. Allocates only when an entry is created.
    DecodedGuid decodeUnit(std::string_view guidText, std::string_view flagsText,
                           std::string_view nameText);
    // The units of one line: gives exactly what decodeUnit(source),
    // decodeUnit(dest), resolveInstance(source), resolveInstance(dest) give,
    // in that order, but remembers recent units so that a unit seen again
    // with the same GUID text and flags skips all of it.
    LineUnits resolveLineUnits(const UnitFields& source, const UnitFields& dest);
    // Registers a decoded unit: fills `g.index` for list units and creates or
    // claims its entry. `rawName` is cleaned before it is stored.
    void registerUnit(DecodedGuid& g, std::string_view rawName);
    // The entry of a decoded unit, or nullptr.
    tUnitInfo* findEntry(const DecodedGuid& g) const;
    // The instance of a decoded unit, created on first sight; nullptr for "no
    // unit" or a unit without entry.
    tUnitData* resolveInstance(const DecodedGuid& g);
    // Extends or starts the interval of `icon` (1..8) for `instance`.
    void recordRaidMark(int32_t time, tUnitData* instance, int icon);
    // The name of an NPC id: its registry entry, else the last list entry with
    // that npcId, else `def`; ids <= 0 give `def`.
    std::string nameOfNpcId(int32_t id, std::string_view def) const;

    // --- access for the parameter file, the saved-log loader and the analysis
    // NPC registry slot 0..131070, or nullptr (also for ids out of range).
    tUnitInfo* npcEntry(int32_t id) const;
    // Puts an entry in an NPC registry slot, replacing what was there.
    // This, appendEntry and addInstance forget the units remembered by
    // resolveLineUnits.
    void setNpcEntry(int32_t id, std::unique_ptr<tUnitInfo> entry);
    const std::vector<std::unique_ptr<tUnitInfo>>& npcRegistry() const { return npcRegistry_; }
    const std::vector<std::unique_ptr<tUnitInfo>>& unitInfoList() const { return unitInfoList_; }
    // Appends an entry to the unit info list; returns its index.
    int32_t appendEntry(std::unique_ptr<tUnitInfo> entry);
    // Appends an instance to its entry's instances; returns it.
    tUnitData* addInstance(tUnitInfo& entry, std::unique_ptr<tUnitData> instance);

    // Greatest id of an NPC decoded in this load (before the range test).
    int32_t highestNpcId = 0;
    // Last display id given by the analysis to an instance.
    int32_t displayIdCounter = 0;
    // Raid mark intervals of icons 1..8 (index icon - 1).
    std::array<std::vector<RaidMarkInterval>, 8> raidMarks;

private:
    // One unit remembered by resolveLineUnits. The key is the 16 digits of
    // its GUID text (after "0x", as two raw 8-byte words, not converted) and
    // its flags, which is all decoding reads; the value is what decoding and
    // resolving gave. Flags texts of 4 to 8 bytes, nearly all of them, are
    // compared as text (two overlapping 4-byte loads and the length identify
    // it), which spares reading the number (35 instructions per unit);
    // others by their value. An empty slot needs no mark: its key, 16 NUL
    // bytes and flags 0, decodes to what it holds, "no unit" without
    // instance.
    struct LineUnitSlot {
        uint64_t digitsHigh = 0;
        uint64_t digitsLow = 0;
        uint64_t flagsText = 0; // the flags text as one word; 0 for other lengths
        DecodedGuid decoded;
        uint8_t flagsLength = 0; // 4 to 8; 0 for other lengths
        // What registering and resolving OR in again: kInstRaidMember into
        // the instance, and for players kEntryRaidMember into its entry.
        bool raidInstance = false;
        bool raidPlayer = false;
        tUnitData* instance = nullptr;
    };
    // The slot a unit maps to, its key and whether the slot holds it; slot
    // is nullptr for a GUID text of another shape, which is never
    // remembered.
    // Left uninitialised: set whole on every path (zeroing it first cost 13
    // instructions per line).
    struct LineUnitProbe {
        LineUnitSlot* slot;
        uint64_t digitsHigh;
        uint64_t digitsLow;
        uint64_t flagsText;
        uint8_t flagsLength;
        bool hit;
    };
    static constexpr int kLineUnitSlotBits = 10;

    LineUnitProbe probeLineUnit(const UnitFields& unit);
    DecodedGuid reuseLineUnit(const LineUnitSlot& slot, tUnitData*& instance);
    // resolveLineUnits when either unit is not remembered.
    [[gnu::noinline]] LineUnits resolveWithMisses(const UnitFields& source, const UnitFields& dest,
                                                  const LineUnitProbe& s, const LineUnitProbe& d);
    void rememberLineUnit(const LineUnitProbe& probe, const DecodedGuid& g, tUnitData* instance);
    void forgetLineUnits();
    static DecodedGuid decodeGuid(std::string_view guidText, int32_t flags);
    int32_t appendListEntry(std::unique_ptr<tUnitInfo> entry);
    tUnitData* attachInstance(tUnitInfo& entry, std::unique_ptr<tUnitData> instance);
    int32_t firstListIndexByGuidLow(uint32_t guidLow) const;
    int32_t firstListIndexByNpcId(int32_t npcId) const;
    tUnitData* findInstance(const tUnitInfo& entry, uint32_t guidLow) const;
    [[gnu::noinline]] int32_t appendNewListEntry(const DecodedGuid& g, std::string_view rawName,
                                                 uint16_t registryFlags);

    struct InstanceKey {
        const tUnitInfo* entry;
        uint32_t guidLow;
        bool operator==(const InstanceKey&) const = default;
    };
    struct InstanceKeyHash {
        size_t operator()(const InstanceKey& k) const noexcept;
    };

    std::vector<std::unique_ptr<tUnitInfo>> npcRegistry_;
    std::vector<std::unique_ptr<tUnitInfo>> unitInfoList_;
    // Indexes over the unit info list. Entries are only ever appended, never
    // removed, reordered or re-keyed, so the position stored when a key is
    // first seen is the first match a search "from the start" would find; a
    // later entry with the same key never displaces it.
    std::unordered_map<uint32_t, int32_t> firstByGuidLow_;
    std::unordered_map<int32_t, int32_t> firstByNpcId_;
    // Latest list position per npcId, for nameOfNpcId ("the last entry").
    std::unordered_map<int32_t, int32_t> lastByNpcId_;
    // First list position of each unit kind, -1 when none.
    std::array<int32_t, 5> firstByKind_{-1, -1, -1, -1, -1};
    // Latest instance per (entry, GUID low word). Instances are only appended,
    // so the one stored last is what a search from the last instance to the
    // first would find.
    std::unordered_map<InstanceKey, tUnitData*, InstanceKeyHash> instanceByGuid_;
    // Direct-mapped, 2^kLineUnitSlotBits slots; see resolveLineUnits.
    std::vector<LineUnitSlot> lineUnits_;
    // Some slot was filled since the last forgetLineUnits. The parameter
    // file loader puts hundreds of NPC entries in a new registry; clearing
    // the slots for each cost 3 million instructions per load.
    bool lineUnitsFilled_ = false;
};

// Inline: a line's units are nearly always remembered, and then the call,
// the fields passed through memory and the registers saved for the misses
// cost more than the work itself.
inline LineUnits UnitRegistry::resolveLineUnits(const UnitFields& source, const UnitFields& dest) {
    const LineUnitProbe s = probeLineUnit(source);
    const LineUnitProbe d = probeLineUnit(dest);
    if (!s.hit || !d.hit) [[unlikely]]
        return resolveWithMisses(source, dest, s, d);
    LineUnits out;
    out.source = reuseLineUnit(*s.slot, out.sourceInstance);
    out.dest = reuseLineUnit(*d.slot, out.destInstance);
    return out;
}

inline UnitRegistry::LineUnitProbe UnitRegistry::probeLineUnit(const UnitFields& unit) {
    // "0x" and 16 digits, the way the game writes every GUID.
    const std::string_view guid = unit.guid;
    if (guid.size() != 18 || guid[0] != '0' || guid[1] != 'x')
        return LineUnitProbe{nullptr, 0, 0, 0, 0, false};
    LineUnitProbe p;
    std::memcpy(&p.digitsHigh, guid.data() + 2, 8);
    std::memcpy(&p.digitsLow, guid.data() + 10, 8);
    // The flags stay out of the slot choice: a unit whose flags change (one
    // sighting in a hundred in real logs) takes its own slot again rather
    // than a second one.
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
    const uint64_t mixed = (p.digitsHigh * kMix ^ p.digitsLow) * kMix;
    p.slot = &lineUnits_[mixed >> (64 - kLineUnitSlotBits)];
    const LineUnitSlot& slot = *p.slot;
    const bool sameGuid = slot.digitsLow == p.digitsLow && slot.digitsHigh == p.digitsHigh;
    const std::string_view flags = unit.flags;
    if (flags.size() - 4 <= 4) {
        uint32_t first, last;
        std::memcpy(&first, flags.data(), 4);
        std::memcpy(&last, flags.data() + flags.size() - 4, 4);
        p.flagsText = first | uint64_t{last} << 32;
        p.flagsLength = static_cast<uint8_t>(flags.size());
        p.hit = sameGuid && slot.flagsText == p.flagsText && slot.flagsLength == p.flagsLength;
    } else {
        p.flagsText = 0;
        p.flagsLength = 0;
        p.hit = sameGuid && slot.decoded.flags == readLenientInt32(flags);
    }
    return p;
}

inline DecodedGuid UnitRegistry::reuseLineUnit(const LineUnitSlot& slot, tUnitData*& instance) {
    const DecodedGuid& g = slot.decoded;
    if (g.kind == UnitKind::npc && g.id > highestNpcId) highestNpcId = g.id;
    instance = slot.instance;
    if (slot.raidInstance) {
        if (slot.raidPlayer) instance->entry->registryFlags |= kEntryRaidMember;
        instance->instanceFlags |= kInstRaidMember;
    }
    return g;
}

} // namespace osk
