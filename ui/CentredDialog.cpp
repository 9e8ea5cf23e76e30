/*
 * Makes a dialog modal, sets Arial on request and centres the dialog on its screen at each show.
 */
#include "ui/CentredDialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace osk::ui {

CentredDialog::CentredDialog(QWidget* parent, Font font) : QDialog(parent) {
    setModal(true);
    if (font == Font::Arial) {
        QFont arial = this->font();
        arial.setFamily("Arial");
        setFont(arial);
    }
}

void CentredDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame includes the title bar, and move() places the frame, so the whole window ends up
    // centred.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace osk::ui
