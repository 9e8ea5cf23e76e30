// Per-instance values that one analysis pass keeps while it runs. Indexed by
// display id, which finalisation makes dense; an instance without one falls
// back to a map. Starting empty at every run keeps a re-run over the same
// events from seeing the values of the previous one.
#pragma once

#include "model/UnitData.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace osk {

template <class Value> class InstanceScratch {
public:
    // displayIds: the highest display id given out (the registry's counter).
    explicit InstanceScratch(int32_t displayIds) : byId_(size_t(std::max(displayIds, 0)) + 1) {}

    // The value of `u`, value-initialised on first use.
    Value& of(const tUnitData* u) {
        if (u->displayId > 0 && size_t(u->displayId) < byId_.size()) return byId_[u->displayId];
        return other_[u];
    }

private:
    std::vector<Value> byId_;
    std::unordered_map<const tUnitData*, Value> other_;
};

} // namespace osk
