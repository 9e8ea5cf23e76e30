// One combat block: a boss encounter, or a fight against registered NPCs
// ("Trash-mobs") separated from the next by more than 25 s. The user selects
// blocks by their seven-character code; saved logs and the log index record
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

class tUnitInfo;

// Block colours (ARGB).
inline constexpr uint32_t kBlockColourKill = 0xAACCFF55;
inline constexpr uint32_t kBlockColourBoss = 0xAAFFCC55; // boss block without kill
inline constexpr uint32_t kBlockColourTrash = 0x55FFAAFF;
inline constexpr const char* kTrashBlockCode = "0000000";
inline constexpr const char* kTrashBlockName = "Trash-mobs";

class tcombatBlock {
public:
    tcombatBlock(int32_t time, int32_t index, int32_t bossId_)
        : startTime(time), endTime(time), firstIndex(index), lastIndex(index), bossId(bossId_) {}
    ~tcombatBlock() = default;

    int32_t startTime;  // centiseconds
    int32_t endTime;    // centiseconds
    int32_t firstIndex; // event index range, both included
    int32_t lastIndex;
    uint32_t colour = kBlockColourTrash;
    // Registry entries of the NPCs fought in the block, each once, in
    // first-seen order; not owned.
    std::vector<tUnitInfo*> units;
    int32_t bossId;    // -1 for a trash block
    uint8_t flags = 0; // the encounter's EncounterFlag bits; 0 for trash
    bool kill = false;
    std::string code = kTrashBlockCode;
    // Index of the boss encounter in the encounter list; -1 for none.
    int32_t encounter = -1;
    std::string name;
    std::string unitsText;    // unit names joined with ", "
    std::string startText;    // "hh:mm:ss" of the start
    std::string durationText; // end - start as a duration text

    bool isBoss() const { return bossId != -1; }
};

} // namespace osk
