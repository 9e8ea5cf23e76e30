// A unit instance: one GUID seen in the log. Owned by its registry entry
// (tUnitInfo); events and other instances refer to it by pointer, which
// stays valid for the whole load because instances are never removed.
#pragma once

#include "model/Units.h"

#include <cstdint>

namespace osk {

class tUnitInfo;

class tUnitData {
public:
    // The instance of `guid` belonging to `entry`; health estimate and scale
    // follow the kind (players 140000, pets 6000, others 28).
    tUnitData(const DecodedGuid& guid, tUnitInfo* entry);
    ~tUnitData() = default;
    tUnitData(const tUnitData&) = delete;
    tUnitData& operator=(const tUnitData&) = delete;

    // --- identity (set by the tokenizer when the instance is created)
    uint8_t unitClass = 0; // class index 0..10 in rClasseStat, 0 unknown
    uint8_t lastClass = 0; // last non-zero class index
    // The GUID part: copy of the DecodedGuid that created the instance.
    int32_t id = 0;
    uint32_t guidLow = 0;
    int32_t index = 0;
    uint8_t kind = UnitKind::none;

    int32_t displayId = 0; // sequence number given by the analysis; 0 until then
    int32_t healthEstimate = 0;
    tUnitData* owner = nullptr; // owning instance of pets, guardians and summons
    tUnitInfo* entry = nullptr; // the registry entry that owns this instance
    uint16_t instanceFlags = 0; // kInst* bits of model/Units.h and the analysis
    // Node of the instance in the unit tree; owned by the tree, never
    // dereferenced by core.
    void* treeNode = nullptr;

    // --- analysis, statistics and graph fields: each pass that owns one
    // adds it below and resets it itself.

    // Statistics: number of instances merged into this representative; the
    // display name shows it with option 8.
    int32_t mergedCount = 0;
};

} // namespace osk
