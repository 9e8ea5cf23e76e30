// The graph of a loaded log as the window shows it after the load, for the
// commands that work on it headless (osk render, osk compare --add): the
// view state over the preferences' tree options and statistics buttons,
// the graph on an image of a given size with the preferences' sizes and
// buttons, its control over a headless output, and the first view. Built
// only with the graph (OSK_HAVE_GRAPH).
#pragma once

#ifdef OSK_HAVE_GRAPH

#include "app/ViewState.h"
#include "graph/GraphIcons.h"
#include "graph/GraphScene.h"
#include "graph/HeadlessGraph.h"
#include "graph/rGraph.h"

#include <functional>
#include <memory>
#include <span>

namespace osk::cli {

class CliLoad;

// Runs `body` under a GUI application, which the graph needs for its text;
// it never opens a window (the offscreen platform unless another is set).
int withGuiApplication(const std::function<int()>& body);

struct GraphSession {
    // Over the log of `load`, on a width × height image, with the raid
    // curves of `raidSlots` (5..8) shown besides those of the preferences;
    // the graph started on the log, its first view not made.
    GraphSession(CliLoad& load, int width, int height, std::span<const int> raidSlots);
    GraphSession(const GraphSession&) = delete; // the control's scene source holds `this`
    GraphSession& operator=(const GraphSession&) = delete;

    // The window's first view: the block the load selected centred, the
    // statistics, rows and curves over it.
    void firstView();

    std::unique_ptr<Graph> graph;
    std::unique_ptr<ViewState> view; // about a megabyte; its graph fields are graph->g's
    GraphIcons icons;
    GraphScene scene;
    HeadlessOutput out;
    std::unique_ptr<GraphControl> control;
};

} // namespace osk::cli

#endif
