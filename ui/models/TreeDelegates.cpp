/*
 * Draws the decorations Qt's item delegate lacks: a mark on automatically set check boxes, a class
 * bar at the left edge, small usage bars and a framed selection. The delegates build on one
 * another, each painting its own layer and handing the rest to its base. Where a bar takes room at
 * the left, the option's rectangle is narrowed before it is passed on, for painting and for mouse
 * events alike.
 */
#include "ui/models/TreeDelegates.h"

#include "ui/models/TreeRoles.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace osk::ui {
namespace {

constexpr int kClassBarWidth = 5;
constexpr int kUsageBarWidth = 5;
// One pixel more than a bar's width, which leaves a gap; four bars end at pixel 22 and fit the
// 25-pixel column.
constexpr int kUsageBarStep = 6;
constexpr int kUsageColumnWidth = 25;

QColor rgb(int value) {
    return QColor::fromRgb(QRgb(uint32_t(value)));
}

// Veils the check box in translucent white and puts a dark dot near its lower right corner. The
// style says where the box is, so the option must already be filled by initStyleOption; without a
// valid rectangle nothing is drawn.
void paintAutoMark(QPainter* painter, const QStyleOptionViewItem& option) {
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget);
    if (!box.isValid()) return;
    painter->save();
    painter->fillRect(box, QColor(255, 255, 255, 120));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0x30, 0x30, 0x30));
    painter->drawEllipse(QPointF(box.right() - 2.0, box.bottom() - 2.0), 1.7, 1.7);
    painter->restore();
}

} // namespace

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The box is drawn first so that the mark lies on top of it.
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(AutoCheckRole).toBool()) return;
    // The option passed to paint() does not yet say that the item has a check box, and the style
    // needs that to place it.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintAutoMark(painter, opt);
}

// Moves the left edge past the bar: for a cell starting at 100 the bar covers 101 to 105 and the
// content begins at 107. An index with no bar, or a negative one, keeps the full cell.
QStyleOptionViewItem LeftBarDelegate::besideBar(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) {
    QStyleOptionViewItem opt = option;
    const QVariant bar = index.data(ClassBarRole);
    if (bar.isValid() && bar.toInt() >= 0)
        opt.rect.setLeft(option.rect.left() + kClassBarWidth + 2);
    return opt;
}

// Paints the bar and returns the narrowed option, so the caller draws its content beside it.
QStyleOptionViewItem LeftBarDelegate::paintBar(QPainter* painter,
                                               const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    const QRect cell = option.rect;
    const QVariant bar = index.data(ClassBarRole);
    if (bar.isValid() && bar.toInt() >= 0)
        painter->fillRect(QRect(cell.left() + 1, cell.top() + 1, kClassBarWidth, cell.height() - 1),
                          rgb(bar.toInt()));
    return besideBar(option, index);
}

void LeftBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    CheckBoxDelegate::paint(painter, paintBar(painter, option, index), index);
}

bool LeftBarDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Clicks are tested against the same narrowed cell that paint() used; with the full cell the
    // check box would be looked for 7 pixels too far left.
    return CheckBoxDelegate::editorEvent(event, model, besideBar(option, index), index);
}

void UnitTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QStyleOptionViewItem opt = paintBar(painter, option, index);
    const QVariant fill = index.data(FillRole);
    // From 1 pixel right of the bar, or of the cell's left edge.
    const int left = std::max(opt.rect.left(), option.rect.left() + 1);
    // With a cell starting at 100, the fill starts at 101 without a bar and at 107 with one. It is
    // painted before the check box and text so that they stay visible.
    if (fill.isValid() && fill.toInt() >= 0)
        painter->fillRect(QRect(QPoint(left, option.rect.top() + 1),
                                QPoint(option.rect.right() - 1, option.rect.bottom())),
                          rgb(fill.toInt()));
    CheckBoxDelegate::paint(painter, opt, index);
}

void UsageBarsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QList<int> bars = index.data(UsageBarsRole).value<QList<int>>();
    const QRect r = option.rect;
    for (int i = 0; i < bars.size(); ++i) {
        // A 0 leaves its slot empty instead of closing the gap: in a list of colour, 0, colour the
        // bars stand at 0 and 12. A position thus keeps its meaning from row to row.
        if (bars[i] == 0) continue;
        const int x = r.left() + i * kUsageBarStep;
        painter->fillRect(QRect(QPoint(x, r.top() + 1), QPoint(x + kUsageBarWidth - 1, r.bottom() - 1)),
                          rgb(bars[i]));
    }
}

QSize UsageBarsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The width is fixed whatever the content; only the height follows the base class.
    return {kUsageColumnWidth, QStyledItemDelegate::sizeHint(option, index).height()};
}

// The base paint() calls this, so both settings take effect there: the style paints neither its
// own background nor its selection over the fills made beforehand.
void TimeTreeDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The fills below stand for the background; the frame marks the
    // selection.
    option->backgroundBrush = Qt::NoBrush;
    option->state &= ~QStyle::State_Selected;
}

void TimeTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect r = option.rect;
    const bool selected = index.data(SelectedRowRole).toBool();
    const QColor fill = index.data(Qt::BackgroundRole).value<QColor>();
    if (index.column() == 0) {
        painter->fillRect(r.adjusted(1, 1, 0, 0), fill);
        if (selected) {
            // The frame borrows the background of column 1, so that cell and the frame read as one
            // block.
            const QColor frame = index.siblingAtColumn(1).data(Qt::BackgroundRole).value<QColor>();
            painter->save();
            // The pen is changed on a shared painter, hence the save and restore around it.
            painter->setPen(QPen(frame, 2));
            painter->drawRect(r.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    } else {
        // When selected, the second cell is filled to its edges and meets the frame; otherwise it
        // is inset by 2 pixels at the sides and 1 above and below.
        painter->fillRect(selected ? r : r.adjusted(2, 1, -2, -1), fill);
    }
    // Last, so that the text lies over the fill and the frame.
    QStyledItemDelegate::paint(painter, option, index);
}

} // namespace osk::ui
