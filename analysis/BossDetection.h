// Boss detection: finds the boss encounters of a log (stretches of events
// in which the raid fights an NPC marked as a boss or affiliated to one) and
// decides kill, wipe or unknown, hard mode and raid size for each.
#pragma once

#include <cstdint>

namespace osk {

struct AppContext;
class Host;
struct LoadedLog;
class tUnitData;
class UnitRegistry;

// The boss an instance stands for: its own NPC id when its options have
// "Set this unit as a Boss", the stored affiliated boss id when they have
// "Affiliate this unit to Boss:", else 0. Only registered NPC instances
// have options; an id that is not positive names no boss.
int32_t bossOf(const tUnitData* unit);

// The affiliated boss id of an instance, checked: an id naming an NPC
// registry entry marks that entry as a registered NPC and is returned; any
// other non-zero id is dropped from the instance's options (and 0 returned).
int32_t affiliatedBoss(const tUnitData* unit, UnitRegistry& units);

// Checkpoint 20, status "Finding Boss...": rebuilds log.analysis.encounters.
void findBosses(LoadedLog& log, AppContext& app, Host& host);

} // namespace osk
