#include "cli/StatsOutput.h"

#include "report/FightsOutput.h"
#include "model/LoadedLog.h"

#include <cstdio>

namespace osk::cli {

StatsArgument parseStatsArgument(CommandArgs args, size_t& i, StatsCliOptions& o) {
    const std::string_view a = args[i];
    if (a == "--block" || a == "--unit") {
        if (i + 1 >= args.size()) return StatsArgument::Bad;
        (a == "--block" ? o.blockCode : o.unitName) = std::string(args[++i]);
        return StatsArgument::Used;
    }
    return applyStatOptionFlag(a, o.stats) ? StatsArgument::Used : StatsArgument::NotMine;
}

int runStats(LoadedLog& log, AppContext& app, Host& host, const StatsCliOptions& o, StatsRun& run) {
    int32_t block = log.analysis.selectedBlock;
    if (o.blockCode) {
        std::string error;
        const std::optional<int32_t> chosen = blockForOption(log, *o.blockCode, error);
        if (!chosen) {
            std::fprintf(stderr, "osk analyze: %s\n", error.c_str());
            return kExitBadArguments;
        }
        block = *chosen;
    }
    const std::string* unit = o.unitName ? &*o.unitName : nullptr;
    const std::string error = osk::runStats(log, app, host, o.stats, block, unit, run);
    if (error.empty()) return kExitOk;
    std::fprintf(stderr, "osk analyze: %s\n", error.c_str());
    return kExitBadArguments;
}

} // namespace osk::cli
