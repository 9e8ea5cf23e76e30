// osk_paramgen: builds the shipped NPCParams.bin and SpellParams.bin from
// their readable sources. The records go through the registries and the
// program's own savers, so the shipped files are exactly what the program
// would write itself; they are then read back as a check.
#include "model/AppContext.h"
#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"
#include "persist/ParamFiles.h"
#include "tools/paramgen/ParamSources.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace osk;

namespace {

// Prints every collected error as file:line: message and returns 1, so that main can hand the
// result straight on as its exit status.
int fail(const std::vector<paramgen::SourceError>& errors) {
    for (const paramgen::SourceError& e : errors)
        std::fprintf(stderr, "%s:%d: %s\n", e.file.c_str(), e.line, e.message.c_str());
    return 1;
}

// The saver takes a registry, not a list of records, so the records are first put into a temporary
// one. False stands for every result other than Written.
bool writeNpcs(const std::vector<NpcParamRecord>& records, const fs::path& file) {
    UnitRegistry units;
    for (const NpcParamRecord& r : records) {
        auto entry = std::make_unique<tUnitInfo>(r.name, UnitKind::npc, r.npcId, 0u, uint16_t{0},
                                                 uint8_t{0});
        // The parameters are filled in before the move, as `entry` is null once the registry has
        // taken it.
        entry->params = r.params;
        units.setNpcEntry(r.npcId, std::move(entry));
    }
    ParamFileState state;
    // No load runs here to set this flag, so it is set by hand for the saver.
    state.npcParamsLoaded = true;
    return SaveNPCParams(units, file, state) == ParamSaveResult::Written;
}

bool writeSpells(const std::vector<SpellParamRecord>& records, const fs::path& file) {
    SpellRegistry spells;
    for (const SpellParamRecord& r : records) spells.put(r.slot, r.name, r.slot, r.params, 0);
    ParamFileState state;
    state.spellParamsLoaded = true;
    state.spellEditingAllowed = true;
    return SaveSpellParams(spells, file, state) == ParamSaveResult::Written;
}

// Reads a written file back and counts its records. The bytes are ignored, so this checks the
// number of records and not their contents.
size_t countRecords(const fs::path& file) {
    size_t n = 0;
    forEachParamRecord(file, [&](const ParamRecordBytes&) { ++n; });
    return n;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "Usage: osk_paramgen DUNGEONDATAS NPC_SOURCE SPELL_SOURCE OUTPUT_DIR\n");
        return 1;
    }
    std::vector<paramgen::SourceError> errors;
    // The program's own reader, so the indexes are the ones it will use.
    const std::vector<rdonjonitem> dungeons = loadDungeonList(argv[1]);
    if (dungeons.empty()) errors.push_back({argv[1], 0, "no dungeon rows"});
    const std::vector<NpcParamRecord> npcs = paramgen::readNpcSource(argv[2], dungeons, errors);
    const std::vector<SpellParamRecord> spells = paramgen::readSpellSource(argv[3], errors);
    if (!errors.empty()) return fail(errors);

    const fs::path outDir = argv[4];
    std::error_code ec;
    // With an error code the call does not throw. The code is not looked at, since a missing
    // directory shows up as a failed write below.
    fs::create_directories(outDir, ec);
    const fs::path npcFile = outDir / kNpcParamsFileName;
    const fs::path spellFile = outDir / kSpellParamsFileName;
    // The spell file is not attempted when the NPC file fails. When only the spell file fails, the
    // new NPC file stays in place.
    if (!writeNpcs(npcs, npcFile) || !writeSpells(spells, spellFile)) {
        std::fprintf(stderr, "osk_paramgen: cannot write into %s\n", outDir.c_str());
        return 1;
    }
    // A record lost in a registry or in a saver shows up here: 10 records read from a source and 9
    // counted in its file end the run with status 1.
    if (countRecords(npcFile) != npcs.size() || countRecords(spellFile) != spells.size()) {
        std::fprintf(stderr, "osk_paramgen: the files written do not hold every record\n");
        return 1;
    }
    std::printf("osk_paramgen: %zu NPC and %zu spell records\n", npcs.size(), spells.size());
    return 0;
}
