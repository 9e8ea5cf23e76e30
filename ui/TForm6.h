// "Edit line options": the name and colour of a compare line and the
// "POLW=" setting, over LineDialogFields (app/CompareCommands.h). One
// button, "Ok", and no close box: the dialog always closes through "Ok",
// Esc included.
#pragma once

#include "app/CompareCommands.h"
#include "ui/CentredDialog.h"

#include <QColor>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace osk::ui {

class TForm6 : public CentredDialog {
    Q_OBJECT
public:
    explicit TForm6(const LineDialogFields& fields, QWidget* parent = nullptr);

    // What the controls hold now.
    LineDialogFields fields() const;
    QColor colour() const { return colour_; }

    // The swatch's click: the picker preset to the swatch's colour; a
    // confirmed choice becomes the swatch's colour.
    void chooseColour();
    // The picker; by default ColorDialog1, modal. Tests answer instead.
    std::function<std::optional<QColor>(const QColor& current)> pickColour;

    QToolButton* Shape1 = nullptr; // the swatch
    QLineEdit* Memo1 = nullptr;    // the name, at most 255 characters
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr; // "Ok"

protected:
    void reject() override;

private:
    void setColour(const QColor& colour);

    QColor colour_;
};

// The window's line dialog: TForm6 over the fields, shown modally.
LineDialog lineDialogOver(QWidget* parent);

} // namespace osk::ui
