/*
 * Replaces Qt's tool tips in one window by its own hint window. A filter on the application sees
 * the events, finds the text and the screen area for a tool tip request, and shows the hint there.
 * The area is remembered, and later mouse moves are tested against it to decide when the hint
 * goes.
 */
#include "ui/HintDispatcher.h"

#include "ui/TCartoHint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QTabBar>

namespace osk::ui {
namespace {

QRect globalRect(const QWidget* w, const QRect& r) {
    return QRect(w->mapToGlobal(r.topLeft()), r.size());
}

// The tool tip of an item under the mouse, from the view's model.
QString itemHint(QAbstractItemView* view, const QPoint& pos, QRect& area) {
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid()) return {};
    // visualRect() is in viewport coordinates, so the viewport, not the view, maps it to the
    // screen.
    area = globalRect(view->viewport(), view->visualRect(index));
    return index.data(Qt::ToolTipRole).toString();
}

QString headerHint(QHeaderView* header, const QPoint& pos, QRect& area) {
    const int section = header->logicalIndexAt(pos);
    if (section < 0 || !header->model()) return {};
    // This position already allows for scrolling. A horizontal section at 120 with size 80 gives
    // an area from x 120, 80 wide and as high as the header.
    const int at = header->sectionViewportPosition(section);
    const int size = header->sectionSize(section);
    area = globalRect(header->viewport(), header->orientation() == Qt::Horizontal
                                              ? QRect(at, 0, size, header->height())
                                              : QRect(0, at, header->width(), size));
    return header->model()->headerData(section, header->orientation(), Qt::ToolTipRole).toString();
}

} // namespace

HintDispatcher::HintDispatcher(QWidget* window, TCartoHint* hint)
    : window_(window), hint_(hint) {
    // On the application the filter receives the events of all its objects, hence the window test
    // in eventFilter.
    qApp->installEventFilter(this);
}

HintDispatcher::~HintDispatcher() {
    qApp->removeEventFilter(this);
}

bool HintDispatcher::belongsToWindow(const QWidget* w) const {
    // parentWidget() also crosses from a dialog to its owner, so windows owned by this one count
    // as part of it.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == window_) return true;
    return false;
}

QString HintDispatcher::hintAt(QWidget* w, const QPoint& pos, QRect& area) {
    QString hint;
    // For headers and item views the mouse is over the viewport, so the parent is what gets
    // tested. The header comes before the general view because QHeaderView is itself a
    // QAbstractItemView.
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        const int tab = tabs->tabAt(pos);
        if (tab >= 0) {
            area = globalRect(tabs, tabs->tabRect(tab));
            hint = tabs->tabToolTip(tab);
        }
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
        if (QAction* action = menu->actionAt(pos); action && menu->toolTipsVisible()) {
            area = globalRect(menu, menu->actionGeometry(action));
            hint = action->toolTip();
        }
    } else if (auto* header = qobject_cast<QHeaderView*>(w->parentWidget());
               header && header->viewport() == w) {
        hint = headerHint(header, pos, area);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget());
               view && view->viewport() == w) {
        hint = itemHint(view, pos, area);
    }
    // An item without a tip falls through to the widgets, and the area then widens to the whole
    // widget that has one.
    if (!hint.isEmpty()) return hint;
    // As Qt passes an unanswered tool tip event on: the nearest tool tip.
    for (QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (!p->toolTip().isEmpty()) {
            area = globalRect(p, p->rect());
            return p->toolTip();
        }
    return {};
}

bool HintDispatcher::eventFilter(QObject* watched, QEvent* event) {
    // Objects that are not widgets pass here too; the cast below depends on this test.
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ToolTip: {
        if (!belongsToWindow(w) || w->property("oskOwnHints").toBool()) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QRect area;
        const QString hint = hintAt(w, help->pos(), area);
        if (hint.trimmed().isEmpty()) {
            hint_->hideHint();
        } else if (!hint_->isVisible() || hint != hint_->hint() || area != area_) {
            // Reached when the text or its area changed: two neighbouring cells with the same text
            // still move the hint.
            area_ = area;
            hint_->showHint(help->globalPos(), hint);
        }
        return true; // never Qt's own tool tip
    }
    case QEvent::MouseMove:
        // The global cursor position is compared because the stored area is global, whichever
        // widget got the move.
        if (hint_->isVisible() && !area_.contains(QCursor::pos())) hint_->hideHint();
        return false;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        if (hint_->isVisible() && belongsToWindow(w)) hint_->hideHint();
        return false;
    default:
        return false;
    }
}

TCartoHint* installCartoHint(QWidget* window, const QList<QImage>* icons) {
    // The hint must exist first, as the dispatcher keeps a pointer to it and is then handed over
    // to it.
    auto* hint = new TCartoHint(window);
    hint->setIcons(icons);
    hint->setDispatcher(std::make_unique<HintDispatcher>(window, hint));
    return hint;
}

} // namespace osk::ui
