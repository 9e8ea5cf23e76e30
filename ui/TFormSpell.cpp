/*
 * Lists the registered spells and lets the user edit or add one. The base dialog runs the list;
 * the overrides open the spell editor on the registry's entry and add new ones, with slot 0
 * meaning none.
 */
#include "ui/TFormSpell.h"

#include "app/ParamDialogs.h"
#include "model/SpellRegistry.h"
#include "ui/TForm2.h"

#include <QHeaderView>
#include <QTableView>

namespace osk::ui {

TFormSpell::TFormSpell(SpellRegistry& spells, QWidget* parent)
    : RegisteredListDialog({"FormSpell", "Registered Spells", "SpelllistTree", "AddSpellItem",
                            "EditSpellItem", "Add Spell", "Edit Spell", "Add new Spell"},
                           std::make_unique<RegisteredSpellList>(spells), parent),
      spells_(spells) {
    // "Abs.Prio" and "Abs.noAff" stand in each other's place on screen.
    QHeaderView* header = listView()->horizontalHeader();
    // Fills the places from the left. Each move shifts the sections in between, so the column's
    // present place is looked up anew on every pass.
    for (int visual = 0; visual < int(std::size(kSpellColumnOnScreen)); ++visual)
        header->moveSection(header->visualIndex(kSpellColumnOnScreen[visual]), visual);
}

bool TFormSpell::editEntry(int32_t id) {
    tSpellInfo* spell = spells_.at(id);
    if (!spell) return false;
    TForm2 dialog(*spell, this);
    return dialog.exec() == QDialog::Accepted;
}

int32_t TFormSpell::createEntry(const std::string& idText, const std::string& name) {
    const auto entry = newSpellEntry(idText, name, spells_);
    return entry ? addSpellEntry(spells_, *entry).slot : 0;
}

} // namespace osk::ui
