// The spell and NPC parameter files on hostile bytes: the input is read as
// both NPCParams.bin and SpellParams.bin, written back and read again (the
// second write must equal the first), and a small fight is analysed with
// the parameters read, so every pass that reads them sees fuzzed values.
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

// Loads both files of `dir` into `log` and writes them to `outDir`.
void loadAndSave(LoadedLog& log, const std::filesystem::path& dir,
                 const std::filesystem::path& outDir) {
    AppContext app;
    ParamFileState state;
    loadParameterFiles(log, dir, state, app);
    const ParamReloadResult saved = saveParameterFiles(log, outDir, state);
    OSK_FUZZ_CHECK(saved.npcSave == ParamSaveResult::Written);
    OSK_FUZZ_CHECK(saved.spellSave == ParamSaveResult::Written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path in = fuzz::scratchDir() / "in", first = fuzz::scratchDir() / "first",
                   second = fuzz::scratchDir() / "second";
    for (const fs::path& dir : {in, first, second}) fs::create_directories(dir);
    const std::string_view bytes = fuzz::asText(data, size);
    fuzz::writeFile((in / kNpcParamsFileName).string(), bytes);
    fuzz::writeFile((in / kSpellParamsFileName).string(), bytes);

    auto log = std::make_unique<LoadedLog>();
    loadAndSave(*log, in, first);
    {
        auto again = std::make_unique<LoadedLog>();
        loadAndSave(*again, first, second);
    }
    for (std::string_view name : {kNpcParamsFileName, kSpellParamsFileName})
        OSK_FUZZ_CHECK(fileBytes(first / name) == fileBytes(second / name));

    fuzz::analyseSmallRaid(*log);
    return 0;
}
