#include "ui/models/BlacklistModel.h"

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
    if (!index.isValid() || size_t(index.row()) >= entries_.size() || role != Qt::DisplayRole)
        return {};
    const std::string& entry = entries_[size_t(index.row())];
    return QString::fromUtf8(entry.data(), qsizetype(entry.size()));
}

} // namespace osk::ui
