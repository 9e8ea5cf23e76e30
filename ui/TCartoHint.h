// The hint window: one borderless, topmost pop-up that never takes the
// focus and shows hover hints in the hint markup (report/markup). It sizes
// itself with a measuring pass and paints with a drawing pass on the same
// fonts. Every hover hint of the window goes through it: HintDispatcher's,
// and the graph's with their own timing (GraphView).
#pragma once

#include "graph/PainterMarkupCanvas.h"
#include "report/markup/TjhHTMLText.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

class QTimer;

namespace osk::ui {

class TCartoHint : public QWidget {
    Q_OBJECT
public:
    // The hint window of `owner` (objectName "TCartoHint").
    explicit TCartoHint(QWidget* owner);
    ~TCartoHint() override;

    // The filter that routes the window's hover hints here; it goes before
    // the hint window does, so it never sees a half-destroyed one.
    void setDispatcher(std::unique_ptr<QObject> dispatcher) { dispatcher_ = std::move(dispatcher); }

    // The 16 x 16 images of "ico32.bmp" for <img id=N>; without them images
    // take their room but are not drawn. The list must outlive the window.
    void setIcons(const QList<QImage>* icons) { icons_ = icons; }

    // The rectangle of a hint at the origin: at most kMaxWidth wide (or the
    // "smax=" of its body; maxWidth is not used, as the hint windows of the
    // program have always done), a side margin on each side.
    QRect CalcHintRect(int maxWidth, const QString& hint);
    // Shows the hint in rect (global coordinates) moved inside the screen,
    // on its background colour, without taking the focus; it hides itself
    // after the hide pause of the hints (HintTimingStyle::kHintHidePauseMs).
    void ActivateHint(QRect rect, const QString& hint);
    // CalcHintRect, placed below the mouse position, then ActivateHint.
    void showHint(const QPoint& globalPos, const QString& hint);
    void hideHint();

    const QString& hint() const { return hint_; }
    // The background of the hint: its body's "color=", else the tool tip
    // colour of the palette.
    QColor background() const;

    static constexpr int kMaxWidth = 350;
    // Below the mouse pointer, as tool tips are.
    static constexpr int kBelowCursor = 20;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MarkupFont baseFont() const;

    QString hint_;
    std::string text_; // the hint in UTF-8, as the layout reads it
    HintLayout layout_;
    MarkupFontCache fonts_;
    const QList<QImage>* icons_ = nullptr;
    QTimer* hideTimer_;
    std::unique_ptr<QObject> dispatcher_;
};

} // namespace osk::ui
