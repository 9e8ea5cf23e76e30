// Building the items of the context menus and writing the captions and
// show rules of core (MenuItemState) into them when a menu opens.
#pragma once

#include "app/TreeMenus.h"
#include "ui/TForm1.h"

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

// The caption, show rule and enabling of an item.
inline void applyMenuItem(QAction* action, const MenuItemState& s) {
    action->setText(QString::fromStdString(s.caption));
    action->setVisible(s.visible);
    action->setEnabled(s.enabled);
}

} // namespace osk::ui
