/*
 * Reads names and check marks from the view's filter state on each call and keeps no copy. A box
 * click goes to that state together with the current scope; setData sends no dataChanged itself,
 * so new marks are announced through repaintAll, and added or removed rows through reload.
 */
#include "ui/models/CustomFilterModel.h"

#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "ui/models/TreeRoles.h"

namespace osk::ui {

CustomFilterModel::CustomFilterModel(ViewState& view, std::function<bool()> readable,
                                     QObject* parent)
    : QAbstractTableModel(parent), view_(view), readable_(std::move(readable)) {}

void CustomFilterModel::reload() {
    beginResetModel();
    endResetModel();
}

void CustomFilterModel::repaintAll() {
    // With no rows there is no valid corner index to send, hence the test.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

int CustomFilterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(view_.filters.rows().size());
}

int CustomFilterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant CustomFilterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const size_t row = size_t(index.row());
    const CustomFilterRow& r = view_.filters.rows()[row];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(r.filter->name);
    case Qt::CheckStateRole:
        return r.checked ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        return styledFont(false, r.filter->isDefault == 1);
    case Qt::ToolTipRole:
        // Filter and spell names are escaped in the description.
        if (!readable_()) return {};
        return QString::fromStdString(view_.filters.rowHint(row, view_.log().spells));
    default:
        return {};
    }
}

bool CustomFilterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The readable test is repeated here because setData can be called without asking flags first.
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount() ||
        !readable_())
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // Model rows and filter rows share one numbering, so the row is passed on unchanged.
    view_.filters.setRowChecked(view_.filterScope(), size_t(index.row()), checked);
    return true;
}

Qt::ItemFlags CustomFilterModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // While the log may not be read the row stays enabled and selectable, but its box takes no
    // clicks.
    return readable_() ? f | Qt::ItemIsUserCheckable : f;
}

} // namespace osk::ui
