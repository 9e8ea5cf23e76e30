// An event-kind descriptor: how many events of one kind the load accepted,
// and the kind's node and filter flags in the Events tree. Also the base of
// a spell registry entry, where slot and count mean the registry slot and
// the number of registrations.
#pragma once

#include <array>
#include <cstdint>

namespace osk {

inline constexpr int kFilterSlotCount = 6;

class tEventType {
public:
    explicit tEventType(int32_t slot_) : slot(slot_) { passes.fill(1); }

    int32_t slot;
    int32_t count = 0;
    // The view's id of this entry's tree row; -1 while it has none.
    int32_t treeNode = -1;
    // One byte per active filter slot: 1 when admitted by that filter.
    std::array<uint8_t, kFilterSlotCount> passes;

    // Sets one filter byte; a filter outside 0..5 is ignored.
    void setFilterFlag(int filter, uint8_t value) {
        if (filter >= 0 && filter < kFilterSlotCount) passes[filter] = value;
    }
};

} // namespace osk
