// The model of `CustomFilterTree`: one checkable row per filter of the
// filter state, the default filter ("DefautFilter") first and in italics.
// A checked row is an active filter; (un)checking applies the filters. The
// hover hint is the filter's description without links.
#pragma once

#include <QAbstractTableModel>
#include <functional>

namespace osk {
class ViewState;
}

namespace osk::ui {

class CustomFilterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // readable: the log may be read; while it may not, the rows are neither
    // checked nor described (both read the log's events or spells).
    CustomFilterModel(ViewState& view, std::function<bool()> readable, QObject* parent = nullptr);

    // Rows were added, renamed or deleted.
    void reload();
    // Check marks changed (an apply).
    void repaintAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ViewState& view_;
    std::function<bool()> readable_;
};

} // namespace osk::ui
