/*
 * Shows a borrowed vector of strings as flat list rows; nothing here watches that vector, so
 * whoever changes it must call reload afterwards.
 */
#include "ui/models/BlacklistModel.h"

#include "ui/CoreText.h"

namespace osk::ui {

BlacklistModel::BlacklistModel(const std::vector<std::string>& entries, QObject* parent)
    : QAbstractListModel(parent), entries_(entries) {}

void BlacklistModel::reload() {
    beginResetModel();
    endResetModel();
}

int BlacklistModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant BlacklistModel::data(const QModelIndex& index, int role) const {
    // The bounds test covers an index made before the vector shrank.
    if (!index.isValid() || size_t(index.row()) >= entries_.size() || role != Qt::DisplayRole)
        return {};
    return qs(entries_[size_t(index.row())]);
}

} // namespace osk::ui
