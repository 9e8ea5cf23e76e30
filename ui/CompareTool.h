// The tab "Compare dps tool": the compare list CompareTree with its menu
// MenuCompare ("AddRaidLine", "EditLine", "Remove", "ClearList", "Load",
// "Save") and the line dialog TForm6. The list belongs to this object,
// which the window keeps for the whole run: loading another log leaves it
// alone, and it goes with the window. Its checked lines are drawn in the
// graph's raid band while a range is selected (the graph points to the
// list). The commands are core's (app/CompareCommands.h,
// graph/CompareCapture.h); this class lays out the controls and forwards.
#pragma once

#include "app/CompareCommands.h"
#include "persist/CompareFile.h"

#include <QObject>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QTreeView;
class QWidget;

namespace osk {
class Host;
struct AppContext;
struct Graph;
struct LoadedLog;
struct rPrefs;
} // namespace osk

namespace osk::ui {

class CompareLineModel;

// What the tab works on; the window owns all of it and outlives the tool.
struct CompareToolContext {
    AppContext& app;
    Host& host;
    rPrefs& prefs; // "POLW=" and "PAT3="
    // The graph whose curves "AddRaidLine" copies and its log; null while
    // none can be read.
    std::function<const Graph*()> graph;
    std::function<const LoadedLog*()> log;
    std::function<void()> repaintGraph;
};

class CompareTool : public QObject {
    Q_OBJECT
public:
    CompareTool(CompareToolContext context, QObject* parent);

    // CompareTree and its menu, built once, owned by `parent`.
    QTreeView* buildTree(QWidget* parent);

    CompareLines& lines() { return lines_; }
    const CompareLines& lines() const { return lines_; }
    CompareLineModel* model() const { return model_; }

    // "AddRaidLine": the visible filtered raid curves over the selected
    // range as new unchecked lines at the end of the list. Silently nothing
    // outside the overview, without a complete selection, while busy or
    // without a log. The graph menu or a key may call it too.
    void addRaidLine();
    // "EditLine" on the focused line: name and colour in the dialog, then
    // the list and the graph repainted.
    void editLine();
    // "Remove" (the focused line) and "ClearList"; the graph repaints.
    void removeLine();
    void clearList();
    // "Load" and "Save" through the host's file dialogs.
    void loadFile();
    void saveFile();
    // The lines of a compare file appended, checked when asked (the window's
    // command line shows a file's lines at once); false when it cannot be
    // read.
    bool appendFile(const std::string& path, bool checked);

    // The line dialog: TForm6 over the window by default; tests answer it.
    LineDialog lineDialog;

    // Controls, under their names.
    QTreeView* CompareTree = nullptr;
    QMenu* MenuCompare = nullptr;
    QAction* AddRaidGfx1 = nullptr; // "AddRaidLine"
    QAction* EditLine1 = nullptr;
    QAction* Supprimer1 = nullptr; // "Remove"
    QAction* Clear1 = nullptr;     // "ClearList"
    QAction* Load1 = nullptr;
    QAction* Save1 = nullptr;

private:
    // The focused line's row, -1 none.
    int focusedRow() const;
    void listChanged(bool repaintGraph);

    CompareToolContext context_;
    CompareLines lines_;
    CompareLineModel* model_ = nullptr;
};

} // namespace osk::ui
