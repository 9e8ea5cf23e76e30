// The model of `unitTree`: the visible rows of the core unit tree, three
// levels, named by the node id of core (UnitTreeNode::id) as internal id.
// Texts, colours and images are made in data() from stats/UnitTreeCells;
// nothing is stored per row. A box click and a drop go to the view state's
// commands.
#pragma once

#include "model/UnitTree.h"

#include <QAbstractItemModel>
#include <functional>

namespace osk {
class ViewState;
}

namespace osk::ui {

struct IconStrips;

class UnitTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // readable: the log may be read (TForm1::readableLog() is not null);
    // focusBoth: the focus mode button is down.
    UnitTreeModel(ViewState& view, std::function<bool()> readable, const IconStrips& icons,
                  std::function<bool()> focusBoth, QObject* parent = nullptr);

    // While suspended the tree has no rows: from the moment a load or a
    // live update starts rebuilding the core tree until it is rebuilt.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }
    // The rows were laid out again (order or visibility): one reset.
    void reload();
    // Check states, marks or texts changed: every row repainted.
    void repaintAll();

    UnitTreeNode nodeOf(const QModelIndex& index) const;
    // The index of a visible node; invalid for the root or a hidden node.
    QModelIndex indexOf(UnitTreeNode node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Player entries can be dragged onto other player entries of this model
    // only.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    const UnitTree* tree() const;
    bool isPlayerEntry(UnitTreeNode node) const;
    // The dragged entry of our own mime data, or -1.
    int64_t draggedEntry(const QMimeData* data) const;

    ViewState& view_;
    std::function<bool()> readable_;
    const IconStrips& icons_;
    std::function<bool()> focusBoth_;
    bool suspended_ = true;
};

} // namespace osk::ui
