// "Save Options": the dialog of the save command. It shows the proposal of
// app/SaveFlow.h (the live log's new name, the comment, whether a selection
// can be saved) and gives back the user's choice.
#pragma once

#include "app/SaveFlow.h"
#include "ui/CentredDialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace osk::ui {

class TForm5 : public CentredDialog {
    Q_OBJECT
public:
    explicit TForm5(const SaveDialogSetup& setup, QWidget* parent = nullptr);

    // The controls as they stand (meaningful after Ok).
    SaveDialogChoice choice() const;

    QCheckBox* CheckBox1; // "Rename live WoWCombatLog.txt as"
    QLineEdit* Edit1;     // the new name
    QLineEdit* Edit2;     // the comment
    QGroupBox* RadioGroup1;
    QRadioButton* FullLogRadio;   // "Save Full Log"
    QRadioButton* SelectionRadio; // "Save Selection only"
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace osk::ui
