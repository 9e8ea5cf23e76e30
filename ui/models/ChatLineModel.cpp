/*
 * Serves chat lines straight from the log that a callback hands out. Row count, texts and line
 * pointers go through one accessor, which asks for the log again on each call and yields nothing
 * while the model is frozen.
 */
#include "ui/models/ChatLineModel.h"

#include "ui/CoreText.h"

#include <QColor>
#include <algorithm>

namespace osk::ui {

ChatLineModel::ChatLineModel(ReadableLog log, QObject* parent)
    : QAbstractListModel(parent), log_(std::move(log)) {}

const std::vector<pChatEvent>* ChatLineModel::lines() const {
    if (frozen_) return nullptr;
    const LoadedLog* log = log_ ? log_() : nullptr;
    return log ? &log->chatLines : nullptr;
}

void ChatLineModel::reload() {
    beginResetModel();
    endResetModel();
}

void ChatLineModel::freeze() {
    beginResetModel();
    frozen_ = true;
    endResetModel();
}

void ChatLineModel::thaw() {
    beginResetModel();
    frozen_ = false;
    endResetModel();
}

const pChatEvent* ChatLineModel::line(const QModelIndex& index) const {
    const auto* all = lines();
    // A row number from another model, such as a proxy, could mean a different line, so a foreign
    // index gives null.
    if (!all || !index.isValid() || index.model() != this || size_t(index.row()) >= all->size())
        return nullptr;
    return &(*all)[size_t(index.row())];
}

int ChatLineModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    const auto* all = lines();
    return all ? int(std::min<size_t>(all->size(), INT32_MAX)) : 0;
}

QVariant ChatLineModel::data(const QModelIndex& index, int role) const {
    const pChatEvent* chat = line(index);
    if (!chat) return {};
    switch (role) {
    case Qt::DisplayRole:
        return qs(chat->text);
    case Qt::ForegroundRole: {
        const std::optional<TimeWindow> window = window_ ? window_() : std::nullopt;
        // Both ends count as inside: for a window of 100 to 200, time 200 keeps the default colour
        // and 201 turns grey.
        if (window && (chat->time < window->start || chat->time > window->end))
            return QColor(QRgb(kOutsideWindow));
        return {};
    }
    default:
        return {};
    }
}

} // namespace osk::ui
