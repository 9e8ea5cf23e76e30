// The spell and NPC parameter files, SpellParams.bin and NPCParams.bin: what
// the user taught the program about spells (class, affiliation, absorbs,
// boss-event rules) and NPCs (boss, affiliation to a boss, death count,
// timeout, estimated health). Both are headerless sequences of 80-byte
// little-endian records, zero-filled, in ascending order of their first
// field:
//
//   spell record  0 i32 registry slot   4 name (length byte + 40 bytes)
//                48 the 32-byte spell parameter block (rSpellParams)
//   NPC record    0 i32 NPC id          4 name (length byte + 50 bytes)
//                56 the 24-byte NPC parameter block (tNpcParams):
//                   +0 u16 options, +2 u8 dungeon, +3 u8 death count,
//                   +4 i32 affiliated boss, +8 i32 registered health,
//                   +12 i32 timeout (s), +16..23 reserved
//
// Reading is lenient: a missing file gives the built-in entries only, a
// short last record is ignored, a record whose slot or id is out of range
// is skipped, and a read error keeps what was read so far. Writing replaces
// the whole file atomically (temporary file, then rename), so a failure
// leaves the previous file as it was.
#pragma once

#include "analysis/NpcOptions.h"
#include "model/UnitInfo.h"
#include "model/rSpellParams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class SpellRegistry;
class UnitRegistry;
struct AppContext;
struct LoadedLog;

inline constexpr size_t kParamRecordSize = 80;
inline constexpr size_t kSpellNameCapacity = 40;
inline constexpr size_t kNpcNameCapacity = 50;
inline constexpr size_t kNpcParamBlockSize = 24;

inline constexpr std::string_view kSpellParamsFileName = "SpellParams.bin";
inline constexpr std::string_view kNpcParamsFileName = "NPCParams.bin";

// Shown instead of the spell dialog while spell editing is not allowed.
inline constexpr std::string_view kSpellEditingForbiddenMessage =
    "old spellarray  used: modification forbidden";

// Checkpoint codes of the two loaders.
inline constexpr int kCheckpointNpcParams = 1;
inline constexpr int kCheckpointSpellParams = 2;

// One record of SpellParams.bin.
struct SpellParamRecord {
    int32_t slot = 0;
    std::string name;
    rSpellParams params;
    friend bool operator==(const SpellParamRecord&, const SpellParamRecord&) = default;
};

// One record of NPCParams.bin.
struct NpcParamRecord {
    int32_t npcId = 0;
    std::string name;
    tNpcParams params;
};

using ParamRecordBytes = std::array<uint8_t, kParamRecordSize>;

// --- record codec. Encoding zero-fills, cuts the name to its capacity at a
// character boundary and writes only the named fields. Decoding reads at
// most the capacity whatever the length byte says, and brings fields that
// index tables back into range: a class index above 10 and an absorb school
// above 9 read as 0, an absorb priority above 6 as 6.
ParamRecordBytes encodeSpellRecord(const SpellParamRecord& r);
SpellParamRecord decodeSpellRecord(std::span<const uint8_t, kParamRecordSize> in);
ParamRecordBytes encodeNpcRecord(const NpcParamRecord& r);
NpcParamRecord decodeNpcRecord(std::span<const uint8_t, kParamRecordSize> in);
void npcParamsToBytes(const tNpcParams& p, std::span<uint8_t, kNpcParamBlockSize> out);
tNpcParams npcParamsFromBytes(std::span<const uint8_t, kNpcParamBlockSize> in);

// Calls f for every whole 80-byte record of a file, in file order, whatever
// its first field; stops at the end, at a short last record or at a read
// error. A missing file, or one that is not a regular file, has no records.
void forEachParamRecord(const std::filesystem::path& file,
                        const std::function<void(const ParamRecordBytes&)>& f);
// Replaces the file with the records, in the given order.
[[nodiscard]] bool writeParamRecords(const std::filesystem::path& file,
                                     std::span<const ParamRecordBytes> records);

