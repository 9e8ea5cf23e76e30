/*
 * Holds the table that ties each command name to its argument text, its summary and the function
 * that runs it. Other code reaches the table through a span, while the usage helpers build their
 * text from the same entries, so a new command needs one entry here and a run function. Entries
 * that end in true also get the shared statistics options in their usage line.
 */
#include "cli/Commands.h"

#include "cli/IndexCommand.h"
#include "cli/PageCommands.h"
#include "cli/SavedLogCommands.h"
#include "cli/StatsArguments.h"
#include "model/Version.h"

#include <cstdio>

namespace osk::cli {
namespace {

// Commands are added here as they are built.
const Command kCommands[] = {
    {"version", "", "print the program version",
     [](CommandArgs) {
         std::printf("%s\n", kVersionText);
         // The cast gives the lambda the return type int; with a plain ExitStatus it would not
         // convert to the function pointer in Command.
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

} // namespace

// The span views a static table, so it stays valid for the whole run. The order of the entries is
// the order callers see.
std::span<const Command> commands() {
    return kCommands;
}

std::string usageLine(const Command& c) {
    std::string line = "usage: osk " + std::string(c.name) + " " + std::string(c.usage);
    // kStatsUsage is kept out of the table's own texts, so a change to the shared options reaches
    // each command that takes them.
    if (c.statOptions) line += std::string(" ") + kStatsUsage;
    return line;
}

// The name has to match a table entry exactly, as "analyze" does in runAnalyze. An unknown name
// prints nothing, but the status is still kExitBadArguments, so a caller can return the result
// directly.
int usageError(std::string_view name) {
    for (const Command& c : kCommands)
        if (c.name == name) std::fprintf(stderr, "%s\n", usageLine(c).c_str());
    return kExitBadArguments;
}

} // namespace osk::cli
