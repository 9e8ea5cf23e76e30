/*
 * Exposes the rows of a statistics build as a Qt tree, with each index carrying the row's flat
 * position as its internal id. Access to the build goes through one gate, shown(), so the tree is
 * empty while a load is running, the log is unreadable or no build exists. A load suspends the
 * model, and reload() lifts the suspension and sorts the new rows. Sorting rearranges siblings but
 * leaves flat positions alone, which is what lets selections and expanded rows survive a header
 * click.
 */
#include "ui/models/StatTreeModel.h"

#include "report/StatsTemplate.h"
#include "report/Templates.h"
#include "stats/Statistics.h"
#include "ui/CoreText.h"
#include "ui/IconIndex.h"
#include "ui/IconStrips.h"
#include "ui/models/TreeRoles.h"

#include <QColor>
#include <QSize>

namespace osk::ui {
namespace {

// Group rows are taller than unit rows.
constexpr int kGroupRowHeight = 30;

} // namespace

StatTreeModel::StatTreeModel(Statistics& stats, Inputs inputs, QObject* parent)
    : QAbstractItemModel(parent), stats_(stats), inputs_(std::move(inputs)) {}

// The order matters: a suspended model answers null without consulting the log callback or the
// build.
const Statistics* StatTreeModel::shown() const {
    if (suspended_ || !inputs_.readable() || !stats_.built) return nullptr;
    return &stats_;
}

void StatTreeModel::setSuspended(bool suspended) {
    beginResetModel();
    suspended_ = suspended;
    // The cached hint belongs to a row number of the old build, and the same number may name
    // another unit in the next.
    hintRow_ = -1;
    endResetModel();
}

void StatTreeModel::reload() {
    beginResetModel();
    // Cleared before shown() is asked; otherwise shown() would return null and the new rows would
    // stay unsorted.
    suspended_ = false;
    hintRow_ = -1;
    if (shown()) sortRows();
    endResetModel();
}

void StatTreeModel::sortRows() {
    sortStatRows(stats_, sortColumn_, ascending_, cellOptions());
}

void StatTreeModel::clickHeader(int column) {
    if (column < 0 || column >= StatColumn::count) return;
    // From column 1 ascending, a click on 1 gives 1 descending, and a click on 4 then gives 4
    // ascending. The choice is stored even when nothing is shown, and reload() applies it to the
    // next build.
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    if (!shown()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after layoutAboutToBeChanged, since views may create persistent indexes of their own in
    // answer to that signal.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<int32_t, int>> rows;
    rows.reserve(size_t(before.size()));
    for (const QModelIndex& i : before) rows.emplace_back(rowOf(i), i.column());
    sortRows();
    // Built only after the sort, because indexOfRow reads the new rowInParent. Both lists keep the
    // same order, as changePersistentIndexList pairs them entry by entry; a row moved from second
    // to fifth child keeps its id and gets index row 4.
    QModelIndexList after;
    after.reserve(before.size());
    for (const auto& [row, column] : rows) after.push_back(indexOfRow(row, column));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void StatTreeModel::captionsChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, StatColumn::count - 1);
    repaintAll();
}

// Every shown row's cells changed (a focus, a caption option).
void StatTreeModel::repaintAll() {
    const Statistics* s = shown();
    if (!s) return;
    // One signal per row, because a dataChanged range may only span siblings under one parent, and
    // flat neighbours can have different parents.
    for (size_t row = 0; row < s->rows.size(); ++row) {
        const QModelIndex first = indexOfRow(int32_t(row), 0);
        emit dataChanged(first, first.siblingAtColumn(StatColumn::count - 1));
    }
}

int32_t StatTreeModel::rowOf(const QModelIndex& index) const {
    return index.isValid() ? int32_t(index.internalId()) : -1;
}

// Turns a flat position back into Qt's form: the sibling number comes from the row itself, the id
// is the position. Anything out of range, such as the parent -1 of the root level, yields the
// invalid index.
QModelIndex StatTreeModel::indexOfRow(int32_t row, int column) const {
    const Statistics* s = shown();
    if (!s || row < 0 || size_t(row) >= s->rows.size()) return {};
    return createIndex(int(s->rows[size_t(row)].rowInParent), column, quintptr(row));
}

// The fills come back in pixels, so the width must be that of the cell being painted; with no
// build or no index there are none.
StatCellFills StatTreeModel::fillsOf(const QModelIndex& index, int32_t width) const {
    const Statistics* s = shown();
    if (!s || !index.isValid()) return {};
    return statCellFills(*s, rowOf(index), index.column(), width, inputs_.focusBoth());
}

QModelIndex StatTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Statistics* s = shown();
    if (!s || row < 0 || column < 0 || column >= StatColumn::count) return {};
    const int32_t p = parent.isValid() ? rowOf(parent) : -1;
    // Only cells of column 0 have children, the usual Qt convention that rowCount follows too.
    if (parent.isValid() && parent.column() != 0) return {};
    if (uint32_t(row) >= s->childCount(p)) return {};
    return createIndex(row, column, quintptr(s->child(p, uint32_t(row))));
}

