// osk stats LOG --template NAME [--block CODE] [--unit NAME] [stat options]
// [--mode 1|2] [--menu N] [--event I] [--column C --spell NAME] [--chat
// FILE] [--text [--width N]] [--yes]: a template of the data directory
// filled as the window fills it, for the selection of the first view (or
// --block).
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "cli/StatsArguments.h"
#include "ingest/ChatLog.h"
#include "report/CellHint.h"
#include "report/TemplateReport.h"
#include "report/markup/CharCanvas.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace osk::cli {
namespace {

struct TemplateOptions {
    std::string path;
    std::string templateName;
    std::optional<int> mode, menu, column;
    std::optional<int64_t> event;
    std::optional<std::string> spell;
    std::string chatPath; // imported after the analysis, as "Load ChatLog" does
    bool text = false;
    int width = 80;
};

int refuse(const std::string& why) {
    std::fprintf(stderr, "osk stats: %s\n", why.c_str());
    return kExitBadArguments;
}

// Reads the value after args[i] into v when it is an integer in [lo, hi].
template <class T> bool readNumber(CommandArgs args, size_t& i, int64_t lo, int64_t hi,
                                   std::optional<T>& v) {
    // i moves on to the value even when the number is then refused. The range is checked in 64
    // bits before the conversion to T, so --mode 4294967297 fails instead of wrapping round to 1.
    const auto n = i + 1 < args.size() ? numberOption<int64_t>(args[++i]) : std::nullopt;
    if (!n || *n < lo || *n > hi) return false;
    v = T(*n);
    return true;
}

// Each branch leaves i on the last word it used, and the loop steps past it. The log path and
// --template are the two required arguments; what a particular template needs besides is checked
// by the caller.
bool parse(CommandArgs args, TemplateOptions& o, CliLoadOptions& load, StatsCliOptions& stats) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == "--template" && hasValue) {
            o.templateName = std::string(args[++i]);
        } else if (a == "--spell" && hasValue) {
            o.spell = std::string(args[++i]);
        } else if (a == "--chat" && hasValue) {
            o.chatPath = std::string(args[++i]);
        } else if (a == "--mode") {
            ok = readNumber(args, i, 1, 2, o.mode);
        } else if (a == "--menu") {
            ok = readNumber(args, i, 0, 9, o.menu);
        } else if (a == "--column") {
            ok = readNumber(args, i, 0, 999, o.column);
        } else if (a == "--event") {
            ok = readNumber(args, i, 0, INT64_MAX, o.event);
        } else if (a == "--width") {
            std::optional<int> width;
            ok = readNumber(args, i, 1, 1000, width);
            o.width = width.value_or(o.width);
        } else if (a == "--text") {
            o.text = true;
        } else if (a == "--yes") {
            load.yes = true;
        } else if (!a.starts_with("--") && o.path.empty()) {
            o.path = std::string(a);
        } else {
            // Whatever matched nothing above ends here, including a second bare word and a
            // --template, --spell or --chat without a value. None of these is a stat option, so
            // they come back as NotMine and parsing fails.
            ok = parseStatsArgument(args, i, stats) == StatsArgument::Used;
        }
        if (!ok) return false;
    }
    return !o.path.empty() && !o.templateName.empty();
}

// The panel modes that show the incoming lines.
bool incomingMode(int menu) {
    return menu == 1 || menu == 3 || menu == 5 || menu == 7 || menu == 8;
}

// Gives the first line of that name, or null. The pointer refers into the vector, so the vector
// must not be sorted or resized while it is in use.
const tRotationLine* lineNamed(const std::vector<tRotationLine>& lines, const LoadedLog& log,
                               std::string_view name) {
    for (const tRotationLine& l : lines)
        if (l.name(log.spells, log.units) == name) return &l;
    return nullptr;
}

} // namespace

