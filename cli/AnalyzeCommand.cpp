// osk analyze LOG [--json] [--timing] [--yes] [--block CODE]: loads the file as
// the window would, runs the analysis and prints what the load and the
// analysis found, readable or as one JSON document.
#include "report/FightsOutput.h"
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "cli/StatsOutput.h"
#include "model/EventKinds.h"
#include "model/TimeText.h"
#include "report/Json.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>

namespace osk::cli {
namespace {

struct AnalyzeOptions {
    std::string path;
    bool json = false;
    bool timing = false;
};

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

template <class... Args> void appendf(std::string& out, const char* format, Args... args) {
    char text[256];
    const int n = std::snprintf(text, sizeof text, format, args...);
    out.append(text, size_t(std::clamp(n, 0, int(sizeof text) - 1)));
}

// --- JSON

void appendJsonStrings(std::string& out, const std::vector<std::string>& items) {
    out.push_back('[');
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        appendJsonString(out, items[i]);
    }
    out.push_back(']');
}

void appendLoadJson(std::string& out, const CliLoad& load) {
    const LoadedLog& log = load.log;
    const LoadSummary& summary = load.summary();
    appendf(out, "\"load\":{\"events\":%zu,\"eventsByKind\":{", log.events.size());
    bool first = true;
    for (int k = 0; k < kEventKindCount; ++k) {
        if (log.eventTypes.count(k) <= 0) continue;
        if (!first) out.push_back(',');
        first = false;
        appendJsonString(out, kindName(k));
        appendf(out, ":%d", log.eventTypes.count(k));
    }
    appendf(out, "},\"readErrors\":%d,\"loadState\":%d,\"timestampErrors\":[", summary.readErrors,
            int(summary.loadState));
    for (size_t i = 0; i < log.load.timestampErrors.size(); ++i) {
        const TimestampError& e = log.load.timestampErrors[i];
        appendf(out, "%s{\"time\":%d,\"skipped\":%d}", i ? "," : "", e.time, e.skipped);
    }
    out += "],\"messages\":";
    appendJsonStrings(out, summary.messages);
    out += ",\"unknownEvents\":";
    appendJsonStrings(out, log.load.unknownEventNames);
    appendf(out, ",\"highestSpellId\":%d,\"highestNpcId\":%d}", log.spells.highestSpellId(),
            log.units.highestNpcId);
}

// Seconds and MB/s (10^6 bytes) of the read.
struct ReadRate {
    double seconds;
    double mbPerSecond;
};

ReadRate readRate(const ReadStats& r) {
    const double seconds = double(r.microseconds) / 1e6;
    return {seconds, seconds > 0 ? double(r.bytes) / 1e6 / seconds : 0.0};
}

// --- timing

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What --timing reports besides the read. Negative: not measured.
struct Timing {
    double load = -1;       // the whole load operation: start-up, parameter files, read, analysis
    double statistics = -1; // the statistics build that the output shows
    double rebuild = -1;    // the statistics of the whole log built again
    double unitLines = -1;  // the spell lines of the first unit of that table
};

// Builds, for the timing alone, the statistics of the whole log once more
// and the spell lines of its first table row, into scratch objects: what
// the window does again and again while the selection moves.
void timeRebuilds(CliLoad& load, const StatsRun& run, const StatOptions& options, Timing& t) {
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

// The phases with their own times ("read" with its bytes and lines; the
// analysis passes under their names; then "statistics", "statistics
// rebuild", "unit lines" when measured), then
// loadSeconds, the whole load operation as one time.
void appendTimingJson(std::string& out, const CliLoad& load, const Timing& t) {
    const ReadStats& r = load.readStats();
    const auto [seconds, mbPerSecond] = readRate(r);
    const size_t events = load.log.events.size();
    appendf(out,
            ",\"timing\":{\"phases\":[{\"name\":\"read\",\"bytes\":%lld,\"lines\":%lld,"
            "\"events\":%zu,\"seconds\":%.6f,\"mbPerSecond\":%.2f}",
            (long long)r.bytes, (long long)r.lines, events, seconds, mbPerSecond);
    for (const PassTime& pass : load.log.analysis.timing.passes)
        appendf(out, ",{\"name\":\"%.*s\",\"events\":%zu,\"seconds\":%.6f}", int(pass.name.size()),
                pass.name.data(), events, pass.seconds);
    const std::pair<const char*, double> more[] = {{"statistics", t.statistics},
                                                   {"statistics rebuild", t.rebuild},
                                                   {"unit lines", t.unitLines}};
    for (const auto& [name, phaseSeconds] : more)
        if (phaseSeconds >= 0)
            appendf(out, ",{\"name\":\"%s\",\"events\":%zu,\"seconds\":%.6f}", name, events,
                    phaseSeconds);
    appendf(out, "],\"loadSeconds\":%.6f,\"peakResidentKiB\":%ld}", t.load, peakResidentKiB());
}

// --- readable text

void appendLoadText(std::string& out, const CliLoad& load) {
    const LoadedLog& log = load.log;
    const LoadSummary& summary = load.summary();
    appendf(out, "events: %zu\n", log.events.size());
    for (int k = 0; k < kEventKindCount; ++k)
        if (log.eventTypes.count(k) > 0)
            appendf(out, "  %-28s %d\n", kindName(k).c_str(), log.eventTypes.count(k));
    appendf(out, "read errors: %d\nload state: %d\n", summary.readErrors, int(summary.loadState));
    for (const TimestampError& e : log.load.timestampErrors)
        appendf(out, "timestamp error at %s: %d event(s) skipped\n",
                timeText(e.time, 0, TimeStyle::dateClockCs, log.timeBase).c_str(), e.skipped);
    for (const std::string& m : summary.messages) out += "message: " + m + "\n";
    for (const std::string& name : log.load.unknownEventNames)
        out += "unknown event: " + name + "\n";
    appendf(out, "highest spell id: %d\nhighest NPC id: %d\n", log.spells.highestSpellId(),
            log.units.highestNpcId);
}

void appendTimingText(std::string& out, const CliLoad& load, const Timing& t) {
    const ReadStats& r = load.readStats();
    const auto [seconds, mbPerSecond] = readRate(r);
    appendf(out, "timing: read %lld bytes, %lld lines, %zu events in %.3f s (%.1f MB/s)\n",
            (long long)r.bytes, (long long)r.lines, load.log.events.size(), seconds, mbPerSecond);
    for (const PassTime& pass : load.log.analysis.timing.passes)
        appendf(out, "timing: %.*s %.3f s\n", int(pass.name.size()), pass.name.data(),
                pass.seconds);
    appendf(out, "timing: whole load (start-up, read, analysis) %.3f s\n", t.load);
    if (t.statistics >= 0) appendf(out, "timing: statistics %.3f s\n", t.statistics);
    if (t.rebuild >= 0)
        appendf(out, "timing: statistics of the whole log again %.3f s\n", t.rebuild);
    if (t.unitLines >= 0) appendf(out, "timing: unit lines %.3f s\n", t.unitLines);
    appendf(out, "timing: peak resident memory %.1f MiB\n", double(peakResidentKiB()) / 1024.0);
}

// The usage: on standard output with exit status 0 when asked for with
// --help, else on standard error with status 1.
int usage(bool asked = false) {
    std::fprintf(asked ? stdout : stderr, "usage: osk analyze LOG [--json] [--timing] [--yes] %s\n",
                 kStatsUsage);
    return asked ? kExitOk : kExitBadArguments;
}

} // namespace

int runAnalyze(CommandArgs args) {
    AnalyzeOptions options;
    CliLoadOptions loadOptions;
    StatsCliOptions statsOptions;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--help" || a == "-h") return usage(true);
        if (a == "--json") {
            options.json = true;
        } else if (a == "--timing") {
            options.timing = true;
        } else if (a == "--yes") {
            loadOptions.yes = true;
        } else if (!a.starts_with("--")) {
            if (!options.path.empty()) return usage();
            options.path = std::string(a);
        } else {
            const StatsArgument r = parseStatsArgument(args, i, statsOptions);
            if (r != StatsArgument::Used) return usage();
        }
    }
    if (options.path.empty()) return usage();
    // The first view after loading selects the block of --block, as a link
    // of the log index would.
    if (statsOptions.blockCode) loadOptions.blockCode = *statsOptions.blockCode;

