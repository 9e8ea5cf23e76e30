// The model of `DispelTree`: one category of the dispel overview, shown
// (stats/DispelOverview.h): groups, credited units and their spell lines,
// named by their row index as internal id; columns "Unit", "##",
// "Details". The rows point into the shown statistics build.
#pragma once

#include "stats/DispelOverview.h"

#include <QAbstractItemModel>
#include <functional>

namespace osk {
class Statistics;
struct LoadedLog;
} // namespace osk

namespace osk::ui {

class OverviewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // log: null while the log may not be read.
    OverviewModel(Statistics& stats, std::function<const LoadedLog*()> log,
                  QObject* parent = nullptr);

    // "show category" (1..5) over the last build: one reset. 0 shows nothing.
    void showColumn(int column);
    int column() const { return category_.column; }
    const OverviewCategory& category() const { return category_; }

    // The overview's row of an index, -1 for none.
    int32_t rowOf(const QModelIndex& index) const;
    QModelIndex indexOfRow(int32_t row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool shown() const { return category_.column > 0 && log_(); }

    Statistics& stats_;
    std::function<const LoadedLog*()> log_;
    OverviewCategory category_;
};

} // namespace osk::ui
