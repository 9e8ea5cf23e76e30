// The statistics block of one unit instance, rebuilt at every statistics
// build, and the numbering of its seven totals.
#pragma once

#include <array>
#include <cstdint>

namespace osk {

class tUnitData;

// The seven totals, numbered 1..7 as the templates and the panels know them.
namespace Stat {
inline constexpr int damageDone = 1;
inline constexpr int damageTaken = 2;
inline constexpr int effectiveHealDone = 3;
inline constexpr int rawHealDone = 4;
inline constexpr int healingTaken = 5;
inline constexpr int mitigation = 6;
inline constexpr int absorbDone = 7;
inline constexpr int count = 7;
} // namespace Stat

// Bits of UnitStats::flags.
namespace StatFlag {
inline constexpr uint8_t affiliatesAssigned = 0x01;
inline constexpr uint8_t filtering = 0x02; // filtering applies
inline constexpr uint8_t counted = 0x04;   // took part
inline constexpr uint8_t tankingSpell = 0x08;
inline constexpr uint8_t healer = 0x10;
inline constexpr uint8_t damageDealer = 0x20;
inline constexpr uint8_t listed = 0x40;
} // namespace StatFlag

namespace StatGroup {
inline constexpr uint8_t raid = 0;
inline constexpr uint8_t opponents = 1;
inline constexpr uint8_t friendly = 2;
inline constexpr int count = 3;
} // namespace StatGroup

namespace Role {
inline constexpr uint8_t none = 0;
inline constexpr uint8_t tank = 1;
inline constexpr uint8_t healer = 2;
inline constexpr uint8_t damageDealer = 3;
} // namespace Role

// One total split into the events that passed the filter and focus tests
// (in) and the others (out). 32-bit, wrapping like the counters they are.
struct StatPair {
    int32_t in = 0;
    int32_t out = 0;

    void add(bool passed, int64_t v) {
        int32_t& slot = passed ? in : out;
        slot = int32_t(uint32_t(slot) + uint32_t(uint64_t(v)));
    }
    void add(const StatPair& o) {
        add(true, o.in);
        add(false, o.out);
    }
    int64_t total() const { return int64_t(in) + out; }
};

// Indexed 1..7 (index 0 unused).
using StatTotals = std::array<StatPair, Stat::count + 1>;

struct UnitStats {
    tUnitData* instance = nullptr;
    StatTotals own{};
    StatTotals merged{};
    int32_t activity = 0; // cs
    int32_t mergedActivity = 0;
    int32_t combatTime = 0;
    // Damage minus healing since the last known full health; kDeadMarker
    // marks a dead unit.
    int32_t deficit = 0;
    int32_t maxDeficit = 0;
    // The deficit the unit must have started the range with: the largest
    // excess of healing over damage seen before its health was known (0
    // for a unit never wounded). The graph's health curve starts there.
    int32_t startDeficit = 0;
    int32_t deathTime = 0;
    int32_t estimatedMaxHealth = 0;
    int32_t lastAction = 0; // cs; 0 for none
    int32_t healsOnOthers = 0;
    int32_t damageOnOthers = 0;
    uint8_t flags = 0; // StatFlag bits
    bool dead = false;
    bool healthKnown = false;
    bool revived = false;
    int32_t row = -1;      // its row in StatRows, -1 none
    int32_t groupRow = -1; // its merged row (representatives), -1 none
    tUnitData* representative = nullptr;
    uint8_t group = StatGroup::opponents;
    uint8_t role = Role::none;
    int32_t mergedCount = 0;
    // The instance's class and health estimate as this build learnt them
    // (from 0). The views read them here; publishStatistics copies them,
    // with the merged count, onto the instance.
    uint8_t unitClass = 0;
    int32_t healthEstimate = 0;
    // Its entry in each of the five lists of watched events (column - 1), -1
    // none.
    std::array<int32_t, 5> watched{-1, -1, -1, -1, -1};

    bool has(uint8_t flag) const { return (flags & flag) != 0; }
};

} // namespace osk
