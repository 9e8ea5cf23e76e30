/*
 * Builds the dialog for a line's text and colour and hands the result back as LineDialogFields.
 * The colour lives in colour_, which setColour() keeps equal to the swatch on Shape1; the other
 * fields are read straight from their controls. There is no cancel: each way of closing counts as
 * Ok, and lineDialogOver() relies on that when it copies the fields back after the dialog has run.
 */
#include "ui/TForm6.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace osk::ui {
namespace {

constexpr int kNameLength = 255;
constexpr int kSwatchSize = 32;

// Empty when the user cancels, which chooseColour() takes as "keep the present colour".
std::optional<QColor> runColorDialog(QWidget* parent, const QColor& current) {
    QColorDialog dialog(current, parent);
    dialog.setObjectName("ColorDialog1");
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

} // namespace

TForm6::TForm6(const LineDialogFields& fields, QWidget* parent) : CentredDialog(parent) {
    setObjectName("Form6");
    setWindowTitle("Edit line options");
    // CustomizeWindowHint drops the default title bar buttons, so the window has a title but no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Shape1 = new QToolButton(this);
    Shape1->setObjectName("Shape1");
    Shape1->setFixedSize(kSwatchSize, kSwatchSize);
    Shape1->setToolTip("Click to choose the line's colour");
    Memo1 = new QLineEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setMaxLength(kNameLength);
    Memo1->setMinimumWidth(320);
    Memo1->setText(QString::fromStdString(fields.text));
    CheckBox1 = new QCheckBox("Show this windows when adding new lines", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(fields.showWhenAdding);
    Button1 = new QPushButton("Ok", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    // QColor ignores the alpha byte of a QRgb, so a plain 0xFF8000 becomes an opaque orange.
    // Shape1 must exist by now.
    setColour(QColor(QRgb(fields.rgb)));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Shape1);
    top->addWidget(Memo1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    layout->addLayout(top);
    layout->addLayout(bottom);

    pickColour = [this](const QColor& current) { return runColorDialog(this, current); };
    connect(Shape1, &QToolButton::clicked, this, &TForm6::chooseColour);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

// rgb() puts an alpha of FF on top; the mask removes it, so 0xFFFF8000 goes back as 0xFF8000.
LineDialogFields TForm6::fields() const {
    return {Memo1->text().toStdString(), uint32_t(colour_.rgb()) & 0xFFFFFFu,
            CheckBox1->isChecked()};
}

void TForm6::chooseColour() {
    if (const std::optional<QColor> chosen = pickColour(colour_); chosen && chosen->isValid())
        setColour(*chosen);
}

// Escape arrives here and keeps the edits, just as Ok does.
void TForm6::reject() {
    accept();
}

// Changing colour_ elsewhere would leave the swatch showing the old colour.
void TForm6::setColour(const QColor& colour) {
    colour_ = colour;
    Shape1->setStyleSheet(QString("QToolButton { background-color: %1; border: 1px solid black; }")
                              .arg(colour.name()));
}

// The returned function keeps the parent pointer, so it must not be called after the parent is
// gone. It blocks until the dialog closes, then overwrites the caller's fields.
LineDialog lineDialogOver(QWidget* parent) {
    return [parent](LineDialogFields& fields) {
        TForm6 dialog(fields, parent);
        dialog.exec();
        fields = dialog.fields();
    };
}

} // namespace osk::ui