    CliLoad load(loadOptions);
    Timing timing;
    const Clock::time_point loadStart = Clock::now();
    const int status = load.load(options.path);
    timing.load = secondsSince(loadStart);
    if (status == kExitInternal) return status;
    // About a megabyte: kept off the stack.
    auto run = std::make_unique<StatsRun>();
    if (status == kExitOk) {
        const Clock::time_point statsStart = Clock::now();
        const int statsStatus = runStats(load.log, load.app, load.host, statsOptions, *run);
        if (statsStatus != kExitOk) return statsStatus;
        timing.statistics = secondsSince(statsStart);
    }
    // The rebuilds write on the log's units (merged counts, health
    // estimates) for the whole log, so they run after everything else was
    // put out.
    const auto timeRebuildsOnce = [&] {
        if (status == kExitOk) timeRebuilds(load, *run, statsOptions.stats, timing);
    };
    std::string out;
    if (options.json) {
        out += "{\"file\":";
        appendJsonString(out, fileName(options.path));
        out.push_back(',');
        appendLoadJson(out, load);
        out += ",\"encounters\":" + encountersJson(load.log);
        out += ",\"blocks\":" + blocksJson(load.log);
        if (status == kExitOk) appendStatsJson(out, load.log, *run);
        if (options.timing) {
            timeRebuildsOnce();
            appendTimingJson(out, load, timing);
        }
        out += "}\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        return status;
    }
    out += "file: " + fileName(options.path) + "\n";
    appendLoadText(out, load);
    std::fwrite(out.data(), 1, out.size(), stdout);
    printFights(stdout, load.log);
    out.clear();
    if (status == kExitOk) appendStatsText(out, load.log, *run);
    if (options.timing) {
        timeRebuildsOnce();
        appendTimingText(out, load, timing);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

} // namespace osk::cli