QModelIndex StatTreeModel::parent(const QModelIndex& child) const {
    const Statistics* s = shown();
    if (!s || !child.isValid()) return {};
    return indexOfRow(s->rows[size_t(rowOf(child))].parent, 0);
}

int StatTreeModel::rowCount(const QModelIndex& parent) const {
    const Statistics* s = shown();
    if (!s || parent.column() > 0) return 0;
    return int(s->childCount(parent.isValid() ? rowOf(parent) : -1));
}

int StatTreeModel::columnCount(const QModelIndex&) const {
    return StatColumn::count;
}

// Filling the template is done once per row and kept, since a view may ask for the same tooltip
// repeatedly. The row must be valid in the current build: data() has checked that, and this
// function does not check again.
QString StatTreeModel::rowHint(int32_t row) const {
    if (row != hintRow_) {
        const StatRow& r = stats_.rows[size_t(row)];
        hint_ = QString::fromStdString(FillStatsTemplate(inputs_.templates.hintStats, stats_,
                                                         r.instance,
                                                         int(statRowView(stats_, row))));
        hintRow_ = row;
    }
    return hint_;
}

QVariant StatTreeModel::data(const QModelIndex& index, int role) const {
    const Statistics* s = shown();
    if (!s || !index.isValid()) return {};
    const int32_t row = rowOf(index);
    const int column = index.column();
    const bool group = s->rows[size_t(row)].kind == StatRow::Kind::Group;
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(statCellText(*s, row, column, cellOptions()));
    case Qt::TextAlignmentRole:
        return int((statColumnRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const StatCellStyle st = statCellStyle(*s, row, column, inputs_.mergeAbsorbs());
        return QColor::fromRgb(st.grey ? QRgb(StatColour::greyText) : QRgb(0x000000));
    }
    case Qt::FontRole: {
        const StatCellStyle st = statCellStyle(*s, row, column, inputs_.mergeAbsorbs());
        return styledFont(st.bold, st.italic);
    }
    case Qt::DecorationRole: {
        // Only unit names carry a role icon; a negative roleImage means none, and image 2 picks
        // icon kIconTank + 2.
        if (column != StatColumn::name || group) return {};
        const int image = statCellStyle(*s, row, column, false).roleImage;
        // Role images 0 tank, 1 healer, 2 damage dealer follow the raid marks.
        return image >= 0 ? QVariant(inputs_.icons.unit(kIconTank + image)) : QVariant();
    }
    case Qt::ToolTipRole:
        if (column != StatColumn::name || group) return {};
        return rowHint(row);
    case Qt::SizeHintRole:
        // Only the height is set, the width staying -1. Other rows return nothing, so the delegate
        // works out their size.
        return group ? QVariant(QSize(-1, kGroupRowHeight)) : QVariant();
    default:
        return {};
    }
}

QVariant StatTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= StatColumn::count) return {};
    // The caption depends on tool bar states read at each call, so a view shows a change only once
    // captionsChanged() has announced it.
    if (role == Qt::DisplayRole) {
        const std::string_view caption =
            statColumnCaption(section, {inputs_.mergeAbsorbs(), inputs_.actDps()});
        return qs(caption);
    }
    if (role == Qt::TextAlignmentRole)
        return int((statColumnRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags StatTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace osk::ui
