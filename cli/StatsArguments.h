// The statistics part of `osk analyze`: the stat option flags, --block and
// --unit, the build over the chosen selection, and its output — the
// "maxAbsorbRow", "selection", "combatTime", "groups" and "units" members
// of the JSON document (plus "unitLines" with --unit), or the readable
// per-group table and spell lines.
//
// `osk analyze` calls, in this order: parseStatsArgument for every argument
// it does not know itself; after the load and analysis, runStats; then
// appendStatsJson or appendStatsText (stats/StatsReport.h).
#pragma once

#include "cli/Commands.h"
#include "stats/StatOptions.h"
#include "report/StatsReport.h"

#include <cstddef>
#include <optional>
#include <string>

namespace osk::cli {

struct StatsCliOptions {
    // The initial button states of the window.
    StatOptions stats;
    std::optional<std::string> blockCode; // --block CODE
    std::optional<std::string> unitName;  // --unit NAME
};

enum class StatsArgument { NotMine, Used, Bad };

// Reads args[i] when it is a stat option, --block CODE or --unit NAME (i
// then also passes the value). Bad: a --block or --unit without value.
StatsArgument parseStatsArgument(CommandArgs args, size_t& i, StatsCliOptions& o);

// The usage text of these options, for the command's help.
inline constexpr const char* kStatsUsage =
    "[--block CODE] [--unit NAME] [--[no-]use-filter] [--[no-]use-unit-ref] "
    "[--[no-]only-combat] [--[no-]show-absorbs] [--[no-]merge-absorbs] "
    "[--[no-]assign-affiliates] [--[no-]friend-damage] [--[no-]enemy-heal]";

// Selects the block of --block (else what the first view after loading
// selects), builds the statistics and, with --unit, that unit's lines.
// kExitBadArguments, with a message on standard error, for an unknown
// block code or unit name; kExitOk otherwise.
int runStats(LoadedLog& log, AppContext& app, Host& host, const StatsCliOptions& o, StatsRun& run);

} // namespace osk::cli
