// osk save LOG OUT.osk [--comment TEXT] [--block CODE | --from T [--to T]]
// [--yes]: loads and analyses a log as the window would and saves it, whole
// or as a selection (a combat block, or times in centiseconds), with the 90 s
// margins of a selection save.
#include "report/FightsOutput.h"
#include "cli/CliLoad.h"
#include "cli/SavedLogCommands.h"
#include "persist/savedlog/SavedLog.h"

#include <charconv>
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
    bool help = false;
};

std::optional<int32_t> centiseconds(std::string_view text) {
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
}

// The usage: on standard output with exit status 0 when asked for with
// --help, else on standard error with status 1.
int usage(bool asked = false) {
    std::fprintf(asked ? stdout : stderr,
                 "usage: osk save LOG OUT.osk [--comment TEXT] [--block CODE | --from T "
                 "[--to T]] [--yes]\n");
    return asked ? kExitOk : kExitBadArguments;
}

std::optional<SaveOptions> parseOptions(CommandArgs args) {
    SaveOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (a == "--comment" && hasValue) {
            o.comment = std::string(args[++i]);
        } else if (a == "--block" && hasValue) {
            o.block = std::string(args[++i]);
        } else if ((a == "--from" || a == "--to") && hasValue) {
            const auto t = centiseconds(args[++i]);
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
    const bool timesValid = !o.to || (o.from && *o.from <= *o.to);
    if (o.log.empty() || o.out.empty() || (o.block && o.from) || !timesValid) return std::nullopt;
    return o;
}

} // namespace

int runSaveCommand(CommandArgs args) {
    const auto options = parseOptions(args);
    if (!options) return usage();
    if (options->help) return usage(true);

    CliLoadOptions loadOptions;
    loadOptions.yes = options->yes;
    if (options->block) loadOptions.blockCode = *options->block;
    CliLoad load(loadOptions);
    if (const int status = load.load(options->log); status != kExitOk) return status;

    rSelection selection;
    if (options->block) {
        std::string error;
        const auto block = blockForOption(load.log, *options->block, error);
        if (!block) {
            std::fprintf(stderr, "osk: %s\n", error.c_str());
            return kExitBadArguments;
        }
        selectCombatBlock(selection, load.log, *block);
    } else if (options->from) {
        selection.state = options->to ? SelectionState::range : SelectionState::startOnly;
        selection.start = *options->from;
        selection.end = options->to.value_or(0);
        selection.name = kCustomSelectionName;
    }
    const bool fullLog = selection.state == SelectionState::none;
    const std::string comment = options->comment.value_or(load.log.comment);
    const SavedRange range = savedRange(load.log, fullLog, selection);
    if (!PackSavedLog(options->out, comment, fullLog, load.log, selection, load.app, load.host)) {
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
