/*
 * Lists the registered units and lets the user edit or add one. The base dialog runs the list over
 * a RegisteredUnitList; the two overrides open the unit editor on the registry's own entry and
 * turn typed text into a new one.
 */
#include "ui/TForm7.h"

#include "app/ParamDialogs.h"
#include "model/UnitRegistry.h"
#include "ui/TForm3.h"

namespace osk::ui {

TForm7::TForm7(UnitRegistry& npcs, const std::vector<rdonjonitem>& dungeons, QWidget* parent)
    : RegisteredListDialog({"Form7", "Registered Units", "unitlistTree", "AddUnitItem",
                            "EditUnitItem", "Add Unit", "Edit Unit", "Add new Unit"},
                           std::make_unique<RegisteredUnitList>(npcs), parent),
      npcs_(npcs), dungeons_(dungeons) {}

bool TForm7::editEntry(int32_t id) {
    tUnitInfo* entry = npcs_.npcEntry(id);
    if (!entry) return false;
    TForm3 dialog(*entry, npcs_, dungeons_, UnitDialogOrigin::RegisteredList, this);
    return dialog.exec() == QDialog::Accepted;
}

// Returns 0 for "nothing added", which is the case when newUnitEntry yields no entry from the
// text.
int32_t TForm7::createEntry(const std::string& idText, const std::string& name) {
    const auto entry = newUnitEntry(idText, name, npcs_);
    return entry ? addUnitEntry(npcs_, *entry).npcId : 0;
}

} // namespace osk::ui
