// The whole pipeline on a hostile text log, as `osk analyze` runs it: the
// input is written to a file, started and loaded through the command line's
// load (start-up, parameter files, text reader, analysis), then the
// statistics are built and every output of the command is produced.
//
// The loader ignores the first line of a file, so its bytes choose what the
// command line would: byte 0 the stat option flags, byte 1 a combat block,
// byte 2 a unit whose spell lines are built.
#include "FuzzSupport.h"

#include "cli/CliLoad.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* devNull = std::fopen("/dev/null", "w");
    const std::string_view text = fuzz::asText(data, size);
    const std::string path = fuzz::scratchFile("combat.txt");
    fuzz::writeFile(path, text);

    cli::CliLoad load(cli::CliLoadOptions{});
    if (load.load(path) != cli::kExitOk) return 0;
    OSK_FUZZ_CHECK(!load.log.events.empty());

    const cli::StatsCliOptions options = statOptions(text, load.log);
    auto run = std::make_unique<StatsRun>();
    if (cli::buildStatsOfOptions(load.log, load.app, load.host, options, *run) != cli::kExitOk)
        return 0;
    std::string out = encountersJson(load.log) + blocksJson(load.log) + statsJson(load.log, *run);
    appendStatsText(out, load.log, *run);
    printFights(devNull, load.log);
    return 0;
}