int runStatsCommand(CommandArgs args) {
    TemplateOptions o;
    CliLoadOptions loadOptions;
    StatsCliOptions statsOptions;
    if (!parse(args, o, loadOptions, statsOptions)) return usageError("stats");
    // The template and the options it needs are checked before the load, so a mistake there is
    // reported without first reading the log.
    const std::optional<TemplateFile> file = templateFileNamed(o.templateName);
    if (!file) return refuse("unknown template '" + o.templateName + "'");
    const bool cell = *file == TemplateFile::HintDetailledStats || *file == TemplateFile::ContentLines;
    if (cell && (!o.column || !o.spell)) return refuse(o.templateName + " needs --column and --spell");
    if (*file == TemplateFile::Hint && !o.event) return refuse("hint.tpl needs --event I");
    if (statsOptions.blockCode) loadOptions.blockCode = *statsOptions.blockCode;

    CliLoad load(loadOptions);
    const int status = load.load(o.path);
    if (status != kExitOk) return status;
    if (!o.chatPath.empty()) {
        const ChatImportResult chat = importChatFile(o.chatPath, load.log, load.app, load.host, true,
                                                     load.setup.prefs.chatBlacklist);
        // A message from the import is printed but does not stop the command; the statistics are
        // built either way.
        if (!chat.message.empty()) std::fprintf(stderr, "osk stats: %s\n", chat.message.c_str());
    }
    auto run = std::make_unique<StatsRun>(); // about a megabyte: kept off the stack
    const int statsStatus =
        buildStatsOfOptions(load.log, load.app, load.host, statsOptions, *run, "osk stats");
    if (statsStatus != kExitOk) return statsStatus;
    // Without --unit, the unit the views show in detail: the first checked player.
    if (!run->unit) {
        // The unit has to be settled first, because the lines are built for it and the template
        // inputs below take it as well.
        run->unit = load.log.analysis.unitTree.firstCheckedInstance(UnitKind::player);
        if (!run->unit) return refuse("the log has no player to show");
        run->lines = buildUnitLines(load.log, run->filters, load.app, run->stats, *run->unit,
                                    unitRowHasChildren(run->stats, *run->unit));
        // Sorting comes before the cell code further down takes pointers to single lines, since
        // sorting moves the elements.
        sortByName(run->lines.outgoing, load.log);
        sortByName(run->lines.incoming, load.log);
    }

    const int menu = o.menu.value_or(0);
    TemplateInputs in{load.setup.templates, load.log, *run, run->unit};
    // Without --mode, a unit whose row has children gets mode 2 and any other unit mode 1.
    in.statsMode = o.mode.value_or(unitRowHasChildren(run->stats, *run->unit) ? 2 : 1);
    in.menuMode = menu;
    if (o.event) {
        // The parser has already refused negative numbers, so the cast keeps the value. With 100
        // events, 0 to 99 pass and 100 is refused.
        if (size_t(*o.event) >= load.log.events.size())
            return refuse("no event " + std::to_string(*o.event));
        in.event = &load.log.events[size_t(*o.event)];
    }
    if (cell) {
        // The menu mode decides which side both the line and its total come from. Without --menu
        // it is 0, which means the outgoing side.
        const bool incoming = incomingMode(menu);
        in.total = incoming ? &run->lines.incomingTotal : &run->lines.outgoingTotal;
        // "Total" picks the totals line itself, so in.line and in.total are then the same object;
        // a spell of that name cannot be reached this way.
        in.line = *o.spell == "Total" ? in.total
                                      : lineNamed(incoming ? run->lines.incoming : run->lines.outgoing,
                                                  load.log, *o.spell);
        if (!in.line) return refuse("no spell line '" + *o.spell + "'");
        in.column = *o.column;
        // A negative line number from cellArguments means the cell has nothing to show, so the
        // command stops before the template is filled.
        if (cellArguments(*in.line, *in.total, in.column, *o.spell).line < 0)
            return refuse("column " + std::to_string(in.column) + " has no content");
    }
    std::string out = filledTemplate(*file, in);
    out = o.text ? renderMarkupText(out, o.width) : out + "\n";
    // Written by length, so the output does not end early at a zero byte.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitOk;
}

} // namespace osk::cli
