// osk analyze LOG [--json] [--timing] [--yes] [--block CODE]: loads the file as
// the window would, runs the analysis and prints what the load and the
// analysis found, readable or as one JSON document.
#include "analysis/FightsOutput.h"
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "model/EventKinds.h"
#include "model/TimeText.h"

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
    bool blockGiven = false;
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

// Phases of the load with their own times, then loadSeconds: the whole
// load operation (start-up, parameter files, read, analysis) as one time.
void appendTimingJson(std::string& out, const CliLoad& load, double loadSeconds) {
    const ReadStats& r = load.readStats();
    const auto [seconds, mbPerSecond] = readRate(r);
    appendf(out,
            ",\"timing\":{\"phases\":[{\"name\":\"read\",\"bytes\":%lld,\"lines\":%lld,"
            "\"events\":%zu,\"seconds\":%.6f,\"mbPerSecond\":%.2f}],\"loadSeconds\":%.6f,"
            "\"peakResidentKiB\":%ld}",
            (long long)r.bytes, (long long)r.lines, load.log.events.size(), seconds, mbPerSecond,
            loadSeconds, peakResidentKiB());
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

void appendTimingText(std::string& out, const CliLoad& load, double loadSeconds) {
    const ReadStats& r = load.readStats();
    const auto [seconds, mbPerSecond] = readRate(r);
    appendf(out, "timing: read %lld bytes, %lld lines, %zu events in %.3f s (%.1f MB/s)\n",
            (long long)r.bytes, (long long)r.lines, load.log.events.size(), seconds, mbPerSecond);
    appendf(out, "timing: whole load (start-up, read, analysis) %.3f s\n", loadSeconds);
    appendf(out, "timing: peak resident memory %.1f MiB\n", double(peakResidentKiB()) / 1024.0);
}

int usage() {
    std::fprintf(stderr, "usage: osk analyze LOG [--json] [--timing] [--yes] [--block CODE]\n");
    return kExitBadArguments;
}

} // namespace

int runAnalyze(CommandArgs args) {
    AnalyzeOptions options;
    CliLoadOptions loadOptions;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--block" && i + 1 < args.size()) {
            loadOptions.blockCode = std::string(args[++i]);
            options.blockGiven = true;
        } else if (a == "--json")
            options.json = true;
        else if (a == "--timing")
            options.timing = true;
        else if (a == "--yes")
            loadOptions.yes = true;
        else if (!a.starts_with("--") && options.path.empty())
            options.path = std::string(a);
        else
            return usage();
    }
    if (options.path.empty()) return usage();

    CliLoad load(loadOptions);
    const auto loadStarted = std::chrono::steady_clock::now();
    const int status = load.load(options.path);
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStarted).count();
    if (status == kExitInternal) return status;
    if (options.blockGiven && status == kExitOk) {
        std::string error;
        if (!blockForOption(load.log, loadOptions.blockCode, error)) {
            std::fprintf(stderr, "osk: %s\n", error.c_str());
            return kExitBadArguments;
        }
    }
    std::string out;
    if (options.json) {
        out += "{\"file\":";
        appendJsonString(out, fileName(options.path));
        out.push_back(',');
        appendLoadJson(out, load);
        out += ",\"encounters\":" + encountersJson(load.log);
        out += ",\"blocks\":" + blocksJson(load.log);
        if (options.timing) appendTimingJson(out, load, loadSeconds);
        out += "}\n";
    } else {
        out += "file: " + fileName(options.path) + "\n";
        appendLoadText(out, load);
        if (options.timing) appendTimingText(out, load, loadSeconds);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (!options.json) printFights(stdout, load.log);
    return status;
}

} // namespace osk::cli
