/*
 * Presents a core list, held by reference, as a flat Qt table. Reads go straight to the list and
 * nothing is cached here, so what the view knows depends on notifications. Sorting and appending
 * therefore run through this model, which wraps them in the matching signals, while an edit made
 * elsewhere has to be reported through rowChanged.
 */
#include "ui/models/RegisteredListModel.h"

#include "ui/CoreText.h"
#include "ui/models/TreeRoles.h"

#include <QColor>

namespace osk::ui {

RegisteredListModel::RegisteredListModel(RegisteredList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int RegisteredListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(list_.rowCount());
}

int RegisteredListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(list_.headers().size());
}

QVariant RegisteredListModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes that are invalid, out of range, nested or from another model, so the row can
    // be used unchecked below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const size_t row = size_t(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(list_.cell(row, index.column()));
    case Qt::FontRole:
        return styledFont(
            index.column() == RegisteredList::kNameColumn && list_.nameStyle(row).bold, false);
    case Qt::ForegroundRole:
        if (index.column() == RegisteredList::kNameColumn) {
            // Colour 0 means none is set; the empty value returned then leaves the view its
            // palette's text colour.
            const uint32_t colour = list_.nameStyle(row).colour;
            if (colour != 0) return QColor(QRgb(colour));
        }
        return {};
    default:
        return {};
    }
}

QVariant RegisteredListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        size_t(section) >= list_.headers().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::string_view header = list_.headers()[size_t(section)];
    return qs(header);
}

void RegisteredListModel::headerClicked(int column) {
    beginResetModel();
    list_.headerClicked(column);
    endResetModel();
}

void RegisteredListModel::addRow(int32_t id) {
    // Taken before the list grows: with 3 rows, the insertion is announced at row 3.
    const int row = int(list_.rowCount());
    beginInsertRows({}, row, row);
    list_.addRow(id);
    endInsertRows();
}

void RegisteredListModel::rowChanged(int row) {
    if (row < 0 || size_t(row) >= list_.rowCount()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Outside the list the answer is 0, not an error.
int32_t RegisteredListModel::idOfRow(int row) const {
    return row >= 0 && size_t(row) < list_.rowCount() ? list_.rowIds()[size_t(row)] : 0;
}

} // namespace osk::ui
