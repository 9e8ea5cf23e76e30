// osk trees LOG [--block CODE] [--json] [--yes]: the unit tree and the time
// tree as the window shows them after its first view of the log (the block
// of --block selected, the statistics built, the players sorted, the check
// states of that window), readable or as one JSON document.
#include "app/ViewState.h"
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "report/JsonWriter.h"
#include "report/TreesReport.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace osk::cli {

int runTrees(CommandArgs args) {
    std::optional<std::string> path;
    std::optional<std::string> blockCode;
    bool json = false;
    CliLoadOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--yes") {
            options.yes = true;
        } else if (a == "--block") {
            if (i + 1 >= args.size()) return usageError("trees");
            blockCode = std::string(args[++i]);
        } else if (!a.starts_with("--") && !path) {
            path = std::string(a);
        } else {
            return usageError("trees");
        }
    }
    if (!path) return usageError("trees");
    if (blockCode) options.blockCode = *blockCode;

    CliLoad load(options);
    const int status = load.load(*path);
    if (status != kExitOk) return status;
    if (!blockOfOption(load.log, blockCode, "osk trees")) return kExitBadArguments;
    // About a megabyte: kept off the stack.
    auto view = std::make_unique<ViewState>(load.log, load.app, load.host);
    applyTreePrefs(*view, load.setup.prefs);
    view->firstView();

    const TreesReport report{load.log, view->stats, view->selection, view->graph.window.extraRows};
    std::string out;
    if (json) {
        JsonWriter w(out);
        w.beginObject();
        w.key("file").string(std::filesystem::path(*path).filename().string());
        writeTreesMembers(w, report);
        w.endObject();
        out += '\n';
    } else {
        appendTreesText(out, report);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitOk;
}

} // namespace osk::cli
