// osk render LOG --size WxH -o OUT.png [--block CODE] [--from T --to T]
// [--units A,B] [--curve hp|dps|hps] [--zoom Z] [--detail 1..4 --unit NAME]
// [--raid LIST] [--input SCRIPT] [--state-json] [--timing] [--yes]: loads
// and analyses the log as `osk analyze` does, sets up the window's first
// view with the preferences' buttons, applies the options, replays the
// input script on the graph as the window would take it, and paints the
// graph into a PNG (and prints the graph's state).
#include "cli/RenderCommand.h"

#include "cli/CliLoad.h"

#include <cstdio>

#ifdef OSK_HAVE_GRAPH
#include "cli/GraphSession.h"
#include "graph/GraphStateJson.h"
#include "graph/GraphTime.h"
#include "graph/HeadlessGraph.h"
#include "graph/InputScript.h"
#include "graph/PaintGraph.h"
#include "graph/tBitmap32.h"
#include "model/UnitTree.h"
#include "report/JsonWriter.h"
#include "stats/Statistics.h"
#include "stats/StatsRun.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <memory>
#endif

namespace osk::cli {
namespace {

// Turns the arguments into a RenderOptions, then loads the log, builds a GraphSession, changes its
// view, and paints it into a bitmap for the PNG, the state JSON or both. Parsing is shared by the
// builds with and without the graph, while all the rest needs the graph. The order in the render
// step matters: curve and zoom come before the first view, units, range and detail after it, and
// the input script after the first paint. Each failure ends the run with its exit code.
int usage() {
    std::fprintf(stderr,
                 "usage: osk render LOG --size WxH -o OUT.png [--block CODE | --from T --to T] "
                 "[--units A,B] [--curve hp|dps|hps] [--zoom Z] [--detail 1..4 --unit NAME] "
                 "[--raid dpsout,hpsout,dpsin,ehpsout] [--input SCRIPT] [--state-json] "
                 "[--timing] [--yes]\n");
    return kExitBadArguments;
}

// Splits at commas and drops empty parts: "a,,b" gives a and b, and an empty text gives an empty
// list. The last part ends at the text's size, and stepping past that ends the loop.
std::vector<std::string> commaList(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) out.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// Writes the two fields only when both numbers pass, so a refused size leaves them as they were.
bool parseSize(std::string_view text, RenderOptions& o) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto w = numberOption<int>(text.substr(0, x)), h = numberOption<int>(text.substr(x + 1));
    // At least the name column's least width and a band; at most 16384.
    if (!w || !h || *w < 80 || *h < 40 || *w > 16384 || *h > 16384) return false;
    o.width = *w;
    o.height = *h;
    return true;
}

// Returns false so that a check can end in "|| bad(...)" and yield its result and its message in
// one expression.
bool bad(const char* what) {
    std::fprintf(stderr, "osk render: %s\n", what);
    return false;
}

} // namespace

// Maps names to the slot numbers GraphSession takes, in the order given: "dpsin,dpsout" gives 7
// and 5. An unknown name stops the reading, with the slots before it already added. A repeated
// name only sets the same button twice.
bool parseRaidCurves(std::string_view text, std::vector<int>& curveSlots) {
    for (const std::string& name : commaList(text)) {
        if (name == "dpsout")
            curveSlots.push_back(5);
        else if (name == "hpsout")
            curveSlots.push_back(6);
        else if (name == "dpsin")
            curveSlots.push_back(7);
        else if (name == "ehpsout")
            curveSlots.push_back(8);
        else
            return false;
    }
    return true;
}

