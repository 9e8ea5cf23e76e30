/*
 * Builds the spell parameter dialog in code and moves values between its controls and the spell's
 * parameter block. The constructor creates and lays out the controls, then showValues() fills them
 * from a SpellDialogValues made out of the block. On Ok the path runs backwards: accept() has
 * values() read the controls and puts the resulting block into the spell. Until then the edits
 * live in the controls alone. Positions carry meaning throughout: a check box's index is its
 * option bit, a radio item's id is the class index.
 */
#include "ui/TForm2.h"

#include "model/ClassTable.h"
#include "model/Schools.h"
#include "model/tSpellInfo.h"
#include "ui/CoreText.h"
#include "ui/DialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace osk::ui {
namespace {

// Option bits 0 to 12 in order.
constexpr NamedCaption kOptionBoxes[] = {
    {"CheckBox1", "Spell Is Affiliation"},
    {"CheckBox2", "Spell Is ReverseAffiliation"},
    {"CheckBox3", "SingleAura Line"},
    {"cb_Absorb", "Spell Is Absorb"},
    {"cb_noabsorbAff", "Don't affiliate Absorb to eff.Heal"},
    {"CheckBox4", "One Hit only"},
    {"CheckBox5", "ForceGuessing"},
    {"CheckBox6", "Spell Is Used for tanking"},
    {"CheckBox7", "Spell is used in HardMode"},
    {"CheckBox8", "Spell closes Boss event"},
    {"CheckBox9", "Exclude for role detection"},
    {"CheckBox10", "Spell is excluded for Boss detection"},
    {"CheckBox11", "Check DmgSplit"},
};

constexpr const char* kLabel1Text =
    "Spell Param are used to define player class and to evaluate their hp pool.\n"
    "Please assign only exclusive Spell for each Class.";
constexpr const char* kLabel2Text =
    "Spell Affiliation is used to link pet or totem/object to their owner.\n"
    "To check this, the spell MUST be exclusive (source_Owner -> dest_Affiliated_Unit). "
    "If you are not sure, dont check it.\n"
    "(It's not necessary to assign spell related to SPELL_SUMMON, or SPELL_CREATE events)";

// No validator is set, so the text comes back as typed: values() passes it on as a string and the
// dialog itself reads no number from it.
QLineEdit* numberEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(110);
    return edit;
}

} // namespace

// Only a reference to the spell is kept, so the spell has to outlive the dialog.
TForm2::TForm2(tSpellInfo& spell, QWidget* parent) : CentredDialog(parent), spell_(spell) {
    setObjectName("Form2");
    setWindowTitle(QString::fromStdString(spellDialogCaption(spell)));

    Label1 = new QLabel(kLabel1Text, this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(kLabel2Text, this);
    Label2->setObjectName("Label2");
    // The text has one very long line, which would dictate the dialog's width if it did not wrap.
    Label2->setWordWrap(true);

    optSpellTree = new QGroupBox("Class", this);
    optSpellTree->setObjectName("optSpellTree");
    classButtons = new QButtonGroup(this);
    auto* classes = new QVBoxLayout(optSpellTree);
    for (int i = 0; i < kClassCount; ++i) {
        auto* item = new QRadioButton(qs(rClasseStat[size_t(i)].name), optSpellTree);
        item->setObjectName(QString("optSpellTreeItem%1").arg(i));
        // The id given here is the index into rClasseStat. showValues() finds the item by it and
        // values() gets it back from checkedId(), so the third item stands for class index 2.
        classButtons->addButton(item, i);
        classes->addWidget(item);
    }

    auto* options = new QVBoxLayout;
    optionBoxes = namedCheckBoxes(this, kOptionBoxes);
    for (QCheckBox* box : optionBoxes) options->addWidget(box);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // Rows follow the order of AbsorbSchoolNames, and the row number itself is the stored school.
    for (std::string_view school : AbsorbSchoolNames) ComboBox1->addItem(qs(school));
    UpDownPriority = new QSpinBox(this);
    UpDownPriority->setObjectName("UpDownPriority");
    // The spin box clamps what it is given: a priority of 9 would show as 6, and values() would
    // then return 6.
    UpDownPriority->setRange(0, 6);
    if (auto* edit = UpDownPriority->findChild<QLineEdit*>()) edit->setObjectName("Edit3");
    EditDuration = numberEdit(this, "EditDuration");
    EditMaxAmount = numberEdit(this, "EditMaxAmount");
    EditPerHitAmount = numberEdit(this, "EditPerHitAmount");
    Edit1 = numberEdit(this, "Edit1");

    auto* absorb = new QFormLayout;
    absorb->addRow("School", ComboBox1);
    absorb->addRow("Priority", UpDownPriority);
    absorb->addRow("Duration Max", EditDuration);
    absorb->addRow("Max Amount", EditMaxAmount);
    absorb->addRow("per Hit", EditPerHitAmount);
    absorb->addRow("EventTypeID", Edit1);

    const DialogButtons buttons = dialogButtons(this, "Ok", "OkButton");
    OkButton = buttons.accept;
    CancelButton = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(optSpellTree);
    middle->addLayout(options);
    middle->addLayout(absorb);
    layout->addLayout(middle);
    layout->addWidget(Label2);
    layout->addLayout(buttons.row);

    // Comes last because showValues() writes to every input control created above.
    showValues(SpellDialogValues::fromBlock(spell.params));
}

void TForm2::showValues(const SpellDialogValues& v) {
    // The box at index n stands for mask 1 << n: cb_Absorb at index 3 is 8, and the last box at
    // index 12 is 4096, which still fits 16 bits.
    for (size_t bit = 0; bit < optionBoxes.size(); ++bit)
        optionBoxes[bit]->setChecked(v.checked(uint16_t(1u << bit)));
    // button() gives null for an id that is not in the group; no class is then selected and
    // values() reports -1.
    if (QAbstractButton* item = classButtons->button(v.classIndex)) item->setChecked(true);
    ComboBox1->setCurrentIndex(v.absorbSchool);
    UpDownPriority->setValue(v.priority);
    EditDuration->setText(QString::fromStdString(v.duration));
    EditMaxAmount->setText(QString::fromStdString(v.maxAmount));
    EditPerHitAmount->setText(QString::fromStdString(v.perHit));
    Edit1->setText(QString::fromStdString(v.eventTypeId));
}

// Starts from a default SpellDialogValues, not from the spell's block, so whatever is to reach the
// new block has to be read from a control here.
SpellDialogValues TForm2::values() const {
    SpellDialogValues v;
    for (size_t bit = 0; bit < optionBoxes.size(); ++bit)
        v.setChecked(uint16_t(1u << bit), optionBoxes[bit]->isChecked());
    v.classIndex = classButtons->checkedId();
    v.absorbSchool = ComboBox1->currentIndex();
    v.priority = UpDownPriority->value();
    v.duration = EditDuration->text().toStdString();
    v.maxAmount = EditMaxAmount->text().toStdString();
    v.perHit = EditPerHitAmount->text().toStdString();
    v.eventTypeId = Edit1->text().toStdString();
    return v;
}

// The block is written before the base class closes the dialog, so code reacting to the accepted
// signal already finds the new parameters in the spell.
void TForm2::accept() {
    spell_.params = values().toBlock();
    CentredDialog::accept();
}

} // namespace osk::ui
