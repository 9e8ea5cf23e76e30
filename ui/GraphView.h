// The window's timeline graph: the graph state of the loaded log over the
// window's view state (filters, selection, statistics, the unit tree's
// window), the first view after each analysis, the rebuilds the pipeline,
// the graph tool bar and a resize ask for, and the paint of `Imagemap`.
// Mouse and keys are not handled yet.
#pragma once

#include "graph/GraphIcons.h"
#include "graph/GraphScene.h"
#include "graph/rGraph.h"

#include <QObject>

#include <string>
#include <unordered_map>

class QTimer;
class QToolButton;

namespace osk {
class ViewState;
class tBitmap32;
struct AppContext;
struct rPrefs;
} // namespace osk

namespace osk::ui {

class GraphImage;
class TForm1;

class GraphView : public QObject {
    Q_OBJECT
public:
    // Over the window's view state; the graph tool bar and Imagemap exist.
    // Takes the view state's graph hooks until it goes.
    GraphView(TForm1& window, ViewState& view, AppContext& app);
    ~GraphView() override;

    Graph& graph() { return graph_; }
    const Graph& graph() const { return graph_; }
    // What the graph reads now: the log (none while it is in flux), the
    // filters, the statistics, the buttons and the icons.
    GraphScene scene() const;

    // A load is about to replace the log: the state of the old one goes.
    void reset();
    // After an analysis: the first view of a new log (with the view state's
    // own), or the same view again after a live update.
    void firstView();
    // Rows and curves again from the view state; then a repaint.
    void rebuild();
    void repaint();
    // The band and column sizes into the preferences.
    void saveSizes(rPrefs& prefs) const;

private:
    void hookViewState();
    void connectToolBar();
    void paint(tBitmap32& surface);
    GraphOptions options() const;
    bool down(const char* button) const;
    void takeImageSize();

    TForm1& window_;
    ViewState& view_;
    AppContext& app_;
    GraphImage& image_;
    Graph graph_;
    GraphIcons icons_;
    mutable std::unordered_map<std::string, QToolButton*> buttons_; // by objectName
    QTimer* rebuildTimer_ = nullptr; // one rebuild at the next idle turn
    bool inFirstView_ = false;       // the view state's first view runs: no rebuilds yet
    bool centreWhenShown_ = false;   // the first view was made with the image hidden
};

} // namespace osk::ui
