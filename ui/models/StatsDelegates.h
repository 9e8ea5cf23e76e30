// The painting of the statistics views: the fills behind the texts of
// `StatTree` (group colours, the proportional bars of the totals, the class
// strip and the focus highlight), of `UnitStatTree` (the grid lines of its
// first column) and of `DispelTree` (group colours and the class strip).
// Each paints from its model, then lets the base class draw icon and text.
#pragma once

#include <QStyledItemDelegate>

namespace osk::ui {

class StatTreeModel;

class StatTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    StatTreeDelegate(const StatTreeModel& model, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // A number too long for its cell loses its front (the share), never the
    // value itself; a name its end.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const StatTreeModel& model_;
};

// Roles the unit table and the overview give their delegates.
enum StatsViewRole : int {
    // int 0xRRGGBB or -1: the cell is filled with it (Qt's BackgroundRole
    // would be painted under the selection by the style; this is ours).
    CellFillRole = Qt::UserRole + 40,
    // int 0xRRGGBB or -1: a 5-pixel strip at the left edge.
    StripRole,
    // bool: the row is the last among its siblings (a line along its
    // bottom in the first column).
    LastSiblingRole,
};

// UnitStatTree: the cell fill, a line along the left edge of the first
// column in the grid colour and, on the last row among its siblings, one
// along its bottom.
class UnitTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// DispelTree: the cell fill and the class strip; group rows 30 pixels high.
class OverviewDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace osk::ui
