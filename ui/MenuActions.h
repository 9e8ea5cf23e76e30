// Building the context menus and their items, and writing the captions and
// show rules of core (MenuItemState) into them when a menu opens.
#pragma once

#include "app/TreeMenus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QString>

namespace osk::ui {

// An item of `menu` with the item's name as objectName.
inline QAction* namedAction(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// The view's popup menu, named `name`, shown where the view is right-clicked.
inline QMenu* popupMenu(QAbstractItemView* view, const char* name) {
    auto* menu = new QMenu(view);
    menu->setObjectName(name);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        view, &QWidget::customContextMenuRequested, menu,
        [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    return menu;
}

// The caption, show rule and enabling of an item.
inline void applyMenuItem(QAction* action, const MenuItemState& s) {
    action->setText(QString::fromStdString(s.caption));
    action->setVisible(s.visible);
    action->setEnabled(s.enabled);
}

} // namespace osk::ui
