#include "ui/TForm7.h"

#include "app/ParamDialogs.h"
#include "model/UnitRegistry.h"
#include "ui/TForm3.h"
#include "ui/TForm8.h"

#include <QLineEdit>

namespace osk::ui {

TForm7::TForm7(UnitRegistry& npcs, const std::vector<rdonjonitem>& dungeons, QWidget* parent)
    : RegisteredListDialog({"Form7", "Registered Units", "unitlistTree", "AddUnitItem",
                            "EditUnitItem", "Add Unit", "Edit Unit"},
                           std::make_unique<RegisteredUnitList>(npcs), parent),
      npcs_(npcs), dungeons_(dungeons) {}

bool TForm7::editEntry(int32_t id) {
    tUnitInfo* entry = npcs_.npcEntry(id);
    if (!entry) return false;
    TForm3 dialog(*entry, npcs_, dungeons_, UnitDialogOrigin::RegisteredList, this);
    return dialog.exec() == QDialog::Accepted;
}

// The row stays even when the dialog leaves the option bits at 0; such an
// entry is not written to the file.
void TForm7::addEntry() {
    TForm8 ask("Add new Unit", this);
    if (ask.exec() != QDialog::Accepted) return;
    const auto entry =
        newUnitEntry(ask.Edit1->text().toStdString(), ask.Edit2->text().toStdString(), npcs_);
    if (!entry) return;
    addUnitEntry(npcs_, *entry);
    entryAdded(entry->id);
}

} // namespace osk::ui
