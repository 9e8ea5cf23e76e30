// The model of `StatTree`: the rows of the statistics build the window shows
// (ViewState::stats), named by their row index as internal id; ten columns.
// Texts, styles and the hint of a row are made in data() from
// stats/StatTreeCells and stats/StatTreePaint; the delegate asks for a
// cell's fills at its width. Sorting is core's, on the rows' child lists.
#pragma once

#include "stats/StatTreeCells.h"
#include "stats/StatTreePaint.h"

#include <QAbstractItemModel>
#include <QString>
#include <functional>

namespace osk {
class Statistics;
struct Templates;
} // namespace osk

namespace osk::ui {

struct IconStrips;

class StatTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // What the model reads besides the build: whether the log may be read,
    // the tool bar's states (Stat_MergeAbsorb, Stat_ShowActDps and the focus
    // mode), the templates (the row hint) and the role icons.
    struct Inputs {
        std::function<bool()> readable;
        std::function<bool()> mergeAbsorbs;
        std::function<bool()> actDps;
        std::function<bool()> focusBoth;
        const Templates& templates;
        const IconStrips& icons;
    };
    StatTreeModel(Statistics& stats, Inputs inputs, QObject* parent = nullptr);

    // No rows from the moment a load starts replacing the log until the
    // next build is shown.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }
    // A build was made: its rows, sorted on the current sort (one reset).
    void reload();
    // A header click: another column sorts ascending, the sort column
    // reverses; the rows keep their persistent indexes.
    void clickHeader(int column);
    int sortColumn() const { return sortColumn_; }
    bool ascending() const { return ascending_; }
    // The captions follow Stat_MergeAbsorb and Stat_ShowActDps; the rates
    // follow Stat_ShowActDps.
    void captionsChanged();
    void repaintAll();

    // The statistics row of an index, -1 for none; and back.
    int32_t rowOf(const QModelIndex& index) const;
    QModelIndex indexOfRow(int32_t row, int column = 0) const;
    StatCellFills fillsOf(const QModelIndex& index, int32_t width) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const Statistics* shown() const;
    StatCellOptions cellOptions() const { return {inputs_.actDps()}; }
    void sortRows();
    // The hint of a unit row's name cell, filled only when the row changes.
    QString rowHint(int32_t row) const;

    Statistics& stats_;
    Inputs inputs_;
    bool suspended_ = true;
    int sortColumn_ = 1; // "Damages Done", ascending: the largest first
    bool ascending_ = true;
    mutable int32_t hintRow_ = -1;
    mutable QString hint_;
};

} // namespace osk::ui
