// The NPC option bits of a unit registry entry (tNpcParams::options) that
// the analysis passes read, with their check box captions.
#pragma once

#include "model/Units.h"

#include <cstdint>

namespace osk {

struct NpcOption {
    static constexpr uint16_t NeverShow = 0x0001;       // "Never show this unit on graphic"
    static constexpr uint16_t IsBoss = 0x0002;          // "Set this unit as a Boss"
    static constexpr uint16_t AffiliateToBoss = 0x0004; // "Affiliate this unit to Boss:"
    static constexpr uint16_t NeverAffiliate =
        kNpcOptNeverAffiliate;                        // "DontAffiliate this unit to player"
    static constexpr uint16_t SaveHealth = 0x0010;    // "Save estimated NPC HP"
    static constexpr uint16_t NeverFriendly = 0x0020; // "Force this unit to not be friendly"
    static constexpr uint16_t CheckForDeath = 0x0040; // "CheckForDeath"
    static constexpr uint16_t SpecialEvent = 0x0080;  // "CheckForSpecialEvent"
    static constexpr uint16_t SecureUnit = 0x0100;    // "Secure Unit"
    static constexpr uint16_t HeuristicWipe = 0x0200; // "Heuristic Wipe Detection"
};

} // namespace osk
