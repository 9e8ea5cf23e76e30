/*
 * Presents a table of unit lines to Qt as a tree of two levels, the totals line on top and the
 * other lines as its children. setFill() swaps the whole table in one model reset. From then on
 * index() packs a row number into each internal id, lineOf() turns the id back into a line, and
 * data() makes texts, colours and hints from that line on every request. clickHeader() reorders
 * the rows without a reset and moves the persistent indexes along. Rows exist only while the fill
 * has a totals line and the log callback returns a log.
 */
#include "ui/models/UnitTableModel.h"

#include "model/LoadedLog.h"
#include "model/filter/FilterState.h"
#include "report/CellHint.h"
#include "report/Templates.h"
#include "ui/CoreText.h"
#include "ui/models/StatsDelegates.h"
#include "ui/models/TreeRoles.h"

#include <QColor>

namespace osk::ui {
namespace {

// These colours have no alpha byte, so as an int they stay positive and -1 remains free to mean no
// fill.
constexpr QRgb kTotalsBackground = 0xCCCCFF;
constexpr QRgb kOddRowBackground = 0xDADADA;
constexpr QRgb kAbsorbText = 0x0000FF;

} // namespace

UnitTableModel::UnitTableModel(std::function<const LoadedLog*()> log, const FilterState& filters,
                               const Templates& templates, QObject* parent)
    : QAbstractItemModel(parent), log_(std::move(log)), filters_(filters), templates_(templates) {}

// Dereferences the log without a test, so callers must have passed hasRows() or got a line from
// lineOf() first.
UnitCellContext UnitTableModel::context() const {
    const LoadedLog& log = *log_();
    return {log.spells, log.units, filters_};
}

void UnitTableModel::setFill(UnitTableFill fill) {
    beginResetModel();
    fill_ = std::move(fill);
    // The hint cache is keyed by line address and column. Both may match again in a new fill with
    // other contents, so the key is dropped here.
    hintLine_ = nullptr;
    hintColumn_ = -1;
    endResetModel();
}

void UnitTableModel::clear() {
    setFill({});
}

// Returns 0 without sorting when there are no rows or the column is out of range.
int UnitTableModel::clickHeader(int column) {
    if (!hasRows() || column < 0 || size_t(column) >= fill_.columns.size()) return 0;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // An id only encodes a row number and names another line after the sort. The line addresses
    // are therefore noted before it, to find each cell again.
    std::vector<std::pair<const tRotationLine*, int>> cells;
    for (const QModelIndex& i : before) cells.emplace_back(lineOf(i), i.column());
    const int remembered = clickUnitTableHeader(fill_, column, context());
    QModelIndexList after;
    for (const auto& [line, col] : cells) {
        QModelIndex moved;
        // The totals row keeps its place. Any other line is searched for in the new order: one
        // that moves from row 4 to row 0 changes its id from 5 to 1.
        if (line == fill_.total)
            moved = createIndex(0, col, kTotals);
        else
            for (uint32_t r = 0; r < fill_.rows.size(); ++r)
                if (&fill_.line(r) == line) moved = createIndex(int(r), col, quintptr(r + 1));
        after.push_back(moved);
    }
    // The two lists are matched by position, which is why the loop adds exactly one entry per old
    // index, even an invalid one.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return remembered;
}

const tRotationLine* UnitTableModel::lineOf(const QModelIndex& index) const {
    if (!hasRows() || !index.isValid()) return nullptr;
    const quintptr id = index.internalId();
    // Id 3 is row 2 of the fill. The id is not checked against the row count, so the index must
    // come from the current fill.
    return id == kTotals ? fill_.total : &fill_.line(uint32_t(id - 1));
}

bool UnitTableModel::isTotalsRow(const QModelIndex& index) const {
    return index.isValid() && index.internalId() == kTotals;
}

QModelIndex UnitTableModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasRows() || row < 0 || column < 0 || column >= columnCount()) return {};
    if (!parent.isValid()) return row == 0 ? createIndex(0, column, kTotals) : QModelIndex();
    // Only column 0 of the totals row has children, as Qt's views expect.
    if (parent.internalId() != kTotals || parent.column() != 0 || size_t(row) >= fill_.rows.size())
        return {};
    return createIndex(row, column, quintptr(row + 1));
}

