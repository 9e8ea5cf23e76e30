// "Edit Unit": the NPC parameter dialog. Boss, affiliation to a boss, death
// count, timeout and dungeon of one NPC registry entry; Ok writes them
// (app/ParamDialogs.h has the rules).
#pragma once

#include "app/ParamDialogs.h"
#include "ui/CentredDialog.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace osk::ui {

class TForm3 : public CentredDialog {
    Q_OBJECT
public:
    TForm3(tUnitInfo& entry, const UnitRegistry& npcs, const std::vector<rdonjonitem>& dungeons,
           UnitDialogOrigin origin, QWidget* parent = nullptr);

    // The controls as values.
    UnitDialogValues values() const;
    void accept() override;

    QLineEdit* Edit1; // name
    QLineEdit* Edit2; // NPC id
    // The check boxes, in option-bit order (bits 0 to 9).
    std::vector<QCheckBox*> optionBoxes;
    QComboBox* ComboBox1; // the boss to affiliate to
    QCheckBox* CheckBox6; // "Load all boss"
    QLineEdit* Edit3;     // death count
    QLineEdit* Edit4;     // timeout
    QComboBox* ComboBox2; // dungeon
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    void showValues(const UnitDialogValues& v);
    void onBossClicked(bool on);
    void onBossChosen(int row);
    void onLoadAllBossClicked(bool on);

    tUnitInfo& entry_;
    const UnitRegistry& npcs_;
    UnitDialogValues shown_; // the rows and states last shown
};

} // namespace osk::ui
