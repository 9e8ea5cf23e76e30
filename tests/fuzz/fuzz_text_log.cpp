// The whole pipeline on a hostile text log, as `osk analyze` runs it: the
// input is written to a file and loaded through the load operation with the
// program's own hooks (parameter files, text reader, analysis), then the
// statistics are built and every output of the command is produced.
//
// The program starts once, as `osk` does once per run: tables, preferences
// and the parameter files' locations are read at the first input, not at
// every one. The reader cuts 8 KiB chunks, so that a load costs no 10 MiB
// buffer and larger inputs cross chunk boundaries; the loads save no
// parameter files (`osk` writes none either before its first load).
// Together these took the target from about 30 to about 250 inputs per
// second.
//
// The loader ignores the first line of a file, so its bytes choose what the
// command line would: byte 0 the stat option flags, byte 1 a combat block,
// byte 2 a unit whose spell lines are built.
#include "FuzzSupport.h"

#include "app/LoadDispatcher.h"
#include "app/LoadHooks.h"
#include "app/Startup.h"
#include "cli/StatsArguments.h"
#include "model/UnitInfo.h"
#include "report/FightsOutput.h"
#include "report/StatsReport.h"

#include <memory>

namespace {

using namespace osk;

uint8_t optionByte(std::string_view text, size_t i) {
    return i < text.size() ? uint8_t(text[i]) : 0;
}

cli::StatsCliOptions statOptions(std::string_view text, const LoadedLog& log) {
    cli::StatsCliOptions o;
    const uint8_t flags = optionByte(text, 0);
    StatOptions& s = o.stats;
    s.useFilter = flags & 0x01;
    s.useUnitRef = flags & 0x02;
    s.onlyCombat = flags & 0x04;
    s.showAbsorbs = flags & 0x08;
    s.mergeAbsorbs = flags & 0x10;
    s.assignAffiliates = flags & 0x20;
    s.noFriendDamage = flags & 0x40;
    s.noEnemyHeal = flags & 0x80;

    const auto& blocks = log.analysis.combatBlocks;
    if (const uint8_t b = optionByte(text, 1); b % 2 && !blocks.empty())
        o.blockCode = blocks[(b / 2) % blocks.size()].code;
    const auto& units = log.units.unitInfoList();
    if (const uint8_t u = optionByte(text, 2); u % 2 && !units.empty())
        o.unitName = units[(u / 2) % units.size()]->name;
    return o;
}

// What lives from one input to the next, as it lives through a run of osk.
struct Program {
    AppContext app;
    SilentHost host;
    ProgramSetup setup;
    LoadedLog log;
    std::unique_ptr<LoadDispatcher> dispatcher;

    Program() {
        setup = startProgram(app, host, "");
        log.load.dropFailedCasts = setup.prefs.noSpellFailed;
        LoadHooks hooks = standardLoadHooks(app, host, setup);
        hooks.saveParams = nullptr;
        dispatcher = std::make_unique<LoadDispatcher>(app, host, log, setup.prefs.liveLogPath,
                                                      std::move(hooks), nullptr,
                                                      ReaderSettings{8 * 1024, 2 * kMiB});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* devNull = std::fopen("/dev/null", "w");
    static Program& program = *new Program();
    const std::string_view text = fuzz::asText(data, size);
    static const std::string path = fuzz::scratchFile("combat.txt");
    fuzz::writeFile(path, text);

    program.dispatcher->loadFile(path);
    LoadedLog& log = program.log;
    if (log.events.empty()) return 0;

    const cli::StatsCliOptions options = statOptions(text, log);
    auto run = std::make_unique<StatsRun>();
    if (cli::buildStatsOfOptions(log, program.app, program.host, options, *run) != cli::kExitOk)
        return 0;
    std::string out = encountersJson(log) + blocksJson(log) + statsJson(log, *run);
    appendStatsText(out, log, *run);
    printFights(devNull, log);
    return 0;
}
