// The spell parameter dialog: the class that casts a spell, its
// affiliation, absorb and boss-event options. Ok writes the spell's
// parameter block (app/ParamDialogs.h gives the mapping).
#pragma once

#include "app/ParamDialogs.h"
#include "ui/CentredDialog.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace osk::ui {

class TForm2 : public CentredDialog {
    Q_OBJECT
public:
    // Shows the spell's block; Ok (accept) writes it into the spell.
    explicit TForm2(tSpellInfo& spell, QWidget* parent = nullptr);

    SpellDialogValues values() const;
    void accept() override;

    QLabel* Label1;
    QLabel* Label2;
    QGroupBox* optSpellTree; // the class list, one radio item per class
    QButtonGroup* classButtons;
    // The check boxes, in option-bit order (bits 0 to 12).
    std::vector<QCheckBox*> optionBoxes;
    QComboBox* ComboBox1;     // absorb school
    QSpinBox* UpDownPriority; // its edit is Edit3
    QLineEdit* EditDuration;
    QLineEdit* EditMaxAmount;
    QLineEdit* EditPerHitAmount;
    QLineEdit* Edit1; // event type id
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    void showValues(const SpellDialogValues& v);
    tSpellInfo& spell_;
};

} // namespace osk::ui
