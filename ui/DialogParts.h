// Controls every dialog builds the same way: named check boxes from a
// table, and the accept and cancel buttons at the right of a row.
#pragma once

#include <QString>
#include <span>
#include <vector>

class QCheckBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace osk::ui {

struct NamedCaption {
    const char* name;
    const char* caption;
};

// One check box per entry, in the table's order.
std::vector<QCheckBox*> namedCheckBoxes(QWidget* parent, std::span<const NamedCaption> boxes);

struct DialogButtons {
    QPushButton* accept;
    QPushButton* cancel;
    QHBoxLayout* row; // for the dialog's layout
};

// The default button (accept), and the cancel button (reject; Esc does the
// same), named "CancelButton".
DialogButtons dialogButtons(QDialog* dialog, const QString& acceptText, const char* acceptName,
                            const QString& cancelText = "Cancel");

} // namespace osk::ui
