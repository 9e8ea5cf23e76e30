// `ostrakon --dump-ui`: every named or captioned widget, action, menu and
// named timer of a window as one JSON document, in tree order, so that
// scripts and tests can check the controls against their lists.
#pragma once

#include <string>

class QWidget;

namespace osk::ui {

// {"window": objectName, "items": [{"objectName", "class", "text", "tooltip",
// "shortcut", "checkable", "checked", "enabled", "visible", "parent"}, ...]}
// Objects named "qt_..." are Qt's own and left out (their children are
// listed); "parent" is the objectName of the nearest named ancestor.
std::string dumpUi(const QWidget& window);

} // namespace osk::ui
