// osk units LOG --unit NAME [--mode M] [--group] [--block CODE] [--json]
// [--yes] [stat options]: the unit panel's per-spell table of one unit in
// panel mode M (0 "Damage Done" .. 9 "Others"): the columns it shows and its
// rows, the totals line first, as the window fills UnitStatTree.
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "cli/StatsArguments.h"
#include "model/Utf8.h"
#include "report/JsonWriter.h"
#include "report/UnitTableReport.h"

#include <cstdio>
#include <memory>

namespace osk::cli {
namespace {

struct UnitsOptions {
    std::string path;
    int mode = 0;
    bool group = false; // the unit's row with its merged units and pets
    bool json = false;
};

bool parse(CommandArgs args, UnitsOptions& o, CliLoadOptions& load, StatsCliOptions& stats) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--mode") {
            if (++i == args.size() || args[i].size() != 1 || args[i][0] < '0' || args[i][0] > '9')
                return false;
            o.mode = args[i][0] - '0';
        } else if (a == "--group") {
            o.group = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--yes") {
            load.yes = true;
        } else if (!a.starts_with("--") && o.path.empty()) {
            o.path = std::string(a);
        } else if (parseStatsArgument(args, i, stats) != StatsArgument::Used) {
            return false;
        }
    }
    return !o.path.empty() && stats.unitName;
}

// Without a font: a text is as wide as its characters at 7 pixels each.
int32_t characterWidth(std::string_view text, bool) {
    return int32_t(utf8CharacterCount(text)) * 7;
}

} // namespace

int runUnitsCommand(CommandArgs args) {
    UnitsOptions o;
    CliLoadOptions loadOptions;
    StatsCliOptions statsOptions;
    if (!parse(args, o, loadOptions, statsOptions)) return usageError("units");
    if (statsOptions.blockCode) loadOptions.blockCode = *statsOptions.blockCode;
    CliLoad load(loadOptions);
    const int status = load.load(o.path);
    if (status != kExitOk) return status;

    auto run = std::make_unique<StatsRun>(); // about a megabyte: kept off the stack
    StatsCliOptions build = statsOptions;
    build.unitName.reset();
    if (const int s = buildStatsOfOptions(load.log, load.app, load.host, build, *run, "osk units"))
        return s;
    run->unit = findUnitByName(load.log, run->stats, *statsOptions.unitName);
    if (!run->unit) {
        std::fprintf(stderr, "osk units: no unit named '%s'\n", statsOptions.unitName->c_str());
        return kExitBadArguments;
    }
    run->lines = buildUnitLines(load.log, run->filters, load.app, run->stats, *run->unit, o.group);
    sortByName(run->lines.outgoing, load.log);
    sortByName(run->lines.incoming, load.log);

    const UnitCellContext context{load.log.spells, load.log.units, run->filters};
    const UnitTableFill fill = fillUnitTable(run->lines, o.mode, 0, context, characterWidth, 0);
    std::string out;
    if (o.json) {
        JsonWriter w(out);
        writeUnitTable(w, fill, context, *run->unit, o.group);
        out += "\n";
    } else {
        appendUnitTableText(out, fill, context, *run->unit, o.group);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitOk;
}

} // namespace osk::cli
