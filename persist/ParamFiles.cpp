/*
 * Moves spell and NPC parameters between the registries of a log and two files of 80-byte records.
 * A load puts a fresh registry in place, decodes the file record by record, skips ids out of range
 * and then raises a loaded flag; a save does nothing without that flag, otherwise it collects the
 * entries worth keeping and replaces the whole file. ParamFileState carries these flags and the
 * spell-editing lock from one call to the next. On a change of log the save has to come first,
 * because the load discards the registries.
 */
#include "persist/ParamFiles.h"

#include "model/AppContext.h"
#include "model/ClassTable.h"
#include "model/LoadedLog.h"
#include "model/RegularFile.h"
#include "model/Schools.h"
#include "model/SpellRegistry.h"
#include "model/Text.h"
#include "model/UnitRegistry.h"
#include "model/Utf8.h"
#include "persist/AtomicFileWriter.h"
#include "persist/ByteReader.h"
#include "persist/ByteWriter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace osk {

namespace {

// Offsets inside an 80-byte record.
constexpr size_t kNameOffset = 4;
constexpr size_t kSpellBlockOffset = 48;
constexpr size_t kNpcBlockOffset = 56;
// The name must end before the parameter block, which is written over the record afterwards: 4 + 1
// + 40 = 45 for spells, within 48, and 4 + 1 + 50 = 55 for NPCs, within 56.
static_assert(kNameOffset + 1 + kSpellNameCapacity <= kSpellBlockOffset);
static_assert(kSpellBlockOffset + rSpellParams::kSize == kParamRecordSize);
static_assert(kNameOffset + 1 + kNpcNameCapacity <= kNpcBlockOffset);
static_assert(kNpcBlockOffset + kNpcParamBlockSize == kParamRecordSize);

constexpr uint8_t kLastClassIndex = kClassCount - 1;
constexpr uint8_t kLastAbsorbSchool = AbsorbSchoolNames.size() - 1; // "AllMagics"
constexpr uint8_t kLastAbsorbPriority = 6;

constexpr int32_t kLastNpcId = kNpcRegistrySize - 1;
constexpr int32_t kLastSlotOfOldNumbering = 131070;

// A zero-filled record with its first field and its name set.
ParamRecordBytes recordWithHead(int32_t id, std::string_view name, size_t capacity) {
    std::vector<uint8_t> bytes;
    ByteWriter w(bytes);
    w.i32(id);
    // Cut where a character starts, so a cut name still reads back as text.
    w.shortString(utf8FirstBytes(name, capacity), capacity);
    // Starts as 80 zero bytes, so what follows the name stays zero until the caller adds its
    // parameter block.
    ParamRecordBytes out{};
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

// The first field and the name of a record.
int32_t readHead(std::span<const uint8_t, kParamRecordSize> in, size_t capacity,
                 std::string& name) {
    ByteReader r(in);
    const int32_t id = r.i32();
    name = r.shortString(capacity);
    return id;
}

// Applied when decoding only; the encoder writes the values as they are. A priority that is too
// high falls to the top value, so 200 becomes 6, while a class or school that is too high falls to
// 0.
rSpellParams inRange(rSpellParams p) {
    if (p.classIndex > kLastClassIndex) p.classIndex = 0;
    if (p.absorbSchool > kLastAbsorbSchool) p.absorbSchool = 0;
    if (p.absorbPriority > kLastAbsorbPriority) p.absorbPriority = kLastAbsorbPriority;
    return p;
}

} // namespace

// ---------------------------------------------------------------- codec

void npcParamsToBytes(const tNpcParams& p, std::span<uint8_t, kNpcParamBlockSize> out) {
    std::vector<uint8_t> bytes;
    ByteWriter w(bytes);
    w.u16(p.options);
    w.u8(p.dungeon);
    w.u8(p.deathCount);
    w.i32(p.affiliatedBoss);
    w.i32(p.registeredHealth);
    w.i32(p.timeout);
    // The fields above take 2 + 1 + 1 + 4 + 4 + 4 = 16 bytes, so this adds the 8 reserved ones.
    w.zeros(kNpcParamBlockSize - w.size());
    std::copy(bytes.begin(), bytes.end(), out.begin());
}

// Must read in the order npcParamsToBytes writes. The values are taken over without a range check,
// and the 8 reserved bytes are not looked at.
tNpcParams npcParamsFromBytes(std::span<const uint8_t, kNpcParamBlockSize> in) {
    ByteReader r(in);
    tNpcParams p;
    p.options = r.u16();
    p.dungeon = r.u8();
    p.deathCount = r.u8();
    p.affiliatedBoss = r.i32();
    p.registeredHealth = r.i32();
    p.timeout = r.i32();
    return p;
}

ParamRecordBytes encodeSpellRecord(const SpellParamRecord& r) {
    ParamRecordBytes out = recordWithHead(r.slot, r.name, kSpellNameCapacity);
    r.params.toBytes(&out[kSpellBlockOffset]);
    return out;
}

SpellParamRecord decodeSpellRecord(std::span<const uint8_t, kParamRecordSize> in) {
    SpellParamRecord rec;
    rec.slot = readHead(in, kSpellNameCapacity, rec.name);
    rec.params = inRange(rSpellParams::fromBytes(&in[kSpellBlockOffset]));
    return rec;
}

ParamRecordBytes encodeNpcRecord(const NpcParamRecord& r) {
    ParamRecordBytes out = recordWithHead(r.npcId, r.name, kNpcNameCapacity);
    // The fixed-size subspan lets the compiler reject a block that does not fit the record.
    npcParamsToBytes(r.params, std::span(out).subspan<kNpcBlockOffset, kNpcParamBlockSize>());
    return out;
}

NpcParamRecord decodeNpcRecord(std::span<const uint8_t, kParamRecordSize> in) {
    NpcParamRecord rec;
    rec.npcId = readHead(in, kNpcNameCapacity, rec.name);
    rec.params = npcParamsFromBytes(in.subspan<kNpcBlockOffset, kNpcParamBlockSize>());
    return rec;
}

// ---------------------------------------------------------------- files

void forEachParamRecord(const std::filesystem::path& file,
                        const std::function<void(const ParamRecordBytes&)>& f) {
    // Only a regular file ends; anything else is no database.
    RegularFile in;
    if (!in.open(file.string())) return;
    // A record is taken only when all of its 80 bytes arrived.
    std::vector<char> block(kParamRecordSize * 1024);
    // One buffer serves every call of f, so f must copy what it wants to keep.
    ParamRecordBytes r;
    for (int64_t offset = 0;;) {
        const int64_t got = in.readAt(offset, block.data(), int64_t(block.size()));
        // A block holds 1024 whole records, so none straddles two full blocks. If the last read
        // gives 200 bytes, 2 records are passed on and the remaining 40 bytes are dropped; a
        // failed read gives none.
        const size_t whole = got > 0 ? size_t(got) / kParamRecordSize : 0;
        for (size_t i = 0; i < whole; ++i) {
            std::memcpy(r.data(), block.data() + i * kParamRecordSize, kParamRecordSize);
            f(r);
        }
        // A short read counts as the end. A file of exactly 81920 bytes therefore takes a second
        // read, which returns nothing.
        if (got < int64_t(block.size())) return;
        offset += got;
    }
}

bool writeParamRecords(const std::filesystem::path& file,
                       std::span<const ParamRecordBytes> records) {
    AtomicFileWriter out(file.string());
    for (const ParamRecordBytes& r : records) out.write(r);
    // Success is judged here alone, for all writes together. With no records the file is replaced
    // by an empty one.
    return out.commit();
}

// Call this after LoadSpellParams, which sets both fields anew. The last slot read stands for the
// highest one, as the file is in ascending order: with flag 0, a last slot of 131071 takes editing
// away and 131070 does not. It never gives editing back.
void forbidSpellEditingForOldNumbering(ParamFileState& state, int savedLogSpellNumbering) {
    if (savedLogSpellNumbering != 1 && state.lastSpellSlotRead > kLastSlotOfOldNumbering)
        state.spellEditingAllowed = false;
}

// ---------------------------------------------------------------- spells

void LoadSpellParams(SpellRegistry& spells, const std::filesystem::path& file,
                     ParamFileState& state, AppContext& app) {
    app.checkpoint = kCheckpointSpellParams;
    state.spellEditingAllowed = true;
    state.lastSpellSlotRead = 0;
    spells = SpellRegistry();
    forEachParamRecord(file, [&](const ParamRecordBytes& bytes) {
        const SpellParamRecord r = decodeSpellRecord(bytes);
        // Skipped records leave lastSpellSlotRead alone, so a damaged slot number cannot trigger
        // the editing lock.
        if (!SpellRegistry::validSlot(r.slot)) return;
        // Count 0: the log's name replaces the stored one at its first use.
        spells.put(r.slot, cleanedName(r.name), r.slot, r.params, 0);
        state.lastSpellSlotRead = r.slot;
    });
    // Set even when the file was missing or empty, so that a later save can create it.
    state.spellParamsLoaded = true;
}

ParamSaveResult SaveSpellParams(const SpellRegistry& spells, const std::filesystem::path& file,
                                const ParamFileState& state) {
    if (!state.spellParamsLoaded || !state.spellEditingAllowed) return ParamSaveResult::Skipped;
    std::vector<ParamRecordBytes> records;
    spells.forEachEntry([&](const tSpellInfo& e) {
        // An entry with both values 0 is left out whatever its other parameters hold, and is then
        // absent after the next load.
        if (e.params.optionBits == 0 && e.params.classIndex == 0) return;
        records.push_back(encodeSpellRecord({e.slot, e.name, e.params}));
    });
    return writeParamRecords(file, records) ? ParamSaveResult::Written : ParamSaveResult::Failed;
}

// Clearing the flag keeps a later save from replacing the file with an empty database. The editing
// lock and the last slot stay as they are until the next load resets them.
void emptySpellParams(SpellRegistry& spells, ParamFileState& state) {
    spells = SpellRegistry();
    state.spellParamsLoaded = false;
}

// ---------------------------------------------------------------- NPCs

void LoadNPCParams(UnitRegistry& units, const std::filesystem::path& file, ParamFileState& state,
                   AppContext& app) {
    app.checkpoint = kCheckpointNpcParams;
    // A fresh registry: 131071 empty slots, "Nil" at 0, highest NPC id and
    // display id counter 0.
    units = UnitRegistry();
    forEachParamRecord(file, [&](const ParamRecordBytes& bytes) {
        const NpcParamRecord r = decodeNpcRecord(bytes);
        // The id selects the registry slot, so it is checked before anything is stored.
        if (r.npcId < 0 || r.npcId > kLastNpcId) return;
        // Not seen yet: the first log line naming this NPC renames and claims it.
        auto entry = std::make_unique<tUnitInfo>(cleanedName(r.name), UnitKind::npc, r.npcId, 0u,
                                                 uint16_t{0}, uint8_t{0});
        // Must come before the move below, which leaves entry null.
        entry->params = r.params;
        units.setNpcEntry(r.npcId, std::move(entry));
    });
    state.npcParamsLoaded = true;
}

ParamSaveResult SaveNPCParams(const UnitRegistry& units, const std::filesystem::path& file,
                              const ParamFileState& state) {
    if (!state.npcParamsLoaded) return ParamSaveResult::Skipped;
    std::vector<ParamRecordBytes> records;
    const auto& registry = units.npcRegistry(); // slot i holds NPC i
    // Starting at 1 leaves out "Nil" in slot 0, and counting up gives the ascending order of the
    // file.
    for (int32_t id = 1; id < int32_t(registry.size()); ++id) {
        const tUnitInfo* e = registry[size_t(id)].get();
        if (!e || e->params.options == 0) continue;
        // A copy, so clearing the health below changes the record and not the registry.
        NpcParamRecord r{id, e->name, e->params};
        if (!(r.params.options & NpcOption::SaveHealth)) r.params.registeredHealth = 0;
        records.push_back(encodeNpcRecord(r));
    }
    return writeParamRecords(file, records) ? ParamSaveResult::Written : ParamSaveResult::Failed;
}

// Destroys the unit entries as well, so pointers to them must be dropped first.
void emptyNpcParams(UnitRegistry& units, ParamFileState& state) {
    units = UnitRegistry();
    state.npcParamsLoaded = false;
}

// ---------------------------------------------------------------- load file

ParamReloadResult saveParameterFiles(const LoadedLog& log, const std::filesystem::path& paramDir,
                                     const ParamFileState& state) {
    // The two saves are independent: the spell file is still attempted when the NPC file failed,
    // and each outcome is reported separately.
    ParamReloadResult result;
    result.npcSave = SaveNPCParams(log.units, paramDir / kNpcParamsFileName, state);
    result.spellSave = SaveSpellParams(log.spells, paramDir / kSpellParamsFileName, state);
    return result;
}

void loadParameterFiles(LoadedLog& log, const std::filesystem::path& paramDir,
                        ParamFileState& state, AppContext& app) {
    LoadNPCParams(log.units, paramDir / kNpcParamsFileName, state, app);
    LoadSpellParams(log.spells, paramDir / kSpellParamsFileName, state, app);
}

ParamReloadResult reloadParameterFiles(LoadedLog& log, const std::filesystem::path& paramDir,
                                       ParamFileState& state, AppContext& app) {
    // The load follows whatever this returns. It also allows spell editing again, so a lock set
    // for the current log has to be applied anew afterwards.
    const ParamReloadResult result = saveParameterFiles(log, paramDir, state);
    loadParameterFiles(log, paramDir, state, app);
    return result;
}

} // namespace osk