QModelIndex UnitTableModel::parent(const QModelIndex& child) const {
    if (!hasRows() || !child.isValid() || child.internalId() == kTotals) return {};
    return createIndex(0, 0, kTotals);
}

int UnitTableModel::rowCount(const QModelIndex& parent) const {
    // An invalid parent has column -1 and so gets past this test to the top level.
    if (!hasRows() || parent.column() > 0) return 0;
    if (!parent.isValid()) return 1;
    return parent.internalId() == kTotals ? int(fill_.rows.size()) : 0;
}

int UnitTableModel::columnCount(const QModelIndex&) const {
    return int(fill_.columns.size());
}

QString UnitTableModel::cellHint(const QModelIndex& index) const {
    const tRotationLine* line = lineOf(index);
    // The view may ask for the same cell's hint repeatedly, so the text is built only when line or
    // column differ from the last call.
    if (line != hintLine_ || index.column() != hintColumn_) {
        const LoadedLog& log = *log_();
        const int tag = fill_.columns[size_t(index.column())].spec->tag;
        hint_ = QString::fromStdString(
            FillCellHint(templates_, *line, *fill_.total, tag, log.spells, log.units));
        hintLine_ = line;
        hintColumn_ = index.column();
    }
    return hint_;
}

QVariant UnitTableModel::data(const QModelIndex& index, int role) const {
    const tRotationLine* line = lineOf(index);
    if (!line) return {};
    const rstatcolumn& spec = *fill_.columns[size_t(index.column())].spec;
    const bool totals = line->totalLine;
    const LoadedLog& log = *log_();
    // Absorb spells are blue, and italic when the absorb is guessed.
    const uint16_t usage = totals ? 0 : log.spells.usage(line->spell);
    const uint16_t options = totals ? 0 : log.spells.spellParams(line->spell).optionBits;
    // Both masks are 0 for the totals line, which is therefore never blue or italic.
    const bool absorb = (options & SpellOption::IsAbsorb) || (usage & SpellUsage::AuraAmount);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(unitTagCell(*line, spec.tag, context()).text);
    case Qt::TextAlignmentRole:
        return int((spec.leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return QColor::fromRgb(absorb ? kAbsorbText : QRgb(0x000000));
    case Qt::FontRole: {
        // A spell marked only by IsAbsorb is italic. One with AuraAmount is upright unless
        // ForceGuessing is set.
        const bool italic = absorb && (!(usage & SpellUsage::AuraAmount) ||
                                       (options & SpellOption::ForceGuessing));
        return styledFont(totals, italic);
    }
    case CellFillRole:
        if (totals) return int(kTotalsBackground);
        // Rows 1, 3, 5 and so on are shaded; the first line under the totals, row 0, is not.
        return index.row() % 2 == 1 ? int(kOddRowBackground) : -1;
    case LastSiblingRole:
        // The totals row has no siblings, so it counts as the last. Of five lines it is row 4.
        return totals || size_t(index.row()) + 1 == fill_.rows.size();
    case Qt::ToolTipRole:
        if (index.column() < 1) return {};
        return cellHint(index);
    default:
        return {};
    }
}

QVariant UnitTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Headers need only the fill's columns, so captions are given even while the log may not be
    // read.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const rstatcolumn& spec = *fill_.columns[size_t(section)].spec;
    if (role == Qt::DisplayRole) return qs(spec.caption);
    if (role == Qt::TextAlignmentRole)
        return int((spec.leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags UnitTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace osk::ui
