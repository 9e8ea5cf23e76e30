// The painting of the right-hand trees. Every delegate paints from
// index.data(): the pressed check states (set by the program) as the normal
// box dimmed with a small dot, the unit tree's class bar and focus fills,
// the spell tree's usage bars and the time tree's outcome colours.
#pragma once

#include <QStyledItemDelegate>

namespace osk::ui {

// A box whose AutoCheckRole is true: dimmed, with a dot in its corner.
class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// A 5-pixel bar in the row's ClassBarRole colour at the left of the cell,
// from 1 pixel right of and below its top-left corner down to its bottom
// (a player entry's class, a compare line's swatch); the rest of the cell,
// the check box included, starts after it and is clicked there.
class LeftBarDelegate : public CheckBoxDelegate {
    Q_OBJECT
public:
    using CheckBoxDelegate::CheckBoxDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    // The bar painted when the row has one; the option of the rest of the
    // cell.
    QStyleOptionViewItem paintBar(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const;
    static QStyleOptionViewItem besideBar(const QStyleOptionViewItem& option,
                                          const QModelIndex& index);
};

// unitTree: the class bar of a player entry and the focus fill behind the
// text.
class UnitTreeDelegate : public LeftBarDelegate {
    Q_OBJECT
public:
    using LeftBarDelegate::LeftBarDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// SpellTree's second column: four 5-pixel bars, one place per use.
class UsageBarsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// TimeTree: column 0 filled with the outcome colour, column 1 with the
// hard-mode colour (inset except on the selected row); the selected row's
// column 0 framed in the hard-mode colour instead of the usual highlight.
class TimeTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace osk::ui