// What the parameter files remember between a load and a save.
struct ParamFileState {
    // The registry holds what its loader read. False before the first load
    // and after the registry was emptied (between logs): the saver then
    // leaves the file alone instead of writing an empty database.
    bool npcParamsLoaded = false;
    bool spellParamsLoaded = false;
    // The spell-editing lock: allowed by every spell-parameter load, taken
    // away by forbidSpellEditingForOldNumbering. While not allowed the spell
    // dialog shows kSpellEditingForbiddenMessage and the spell file is not
    // written.
    bool spellEditingAllowed = false;
    // Slot of the last record accepted by the last spell-parameter load; 0
    // when it accepted none.
    int32_t lastSpellSlotRead = 0;
};

// A saved log numbers its spells with the flag it was written with; one
// whose flag is not 1, loaded while the spell file used slots above 131070,
// would mix two numberings: spell editing is then no longer allowed.
void forbidSpellEditingForOldNumbering(ParamFileState& state, int savedLogSpellNumbering);

enum class ParamSaveResult : uint8_t {
    Written, // the file was replaced (possibly by an empty one)
    Skipped, // nothing to do: registry not loaded, or spell editing not allowed
    Failed,  // the file could not be written; the previous one is untouched
};

// Recreates the spell registry (built-in entries "!NoSpellAction" and
// "!Melee" only) and fills it from `file`. Sets checkpoint 2 and allows
// spell editing.
void LoadSpellParams(SpellRegistry& spells, const std::filesystem::path& file,
                     ParamFileState& state, AppContext& app);
// Writes every entry whose option bits or class index are not 0, in slot
// order.
ParamSaveResult SaveSpellParams(const SpellRegistry& spells, const std::filesystem::path& file,
                                const ParamFileState& state);
// Recreates the unit registry (its NPC registry holding only "Nil", its
// unit info list empty) and fills the NPC registry from `file`. Sets
// checkpoint 1. Instances of the previous registry are destroyed: events
// pointing at them must be cleared before they are used again.
void LoadNPCParams(UnitRegistry& units, const std::filesystem::path& file, ParamFileState& state,
                   AppContext& app);
// Writes every NPC registry entry from id 1 up whose option bits are not 0;
// its registered health only when it has NpcOption::SaveHealth
// (analysis/NpcOptions.h names the option bits).
ParamSaveResult SaveNPCParams(const UnitRegistry& units, const std::filesystem::path& file,
                              const ParamFileState& state);

// Empty the registries between logs (after the registered-units or
// registered-spells list is closed): the savers then write nothing.
void emptySpellParams(SpellRegistry& spells, ParamFileState& state);
void emptyNpcParams(UnitRegistry& units, ParamFileState& state);

struct ParamReloadResult {
    ParamSaveResult npcSave = ParamSaveResult::Skipped;
    ParamSaveResult spellSave = ParamSaveResult::Skipped;
};

// The two steps of a log load, on the files NPCParams.bin and
// SpellParams.bin of `paramDir` (AppPaths::paramDir):
// - while the previous log is cleared, save both from its registries
//   (SaveNPCParams, SaveSpellParams; LoadHooks::saveParams);
// - before the new file is read, load both into fresh registries
//   (LoadNPCParams, then LoadSpellParams; LoadHooks::loadParams). Clear the
//   events of `log` first: they point into the registries it recreates.
// `state` outlives the loaded log: it tells whether the registries being
// saved were ever loaded.
ParamReloadResult saveParameterFiles(const LoadedLog& log, const std::filesystem::path& paramDir,
                                     const ParamFileState& state);
void loadParameterFiles(LoadedLog& log, const std::filesystem::path& paramDir,
                        ParamFileState& state, AppContext& app);
// Both, one after the other: "save and reload the parameter files".
ParamReloadResult reloadParameterFiles(LoadedLog& log, const std::filesystem::path& paramDir,
                                       ParamFileState& state, AppContext& app);

} // namespace osk
