/*
 * Shows the visible nodes of the core unit tree through Qt's item model interface, keeping no rows
 * of its own. Every index carries a node id, which nodeOf() decodes; the tree itself then answers
 * for children, parents and row numbers. All access goes through tree(), which is null while the
 * model is suspended or the log unreadable, and the model is then empty. Box clicks and drops are
 * passed to the view state. Views learn of changes through setSuspended() and reload(), which
 * reset the model, and repaintAll(), which keeps the rows.
 */
#include "ui/models/UnitTreeModel.h"

#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "stats/UnitTreeCells.h"
#include "ui/IconIndex.h"
#include "ui/IconStrips.h"
#include "ui/models/TreeRoles.h"

#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace osk::ui {
namespace {

using L = UnitTreeNode::Level;

constexpr const char* kEntryMime = "application/x-ostrakon-player-entry";

// The two states set by the program. Their boxes are told apart from the user's through
// AutoCheckRole.
bool pressedState(uint8_t s) {
    return s == CheckState::autoUnchecked || s == CheckState::autoChecked;
}

// A negative value becomes an empty variant, which leaves the colour to the view; 0 is a real
// colour, black.
QVariant colourOr(int32_t rgb) {
    return rgb < 0 ? QVariant() : QVariant(QColor::fromRgb(QRgb(rgb)));
}

} // namespace

UnitTreeModel::UnitTreeModel(ViewState& view, std::function<bool()> readable,
                             const IconStrips& icons, std::function<bool()> focusBoth,
                             QObject* parent)
    : QAbstractItemModel(parent), view_(view), readable_(std::move(readable)), icons_(icons),
      focusBoth_(std::move(focusBoth)) {}

// Asked anew in each method instead of being kept, because either condition can change between two
// calls.
const UnitTree* UnitTreeModel::tree() const {
    if (suspended_ || !readable_()) return nullptr;
    return &view_.log().analysis.unitTree;
}

void UnitTreeModel::setSuspended(bool suspended) {
    beginResetModel();
    // The flag changes between the two reset calls, since it decides whether tree() gives any rows
    // at all.
    suspended_ = suspended;
    endResetModel();
}

void UnitTreeModel::reload() {
    // Nothing is changed in between: the reset alone makes the views drop their indexes and ask
    // for the rows again.
    beginResetModel();
    endResetModel();
}

void UnitTreeModel::repaintAll() {
    const UnitTree* t = tree();
    if (!t) return;
    // Group rows and, below each, its visible entries and their instances.
    emit dataChanged(index(0, 0), index(int(t->groups.size()) - 1, 0));
    // One dataChanged signal can cover only siblings under one parent, so each group's entries and
    // each entry's instances need their own.
    for (int g = 0; g < int(t->groups.size()); ++g) {
        const QModelIndex group = index(g, 0);
        const int n = rowCount(group);
        // Without visible entries the last index would be row -1, which is invalid.
        if (n == 0) continue;
        emit dataChanged(index(0, 0, group), index(n - 1, 0, group));
        for (int r = 0; r < n; ++r) {
            const QModelIndex entry = index(r, 0, group);
            const int m = rowCount(entry);
            if (m > 0) emit dataChanged(index(0, 0, entry), index(m - 1, 0, entry));
        }
    }
}

// An invalid index gives a default node, which stands for the root wherever a parent is passed in.
UnitTreeNode UnitTreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? UnitTreeNode::fromId(uint32_t(index.internalId())) : UnitTreeNode{};
}

QModelIndex UnitTreeModel::indexOf(UnitTreeNode node) const {
    const UnitTree* t = tree();
    if (!t || node.level == L::root) return {};
    // Hidden nodes have no row, so visibility is tested before visibleRow() is asked.
    if (node.level == L::entry && !t->entries[node.index].visible) return {};
    if (node.level == L::instance && !t->instances[node.index].visible) return {};
    return createIndex(int(t->visibleRow(node)), 0, quintptr(node.id()));
}

QModelIndex UnitTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const UnitTree* t = tree();
    if (!t || row < 0 || column != 0) return {};
    const UnitTreeNode p = nodeOf(parent);
    // Rows count visible children only: if the second of three children is hidden, row 1 carries
    // the id of the third.
    if (uint32_t(row) >= t->visibleChildCount(p)) return {};
    return createIndex(row, 0, quintptr(t->visibleChild(p, uint32_t(row)).id()));
}

QModelIndex UnitTreeModel::parent(const QModelIndex& child) const {
    const UnitTree* t = tree();
    if (!t || !child.isValid()) return {};
    const UnitTreeNode p = t->parentOf(nodeOf(child));
    // Groups hang from the root, and Qt names the root by an invalid index.
    if (p.level == L::root) return {};
    return createIndex(int(t->visibleRow(p)), 0, quintptr(p.id()));
}

int UnitTreeModel::rowCount(const QModelIndex& parent) const {
    const UnitTree* t = tree();
    if (!t || parent.column() > 0) return 0;
    return int(t->visibleChildCount(nodeOf(parent)));
}

int UnitTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant UnitTreeModel::data(const QModelIndex& index, int role) const {
    const UnitTree* t = tree();
    if (!t || !index.isValid()) return {};
    const UnitTreeNode node = nodeOf(index);
    // Answered before the cell is made, as the hint needs nothing from it.
    if (role == Qt::ToolTipRole)
        return hintOfPlainText(unitNodeHint(*t, node, &view_.stats));
    const UnitNodeCell cell = unitNodeCell(*t, node, focusBoth_(), &view_.stats);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(cell.text);
    case Qt::CheckStateRole:
        if (!cell.hasBox) return {};
        // Qt gets only checked or unchecked. The distinction between user and program states goes
        // out through AutoCheckRole and CoreStateRole.
        return CheckState::isChecked(cell.checkState) ? Qt::Checked : Qt::Unchecked;
    case AutoCheckRole:
        return cell.hasBox && pressedState(cell.checkState);
    case CoreStateRole:
        return cell.hasBox ? QVariant(int(cell.checkState)) : QVariant();
    case Qt::ForegroundRole:
        return colourOr(cell.textColour);
    case Qt::FontRole:
        return styledFont(cell.bold, false);
    case Qt::DecorationRole:
        if (cell.role == 0) return {};
        // Role 0 means no icon, so the strip is counted from role 1: role 1 gives kIconTank
        // itself, role 2 the image after it.
        return icons_.unit(kIconTank + cell.role - 1);
    case FillRole:
        return cell.fill;
    case ClassBarRole:
        return cell.classBar;
    default:
        return {};
    }
}

bool UnitTreeModel::setData(const QModelIndex& index, const QVariant&, int role) {
    if (role != Qt::CheckStateRole || !tree() || !index.isValid()) return false;
    // The box's next state follows from its current one, whatever the
    // widget proposes: automatic and user states take turns.
    view_.clickUnitCheck(nodeOf(index));
    return true;
}

Qt::ItemFlags UnitTreeModel::flags(const QModelIndex& index) const {
    const UnitTree* t = tree();
    // The empty area takes drops by its flag, but canDropMimeData() accepts none there, as the
    // root is neither a player entry nor a group.
    if (!t || !index.isValid()) return Qt::ItemIsDropEnabled;
    const UnitTreeNode node = nodeOf(index);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only hasBox is read from this cell, so it is made without focus mode or statistics.
    const UnitNodeCell cell = unitNodeCell(*t, node, false, nullptr);
    if (cell.hasBox) f |= Qt::ItemIsUserCheckable;
    if (isPlayerEntry(node)) f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // A drop between two entries arrives with their group as parent, so the group must accept
    // drops as well as the entries.
    if (node.level == L::group && t->groups[node.index].kind == UnitKind::player)
        f |= Qt::ItemIsDropEnabled;
    return f;
}

bool UnitTreeModel::isPlayerEntry(UnitTreeNode node) const {
    const UnitTree* t = tree();
    // The range test matters for draggedEntry(), whose index comes out of drag data and may no
    // longer fit the current tree.
    return t && node.level == L::entry && node.index < t->entries.size() &&
           t->entries[node.index].entry->kind == UnitKind::player;
}

// --- drag and drop

QStringList UnitTreeModel::mimeTypes() const {
    return {kEntryMime};
}

QMimeData* UnitTreeModel::mimeData(const QModelIndexList& indexes) const {
    // A drag carries exactly one player entry; for anything else the null result keeps the drag
    // from starting.
    if (indexes.size() != 1 || !isPlayerEntry(nodeOf(indexes.front()))) return nullptr;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // draggedEntry() must read the same fields in the same order and widths: 8 bytes for this
    // model's address, then 4 for the entry index.
    out << quint64(quintptr(this)) << quint32(nodeOf(indexes.front()).index);
    auto* mime = new QMimeData;
    mime->setData(kEntryMime, bytes);
    return mime;
}

int64_t UnitTreeModel::draggedEntry(const QMimeData* data) const {
    if (!data || !data->hasFormat(kEntryMime)) return -1;
    QDataStream in(data->data(kEntryMime));
    quint64 owner = 0;
    quint32 entry = 0;
    in >> owner >> entry;
    // Only a drag that started in this model: its entry index names a row
    // of this tree and nothing else.
    if (in.status() != QDataStream::Ok || owner != quint64(quintptr(this))) return -1;
    // Checked against the tree as it is now, so a drag that outlives its tree rows, or meets a
    // suspended model, gives -1.
    return isPlayerEntry({L::entry, entry}) ? int64_t(entry) : -1;
}

Qt::DropActions UnitTreeModel::supportedDropActions() const {
    return Qt::MoveAction;
}

bool UnitTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                    const QModelIndex& parent) const {
    // A result of 0 or more also proves that tree() is not null, which the last line of this
    // method relies on.
    if (draggedEntry(data) < 0) return false;
    const UnitTreeNode target = nodeOf(parent);
    // Qt passes row -1 for a drop onto an item and a row number for a drop between the children of
    // parent.
    if (row < 0) return isPlayerEntry(target);
    return target.level == L::group && tree()->groups[target.index].kind == UnitKind::player;
}

bool UnitTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                 int column, const QModelIndex& parent) {
    // Past this check the tree exists, and for a row of 0 or more the parent is a player group, so
    // both are used below without a test.
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    const uint32_t dragged = uint32_t(draggedEntry(data));
    if (row < 0) return false; // dropped on an entry: not moved
    const UnitTreeGroup& players = tree()->groups[nodeOf(parent).index];
    const uint32_t count = uint32_t(players.visibleEntries.size());
    // With no visible entry there is no target, and count - 1 would wrap around.
    if (count == 0) return false;
    // With four visible entries, row 2 means above the entry at 2, while row 4, the gap after the
    // last, means below the entry at 3.
    const bool below = uint32_t(row) >= count;
    const uint32_t target = players.visibleEntries[below ? count - 1 : uint32_t(row)];
    return view_.dropPlayerEntry(dragged, target, below ? DropPosition::below : DropPosition::above);
}

} // namespace osk::ui
