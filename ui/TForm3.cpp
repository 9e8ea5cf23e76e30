/*
 * Builds the "Edit Unit" dialog and keeps its controls in step with a UnitDialogValues, which
 * holds the rules for what depends on what. Each reaction to a click takes the same round trip:
 * values() reads the controls, one rule changes the copy, and showValues() writes everything back.
 * shown_ carries the parts that no control can give back, such as the row lists, from one round to
 * the next. The registry entry itself is written in accept() alone.
 */
#include "ui/TForm3.h"

#include "analysis/NpcOptions.h"
#include "ui/DialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace osk::ui {
namespace {

// NPC option bits 0 to 9 in order.
constexpr NamedCaption kOptionBoxes[] = {
    {"CheckBox1", "Never show this unit on graphic"},
    {"CheckBox2", "Set this unit as a Boss"},
    {"CheckBox3", "Affiliate this unit to Boss:"},
    {"CheckBox4", "DontAffiliate this unit to player (Need to reload the log)"},
    {"CheckBox5", "Save estimated NPC HP"},
    {"UnitnoFriend", "Force this unit to not be friendly"},
    {"CheckBox7", "CheckForDeath"},
    {"CheckBox8", "CheckForSpecialEvent"},
    {"CheckBox9", "Secure Unit"},
    {"CheckBox10", "Heuristic Wipe Detection"},
};
// Positions in kOptionBoxes, and so also option bits: the boss box at 1 has mask 2, the secure box
// at 8 has mask 256. Reordering the table means changing these too.
constexpr size_t kBossBox = 1;
constexpr size_t kAffiliationBox = 2;
constexpr size_t kSecureBox = 8;

// clear() and the first addItem() move the current index by themselves; the blocker keeps those
// passing states from being signalled. The wanted row can be set only once the rows exist, and -1
// selects none.
void fillRows(QComboBox* box, const std::vector<DialogRow>& rows, int current) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (const DialogRow& r : rows) box->addItem(QString::fromStdString(r.name), r.id);
    box->setCurrentIndex(current);
}

} // namespace

// The entry and the registry are kept by reference and must outlive the dialog. The dungeon list
// is used only to make the first values.
TForm3::TForm3(tUnitInfo& entry, const UnitRegistry& npcs, const std::vector<rdonjonitem>& dungeons,
               UnitDialogOrigin origin, QWidget* parent)
    : CentredDialog(parent), entry_(entry), npcs_(npcs) {
    setObjectName("Form3");
    setWindowTitle("Edit Unit");

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setReadOnly(true);
    optionBoxes = namedCheckBoxes(this, kOptionBoxes);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMaxVisibleItems(24);
    CheckBox6 = new QCheckBox("Load all boss", this);
    CheckBox6->setObjectName("CheckBox6");
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName("Edit3");
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName("Edit4");
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setMaxVisibleItems(30);
    const DialogButtons buttons = dialogButtons(this, "Ok", "OkButton");
    OkButton = buttons.accept;
    CancelButton = buttons.cancel;

    // clicked and activated report the user's action, not a change made by code. With toggled
    // instead, the setChecked() calls in showValues() would call back into onBossClicked() halfway
    // through a refill.
    connect(optionBoxes[kBossBox], &QCheckBox::clicked, this, &TForm3::onBossClicked);
    connect(ComboBox1, &QComboBox::activated, this, &TForm3::onBossChosen);
    connect(CheckBox6, &QCheckBox::clicked, this, &TForm3::onLoadAllBossClicked);

    auto* layout = new QVBoxLayout(this);
    auto* ids = new QFormLayout;
    ids->addRow("Name", Edit1);
    ids->addRow("NPC Id", Edit2);
    layout->addLayout(ids);
    for (size_t i = 0; i < optionBoxes.size(); ++i) {
        // The affiliation box shares its row with the boss list and "Load all boss", which is not
        // an option bit and therefore not in optionBoxes.
        if (i == kAffiliationBox) {
            auto* row = new QHBoxLayout;
            row->addWidget(optionBoxes[i]);
            row->addWidget(ComboBox1, 1);
            row->addWidget(CheckBox6);
            layout->addLayout(row);
        } else {
            layout->addWidget(optionBoxes[i]);
        }
    }
    auto* numbers = new QFormLayout;
    numbers->addRow("Death Boss Affiliation Count", Edit3);
    numbers->addRow("TimeOut", Edit4);
    numbers->addRow("Dungeon", ComboBox2);
    layout->addLayout(numbers);
    layout->addLayout(buttons.row);

    showValues(UnitDialogValues::fromBlock(entry, npcs, dungeons, origin));
}

// Filling the controls never runs their reactions: those follow clicks only.
void TForm3::showValues(const UnitDialogValues& v) {
    // Kept for the next values() call, which starts from this copy.
    shown_ = v;
    Edit1->setText(QString::fromStdString(v.name));
    Edit1->setReadOnly(!v.nameEditable);
    Edit2->setText(QString::number(v.npcId));
    for (size_t bit = 0; bit < optionBoxes.size(); ++bit)
        optionBoxes[bit]->setChecked(v.checked(uint16_t(1u << bit)));
    // A hidden box keeps its check state, and values() still reads it, so its bit survives an Ok.
    optionBoxes[kSecureBox]->setVisible(v.secureShown);
    optionBoxes[kBossBox]->setEnabled(v.bossEnabled);
    optionBoxes[kAffiliationBox]->setEnabled(v.affiliationEnabled);
    CheckBox6->setChecked(v.loadAllBoss);
    Edit3->setText(QString::fromStdString(v.deathCount));
    Edit4->setText(QString::fromStdString(v.timeout));
    fillRows(ComboBox1, v.bossRows, v.bossRow);
    fillRows(ComboBox2, v.dungeonRows, v.dungeonRow);
}

// Starts from shown_ so that the row lists, the NPC id and the enabled states come along. bossRow
// and dungeonRow are mere positions and mean something only together with the lists they were
// picked from.
UnitDialogValues TForm3::values() const {
    UnitDialogValues v = shown_;
    v.name = Edit1->text().toStdString();
    for (size_t bit = 0; bit < optionBoxes.size(); ++bit)
        v.setChecked(uint16_t(1u << bit), optionBoxes[bit]->isChecked());
    v.loadAllBoss = CheckBox6->isChecked();
    v.deathCount = Edit3->text().toStdString();
    v.timeout = Edit4->text().toStdString();
    v.bossRow = ComboBox1->currentIndex();
    v.dungeonRow = ComboBox2->currentIndex();
    return v;
}

// The box has already changed when clicked arrives, so values() holds the new bit; setBoss() then
// applies the change to the values as a whole.
void TForm3::onBossClicked(bool on) {
    UnitDialogValues v = values();
    v.setBoss(on);
    showValues(v);
}

void TForm3::onBossChosen(int row) {
    UnitDialogValues v = values();
    v.chooseBoss(row);
    showValues(v);
}

// The boss rows are rebuilt from the registry while the dialog is open, with the new setting
// already in the values. The edits made so far are kept, since values() collected them first.
void TForm3::onLoadAllBossClicked(bool on) {
    UnitDialogValues v = values();
    v.loadAllBoss = on;
    v.fillBossRows(npcs_);
    showValues(v);
}

// The earlier clicks changed only the controls and shown_, so leaving without Ok leaves the entry
// untouched.
void TForm3::accept() {
    values().toBlock(entry_);
    CentredDialog::accept();
}

} // namespace osk::ui