// Returns nothing for a refused command line, and the caller then prints the usage. The loop stops
// at the first bad value; rules between options are checked after it, so the options may come in
// any order.
std::optional<RenderOptions> parseRenderOptions(CommandArgs args) {
    RenderOptions o;
    bool ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Moves i on to the value, so a branch may call it only once, and only after the hasValue
        // check below. The next argument is taken whatever it looks like: "-o --yes" names a file.
        const auto value = [&] { return args[++i]; };
        if (a == "--timing") {
            o.timing = true;
        } else if (a == "--state-json") {
            o.stateJson = true;
        } else if (a == "--yes") {
            o.yes = true;
        } else if (!a.starts_with("-")) {
            if (!o.path.empty()) return std::nullopt;
            o.path = std::string(a);
        } else if (!hasValue) {
            // Switches and the path are handled above, so whatever gets here needs a value; an
            // unknown option in last place gets this message too.
            ok = bad("an option without its value");
        } else if (a == "-o") {
            o.out = std::string(value());
        } else if (a == "--size") {
            ok = parseSize(value(), o) || bad("the size must be WxH, 80x40 to 16384x16384");
        } else if (a == "--block") {
            o.blockCode = std::string(value());
        } else if (a == "--from" || a == "--to") {
            const auto t = centisecondsOption(value());
            ok = t || bad("times are centiseconds, 0 or more");
            (a == "--from" ? o.from : o.to) = t;
        } else if (a == "--units") {
            o.units = commaList(value());
        } else if (a == "--curve") {
            const std::string_view k = value();
            // An unknown name becomes -1, which the next line refuses, so the kind passed on is 0
            // to 2.
            o.curveKind = k == "hp" ? 0 : k == "dps" ? 1 : k == "hps" ? 2 : -1;
            ok = o.curveKind >= 0 || bad("the curve is hp, dps or hps");
        } else if (a == "--zoom") {
            o.zoom = numberOption<double>(value());
            ok = (o.zoom && *o.zoom >= 2 && *o.zoom <= 100) ||
                 bad("the zoom is 2 to 100 centiseconds per pixel");
        } else if (a == "--detail") {
            const auto d = numberOption<int>(value());
            // Text that is no number becomes -1 and fails the same range check as a number outside
            // it.
            o.detailMode = d.value_or(-1);
            ok = (o.detailMode >= 1 && o.detailMode <= 4) || bad("the detail mode is 1 to 4");
        } else if (a == "--unit") {
            o.unitName = std::string(value());
        } else if (a == "--input") {
            o.input = std::string(value());
        } else if (a == "--raid") {
            ok = parseRaidCurves(value(), o.raidCurves) || bad("raid curves are dpsout, hpsout, dpsin, ehpsout");
        } else {
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    // A width of 0 means that no --size was given, since parseSize accepts none below 80. The
    // output file may be missing only when the state is printed instead.
    if (o.path.empty() || (o.out.empty() && !o.stateJson) || o.width == 0) return std::nullopt;
    // The comma discards the false of bad() after its message is printed and returns the empty
    // optional.
    if (o.to && !o.from) return bad("--to needs --from"), std::nullopt;
    if (o.from && o.blockCode) return bad("--block or --from, not both"), std::nullopt;
    if (o.detailMode != 0 && !o.unitName) return bad("--detail needs --unit"), std::nullopt;
    return o;
}

#ifdef OSK_HAVE_GRAPH
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Written beside the target and renamed over it: a failed write leaves an
// older picture whole.
bool writePng(const tBitmap32& surface, const std::string& out) {
    const QString target = QString::fromStdString(out);
    const QString temporary = target + ".tmp";
    // The format is named because Qt cannot tell it from a .tmp ending. QFile::rename does not
    // replace an existing file, so the old target is removed first, and only once the new picture
    // is saved.
    if (!surface.rgbView().save(temporary, "PNG") ||
        (QFile::exists(target) && !QFile::remove(target)) || !QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        std::fprintf(stderr, "osk render: cannot write %s\n", out.c_str());
        return false;
    }
    return true;
}

// --units: those players checked by the user, the others unchecked.
bool checkOnlyPlayers(LoadedLog& log, const std::vector<std::string>& names) {
    UnitTree& tree = log.analysis.unitTree;
    std::vector<bool> found(names.size(), false);
    for (const uint32_t e : tree.groups[0].entries) {
        UnitTreeEntry& entry = tree.entries[e];
        const auto it = std::find(names.begin(), names.end(), entry.entry->name);
        // Marks which names were met, so that the loop at the end can report one that matches no
        // player.
        if (it != names.end()) found[size_t(it - names.begin())] = true;
        entry.checkState = it != names.end() ? CheckState::userChecked : CheckState::userUnchecked;
        // A player's instances lie in one run of tree.instances and must take the state of their
        // entry.
        for (uint32_t k = 0; k < entry.instanceCount; ++k)
            tree.instances[entry.firstInstance + k].checkState = entry.checkState;
    }
    // The tree has been changed by now, even when a name is missing, so the caller has to give up
    // on false.
    for (size_t i = 0; i < names.size(); ++i)
        if (!found[i]) {
            std::fprintf(stderr, "osk render: no player named '%s'\n", names[i].c_str());
            return false;
        }
    return true;
}

int render(const RenderOptions& o) {
    std::optional<std::vector<ScriptEvent>> script;
    if (o.input) {
        std::string error;
        // Read before the log, so that a faulty script is reported without waiting for the load.
        if (!(script = readInputScript(*o.input, error))) {
            std::fprintf(stderr, "osk render: %s\n", error.c_str());
            return kExitBadArguments;
        }
    }
    CliLoadOptions loadOptions;
    loadOptions.yes = o.yes;
    if (o.blockCode) loadOptions.blockCode = *o.blockCode; // the first view selects it
    CliLoad load(loadOptions);
    const Clock::time_point loadStart = Clock::now();
    const int status = load.load(o.path);
    const double loadSeconds = secondsSince(loadStart);
    if (status != kExitOk) return status;
    LoadedLog& log = load.log;
    // Only tests that the code names a block of this log; the selection itself was passed in with
    // the load options.
    if (!blockOfOption(log, o.blockCode, "osk render")) return kExitBadArguments;
    const Clock::time_point buildStart = Clock::now();
    // The window's first view, with the options' curves and zoom.
    GraphSession session(load, o.width, o.height, o.raidCurves);
    ViewState& view = *session.view;
    Graph& graph = *session.graph;
    GraphControl& control = *session.control;
    rGraph& g = graph.g;
    // Set before firstView, which builds the rows and curves.
    g.curveKind = uint8_t(o.curveKind);
    if (o.zoom) g.zoom = clampZoom(*o.zoom);
    session.firstView();
    if (!o.units.empty()) {
        // After the first view, which shows the external players anew.
        if (!checkOnlyPlayers(log, o.units)) return kExitBadArguments;
        view.refreshWindow();
    }
    // Without --to the range runs to the time of the last event.
    if (o.from) control.selectRange(*o.from, o.to.value_or(log.events.back().time));
    if (o.unitName) {
        // Looked up in the statistics of the view, so the units and the range must have been
        // applied before.
        g.detailUnit = findUnitByName(log, view.stats, *o.unitName);
        if (!g.detailUnit) {
            std::fprintf(stderr, "osk render: no unit named '%s'\n", o.unitName->c_str());
            return kExitBadArguments;
        }
        g.detailMode = o.detailMode;
        control.rebuildView(true, false);
    }
    const double buildSeconds = secondsSince(buildStart);

    tBitmap32 surface;
    surface.setSize(o.width, o.height);
    // Captures by reference, so each call paints the graph's current state over the same surface.
    // The replay gets it too and can repaint between events.
    const auto paint = [&] { paintGraph(surface, graph, session.scene); };
    const Clock::time_point paintStart = Clock::now();
    paint();
    const double paintSeconds = secondsSince(paintStart);
    if (script) {
        for (const ScriptEvent& e : *script) replayEvent(control, session.out, e, paint);
        // Paints once more so that the picture shows the graph after the last event; the reported
        // paint time covers the first paint only.
        paint();
    }

    // A failed write returns here, before the state or the timing is printed.
    if (!o.out.empty() && !writePng(surface, o.out)) return kExitUnreadable;
    if (o.stateJson) {
        std::string json;
        JsonWriter w(json);
        writeGraphState(w, graph, session.out.status, session.out.hint);
        std::printf("%s\n", json.c_str());
    }
    if (o.timing)
        std::printf("load %.3f s\nbuild %.4f s\npaint %.4f s\n", loadSeconds, buildSeconds,
                    paintSeconds);
    return kExitOk;
}

} // namespace

int runRender(CommandArgs args) {
    const std::optional<RenderOptions> o = parseRenderOptions(args);
    if (!o) return usage();
    // The session and the surface are locals of render, so they are gone before the GUI
    // application ends. Bad arguments have been refused before Qt starts.
    return withGuiApplication([&o] { return render(*o); });
}

#else

int runRender(CommandArgs args) {
    // The options are still parsed, so a bad command line gets the same usage text as in a build
    // with the graph.
    if (!parseRenderOptions(args)) return usage();
    std::fprintf(stderr, "osk render: this build has no graph (it was built without Qt)\n");
    return kExitBadArguments;
}

#endif

} // namespace osk::cli
