// Finalisation: the analysis step that completes units and tags after the
// load. It builds the all-units list and the unit tree, copies registry flags
// into instances and numbers them, completes every event's tags, spell usage
// and affiliation, and adds the spell, event-kind and tag tree rows. Also the
// death classification that follows it.
#pragma once

#include "model/Event.h"

#include <cstdint>
#include <span>
#include <vector>

namespace osk {

struct AppContext;
class Host;
struct LoadedLog;

// The whole step: checkpoint 22, status "Finalising...", then the three
// functions below in order. hideExternal is the "Hide external player"
// option of the unit tree. Returns what finaliseEvents returns.
std::vector<uint32_t> finalise(LoadedLog& log, AppContext& app, Host& host, bool hideExternal);

// Step 1: the all-units list, the unit tree nodes, registry flags OR-ed into
// every instance, display ids for instances that have none.
void buildAllUnits(LoadedLog& log);
// Step 2: per event, in list order: critical block, has-spell and spell
// usage, affiliation by event, valid-unit, player, self, raid-unit and
// friendly-goal tags, class learning of player sources
// (classFromSpell). Returns the indexes of the UNIT_DIED events, in order,
// for the death classification, which then need not scan the list again.
std::vector<uint32_t> finaliseEvents(LoadedLog& log);
// Step 3: sort the pet, NPC and object groups; add the spell, event-kind and
// (once) tag rows that are missing; apply the hide-external visibility.
void buildTreeRows(LoadedLog& log, bool hideExternal);

// Every UNIT_DIED is a death unless its unit is a player of a class that can
// feign death and, within the 1.5 s before it, took no killing blow and lost
// fewer than 6 auras: then it is a false death. deaths: the indexes of the
// UNIT_DIED events, as finaliseEvents returns them; an index out of range
// or of another kind is ignored.
void classifyDeaths(std::span<pEvent> events, std::span<const uint32_t> deaths);

} // namespace osk
