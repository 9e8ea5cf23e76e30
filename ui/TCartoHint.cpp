/*
 * Shows a hint in two passes over the same markup. CalcHintRect and ActivateHint measure the text
 * without a painter, and paintEvent draws it with the layout that ActivateHint stored. Both passes
 * use fonts_ and baseFont(), so the text is drawn with the fonts it was measured with.
 */
#include "ui/TCartoHint.h"

#include "ui/HintTimingStyle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace osk::ui {

TCartoHint::TCartoHint(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      fonts_(this), hideTimer_(new QTimer(this)) {
    setObjectName("TCartoHint");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(HintTimingStyle::kHintHidePauseMs);
    connect(hideTimer_, &QTimer::timeout, this, &TCartoHint::hideHint);
}

TCartoHint::~TCartoHint() = default;

MarkupFont TCartoHint::baseFont() const {
    MarkupFont f;
    f.family = font().family().toStdString();
    // A font set in pixels has a point size of -1; 9 is used then.
    f.size = font().pointSize() > 0 ? font().pointSize() : 9;
    const QColor text = palette().color(QPalette::ToolTipText);
    // Red goes into the low byte: red 255, green 128, blue 0 gives 0x0080FF.
    f.colour = uint32_t(text.red()) | uint32_t(text.green()) << 8 | uint32_t(text.blue()) << 16;
    return f;
}

QRect TCartoHint::CalcHintRect(int /*maxWidth*/, const QString& hint) {
    const std::string text = hint.toStdString();
    PainterMarkupCanvas canvas(fonts_, nullptr, icons_, baseFont());
    const HintLayout layout = measureHint(canvas, text, kMaxWidth);
    return QRect(0, 0, layout.width, layout.height);
}

void TCartoHint::ActivateHint(QRect rect, const QString& hint) {
    hint_ = hint;
    text_ = hint.toStdString();
    PainterMarkupCanvas canvas(fonts_, nullptr, icons_, baseFont());
    // Measured here too, so that painting also works for a rectangle that did not come from
    // CalcHintRect.
    layout_ = measureHint(canvas, text_, kMaxWidth);
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen) screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect desk = screen->availableGeometry();
        // Left and top are corrected last, so a hint larger than the screen keeps its top left
        // corner visible. With a screen bottom of 1079, a hint 200 high at 1000 moves up to 880.
        if (rect.bottom() > desk.bottom()) rect.moveBottom(desk.bottom());
        if (rect.right() > desk.right()) rect.moveRight(desk.right());
        if (rect.left() < desk.left()) rect.moveLeft(desk.left());
        if (rect.top() < desk.top()) rect.moveTop(desk.top());
    }
    setGeometry(rect);
    update();
    show();
    raise();
    // Starting a running timer restarts it, so a new hint gets the full pause.
    hideTimer_->start();
}

void TCartoHint::showHint(const QPoint& globalPos, const QString& hint) {
    if (hint.trimmed().isEmpty()) return hideHint();
    const QRect rect = CalcHintRect(kMaxWidth, hint);
    ActivateHint(rect.translated(globalPos + QPoint(0, kBelowCursor)), hint);
}

void TCartoHint::hideHint() {
    hideTimer_->stop();
    hide();
}

QColor TCartoHint::background() const {
    return layout_.body.hasBackground ? markupColour(layout_.body.background)
                                      : palette().color(QPalette::ToolTipBase);
}

void TCartoHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background());
    // A hairline frame keeps a pale hint apart from a pale page.
    painter.setPen(palette().color(QPalette::Mid));
    // Qt draws the outline one pixel beyond the given width and height, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    PainterMarkupCanvas canvas(fonts_, &painter, icons_, baseFont());
    // The copy takes the window's real size, which may differ from the measured one.
    HintLayout layout = layout_;
    layout.width = width();
    layout.height = height();
    paintHint(canvas, text_, layout);
}

} // namespace osk::ui
