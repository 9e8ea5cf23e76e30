// The unit registry of one loaded log: the NPC registry (one entry per NPC
// id), the unit info list (players, pets, objects and NPCs outside the
// registry, in order of first appearance), the highest NPC id and the eight
// raid mark interval lists. Recreated at every load.
#pragma once

#include "model/UnitInfo.h"
#include "model/Units.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace osk {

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
    // Registers a decoded unit: fills `g.index` for list units and creates or
    // claims its entry. `rawName` is cleaned before it is stored.
    void registerUnit(DecodedGuid& g, std::string_view rawName);
    // The entry of a decoded unit, or nullptr.
    tUnitInfo* findEntry(const DecodedGuid& g) const;
    // The instance of a decoded unit, created on first sight; nullptr for "no
    // unit" or a unit without entry. `unitCurveHeight` seeds the curve scale.
    tUnitData* resolveInstance(const DecodedGuid& g, int32_t unitCurveHeight);
    // Extends or starts the interval of `icon` (1..8) for `instance`.
    void recordRaidMark(int32_t time, tUnitData* instance, int icon);
    // The name of an NPC id: its registry entry, else the last list entry with
    // that npcId, else `def`; ids <= 0 give `def`.
    std::string nameOfNpcId(int32_t id, std::string_view def) const;

    // --- access for the parameter file, the saved-log loader and the analysis
    // NPC registry slot 0..131070, or nullptr (also for ids out of range).
    tUnitInfo* npcEntry(int32_t id) const;
    // Puts an entry in an NPC registry slot, replacing what was there.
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
};

} // namespace osk
