// osk analyze LOG [--json] [--timing] [--yes] [--block CODE] [--chat FILE
// [--no-blacklist]] [--stats [--sort COL[:desc]] [--no-act-dps]]: loads the
// file as the window would, runs the analysis, imports the chat log as the
// window's command would, and prints what the load and the analysis found,
// readable or as one JSON document; with --stats also the statistics tree.
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "cli/StatsArguments.h"
#include "ingest/ChatLog.h"
#include "report/ChatReport.h"
#include "report/FightsOutput.h"
#include "report/JsonWriter.h"
#include "report/LoadReport.h"
#include "report/StatTreeReport.h"
#include "report/StatsReport.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/resource.h>

namespace osk::cli {
namespace {

struct AnalyzeOptions {
    std::string path;
    bool json = false;
    bool timing = false;
    std::string chatPath;  // --chat FILE
    bool blacklist = true; // --no-blacklist: the import keeps every line
    bool statTree = false; // --stats
    StatTreeOutput tree;   // --sort, --no-act-dps
};

// "--sort COL" or "--sort COL:desc", COL a column 0..9.
bool parseSort(std::string_view text, StatTreeOutput& tree) {
    tree.ascending = true;
    if (text.ends_with(":desc")) {
        tree.ascending = false;
        text.remove_suffix(5);
    }
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return false;
    tree.sortColumn = text[0] - '0';
    return true;
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// --- timing

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Builds, for the timing alone, the statistics of the whole log once more
// and the spell lines of its first table row, into scratch objects: what
// the window does again and again while the selection moves.
void timeRebuilds(CliLoad& load, const StatsRun& run, const StatOptions& options, LoadTiming& t) {
    auto scratch = std::make_unique<StatsRun>(); // about a megabyte: kept off the stack
    const Clock::time_point rebuildStart = Clock::now();
    buildStatistics(scratch->stats, load.log, run.filters, load.app, scratch->selection, options,
                    load.host);
    t.rebuild = secondsSince(rebuildStart);
    const std::vector<StatsTableRow> rows = statsTable(scratch->stats);
    if (rows.empty() || !rows.front().unit) return;
    const tUnitData& unit = *rows.front().unit;
    const Clock::time_point linesStart = Clock::now();
    scratch->lines = buildUnitLines(load.log, run.filters, load.app, scratch->stats, unit,
                                    unitRowHasChildren(scratch->stats, unit));
    t.unitLines = secondsSince(linesStart);
}

} // namespace

int runAnalyze(CommandArgs args) {
    AnalyzeOptions options;
    CliLoadOptions loadOptions;
    StatsCliOptions statsOptions;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--json") {
            options.json = true;
        } else if (a == "--timing") {
            options.timing = true;
        } else if (a == "--yes") {
            loadOptions.yes = true;
        } else if (a == "--chat") {
            if (++i == args.size()) return usageError("analyze");
            options.chatPath = std::string(args[i]);
        } else if (a == "--no-blacklist") {
            options.blacklist = false;
        } else if (a == "--stats") {
            options.statTree = true;
        } else if (a == "--sort") {
            if (++i == args.size() || !parseSort(args[i], options.tree)) return usageError("analyze");
        } else if (a == "--no-act-dps" || a == "--act-dps") {
            options.tree.cells.actDps = a == "--act-dps";
        } else if (!a.starts_with("--")) {
            if (!options.path.empty()) return usageError("analyze");
            options.path = std::string(a);
        } else {
            const StatsArgument r = parseStatsArgument(args, i, statsOptions);
            if (r != StatsArgument::Used) return usageError("analyze");
        }
    }
    if (options.path.empty() || (!options.blacklist && options.chatPath.empty())) return usageError("analyze");
    options.tree.captions = {statsOptions.stats.mergeAbsorbs, options.tree.cells.actDps};
    // The first view after loading selects the block of --block, as a link
    // of the log index would.
    if (statsOptions.blockCode) loadOptions.blockCode = *statsOptions.blockCode;

    CliLoad load(loadOptions);
    LoadTiming timing;
    const Clock::time_point loadStart = Clock::now();
    const int status = load.load(options.path);
    timing.load = secondsSince(loadStart);
    if (status == kExitInternal) return status;
    // About a megabyte: kept off the stack.
    auto run = std::make_unique<StatsRun>();
    if (status == kExitOk) {
        const Clock::time_point statsStart = Clock::now();
        const int statsStatus =
            buildStatsOfOptions(load.log, load.app, load.host, statsOptions, *run);
        if (statsStatus != kExitOk) return statsStatus;
        timing.statistics = secondsSince(statsStart);
    }
    // The chat log after the analysis, as the window's command imports it
    // (the blacklist of the preferences applied).
    std::optional<ChatImportResult> chat;
    if (!options.chatPath.empty()) {
        if (load.log.events.empty())
            std::fprintf(stderr, "osk: %s\n", kChatNoCombatLog);
        else
            chat = importChatFile(options.chatPath, load.log, load.app, load.host,
                                  options.blacklist, load.setup.prefs.chatBlacklist);
    }
    // The timing-only rebuilds publish nothing onto the units, so what
    // they build never shows in the output; they run right before the
    // timing is written.
    const auto timeRebuildsOnce = [&] {
        if (status == kExitOk) timeRebuilds(load, *run, statsOptions.stats, timing);
    };
    std::string out;
    if (options.json) {
        JsonWriter w(out);
        w.beginObject();
        w.key("file").string(fileName(options.path));
        w.key("load");
        writeLoad(w, load.log, load.summary());
        w.key("encounters");
        writeEncounters(w, load.log);
        w.key("blocks");
        writeBlocks(w, load.log);
        if (chat) {
            w.key("chat");
            writeChat(w, load.log, *chat);
        }
        if (status == kExitOk) writeStatsMembers(w, load.log, *run);
        if (status == kExitOk && options.statTree)
            writeStatTreeMember(w, run->stats, options.tree);
        if (options.timing) {
            timeRebuildsOnce();
            timing.peakResidentKiB = peakResidentKiB();
            w.key("timing");
            writeTiming(w, load.log, load.readStats(), timing);
        }
        w.endObject();
        out += "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        return status;
    }
    out += "file: " + fileName(options.path) + "\n";
    appendLoadText(out, load.log, load.summary());
    if (chat) appendChatText(out, load.log, *chat);
    std::fwrite(out.data(), 1, out.size(), stdout);
    printFights(stdout, load.log);
    out.clear();
    if (status == kExitOk) appendStatsText(out, load.log, *run);
    if (status == kExitOk && options.statTree) appendStatTreeText(out, run->stats, options.tree);
    if (options.timing) {
        timeRebuildsOnce();
        timing.peakResidentKiB = peakResidentKiB();
        appendTimingText(out, load.log, load.readStats(), timing);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

} // namespace osk::cli
