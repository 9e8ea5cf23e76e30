// The 51 event-kind descriptors of one load, indexed by kind.
#pragma once

#include "model/EventKinds.h"
#include "model/tEventType.h"

#include <vector>

namespace osk {

class EventTypeList {
public:
    // Fresh descriptors: count 0, every filter byte 1.
    EventTypeList() {
        types_.reserve(kEventKindCount);
        for (int k = 0; k < kEventKindCount; ++k) types_.emplace_back(k);
    }

    static constexpr bool validKind(int kind) { return kind >= 0 && kind < kEventKindCount; }

    // The descriptor of a kind; kind must be valid.
    tEventType& operator[](int kind) { return types_[kind]; }
    const tEventType& operator[](int kind) const { return types_[kind]; }

    // One more accepted event of that kind; other kinds are ignored.
    void countEvent(int kind) {
        if (validKind(kind)) ++types_[kind].count;
    }
    int32_t count(int kind) const { return validKind(kind) ? types_[kind].count : 0; }
    void setKindFilterFlag(int kind, int filter, uint8_t value) {
        if (validKind(kind)) types_[kind].setFilterFlag(filter, value);
    }

    auto begin() { return types_.begin(); }
    auto end() { return types_.end(); }
    auto begin() const { return types_.begin(); }
    auto end() const { return types_.end(); }

private:
    std::vector<tEventType> types_;
};

} // namespace osk
