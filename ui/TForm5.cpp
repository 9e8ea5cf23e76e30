/*
 * Builds the "Save Options" dialog from a proposal and reports the user's choice; it saves and
 * renames nothing itself. The constructor turns the setup into control texts and enabled states,
 * and choice() reads them back once the dialog has been run. An option the setup rules out is
 * disabled, and choice() reports it as not chosen. The comment box is bounded twice, by characters
 * and by bytes, and an event filter empties its placeholder on entry.
 */
#include "ui/TForm5.h"

#include "ui/CoreText.h"
#include "ui/DialogParts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

namespace osk::ui {
namespace {

// The comment fits the saved-log header: kCommentMaxBytes of UTF-8.
class CommentValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // Counts bytes, not characters: "é" is one character but two bytes in UTF-8, so the length
    // limit alone would not keep the header's bound. Invalid, unlike Intermediate, makes the line
    // edit refuse the keystroke.
    State validate(QString& input, int&) const override {
        return size_t(input.toUtf8().size()) <= kCommentMaxBytes ? Acceptable : Invalid;
    }
};

} // namespace

TForm5::TForm5(const SaveDialogSetup& setup, QWidget* parent) : CentredDialog(parent) {
    setObjectName("Form5");
    setWindowTitle("Save Options");

    CheckBox1 = new QCheckBox("Rename live WoWCombatLog.txt as", this);
    CheckBox1->setObjectName("CheckBox1");
    Edit1 = new QLineEdit(qs(setup.rename.text), this);
    Edit1->setObjectName("Edit1");
    CheckBox1->setEnabled(setup.rename.enabled);
    Edit1->setEnabled(setup.rename.enabled);

    auto* commentLabel = new QLabel("Comment:", this);
    commentLabel->setObjectName("Label1");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setMaxLength(kCommentMaxCharacters);
    Edit2->setValidator(new CommentValidator(Edit2));
    Edit2->setText(qs(setup.comment));
    Edit2->installEventFilter(this);

    RadioGroup1 = new QGroupBox("Period", this);
    RadioGroup1->setObjectName("RadioGroup1");
    // Both radio buttons have the group box as parent, which makes them exclude each other and
    // lets one setEnabled() on the box disable the pair.
    FullLogRadio = new QRadioButton("Save Full Log", RadioGroup1);
    FullLogRadio->setObjectName("FullLogRadio");
    SelectionRadio = new QRadioButton("Save Selection only", RadioGroup1);
    SelectionRadio->setObjectName("SelectionRadio");
    FullLogRadio->setChecked(true);
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->addWidget(FullLogRadio);
    radios->addWidget(SelectionRadio);
    RadioGroup1->setEnabled(setup.selectionChoice);

    const DialogButtons buttons = dialogButtons(this, "Ok", "OkButton");
    OkButton = buttons.accept;
    CancelButton = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox1);
    layout->addWidget(Edit1);
    layout->addWidget(commentLabel);
    layout->addWidget(Edit2);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons.row);
    setMinimumWidth(380);
    // The comment box shows its placeholder as text; the name box opens
    // without the focus on it.
    OkButton->setFocus();
}

// The enabled state counts as well as the tick, so a disabled option is never reported as chosen.
// newName is filled in either way and matters only when rename is set. A comment box that was
// never entered returns the text it opened with.
SaveDialogChoice TForm5::choice() const {
    SaveDialogChoice c;
    c.rename = CheckBox1->isEnabled() && CheckBox1->isChecked();
    c.newName = Edit1->text().toStdString();
    c.selectionOnly = RadioGroup1->isEnabled() && SelectionRadio->isChecked();
    c.comment = Edit2->text().toStdString();
    return c;
}

// Entering the comment box clears the placeholder text.
bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    // Only the exact placeholder is cleared; a real comment stays when the box is entered again.
    if (watched == Edit2 && event->type() == QEvent::FocusIn &&
        Edit2->text() == QLatin1String(kCommentPlaceholder))
        Edit2->clear();
    // The event is passed on, because the line edit still needs its FocusIn to show the cursor.
    return CentredDialog::eventFilter(watched, event);
}

} // namespace osk::ui
