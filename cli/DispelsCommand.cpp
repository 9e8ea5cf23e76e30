// osk dispels LOG [--block CODE] [--json] [--yes] [stat options]: the dispel
// overview of the selection of the first view (or --block): the side bar's
// texts with their counts, and each category's rows (groups, credited units,
// their spell lines), as the window shows them.
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "cli/StatsArguments.h"
#include "report/DispelReport.h"
#include "report/JsonWriter.h"

#include <cstdio>
#include <memory>

namespace osk::cli {

int runDispelsCommand(CommandArgs args) {
    std::string path;
    bool json = false;
    CliLoadOptions loadOptions;
    StatsCliOptions statsOptions;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--yes") {
            loadOptions.yes = true;
        } else if (!a.starts_with("--") && path.empty()) {
            path = std::string(a);
        } else if (parseStatsArgument(args, i, statsOptions) != StatsArgument::Used) {
            return usageError("dispels");
        }
    }
    if (path.empty() || statsOptions.unitName) return usageError("dispels");
    if (statsOptions.blockCode) loadOptions.blockCode = *statsOptions.blockCode;
    CliLoad load(loadOptions);
    const int status = load.load(path);
    if (status != kExitOk) return status;

    auto run = std::make_unique<StatsRun>(); // about a megabyte: kept off the stack
    if (const int s =
            buildStatsOfOptions(load.log, load.app, load.host, statsOptions, *run, "osk dispels"))
        return s;
    std::string out;
    if (json) {
        JsonWriter w(out);
        writeDispels(w, run->stats, load.log.spells);
        out += "\n";
    } else {
        appendDispelsText(out, run->stats, load.log.spells);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitOk;
}

} // namespace osk::cli
