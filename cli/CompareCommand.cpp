// osk compare FILE.okc [--json]: the lines of a compare file.
// osk compare LOG [--block CODE | --from T [--to T]] [--raid LIST] --add
// OUT.okc [--json] [--yes]: loads and analyses the log as `osk analyze`
// does, makes the window's first view (with the range instead for --from),
// appends the raid lines "AddRaidLine" takes there with its dialog off
// (the raid curves of --raid, all four without it) to OUT.okc, and lists
// that file.
#include "cli/Commands.h"
#include "cli/RenderCommand.h"

#include "model/Text.h"
#include "persist/CompareFile.h"
#include "report/JsonWriter.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef OSK_HAVE_GRAPH
#include "cli/CliLoad.h"
#include "cli/GraphSession.h"
#include "graph/CompareCapture.h"
#include "graph/GraphRefresh.h"

#include <chrono>
#include <random>
#endif

namespace osk::cli {
namespace {

constexpr const char* kUsage =
    "usage: osk compare FILE.okc [--json]\n"
    "       osk compare LOG [--block CODE | --from T [--to T]] [--raid LIST] --add OUT.okc "
    "[--json] [--yes]\n";

// The parsed command line. An engaged addTo selects the adding form, where path is a log;
// otherwise path is the compare file to list. Empty raidCurves stand for all four curves.
struct CompareOptions {
    std::string path;
    std::optional<std::string> addTo; // --add OUT.okc
    std::optional<std::string> blockCode;
    std::optional<int32_t> from, to;
    std::vector<int> raidCurves;
    bool json = false;
    bool yes = false;
};

int usage() {
    std::fputs(kUsage, stderr);
    return kExitBadArguments;
}

// Returns nullopt for any command line that fits neither form, and the caller then prints the
// usage. Options may come before or after the path, and a repeated option such as --block keeps
// its last value.
std::optional<CompareOptions> parse(CommandArgs args) {
    CompareOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Checked once for all options that take a value, so the args[++i] reads below stay in
        // range.
        const bool hasValue = i + 1 < args.size();
        if (a == "--json") {
            o.json = true;
        } else if (a == "--yes") {
            o.yes = true;
        } else if (!a.starts_with("-")) {
            if (!o.path.empty()) return std::nullopt;
            o.path = std::string(a);
        } else if (!hasValue) {
            return std::nullopt;
        } else if (a == "--add") {
            o.addTo = std::string(args[++i]);
        } else if (a == "--block") {
            o.blockCode = std::string(args[++i]);
        } else if (a == "--from" || a == "--to") {
            const std::optional<int32_t> t = centisecondsOption(args[++i]);
            // Covers text that is not a number as well as negative times: "--from -5" takes "-5"
            // as its value and is refused here.
            if (!t) return std::nullopt;
            (a == "--from" ? o.from : o.to) = t;
        } else if (a == "--raid") {
            if (!parseRaidCurves(args[++i], o.raidCurves)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // These options only mean something when lines are added, so "compare a.okc --yes" is refused
    // rather than ignored. An end needs a start, and a range excludes a block: "--to 500" alone
    // fails, while "--from 500" alone runs to the last event.
    const bool picksLines = o.blockCode || o.from || o.to || !o.raidCurves.empty() || o.yes;
    if (o.path.empty() || (picksLines && !o.addTo) || (o.to && !o.from) ||
        (o.from && o.blockCode))
        return std::nullopt;
    return o;
}

std::string hexColour(uint32_t argb) {
    // Exactly fits "#", six digits and the terminating null. The mask drops the alpha byte,
    // without which eight digits could be needed: 0xFF00FF7F gives "#00FF7F".
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(argb & 0xFFFFFFu));
    return text;
}

void printLines(const std::string& path, const CompareLines& lines, bool json) {
    std::string out;
    if (json) {
        JsonWriter w(out);
        w.beginObject();
        w.key("file").string(path);
        w.key("lines").beginArray(JsonWriter::Layout::linePerItem);
        for (const tCompareLineArray& line : lines) {
            w.beginObject();
            w.key("values").integer(line.curve.values.size());
            w.key("max").integer(line.curve.max);
            w.key("colour").string(hexColour(line.colour));
            w.key("name").string(line.name);
            w.endObject();
        }
        w.endArray();
        w.endObject();
        out += '\n';
    } else {
        out = "values\tmax\tcolour\tname\n";
        // Tabs and line breaks separate the fields and rows here, so names are passed through
        // withoutControlCharacters; the JSON branch hands them to the writer as they are.
        for (const tCompareLineArray& line : lines)
            out += std::to_string(line.curve.values.size()) + '\t' +
                   std::to_string(line.curve.max) + '\t' + hexColour(line.colour) + '\t' +
                   withoutControlCharacters(line.name) + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int listFile(const CompareOptions& o) {
    CompareLines lines;
    if (!readCompareFile(o.path, lines)) {
        std::fprintf(stderr, "osk compare: cannot read %s\n", o.path.c_str());
        return kExitUnreadable;
    }
    printLines(o.path, lines, o.json);
    return kExitOk;
}

#ifdef OSK_HAVE_GRAPH

// The image the first view is made on; the raid curves do not depend on it.
constexpr int kImageWidth = 1200;
constexpr int kImageHeight = 800;

// Reads the lines already in the output file, loads the log, appends the new lines in memory and
// writes the whole list back. Each failure before the write returns early and leaves the output
// file as it was.
int addLines(const CompareOptions& o) {
    const std::string& out = *o.addTo;
    CompareLines lines;
    std::error_code ec;
    // Done before the log is loaded, so an unreadable output file stops the command early. A file
    // that does not exist yet starts from an empty list.
    if (std::filesystem::exists(out, ec) && !readCompareFile(out, lines)) {
        std::fprintf(stderr, "osk compare: cannot read %s\n", out.c_str());
        return kExitUnreadable;
    }
    CliLoadOptions loadOptions;
    loadOptions.yes = o.yes;
    if (o.blockCode) loadOptions.blockCode = *o.blockCode; // the first view selects it
    CliLoad load(loadOptions);
    if (const int status = load.load(o.path); status != kExitOk) return status;
    LoadedLog& log = load.log;
    // Only checks the code, and prints why when it names no block; the selection itself came from
    // loadOptions.
    if (!blockOfOption(log, o.blockCode, "osk compare")) return kExitBadArguments;
    // Static, so the span handed to the session outlives it, as does the one into o.
    static constexpr int kAllRaidCurves[] = {5, 6, 7, 8};
    GraphSession session(load, kImageWidth, kImageHeight,
                         o.raidCurves.empty() ? std::span<const int>(kAllRaidCurves)
                                              : std::span<const int>(o.raidCurves));
    session.firstView();
    // Replaces the range of the first view. There is a last event to read, because load returns
    // kExitOk only when the log has events.
    if (o.from) session.control->selectRange(*o.from, o.to.value_or(log.events.back().time));
    bool showDialog = false;
    // Seeded from the clock, so the random sequence differs between runs.
    std::mt19937 random(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    // A result of 0 means nothing was appended, and the file is not written.
    if (addRaidLines(*session.graph, log.timeBase, lines, showDialog, nullptr, random) == 0) {
        std::fprintf(stderr, "osk compare: no range is selected: no line was added\n");
        return kExitBadArguments;
    }
    if (!writeCompareFile(out, lines)) {
        std::fprintf(stderr, "osk compare: cannot write %s\n", out.c_str());
        return kExitUnreadable;
    }
    // Lists the lines that were in the file before as well as the new ones.
    printLines(out, lines, o.json);
    return kExitOk;
}

// The curves are the graph's.
int runAdd(const CompareOptions& o) {
    return withGuiApplication([&o] { return addLines(o); });
}

#else

// Keeps runCompare the same in both builds: without the graph, listing a file still works and only
// --add is refused.
int runAdd(const CompareOptions&) {
    std::fprintf(stderr, "osk compare: this build has no graph (it was built without Qt)\n");
    return kExitBadArguments;
}

#endif

} // namespace

int runCompare(CommandArgs args) {
    const std::optional<CompareOptions> o = parse(args);
    if (!o) return usage();
    return o->addTo ? runAdd(*o) : listFile(*o);
}

} // namespace osk::cli
