/*
 * Sets up Qt for painting without a window and wires graph, view state, scene and control over one
 * loaded log. The scene and the view hold pointers and references into the CliLoad, so that object
 * must outlive the session.
 */
#ifdef OSK_HAVE_GRAPH

#include "cli/GraphSession.h"

#include "cli/CliLoad.h"
#include "persist/Prefs.h"
#include "stats/StatOptions.h"

#include <QGuiApplication>

namespace osk::cli {

int withGuiApplication(const std::function<int()>& body) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "osk";
    // QGuiApplication keeps using argc and argv, so they are locals that live until body returns.
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    return body();
}

GraphSession::GraphSession(CliLoad& load, int width, int height, std::span<const int> raidSlots)
    : graph(std::make_unique<Graph>()),
      view(std::make_unique<ViewState>(load.log, load.app, load.host, &graph->g)) {
    const rPrefs& prefs = load.setup.prefs;
    applyTreePrefs(*view, prefs);
    view->statOptions = [&prefs] { return statOptions(prefs); };
    graph->metrics = applyGraphScale(prefs.gfxScale);
    graph->layout = graphLayout(prefs.graphTopBand, prefs.graphRaidBand, prefs.graphNameColumn);
    graph->layout.imageWidth = width;
    graph->layout.imageHeight = height;
    icons.load(load.setup.paths.dataDir);
    scene.log = &load.log;
    scene.filters = &view->filters;
    scene.app = &load.app;
    scene.stats = &view->stats;
    scene.icons = &icons;
    scene.options = graphOptions(prefs);
    // Slots 5 to 8 index the four buttons as 0 to 3; 7 sets raidDpsIn. Buttons are only switched
    // on here, so those of the preferences stay.
    for (const int slot : raidSlots) {
        bool* button[] = {&scene.options.raidDpsOut, &scene.options.raidHpsOut,
                          &scene.options.raidDpsIn, &scene.options.raidEffHpsOut};
        *button[slot - 5] = true;
    }
    // The lambda copies the scene at each call, so later changes to its fields are seen.
    control = std::make_unique<GraphControl>(
        *graph, *view, [this] { return scene; }, out, &load.setup.templates);
    control->startLog();
}

void GraphSession::firstView() {
    control->firstView(false);
}

} // namespace osk::cli

#endif
