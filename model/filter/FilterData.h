// One filter: tags, spells and event kinds that an event must (or must not)
// carry to count. The default filter is composed in the three filter trees;
// custom filters are saved copies of it with a name.
#pragma once

#include "model/EventTagSet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace osk {

inline constexpr std::string_view kDefaultFilterName = "DefautFilter";
inline constexpr std::string_view kNewCustomFilterName = "CustomFilter";

// A spell of a filter: its registry slot and the game's spell id. Filters
// read back from the preferences carry slot = spellId.
struct FilterSpell {
    int32_t slot = 0;
    int32_t spellId = 0;
    friend bool operator==(const FilterSpell&, const FilterSpell&) = default;
};
using filterArraySpell = std::vector<FilterSpell>;
// Event kind numbers (0..50 for known kinds).
using filterArrayEvent = std::vector<int32_t>;

class tfilterdata {
public:
    tfilterdata() = default;
    tfilterdata(std::string name_, uint8_t isDefault_)
        : name(std::move(name_)), isDefault(isDefault_) {}
    ~tfilterdata() = default;

    std::string name;
    uint8_t isDefault = 0; // 1 for the one default filter
    EventTagSet includeTags;
    EventTagSet excludeTags;
    filterArraySpell includeSpells;
    filterArraySpell excludeSpells;
    filterArrayEvent includeEvents;
    filterArrayEvent excludeEvents;

    // Both tag sets and all four lists empty: the filter admits everything.
    bool empty() const {
        return !hasTagTest() && includeSpells.empty() && excludeSpells.empty() &&
               includeEvents.empty() && excludeEvents.empty();
    }
    // Some tag is included or excluded, so the event's tags are tested.
    bool hasTagTest() const { return !includeTags.empty() || !excludeTags.empty(); }
    // Empties the content; the name and the default mark stay.
    void clearContent() {
        includeTags = excludeTags = EventTagSet();
        includeSpells.clear();
        excludeSpells.clear();
        includeEvents.clear();
        excludeEvents.clear();
    }
};

} // namespace osk
