/*
 * Holds the list of compare lines and carries out the commands of its menu. The model shows the
 * same list, so a command that changes lines_ calls listChanged() to reload it, and asks for a
 * repaint of the graph where lines already drawn may be affected. buildTree() has to run before
 * the menu commands, as it creates the tree and sets the line dialog.
 */
#include "ui/CompareTool.h"

#include "graph/CompareCapture.h"
#include "graph/rGraph.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "persist/Prefs.h"
#include "ui/MenuActions.h"
#include "ui/TForm6.h"
#include "ui/WaitCursor.h"
#include "ui/models/CompareLineModel.h"
#include "ui/models/TreeDelegates.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>
#include <chrono>
#include <random>

namespace osk::ui {

CompareTool::CompareTool(CompareToolContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {
    model_ = new CompareLineModel(lines_, this);
    // Ticking a line changes no row of the list, so the graph is repainted without a reload.
    connect(model_, &CompareLineModel::checkedChanged, this, [this] { context_.repaintGraph(); });
}

QTreeView* CompareTool::buildTree(QWidget* parent) {
    CompareTree = new QTreeView(parent);
    CompareTree->setObjectName("CompareTree");
    CompareTree->setHeaderHidden(true);
    CompareTree->setRootIsDecorated(false);
    CompareTree->setUniformRowHeights(true);
    CompareTree->setModel(model_);
    CompareTree->setItemDelegate(new LeftBarDelegate(CompareTree));
    // Overwrites whatever was set before, so another line dialog has to be assigned after
    // buildTree().
    lineDialog = lineDialogOver(CompareTree->window());

    MenuCompare = popupMenu(CompareTree, "MenuCompare");
    AddRaidGfx1 = namedAction(MenuCompare, "AddRaidGfx1", "AddRaidLine");
    EditLine1 = namedAction(MenuCompare, "EditLine1", "EditLine");
    Supprimer1 = namedAction(MenuCompare, "Supprimer1", "Remove");
    Clear1 = namedAction(MenuCompare, "Clear1", "ClearList");
    MenuCompare->addSeparator();
    Load1 = namedAction(MenuCompare, "Load1", "Load");
    Save1 = namedAction(MenuCompare, "Save1", "Save");
    connect(AddRaidGfx1, &QAction::triggered, this, &CompareTool::addRaidLine);
    connect(EditLine1, &QAction::triggered, this, &CompareTool::editLine);
    connect(Supprimer1, &QAction::triggered, this, &CompareTool::removeLine);
    connect(Clear1, &QAction::triggered, this, &CompareTool::clearList);
    connect(Load1, &QAction::triggered, this, &CompareTool::loadFile);
    connect(Save1, &QAction::triggered, this, &CompareTool::saveFile);
    return CompareTree;
}

// Also gives -1 before the tree is built and when the row lies past the end of lines_, so callers
// can use any other result as an index without a check.
int CompareTool::focusedRow() const {
    const QModelIndex current = CompareTree ? CompareTree->currentIndex() : QModelIndex();
    return current.isValid() && size_t(current.row()) < lines_.size() ? current.row() : -1;
}

void CompareTool::listChanged(bool repaintGraph) {
    model_->reload();
    if (repaintGraph) context_.repaintGraph();
}

void CompareTool::addRaidLine() {
    const Graph* graph = context_.graph();
    const LoadedLog* log = context_.log();
    if (context_.app.busy || !graph || !log) return;
    // Seeded from the clock at every command, as the colours are meant to
    // differ from one command to the next.
    std::mt19937 random(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    // Unchecked lines change nothing on the graph.
    if (addRaidLines(*graph, log->timeBase, lines_, context_.prefs.showLineDialog, lineDialog,
                     random) > 0)
        listChanged(false);
}

void CompareTool::editLine() {
    const int row = focusedRow();
    if (row < 0) return;
    editCompareLine(lines_[size_t(row)], context_.prefs.showLineDialog, lineDialog);
    listChanged(true);
    // Puts the focus back on the edited line after the reload, so that a second command acts on
    // the same line.
    CompareTree->setCurrentIndex(model_->index(row));
}

void CompareTool::removeLine() {
    const int row = focusedRow();
    if (row < 0) return;
    lines_.erase(lines_.begin() + row);
    listChanged(true);
}

void CompareTool::clearList() {
    lines_.clear();
    listChanged(true);
}

void CompareTool::loadFile() {
    // The size before the call is compared with the size after it, so a cancelled dialog leaves
    // the tree alone.
    const size_t before = lines_.size();
    loadCompareLines(lines_, context_.prefs, context_.host);
    // A file cut short may have added lines before it failed.
    if (lines_.size() != before) listChanged(false);
}

void CompareTool::saveFile() {
    const std::optional<std::string> file =
        chooseCompareSaveFile(lines_, context_.prefs, context_.host);
    if (!file) return;
    // The lambda limits the life of the wait cursor to the write, so the normal cursor is back
    // before a message box can open.
    const bool saved = [&] {
        const WaitCursor wait;
        return saveCompareLines(*file, lines_, context_.prefs);
    }();
    if (!saved) context_.host.message(compareWriteFailed(*file));
}

bool CompareTool::appendFile(const std::string& path, bool checked) {
    const size_t before = lines_.size();
    const bool read = readCompareFile(path, lines_).has_value();
    for (size_t i = before; i < lines_.size(); ++i) lines_[i].checked = checked;
    listChanged(checked && lines_.size() != before);
    return read;
}

} // namespace osk::ui
