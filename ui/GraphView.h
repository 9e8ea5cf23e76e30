// The window's timeline graph: the graph state of the loaded log, the
// first view after each analysis, the rebuilds the graph tool bar asks for
// and the paint of `Imagemap`. Mouse and keys are not handled yet.
#pragma once

#include "graph/GraphIcons.h"
#include "graph/GraphScene.h"
#include "graph/ShownUnits.h"
#include "graph/rGraph.h"
#include "stats/StatOptions.h"

#include <QObject>

#include <string>
#include <unordered_map>

class QTimer;
class QToolButton;

namespace osk {
class FilterState;
class Statistics;
class tBitmap32;
struct rPrefs;
} // namespace osk

namespace osk::ui {

class GraphImage;
class TForm1;

class GraphView : public QObject {
    Q_OBJECT
public:
    // The window's log, filters and statistics; the graph tool bar and
    // Imagemap exist.
    GraphView(TForm1& window, LoadedLog& log, FilterState& filters, Statistics& stats,
              AppContext& app);

    Graph& graph() { return graph_; }
    const Graph& graph() const { return graph_; }
    // What the graph reads now: the log (none while it is in flux), the
    // filters, the statistics, the buttons and the icons.
    GraphScene scene() const;

    // A load is about to replace the log: the state of the old one goes.
    void reset();
    // After an analysis: the first view (a new log), or the same view again
    // after a live update, with the statistics of the selection.
    void firstView();
    // Rows and curves again for the current options; then a repaint.
    void rebuild();
    void repaint();
    // The band and column sizes into the preferences.
    void saveSizes(rPrefs& prefs) const;

private:
    void connectToolBar();
    void paint(tBitmap32& surface);
    GraphOptions options() const;
    StatOptions statOptions() const;
    TreeOptions treeOptions() const;
    bool down(const char* button) const;

    TForm1& window_;
    LoadedLog& log_;
    FilterState& filters_;
    Statistics& stats_;
    AppContext& app_;
    GraphImage& image_;
    Graph graph_;
    GraphIcons icons_;
    mutable std::unordered_map<std::string, QToolButton*> buttons_; // by objectName
    QTimer* rebuildTimer_ = nullptr; // one rebuild per turn of the event loop
    bool centreWhenShown_ = false;   // the first view was made with the image hidden
};

} // namespace osk::ui
