// Sends every hover hint of a window to its TCartoHint: an application-wide
// filter of QEvent::ToolTip (which Qt sends once the mouse has rested for
// the style's wake-up delay, 500 ms: ui/HintTimingStyle.h). The hint text
// is what Qt would show: the hovered tab's, item's, header section's or
// menu action's tool tip, else the tool tip of the widget or of its nearest
// parent that has one (the tool buttons carry the "res.txt" lines). The
// hint goes when the mouse leaves the place it belongs to, on a click, a
// key or the wheel, and after 30 s.
//
// A widget with the property "oskOwnHints" set times and shows its own
// hints (the graph): its tool tip events pass untouched.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QHelpEvent;
class QWidget;

namespace osk::ui {

class TCartoHint;

// Owned by its hint window (TCartoHint::setDispatcher), so it stops before
// the hint window goes.
class HintDispatcher : public QObject {
    Q_OBJECT
public:
    // Filters the events of `window` and of the windows it owns.
    HintDispatcher(QWidget* window, TCartoHint* hint);
    ~HintDispatcher() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The hint of `w` at `pos` (w's coordinates) and, in `area` (global),
    // where the same hint holds.
    static QString hintAt(QWidget* w, const QPoint& pos, QRect& area);

private:
    bool belongsToWindow(const QWidget* w) const;

    // The window owns the hint window, which owns this.
    QWidget* window_;
    TCartoHint* hint_;
    QRect area_; // global rectangle of the hint shown
};

// Creates the hint window of `window` with the icons of "ico32.bmp" and
// installs its dispatcher.
TCartoHint* installCartoHint(QWidget* window, const QList<QImage>* icons);

} // namespace osk::ui
