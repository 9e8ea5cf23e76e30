// "Add new Unit" / "Add new Spell": the id and name of an entry to add to a
// registered list.
#pragma once

#include "ui/CentredDialog.h"

class QLineEdit;
class QPushButton;

namespace osk::ui {

class TForm8 : public CentredDialog {
    Q_OBJECT
public:
    explicit TForm8(const QString& caption, QWidget* parent = nullptr);

    QLineEdit* Edit1; // "ID:"
    QLineEdit* Edit2; // "Name:"
    QPushButton* OkButton;
    QPushButton* CancelButton;
};

} // namespace osk::ui
