/*
 * Turns command line words into statistics settings and then into built statistics. A parser
 * offers its unknown words one at a time to parseStatsArgument, which keeps block and unit names
 * itself and passes the rest to a table lookup that sets one boolean through a member pointer.
 * After the log is loaded, buildStatsOfOptions resolves the block, runs the statistics over it and
 * turns a failure into a message and an exit code.
 */
#include "cli/StatsArguments.h"

#include "cli/CliLoad.h"
#include "model/LoadedLog.h"

#include <cstdio>

namespace osk::cli {
namespace {

// A stat option and the button it sets. Inverted flags name the opposite
// of their button: --friend-damage releases "no friend damage".
struct StatOptionFlag {
    // Spelled without the leading "--" and without "no-", as both are stripped before the
    // comparison.
    std::string_view name;
    bool StatOptions::*field;
    bool inverted;
};
constexpr StatOptionFlag kStatFlags[] = {
    {"use-filter", &StatOptions::useFilter, false},
    {"use-unit-ref", &StatOptions::useUnitRef, false},
    {"only-combat", &StatOptions::onlyCombat, false},
    {"show-absorbs", &StatOptions::showAbsorbs, false},
    {"merge-absorbs", &StatOptions::mergeAbsorbs, false},
    {"assign-affiliates", &StatOptions::assignAffiliates, false},
    {"friend-damage", &StatOptions::noFriendDamage, true},
    {"enemy-heal", &StatOptions::noEnemyHeal, true},
};

} // namespace

bool applyStatOptionFlag(std::string_view arg, StatOptions& o) {
    if (!arg.starts_with("--")) return false;
    std::string_view name = arg.substr(2);
    const bool no = name.starts_with("no-");
    if (no) name.remove_prefix(3);
    for (const StatOptionFlag& f : kStatFlags)
        if (f.name == name) {
            // Equal values set the button, different ones release it. --only-combat compares false
            // with false and gives true; --friend-damage compares false with true and clears
            // noFriendDamage, and --no-friend-damage sets it.
            o.*f.field = no == f.inverted;
            return true;
        }
    return false;
}

StatsArgument parseStatsArgument(CommandArgs args, size_t& i, StatsCliOptions& o) {
    const std::string_view a = args[i];
    if (a == "--block" || a == "--unit") {
        // Just a missing word is Bad: a following word is taken as the value even if it begins
        // with "--".
        if (i + 1 >= args.size()) return StatsArgument::Bad;
        (a == "--block" ? o.blockCode : o.unitName) = std::string(args[++i]);
        return StatsArgument::Used;
    }
    return applyStatOptionFlag(a, o.stats) ? StatsArgument::Used : StatsArgument::NotMine;
}

int buildStatsOfOptions(LoadedLog& log, AppContext& app, Host& host, const StatsCliOptions& o,
                        StatsRun& run, std::string_view command) {
    const std::optional<int32_t> block = blockOfOption(log, o.blockCode, command);
    if (!block) return kExitBadArguments;
    // Null stands for no --unit. Otherwise the pointer refers into o, which outlives the call
    // below.
    const std::string* unit = o.unitName ? &*o.unitName : nullptr;
    const std::string error = runStats(log, app, host, o.stats, *block, unit, run);
    if (error.empty()) return kExitOk;
    std::fprintf(stderr, "%.*s: %s\n", int(command.size()), command.data(), error.c_str());
    return kExitBadArguments;
}

} // namespace osk::cli
