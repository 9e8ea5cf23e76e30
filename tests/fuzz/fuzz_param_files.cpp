// The spell and NPC parameter files on hostile bytes: the input is read as
// both NPCParams.bin and SpellParams.bin, written back and read again (the
// second write must equal the first), and a small fight is analysed with
// the parameters read, so every pass that reads them sees fuzzed values.
//
// The second round trip reads into bare registries, not a whole loaded log
// (whose own registries of 130000 and 200000 slots the read replaces at
// once), and the scratch files lie in memory: about 25 inputs per second
// before, about 110 after.
#include "FuzzSupport.h"
#include "SmallRaid.h"

#include "persist/ParamFiles.h"

#include <iterator>

namespace {

using namespace osk;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads both files of `dir` into the registries and writes them to `outDir`.
void loadAndSave(UnitRegistry& units, SpellRegistry& spells, const std::filesystem::path& dir,
                 const std::filesystem::path& outDir) {
    AppContext app;
    ParamFileState state;
    LoadNPCParams(units, dir / kNpcParamsFileName, state, app);
    LoadSpellParams(spells, dir / kSpellParamsFileName, state, app);
    OSK_FUZZ_CHECK(SaveNPCParams(units, outDir / kNpcParamsFileName, state) ==
                   ParamSaveResult::Written);
    OSK_FUZZ_CHECK(SaveSpellParams(spells, outDir / kSpellParamsFileName, state) ==
                   ParamSaveResult::Written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path in = fuzz::scratchDir() / "in", first = fuzz::scratchDir() / "first",
                          second = fuzz::scratchDir() / "second";
    static const bool made = [] {
        for (const fs::path& dir : {in, first, second}) fs::create_directories(dir);
        return true;
    }();
    (void)made;
    const std::string_view bytes = fuzz::asText(data, size);
    fuzz::writeFile((in / kNpcParamsFileName).string(), bytes);
    fuzz::writeFile((in / kSpellParamsFileName).string(), bytes);

    auto log = std::make_unique<LoadedLog>();
    loadAndSave(log->units, log->spells, in, first);
    {
        UnitRegistry units;
        SpellRegistry spells;
        loadAndSave(units, spells, first, second);
    }
    for (std::string_view name : {kNpcParamsFileName, kSpellParamsFileName})
        OSK_FUZZ_CHECK(fileBytes(first / name) == fileBytes(second / name));
    fuzz::analyseSmallRaid(*log);
    return 0;
}
