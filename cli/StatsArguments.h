// The statistics arguments of `osk analyze`: the stat option flags, --block
// and --unit, and the build over the selection they choose.
//
// `osk analyze` calls, in this order: parseStatsArgument for every argument
// it does not know itself; after the load and analysis, buildStatsOfOptions;
// then writeStatsMembers or appendStatsText (report/StatsReport.h).
#pragma once

#include "cli/Commands.h"
#include "stats/StatOptions.h"
#include "stats/StatsRun.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// Sets the option of a stat flag ("--only-combat", "--no-only-combat", ...,
// "--friend-damage" releasing "no friend damage"). False for any other
// argument.
bool applyStatOptionFlag(std::string_view arg, StatOptions& o);

// The usage text of these options, for the command's help.
inline constexpr const char* kStatsUsage =
    "[--block CODE] [--unit NAME] [--[no-]use-filter] [--[no-]use-unit-ref] "
    "[--[no-]only-combat] [--[no-]show-absorbs] [--[no-]merge-absorbs] "
    "[--[no-]assign-affiliates] [--[no-]friend-damage] [--[no-]enemy-heal]";

// Resolves --block (without it, what the first view after loading
// selects) and runs runStats over that block with --unit. kExitBadArguments,
// with a message on standard error, for an unknown block code or unit name;
// kExitOk otherwise.
// `command` heads the messages.
int buildStatsOfOptions(LoadedLog& log, AppContext& app, Host& host, const StatsCliOptions& o,
                        StatsRun& run, std::string_view command = "osk analyze");

} // namespace osk::cli
