// The model of one of the three filter trees, `FilterTree` (tags),
// `SpellTree` and `EventTree`: a flat list over the rows of the core
// FilterTree. The spell and event-kind rows are shown sorted by name (an
// index vector made in core), without the rows the spell search hides. The
// spell tree has a second column of usage bars. A box click goes to the
// filter state, which applies the filters.
#pragma once

#include "model/filter/FilterTree.h"

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <vector>

namespace osk {
class ViewState;
}

namespace osk::ui {

class FilterTreeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Which : uint8_t { Tags, Spells, Kinds };

    FilterTreeModel(ViewState& view, Which which, std::function<bool()> readable,
                    QObject* parent = nullptr);

    // The rows were added, removed or hidden: the order is made again and
    // the view reset. While suspended the tree shows no rows.
    void reload();
    void setSuspended(bool suspended);
    // States changed (an apply): every row repainted.
    void repaintAll();

    // The core row of a model row.
    uint32_t coreRow(int row) const { return visible_[size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const FilterTree& tree() const;
    bool usable() const { return !suspended_ && readable_(); }
    std::string nameOf(int32_t id) const;

    ViewState& view_;
    Which which_;
    std::function<bool()> readable_;
    bool suspended_ = false;
    std::vector<uint32_t> order_;   // every core row, in display order
    std::vector<uint32_t> visible_; // the shown ones among them
};

} // namespace osk::ui
