/*
 * Paints a cell in layers: the row colour, then a translucent highlight if selected, then icon and
 * text drawn by the style. The style gets an option stripped of selection and background, or it
 * would cover the first two layers.
 */
#include "ui/models/EventListDelegate.h"

#include <QApplication>
#include <QPainter>

namespace osk::ui {
namespace {

// Alpha of the selection highlight over the row colour.
constexpr int kSelectionAlpha = 110;

} // namespace

void EventListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QVariant colour = index.data(Qt::BackgroundRole);
    // A cell for which the model gives no colour stays unfilled.
    if (colour.canConvert<QColor>()) painter->fillRect(opt.rect, colour.value<QColor>());
    if (opt.state & QStyle::State_Selected) {
        QColor highlight = opt.palette.color(QPalette::Highlight);
        highlight.setAlpha(kSelectionAlpha);
        painter->fillRect(opt.rect, highlight);
    }
    // The background is painted; the style draws the icon and the text.
    opt.state &= ~QStyle::State_Selected;
    opt.backgroundBrush = Qt::NoBrush;
    // Undoes a text colour that initStyleOption may have taken from the model.
    opt.palette.setColor(QPalette::Text, option.palette.color(QPalette::Text));
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

QSize EventListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is replaced, so a tall icon cannot stretch the row.
    size.setHeight(option.fontMetrics.height());
    return size;
}

} // namespace osk::ui
