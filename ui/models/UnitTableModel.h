// The model of `UnitStatTree`: the fill of one panel mode over the unit
// lines (stats/UnitTable.h): the totals line as the one top-level row, the
// mode's lines below it in the fill's order, one column per record of the
// mode's table. Texts, numbers, colours and cell hints are made in data();
// the fill holds only row indexes.
#pragma once

#include "stats/UnitTable.h"

#include <QAbstractItemModel>
#include <QString>
#include <functional>

namespace osk {
struct LoadedLog;
class FilterState;
struct Templates;
} // namespace osk

namespace osk::ui {

class UnitTableModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // log: the loaded log (its spells, units and spell parameters), null
    // while it may not be read.
    UnitTableModel(std::function<const LoadedLog*()> log, const FilterState& filters,
                   const Templates& templates, QObject* parent = nullptr);

    // A new fill (one reset), or none.
    void setFill(UnitTableFill fill);
    void clear();
    const UnitTableFill& fill() const { return fill_; }
    // A header click, sorted in core; returns the column the mode remembers.
    int clickHeader(int column);

    // The line of an index (the totals line for the top row), null for none.
    const tRotationLine* lineOf(const QModelIndex& index) const;
    bool isTotalsRow(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Internal ids: 0 the totals row, n + 1 the fill's row n.
    static constexpr quintptr kTotals = 0;
    bool hasRows() const { return fill_.total && log_(); }
    UnitCellContext context() const;
    QString cellHint(const QModelIndex& index) const;

    std::function<const LoadedLog*()> log_;
    const FilterState& filters_;
    const Templates& templates_;
    UnitTableFill fill_;
    // The last cell hint: made again only for another cell.
    mutable const tRotationLine* hintLine_ = nullptr;
    mutable int hintColumn_ = -1;
    mutable QString hint_;
};

} // namespace osk::ui
