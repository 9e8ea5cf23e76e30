// Combat-block detection: cuts the log into one block per boss encounter
// and "Trash-mobs" blocks for the other fights of the raid against
// registered NPCs, separated by more than 25 s without such combat. Marks
// the events inside blocks and the engaged and friendly-idle instances.
#pragma once

#include <cstdint>
#include <string>

namespace osk {

struct AppContext;
class Host;
struct LoadedLog;

// Checkpoint 21, status "Finding CombatBlock...": rebuilds
// log.analysis.combatBlocks from the events and log.analysis.encounters.
void findCombatBlocks(LoadedLog& log, AppContext& app, Host& host);

// Six upper-case hexadecimal digits of the boss id and one of the flags.
std::string blockCode(int32_t bossId, uint8_t flags);

} // namespace osk
