// The Qt events of the graph: the mouse on Imagemap, its context menu, and
// the main window's keys, which the graph takes before the focused control
// (but never from a text field that has the focus).
#include "ui/GraphImage.h"
#include "ui/GraphView.h"
#include "ui/TCartoHint.h"
#include "ui/TForm1.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

namespace osk::ui {
namespace {

uint8_t modifiersOf(Qt::KeyboardModifiers m) {
    uint8_t out = 0;
    if (m & Qt::ShiftModifier) out |= KeyMod::shift;
    if (m & Qt::AltModifier) out |= KeyMod::alt;
    if (m & Qt::ControlModifier) out |= KeyMod::ctrl;
    return out;
}

PointerEvent pointerOf(const QPointF& pos, Qt::KeyboardModifiers modifiers, bool left) {
    return PointerEvent{int(pos.x()), int(pos.y()), modifiersOf(modifiers), left};
}

GraphKey graphKeyOf(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return GraphKey::backspace;
    case Qt::Key_Escape:
        return GraphKey::escape;
    case Qt::Key_Space:
        return GraphKey::space;
    case Qt::Key_PageUp:
        return GraphKey::pageUp;
    case Qt::Key_PageDown:
        return GraphKey::pageDown;
    case Qt::Key_Home:
        return GraphKey::home;
    case Qt::Key_A:
        return GraphKey::a;
    case Qt::Key_B:
        return GraphKey::b;
    case Qt::Key_C:
        return GraphKey::c;
    case Qt::Key_H:
        return GraphKey::h;
    case Qt::Key_V:
        return GraphKey::v;
    case Qt::Key_F1:
        return GraphKey::f1;
    case Qt::Key_F2:
        return GraphKey::f2;
    case Qt::Key_F3:
        return GraphKey::f3;
    case Qt::Key_F4:
        return GraphKey::f4;
    case Qt::Key_F5:
        return GraphKey::f5;
    default:
        return GraphKey::none;
    }
}

} // namespace

bool GraphView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &image_) return imageEvent(event);
    if (event->type() == QEvent::KeyPress) return keyEvent(static_cast<QKeyEvent*>(event));
    return false;
}

bool GraphView::textFieldHasFocus() const {
    const QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != &window_) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (const auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    return false;
}

// A key of the main window, before its focused control: not in a menu, a
// dialog or a text field, and only alone or with Shift (Ctrl and Alt keys
// are the menus' shortcuts).
bool GraphView::keyEvent(QKeyEvent* event) {
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* target = focus ? focus : QApplication::activeWindow();
    if (!target || target->window() != &window_ || textFieldHasFocus()) return false;
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    return control_->key(graphKeyOf(event->key()), event->modifiers() & Qt::ShiftModifier);
}

bool GraphView::imageEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(event);
        // Hovering works where the focus cannot be taken: from a text field,
        // or while another window is in front.
        const bool focused =
            image_.hasFocus() || textFieldHasFocus() || !window_.isActiveWindow();
        control_->mouseMove(pointerOf(m->position(), m->modifiers(), m->buttons() & Qt::LeftButton),
                            focused);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* m = static_cast<QMouseEvent*>(event);
        control_->mousePress(
            pointerOf(m->position(), m->modifiers(), m->button() == Qt::LeftButton));
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton)
            control_->mouseRelease(pointerOf(m->position(), m->modifiers(), true));
        return false;
    }
    case QEvent::Wheel: {
        const auto* w = static_cast<QWheelEvent*>(event);
        control_->mouseWheel(w->angleDelta().y(), pointerOf(w->position(), w->modifiers(), false));
        return true;
    }
    case QEvent::ContextMenu: {
        if (!image_.showsLog()) return false;
        const auto* c = static_cast<QContextMenuEvent*>(event);
        prepareImageMenu();
        ImagePopUp->popup(c->globalPos());
        return true;
    }
    case QEvent::Leave:
        HintTimer->stop();
        window_.CartoHint->hideHint();
        return false;
    default:
        return false;
    }
}

} // namespace osk::ui
