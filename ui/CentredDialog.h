// The base of the program's modal dialogs: they open in the middle of the
// screen, and all but the options dialog use the font "Arial".
#pragma once

#include <QDialog>

namespace osk::ui {

class CentredDialog : public QDialog {
    Q_OBJECT
public:
    enum class Font { Arial, Default };
    explicit CentredDialog(QWidget* parent, Font font = Font::Arial);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace osk::ui
