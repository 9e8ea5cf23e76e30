// "Options": the settings of the preferences that the user edits here. The
// dialog works on a copy; the window stores it back after "&Ok". The live
// log path is the exception: the picker behind Edit2 sets it at once.
#pragma once

#include "persist/Prefs.h"
#include "ui/CentredDialog.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace osk::ui {

class TOptionsForm : public CentredDialog {
    Q_OBJECT
public:
    // pickLiveLog runs the live-log picker and returns the live log path
    // afterwards (unchanged when the picker was cancelled).
    TOptionsForm(const rPrefs& prefs, std::function<QString()> pickLiveLog,
                 QWidget* parent = nullptr);

    // The dialog's values written into the settings ("&Ok").
    void storeInto(rPrefs& prefs) const;

    QScrollBar* GaugeBar4; // live-update interval index 1..8
    QLabel* Label3;        // its row's label
    QScrollBar* GaugeBar1; // maximum events in the event list
    QLabel* Label2;        // that number
    QScrollBar* GaugeBar5; // graph scale 0..6
    QPushButton* Button3;  // "&Default": graph scale 2
    QCheckBox* ResizeStats;
    QCheckBox* NoSpellFailed;
    QCheckBox* CapOverkill;
    QCheckBox* CheckBox1; // "Open OSK on LogIndex Page"
    QCheckBox* CheckBox2; // "Use Cache"
    QLineEdit* Edit2;     // the live log path, read-only; a click opens the picker
    QLineEdit* WebLinkEdit;
    QLineEdit* ArmoryLinkEdit;
    QLineEdit* DefaultServerNameEdit;
    QLineEdit* UnitWebLinkEdit;
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QString()> pickLiveLog_;
};

} // namespace osk::ui
