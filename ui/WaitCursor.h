// The wait cursor over the whole application for the life of a scope, also
// when an exception leaves it.
#pragma once

#include <QApplication>

namespace osk::ui {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace osk::ui
