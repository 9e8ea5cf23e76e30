// Absorb estimation: the last analysis pass. The log says how much damage
// a unit's shields absorbed, not which shield did; this pass credits the
// absorbed damage to the shields active on the damaged unit and writes the
// estimates on the shields' aura events, where the statistics count them as
// healing done by the casters.
//
// Two mechanisms run one after the other over one candidate list:
//  - fixed shields, whose aura events carry the shield's remaining amount:
//    the drop between two aura events is matched against absorbed damage;
//  - guessed shields, spells with "Spell Is Absorb": absorbed damage is
//    shared out over the active shields in priority order, within each
//    shield's per-hit and maximum amounts.
#pragma once

#include "model/Event.h"

#include <cstdint>

namespace osk {

class SpellRegistry;
struct LoadedLog;

// Flag-word bit of an aura event whose shield was handled inside a combat
// block. Only ever set.
inline constexpr uint16_t kEventAbsorbHandled = 0x02;

// Runs the pass over log.events and returns "MaxAbsorbRow", the largest
// number of shields active at once in either mechanism. Resets every
// estimate it writes and the three absorb tags before it starts, so a
// second run over the same events gives the same result. Reads the spell
// parameters, the spells' usage and school words, and the has-spell and
// in-combat-block bits set by the earlier passes.
int32_t estimateAbsorbs(LoadedLog& log);

// School restriction of a guessed shield (the absorb school list of the
// spell parameters) against a damage event: 0 any; 1..7 the schools seen
// for the event's spell are exactly that school; 8 melee swings only; 9
// anything but pure physical; other values any.
bool absorbSchoolMatches(uint8_t restriction, const pEvent& damage, const SpellRegistry& spells);

} // namespace osk
