/*
 * Presents the caller's compare lines as checkable rows and writes box clicks straight back into
 * them. A click runs through setData, which changes the line, then notifies the views and last the
 * listeners of checkedChanged. Changes made to the list elsewhere need a reload.
 */
#include "ui/models/CompareLineModel.h"

#include "ui/CoreText.h"
#include "ui/models/TreeRoles.h"

namespace osk::ui {

CompareLineModel::CompareLineModel(CompareLines& lines, QObject* parent)
    : QAbstractListModel(parent), lines_(lines) {}

void CompareLineModel::reload() {
    beginResetModel();
    endResetModel();
}

int CompareLineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant CompareLineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= lines_.size()) return {};
    const tCompareLineArray& line = lines_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return qs(line.name);
    case Qt::CheckStateRole:
        return line.checked ? Qt::Checked : Qt::Unchecked;
    case ClassBarRole:
        // Drops the top byte, so 0xFF123456 becomes 0x123456 and the int is never negative.
        return int(line.colour & 0xFFFFFFu);
    default:
        return {};
    }
}

bool CompareLineModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || size_t(index.row()) >= lines_.size())
        return false;
    tCompareLineArray& line = lines_[size_t(index.row())];
    const bool checked = value.toInt() == Qt::Checked;
    // Setting the state a line already has counts as success but sends no signal, which spares a
    // repaint.
    if (line.checked == checked) return true;
    line.checked = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkedChanged();
    return true;
}

Qt::ItemFlags CompareLineModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
           Qt::ItemNeverHasChildren;
}

} // namespace osk::ui
