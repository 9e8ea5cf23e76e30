// Building the context menus and their items, and writing the captions and
// show rules of core (MenuItemState) into them when a menu opens.
#pragma once

#include "app/TreeMenus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QString>
#include <functional>

namespace osk::ui {

// An item of `menu` with the item's name as objectName.
inline QAction* namedAction(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// `menu` pops up where `view` is right-clicked, once `prepare` (when given)
// has set its items for the index there.
inline void popUpOnRightClick(QAbstractItemView* view, QMenu* menu,
                              std::function<void(const QModelIndex&)> prepare = {}) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, menu,
                     [view, menu, prepare = std::move(prepare)](const QPoint& at) {
                         if (prepare) prepare(view->indexAt(at));
                         menu->popup(view->viewport()->mapToGlobal(at));
                     });
}

// The view's popup menu, named `name`, shown where the view is right-clicked.
inline QMenu* popupMenu(QAbstractItemView* view, const char* name,
                        std::function<void(const QModelIndex&)> prepare = {}) {
    auto* menu = new QMenu(view);
    menu->setObjectName(name);
    popUpOnRightClick(view, menu, std::move(prepare));
    return menu;
}

// The caption, show rule and enabling of an item.
inline void applyMenuItem(QAction* action, const MenuItemState& s) {
    action->setText(QString::fromStdString(s.caption));
    action->setVisible(s.visible);
    action->setEnabled(s.enabled);
}

} // namespace osk::ui
