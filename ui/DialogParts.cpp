/*
 * Builds controls that dialogs have in common: a series of named check boxes and a row with an
 * accept and a cancel button. The widgets belong to the parent passed in, while placing them is
 * left to the caller.
 */
#include "ui/DialogParts.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace osk::ui {

// The result follows the order of `boxes`, so a caller can match them by index.
std::vector<QCheckBox*> namedCheckBoxes(QWidget* parent, std::span<const NamedCaption> boxes) {
    std::vector<QCheckBox*> out;
    for (const NamedCaption& b : boxes) {
        auto* box = new QCheckBox(b.caption, parent);
        box->setObjectName(b.name);
        out.push_back(box);
    }
    return out;
}

DialogButtons dialogButtons(QDialog* dialog, const QString& acceptText, const char* acceptName,
                            const QString& cancelText) {
    DialogButtons b;
    b.accept = new QPushButton(acceptText, dialog);
    b.accept->setObjectName(acceptName);
    b.accept->setDefault(true);
    b.cancel = new QPushButton(cancelText, dialog);
    b.cancel->setObjectName("CancelButton");
    // QDialog::accept is virtual: a dialog's own accept writes its values.
    QObject::connect(b.accept, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The row has no owner until the caller adds it to a layout.
    b.row = new QHBoxLayout;
    b.row->addStretch(1);
    b.row->addWidget(b.accept);
    b.row->addWidget(b.cancel);
    return b;
}

} // namespace osk::ui
