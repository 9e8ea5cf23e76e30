/*
 * Paints the coloured backgrounds, strips and grid lines of the statistics views around Qt's own
 * item drawing. The tree delegate asks its model directly for fills, because they depend on the
 * cell's width, while the other two read colours through item roles. In each case fills come first
 * and the base class then draws icon and text over them.
 */
#include "ui/models/StatsDelegates.h"

#include "stats/DispelOverview.h"
#include "ui/models/StatTreeModel.h"

#include <QPainter>

namespace osk::ui {
namespace {

constexpr int kGroupRowHeight = 30;
// Room the style leaves left and right of a cell's text.
constexpr int kTextMargin = 4;
constexpr QRgb kGridColour = 0xAAAAAA;

QColor rgb(uint32_t c) {
    return QColor::fromRgb(QRgb(c));
}

// The base class draws text and icon only: the fills are ours.
void paintText(const QStyledItemDelegate& base, QPainter* painter,
               const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A copy, because the caller's option is const.
    QStyleOptionViewItem o(option);
    o.backgroundBrush = Qt::NoBrush;
    // The qualified name skips virtual dispatch, which would re-enter the derived paint() without
    // end. The base still calls initStyleOption virtually, so the shortening in StatTreeDelegate
    // takes effect.
    base.QStyledItemDelegate::paint(painter, o, index);
}

// A missing value becomes -1, no fill. Callers test for >= 0 because 0 is a real colour, black.
int fillOf(const QModelIndex& index, int role) {
    const QVariant v = index.data(role);
    return v.isValid() ? v.toInt() : -1;
}

} // namespace

StatTreeDelegate::StatTreeDelegate(const StatTreeModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void StatTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect r = option.rect;
    const StatCellFills fills = model_.fillsOf(index, r.width());
    for (int i = 0; i < fills.count; ++i) {
        const StatFill& f = fills.fills[size_t(i)];
        // from and to are offsets from the cell's left edge, to being exclusive: 10 to 25 paints
        // 15 pixels. A later fill covers an earlier one.
        painter->fillRect(QRect(r.left() + f.from, r.top(), f.to - f.from, r.height()),
                          rgb(f.colour));
    }
    paintText(*this, painter, option, index);
}

void StatTreeDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    // Must run first, as it puts the text and font into the option that are measured below.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == 0) return;
    option->textElideMode = Qt::ElideLeft;
    // A share "(12.5%)  4200" too wide for its cell shows its value alone.
    const int room = option->rect.width() - 2 * kTextMargin;
    // In the example the two spaces are at 7, so mid(9) leaves "4200". Text without them gives -1
    // and stays whole.
    const qsizetype value = option->text.indexOf("  ");
    if (value > 0 && option->fontMetrics.horizontalAdvance(option->text) > room)
        option->text = option->text.mid(value + 2);
}

void UnitTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QRect r = option.rect;
    if (const int fill = fillOf(index, CellFillRole); fill >= 0)
        painter->fillRect(r, rgb(uint32_t(fill)));
    paintText(*this, painter, option, index);
    if (index.column() != 0) return;
    // Drawn after the base class, whose selection background could otherwise cover the lines.
    painter->setPen(rgb(kGridColour));
    painter->drawLine(r.topLeft(), r.bottomLeft());
    if (index.data(LastSiblingRole).toBool()) painter->drawLine(r.bottomLeft(), r.bottomRight());
}

void OverviewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect r = option.rect;
    if (const int fill = fillOf(index, CellFillRole); fill >= 0)
        painter->fillRect(r, rgb(uint32_t(fill)));
    QStyleOptionViewItem o(option);
    if (const int strip = fillOf(index, StripRole); strip >= 0) {
        painter->fillRect(QRect(r.left(), r.top(), kOverviewStripWidth, r.height()),
                          rgb(uint32_t(strip)));
        // The text starts one pixel clear of the strip: with a width of 5, 6 pixels in.
        o.rect.setLeft(r.left() + kOverviewStripWidth + 1);
    }
    paintText(*this, painter, o, index);
}

QSize OverviewDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A row without a parent is a group.
    if (!index.parent().isValid()) size.setHeight(kGroupRowHeight);
    return size;
}

} // namespace osk::ui
