// The model of `TimeTree`: one row per boss encounter of the analysis, two
// columns (the text; the active players). The colours of the
// encounter come from stats/TimeTreeRows; the selected row is the
// selection's time node.
#pragma once

#include <QAbstractTableModel>
#include <functional>

namespace osk {
class ViewState;
}

namespace osk::ui {

class TimeTreeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TimeTreeModel(ViewState& view, std::function<bool()> readable, QObject* parent = nullptr);

    void setSuspended(bool suspended);
    void reload();
    // The selected row changed.
    void repaintAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool usable() const { return !suspended_ && readable_(); }

    ViewState& view_;
    std::function<bool()> readable_;
    bool suspended_ = true;
};

} // namespace osk::ui
