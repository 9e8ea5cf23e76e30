// The totals of one of the three groups of units, "Raid", "Npc/Opponents"
// and "Npc/Friendly". The three live for the whole run; every build resets
// their counters.
#pragma once

#include "stats/UnitStats.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace osk {

struct GroupStat {
    int64_t inSum = 0;
    int64_t outSum = 0;
    int64_t total = 0;
    int64_t largestMerged = 0;   // largest merged in + out of a row
    int64_t largestMergedIn = 0; // largest merged in
    double share = 0;            // largestMerged / total x 100 (percent)
};

struct tGlobalNode {
    std::string_view name;
    uint32_t colour; // #RRGGBB of its row
    bool startExpanded;
    int32_t row = -1;
    // Counters of the watched events (dispels, interrupts, ...), columns 1..5.
    std::array<int32_t, 5> watched{};
    std::array<GroupStat, Stat::count + 1> stats{}; // indexed 1..7
    int32_t combatTime = 0;
    bool filtering = false;
    // The dispel overview's row of this group is expanded; lasts across
    // builds.
    bool overviewExpanded = true;

    void reset() {
        row = -1;
        watched = {};
        stats = {};
        combatTime = 0;
        filtering = false;
    }
};

inline std::array<tGlobalNode, StatGroup::count> makeGroupNodes() {
    return {{{"Raid", 0xFEEAC0, true},
             {"Npc/Opponents", 0xC0EAFE, false},
             {"Npc/Friendly", 0xCCFFE0, false}}};
}

} // namespace osk
