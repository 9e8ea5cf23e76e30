// Paints the rows of `EventListTree`: each cell but the first on its row
// colour (the model's Qt::BackgroundRole), the selected row under a
// translucent highlight so its colour still shows, the text in the
// palette's text colour. Rows are one font line high.
#pragma once

#include <QStyledItemDelegate>

namespace osk::ui {

class EventListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace osk::ui
