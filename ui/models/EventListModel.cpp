/*
 * Maps each row through a borrowed index to an event of the loaded log and makes its text, colour
 * and icon on request. The owner changes that index between beginRowsChange and endRowsChange,
 * during which the model reports no rows. Marker and hover hint are kept as row numbers, so they
 * last only until the next change.
 */
#include "ui/models/EventListModel.h"

#include "model/EventQueries.h"
#include "model/LoadedLog.h"
#include "report/EventListCells.h"
#include "ui/CoreText.h"

#include <QColor>
#include <utility>

namespace osk::ui {
namespace {

namespace Col = EventListColumn;

// Takes red from the highest of the three bytes: 0x336699 gives 51, 102, 153.
QColor colourOf(uint32_t rgb) {
    return QColor(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

} // namespace

EventListModel::EventListModel(std::function<const LoadedLog*()> log,
                               const std::vector<uint32_t>& rows,
                               std::function<const Statistics*()> statistics,
                               QList<QIcon> roleIcons, QObject* parent)
    : QAbstractTableModel(parent), log_(std::move(log)), rows_(rows),
      statistics_(std::move(statistics)), roleIcons_(std::move(roleIcons)) {}

// The flag makes rowCount return 0, so a view that asks in the middle of the change does not read
// a half-made index.
void EventListModel::beginRowsChange() {
    beginResetModel();
    changing_ = true;
}

void EventListModel::endRowsChange(std::optional<int32_t> selectionStart) {
    selectionStart_ = selectionStart;
    // The old row numbers may now stand for other events, so they are cleared before endResetModel
    // lets the views read again.
    markedRow_ = -1;
    hoverRow_ = -1;
    hoverHint_.clear();
    changing_ = false;
    endResetModel();
}

void EventListModel::setMarkedRow(int row) {
    if (row == markedRow_) return;
    const int old = std::exchange(markedRow_, row);
    // Both the row that loses the mark and the one that gains it are redrawn; the range test skips
    // -1 and rows that are gone.
    for (int r : {old, row})
        if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, 0), {Qt::DisplayRole});
}

// Sends no signal; the text is picked up when the tool tip of this row is next asked for.
void EventListModel::setHoverHint(int row, const QString& hint) {
    hoverRow_ = row;
    hoverHint_ = hint;
}

std::optional<size_t> EventListModel::eventAt(int row) const {
    if (row < 0 || row >= rowCount()) return std::nullopt;
    return rows_[size_t(row)];
}

int EventListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || changing_ || !log_()) return 0;
    return int(rows_.size());
}

int EventListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Col::count;
}

QVariant EventListModel::data(const QModelIndex& index, int role) const {
    const std::optional<size_t> event = eventAt(index.row());
    const LoadedLog* log = log_();
    // A valid row is not enough: the event number stored in it must also lie within the log's
    // events.
    if (!event || !log || *event >= log->events.size()) return {};
    const pEvent& e = log->events[*event];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(
            eventListCell(*log, e, column, selectionStart_, index.row() == markedRow_));
    case Qt::BackgroundRole:
        if (column == Col::marker) return {};
        return colourOf(eventColour(e));
    case Qt::DecorationRole: {
        if (column != Col::source && column != Col::dest) return {};
        const int image = unitRoleImage(statistics_(), column == Col::source ? e.source : e.dest);
        // A unit whose image number has no icon in the list gets none.
        if (image < 0 || image >= roleIcons_.size()) return {};
        return roleIcons_[image];
    }
    case Qt::ToolTipRole:
        if (index.row() != hoverRow_ || hoverHint_.isEmpty()) return {};
        return hoverHint_;
    case EventIndexRole:
        return qulonglong(*event);
    default:
        return {};
    }
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= Col::count)
        return {};
    return qs(kEventListCaptions[size_t(section)]);
}

} // namespace osk::ui
