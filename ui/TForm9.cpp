/*
 * Shows an error message in a text box above a single button that closes the window.
 */
#include "ui/TForm9.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace osk::ui {

TForm9::TForm9(const QString& memoText, QWidget* parent) : QDialog(parent) {
    setObjectName("Form9");
    setWindowTitle("Error");
    setFont(QFont("Arial"));
    // Sets the modality itself, so the window blocks the others even when opened with show()
    // instead of exec().
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Ostrakon has encountered a problem and needs to close", this);
    label->setObjectName("Label1");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // Read-only text can still be selected and copied.
    Memo1->setReadOnly(true);
    Memo1->setPlainText(memoText);
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(Memo1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(460, 220);
}

} // namespace osk::ui
