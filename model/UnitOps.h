// Questions asked about unit instances by the lists, trees, graph and
// statistics: names, options, focus, class and health estimate.
#pragma once

#include "model/Event.h"
#include "model/UnitData.h"
#include "model/UnitInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

class SpellRegistry;
struct LoadedLog;

// Options of displayName, combined with |.
namespace DisplayName {
inline constexpr int withOwner = 1;  // " (" owner's name ") "
inline constexpr int withMarks = 2;  // "*" registered NPC, "+" engaged
inline constexpr int withHealth = 4; // " (hp: N)"
inline constexpr int withMerged = 8; // "name (N)" when N instances are merged into it
} // namespace DisplayName

// The entry's name with the asked decorations; `def` for a missing instance.
std::string displayName(const tUnitData* instance, int options, std::string_view def = "Nil");

// The entry's NPC option bits when the instance is a registered NPC or
// `force` is set; else 0. Inline: the analysis asks it per combat event.
inline uint16_t npcOptions(const tUnitData* instance, bool force) {
    if (!instance || !instance->entry) return 0;
    if (!force && !(instance->instanceFlags & kInstRegisteredNpc)) return 0;
    return instance->entry->params.options;
}

// Focus test of an event: with `both`, source and destination must both be
// in focus; otherwise side 1 tests the source, 2 the destination, any other
// value either of them.
bool inFocus(const pEvent& e, bool both, int side);

// Some instance of the all-units list carries the focus flag.
bool anyInstanceInFocus(const LoadedLog& log);

// Takes the class of a spell's parameters into `unitClass` when it is not
// known yet (0); a class learnt also resets `healthEstimate` to the class's
// base health. Returns whether a class was learnt.
bool learnClass(uint8_t& unitClass, int32_t& healthEstimate, const SpellRegistry& spells,
                int32_t spellSlot);

// learnClass on the instance's own fields; a class learnt is also its last
// class.
void classFromSpell(tUnitData& instance, const SpellRegistry& spells, int32_t spellSlot);

// Raises the estimated maximum health `estimate` of a unit of `kind` from an
// observed value `v` with the class floor `floor` (players only); the dead
// marker changes nothing.
void updateHealthEstimate(int32_t& estimate, uint8_t kind, int32_t v, int32_t floor);

} // namespace osk
