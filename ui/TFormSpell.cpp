#include "ui/TFormSpell.h"

#include "app/ParamDialogs.h"
#include "model/SpellRegistry.h"
#include "ui/TForm2.h"
#include "ui/TForm8.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace osk::ui {

TFormSpell::TFormSpell(SpellRegistry& spells, QWidget* parent)
    : RegisteredListDialog({"FormSpell", "Registered Spells", "SpelllistTree", "AddSpellItem",
                            "EditSpellItem", "Add Spell", "Edit Spell"},
                           std::make_unique<RegisteredSpellList>(spells), parent),
      spells_(spells) {
    // "Abs.Prio" and "Abs.noAff" stand in each other's place on screen.
    QHeaderView* header = listView()->horizontalHeader();
    for (int visual = 0; visual < int(std::size(kSpellColumnOnScreen)); ++visual)
        header->moveSection(header->visualIndex(kSpellColumnOnScreen[visual]), visual);
}

bool TFormSpell::editEntry(int32_t id) {
    tSpellInfo* spell = spells_.at(id);
    if (!spell) return false;
    TForm2 dialog(*spell, this);
    return dialog.exec() == QDialog::Accepted;
}

void TFormSpell::addEntry() {
    TForm8 ask("Add new Spell", this);
    if (ask.exec() != QDialog::Accepted) return;
    const auto entry =
        newSpellEntry(ask.Edit1->text().toStdString(), ask.Edit2->text().toStdString(), spells_);
    if (!entry) return;
    addSpellEntry(spells_, *entry);
    entryAdded(entry->id);
}

} // namespace osk::ui
