/*
 * Turns script events into Qt events and sends them straight to the widgets, in script order and
 * on the calling thread. Pointer events go to the image widget in its own coordinates, while keys
 * go to whichever widget has the focus. The button and modifier state of a press is kept between
 * events, so a drag looks the same as one made by hand. The event loop gets a turn after each
 * event, before the next is built.
 */
#include "ui/InputReplay.h"

#include "ui/GraphImage.h"
#include "ui/GraphView.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace osk::ui {
namespace {

Qt::KeyboardModifiers qtModifiers(uint8_t m) {
    Qt::KeyboardModifiers out;
    if (m & KeyMod::shift) out |= Qt::ShiftModifier;
    if (m & KeyMod::alt) out |= Qt::AltModifier;
    if (m & KeyMod::ctrl) out |= Qt::ControlModifier;
    return out;
}

// GraphKey::none has no Qt counterpart and leaves the switch, giving 0.
int qtKey(GraphKey key) {
    switch (key) {
    case GraphKey::backspace: return Qt::Key_Backspace;
    case GraphKey::escape: return Qt::Key_Escape;
    case GraphKey::space: return Qt::Key_Space;
    case GraphKey::pageUp: return Qt::Key_PageUp;
    case GraphKey::pageDown: return Qt::Key_PageDown;
    case GraphKey::home: return Qt::Key_Home;
    case GraphKey::a: return Qt::Key_A;
    case GraphKey::b: return Qt::Key_B;
    case GraphKey::c: return Qt::Key_C;
    case GraphKey::h: return Qt::Key_H;
    case GraphKey::v: return Qt::Key_V;
    case GraphKey::f1: return Qt::Key_F1;
    case GraphKey::f2: return Qt::Key_F2;
    case GraphKey::f3: return Qt::Key_F3;
    case GraphKey::f4: return Qt::Key_F4;
    case GraphKey::f5: return Qt::Key_F5;
    case GraphKey::none: break;
    }
    return 0;
}

// Holds references to the window and its image, so both must outlive it. One Replayer has to play
// the whole script, because the held button and modifiers live in it.
class Replayer {
public:
    explicit Replayer(TForm1& w) : w_(w), image_(*w.Imagemap) {}

    void play(const ScriptEvent& e) {
        switch (e.kind) {
        case ScriptEvent::Kind::move: mouse(QEvent::MouseMove, e, Qt::NoButton); break;
        case ScriptEvent::Kind::press:
            // The modifiers are taken from the press alone and stay until its release; moves and
            // wheel turns in between carry them, whatever their own script entries say.
            modifiers_ = qtModifiers(e.pointer.modifiers);
            buttons_ = Qt::LeftButton;
            mouse(QEvent::MouseButtonPress, e, Qt::LeftButton);
            break;
        case ScriptEvent::Kind::release:
            // Qt's buttons() describes the state after the event, so the left button is already
            // gone from a release but already present in a press.
            buttons_ = Qt::NoButton;
            mouse(QEvent::MouseButtonRelease, e, Qt::LeftButton);
            // Cleared only after the release is sent, so that the release still carries the
            // modifiers of its press.
            modifiers_ = {};
            break;
        case ScriptEvent::Kind::wheel: wheel(e); break;
        case ScriptEvent::Kind::key: key(e); break;
        }
        QCoreApplication::processEvents();
    }

private:
    void mouse(QEvent::Type type, const ScriptEvent& e, Qt::MouseButton button) {
        const QPointF at(e.pointer.x, e.pointer.y);
        // The pointer itself moves: the hint shows where it is, and only
        // while it is over the image.
        QCursor::setPos(image_.mapToGlobal(at.toPoint()));
        QMouseEvent event(type, at, image_.mapToGlobal(at), button, buttons_, modifiers_);
        QApplication::sendEvent(&image_, &event);
    }

    void wheel(const ScriptEvent& e) {
        const QPointF at(e.pointer.x, e.pointer.y);
        // The script's delta goes into the vertical angle delta; the pixel delta stays null.
        QWheelEvent event(at, image_.mapToGlobal(at), QPoint(), QPoint(0, e.delta), Qt::NoButton,
                          modifiers_, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&image_, &event);
    }

    void key(const ScriptEvent& e) {
        // The target is looked up once, so the release goes to the same widget as the press even
        // if the press moves the focus. With no focused widget the window itself gets the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w_;
        const Qt::KeyboardModifiers m = e.shift ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, qtKey(e.key), m);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey(e.key), m);
        QApplication::sendEvent(target, &release);
    }

    TForm1& w_;
    QWidget& image_;
    Qt::KeyboardModifiers modifiers_;
    Qt::MouseButtons buttons_;
};

} // namespace

void replayInput(TForm1& window, const std::vector<ScriptEvent>& events) {
    Replayer replayer(window);
    for (const ScriptEvent& e : events) replayer.play(e);
}

// Returns at once, but for one event turn, when the timer is not running. Otherwise events are
// handled until it stops, with a limit of about 2 seconds so that a timer that is restarted again
// and again cannot hold the caller.
void waitForHint(TForm1& window) {
    QTimer* timer = window.graphView().HintTimer;
    QElapsedTimer waited;
    waited.start();
    while (timer->isActive() && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

} // namespace osk::ui
