// osk save LOG OUT.osk [--comment TEXT] [--block CODE | --from T [--to T]]
// [--yes]: loads and analyses a log as the window would and saves it, whole
// or as a selection (a combat block, or times in centiseconds), with the 90 s
// margins of a selection save.
#include "cli/CliLoad.h"
#include "cli/SavedLogCommands.h"
#include "persist/savedlog/SavedLog.h"

#include <cstdio>
#include <optional>
#include <string>

namespace osk::cli {
namespace {

struct SaveOptions {
    std::string log;
    std::string out;
    std::optional<std::string> comment;
    std::optional<std::string> block;
    std::optional<int32_t> from;
    std::optional<int32_t> to;
    bool yes = false;
};

// Bare words fill the log first and the output second, and a third is refused. An option that ends
// the line without its value fails its own test on hasValue, falls through to the "--" branch and
// is refused there.
std::optional<SaveOptions> parseOptions(CommandArgs args) {
    SaveOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--comment" && hasValue) {
            o.comment = std::string(args[++i]);
        } else if (a == "--block" && hasValue) {
            o.block = std::string(args[++i]);
        } else if ((a == "--from" || a == "--to") && hasValue) {
            const auto t = centisecondsOption(args[++i]);
            if (!t) return std::nullopt;
            (a == "--from" ? o.from : o.to) = t;
        } else if (a == "--yes") {
            o.yes = true;
        } else if (a.starts_with("--")) {
            return std::nullopt;
        } else if (o.log.empty()) {
            o.log = std::string(a);
        } else if (o.out.empty()) {
            o.out = std::string(a);
        } else {
            return std::nullopt;
        }
    }
    // --to needs a --from that is not later: --from 500 --to 500 passes, while --to 500 alone
    // fails. Since --block excludes --from, this also rules out --block with --to.
    const bool timesValid = !o.to || (o.from && *o.from <= *o.to);
    if (o.log.empty() || o.out.empty() || (o.block && o.from) || !timesValid) return std::nullopt;
    return o;
}

} // namespace

int runSaveCommand(CommandArgs args) {
    const auto options = parseOptions(args);
    if (!options) return usageError("save");

    CliLoadOptions loadOptions;
    loadOptions.yes = options->yes;
    if (options->block) loadOptions.blockCode = *options->block;
    CliLoad load(loadOptions);
    if (const int status = load.load(options->log); status != kExitOk) return status;

    // Called without --block too, but the block it yields is then left unused. An empty result
    // ends the command before anything is written.
    const std::optional<int32_t> block = blockOfOption(load.log, options->block, "osk");
    if (!block) return kExitBadArguments;
    rSelection selection;
    if (options->block) {
        selectCombatBlock(selection, load.log, *block);
    } else if (options->from) {
        // Without --to the state is startOnly and end is set to 0, so end holds a real time only
        // in the range state.
        selection.state = options->to ? SelectionState::range : SelectionState::startOnly;
        selection.start = *options->from;
        selection.end = options->to.value_or(0);
        selection.name = kCustomSelectionName;
    }
    // When neither branch above ran, the selection still has its initial state, and that is what
    // marks a save of the whole log.
    const bool fullLog = selection.state == SelectionState::none;
    // A --comment given as empty text still replaces the log's own comment; the log's comment is
    // kept only when the option is absent.
    const std::string comment = options->comment.value_or(load.log.comment);
    const SavedRange range = savedRange(load.log, fullLog, selection);
    if (!PackSavedLog(options->out, comment, fullLog, load.log, selection, load.app, load.host)) {
        // The progress display is ended on both outcomes, before the result is printed.
        load.host.endProgress();
        std::fprintf(stderr, "osk: %s: the saved log could not be written\n", options->out.c_str());
        return kExitUnreadable;
    }
    load.host.endProgress();
    std::printf("%s: saved %s, %d to %d\n", options->out.c_str(),
                fullLog ? "the whole log" : "a selection", range.start, range.end);
    return kExitOk;
}

} // namespace osk::cli
