/*
 * Asks for an id and a name in two line edits above an accept and a cancel button. Nothing here
 * checks the texts, so whoever reads Edit1 and Edit2 has to cope with empty or non-numeric input.
 */
#include "ui/TForm8.h"

#include "ui/DialogParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace osk::ui {

TForm8::TForm8(const QString& caption, QWidget* parent) : CentredDialog(parent) {
    setObjectName("Form8");
    setWindowTitle(caption);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    const DialogButtons buttons = dialogButtons(this, "ok", "OkButton");
    OkButton = buttons.accept;
    CancelButton = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow("ID:", Edit1);
    fields->addRow("Name:", Edit2);
    layout->addLayout(fields);
    layout->addLayout(buttons.row);
}

} // namespace osk::ui
