/*
 * Serves one category of the dispel overview to a Qt tree view. showColumn builds the category
 * inside a model reset; the index functions then translate between Qt's addressing by parent and
 * sibling number and the flat row vector, whose position each index carries as its internal id.
 * Texts and styles are computed on request in data(). While no category is chosen or the log
 * callback returns null, the model has no rows.
 */
#include "ui/models/OverviewModel.h"

#include "model/LoadedLog.h"
#include "stats/Statistics.h"
#include "ui/models/StatsDelegates.h"
#include "ui/models/TreeRoles.h"

namespace osk::ui {

OverviewModel::OverviewModel(Statistics& stats, std::function<const LoadedLog*()> log,
                             QObject* parent)
    : QAbstractItemModel(parent), stats_(stats), log_(std::move(log)) {}

// Existing indexes carry positions in the old row vector, so the category is replaced only between
// the begin and end of a reset, which makes views drop them.
void OverviewModel::showColumn(int column) {
    beginResetModel();
    category_ = stats_.built ? showCategory(stats_, column) : OverviewCategory{};
    endResetModel();
}

int32_t OverviewModel::rowOf(const QModelIndex& index) const {
    return index.isValid() ? int32_t(index.internalId()) : -1;
}

// The index needs the place among siblings, the id the flat position: flat row 7 with rowInParent
// 2 becomes row 2 with id 7.
QModelIndex OverviewModel::indexOfRow(int32_t row) const {
    if (!shown() || row < 0 || size_t(row) >= category_.rows.size()) return {};
    return createIndex(int(category_.rows[size_t(row)].rowInParent), 0, quintptr(row));
}

QModelIndex OverviewModel::index(int row, int column, const QModelIndex& parent) const {
    if (!shown() || row < 0 || column < 0 || column >= OverviewColumn::columns) return {};
    if (parent.isValid() && parent.column() != 0) return {};
    // -1 stands for the invisible root, so the same two lookups serve top-level and nested rows.
    const int32_t p = parent.isValid() ? rowOf(parent) : -1;
    if (uint32_t(row) >= category_.childCount(p)) return {};
    return createIndex(row, column, quintptr(category_.child(p, uint32_t(row))));
}

// A negative parent fails the range test in indexOfRow and so comes back as the invalid index,
// Qt's sign for the root.
QModelIndex OverviewModel::parent(const QModelIndex& child) const {
    if (!shown() || !child.isValid()) return {};
    return indexOfRow(category_.rows[size_t(rowOf(child))].parent);
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
    if (!shown() || parent.column() > 0) return 0;
    return int(category_.childCount(parent.isValid() ? rowOf(parent) : -1));
}

int OverviewModel::columnCount(const QModelIndex&) const {
    return OverviewColumn::columns;
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    if (!shown() || !index.isValid()) return {};
    const int32_t row = rowOf(index);
    switch (role) {
    case Qt::DisplayRole:
        // shown() has just found log_() non-null, which this dereference relies on.
        return QString::fromStdString(
            overviewCellText(category_, stats_, log_()->spells, row, index.column()));
    case Qt::FontRole: {
        const OverviewCellStyle s = overviewCellStyle(category_, stats_, row, index.column());
        return styledFont(s.bold, s.italic);
    }
    case CellFillRole:
        return overviewCellStyle(category_, stats_, row, index.column()).background;
    case StripRole:
        return overviewCellStyle(category_, stats_, row, index.column()).strip;
    case Qt::TextAlignmentRole:
        return int((index.column() == OverviewColumn::count ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString(overviewColumnCaption(section));
}

Qt::ItemFlags OverviewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace osk::ui
