// osk: the command-line front end over the core library.
#include "cli/Commands.h"
#include "cli/StatsArguments.h"
#include "cli/IndexCommand.h"
#include "cli/PageCommands.h"
#include "cli/SavedLogCommands.h"
#include "model/Version.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace osk::cli {
namespace {

// Commands are added here as they are built.
const Command kCommands[] = {
    {"version", "", "print the program version",
     [](CommandArgs) {
         std::printf("%s\n", kVersionText);
         return int(kExitOk);
     }},
    {"events", "LOG [--no-analysis] [--from I] [--count N] [--yes]", "the event list as JSON Lines",
     runEvents},
    {"analyze",
     "LOG [--json] [--timing] [--yes] [--chat FILE [--no-blacklist]] [--stats [--sort "
     "COL[:desc]] [--no-act-dps]]",
     "load a log and summarise it", runAnalyze, true},
    {"list",
     "LOG [--block CODE] [--unit NAME | --guid HEX | --npc ID | --spell SLOT | --kind K | "
     "--tag T | --name TEXT | --name-contains TEXT] [--src-guid HEX] [--dst-guid HEX] "
     "[--around I] [--no-selection] [--no-full-filter] [--cap N | --no-cap] [--json] [--yes]",
     "the event list of a request, as the window fills it", runList},
    {"stats",
     "LOG --template NAME [--mode 1|2] [--menu N] [--event I] [--column C --spell NAME] "
     "[--chat FILE] [--text [--width N]] [--yes]",
     "a hint or page template filled", runStatsCommand, true},
    {"units", "LOG --unit NAME [--mode 0..9] [--group] [--json] [--yes]",
     "a unit's spell table of the unit panel", runUnitsCommand, true},
    {"dispels", "LOG [--json] [--yes]", "dispels, interrupts, steals and CC breaks",
     runDispelsCommand, true},
    {"index", "[DIR] [--no-cache] [--json | --html [--boss ID] [--hm]]",
     "list the saved logs of a directory, newest first", runIndexCommand},
    {"save", "LOG OUT.osk [--comment TEXT] [--block CODE | --from T [--to T]] [--yes]",
     "analyse and save a log, whole or a selection", runSaveCommand},
    {"convert", "[DIR] [--yes]", "rewrite the old saved logs of a directory", runConvertCommand},
    {"trees", "LOG [--block CODE] [--json] [--yes]", "the unit and time trees of the first view",
     runTrees},
    {"link", "LINK [DIR]", "what a link of the log index page does", runLinkCommand},
    {"weblink", "LOG (--spell SLOT | --unit NAME) [--server NAME] [--yes]",
     "the web lookup of a spell or unit", runWebLinkCommand},
    {"params", "units|spells [--json]", "the registered units or spells", runParamsCommand},
    {"render",
     "LOG --size WxH -o OUT.png [--block CODE | --from T --to T] [--units A,B] "
     "[--curve hp|dps|hps] [--zoom Z] [--detail 1..4 --unit NAME] [--raid LIST] "
     "[--input SCRIPT] [--state-json] [--timing] [--yes]",
     "draw the graph of a log as a PNG", runRender},
    {"compare",
     "FILE.okc [--json] | LOG [--block CODE | --from T [--to T]] [--raid LIST] --add OUT.okc "
     "[--json] [--yes]",
     "list a compare file, or add a fight's raid lines to one", runCompare},
};

bool asksForHelp(CommandArgs args) {
    return std::any_of(args.begin(), args.end(),
                       [](std::string_view a) { return a == "--help" || a == "-h"; });
}

// "osk COMMAND --help": the command's usage and what it does, on standard
// output.
int printUsage(const Command& c) {
    std::printf("usage: osk %.*s %.*s%s%s\n  %.*s\n", int(c.name.size()), c.name.data(),
                int(c.usage.size()), c.usage.data(), c.statOptions ? " " : "",
                c.statOptions ? kStatsUsage : "", int(c.summary.size()), c.summary.data());
    return kExitOk;
}

void printHelp(std::FILE* out) {
    std::fprintf(out, "%s\n\nUsage: osk COMMAND [ARGS...]\n\nCommands:\n", kVersionText);
    for (const Command& c : kCommands)
        std::fprintf(out, "  %-10s %-40.*s %.*s\n", std::string(c.name).c_str(),
                     int(c.usage.size()), c.usage.data(), int(c.summary.size()), c.summary.data());
    std::fprintf(out, "\nOptions:\n  --help     this text\n  --version  the program version\n\n"
                      "Exit status: 0 success, 1 bad arguments, 2 the file could not be read or\n"
                      "is not a log, 3 internal error.\n");
}

int run(std::vector<std::string_view> args) {
    if (args.empty()) {
        printHelp(stderr);
        return kExitBadArguments;
    }
    const std::string_view first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
        printHelp(stdout);
        return kExitOk;
    }
    if (first == "--version") return kCommands[0].run({});
    for (const Command& c : kCommands) {
        if (c.name != first) continue;
        const CommandArgs rest = CommandArgs(args).subspan(1);
        return asksForHelp(rest) ? printUsage(c) : c.run(rest);
    }
    std::fprintf(stderr, "osk: unknown command '%.*s' (see osk --help)\n", int(first.size()),
                 first.data());
    return kExitBadArguments;
}

} // namespace
} // namespace osk::cli

int main(int argc, char** argv) {
    try {
        return osk::cli::run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "osk: internal error: %s\n", e.what());
        return osk::cli::kExitInternal;
    }
}
