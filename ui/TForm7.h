#pragma once

#include "ui/RegisteredListDialog.h"

namespace osk::ui {

// "Registered Units": the NPC registry read from NPCParams.bin.
class TForm7 final : public RegisteredListDialog {
    Q_OBJECT
public:
    // Both lists must outlive the dialog.
    TForm7(UnitRegistry& npcs, const std::vector<rdonjonitem>& dungeons, QWidget* parent = nullptr);
    TForm7(UnitRegistry&, std::vector<rdonjonitem>&&, QWidget* = nullptr) = delete;

private:
    bool editEntry(int32_t id) override;
    int32_t createEntry(const std::string& idText, const std::string& name) override;
    UnitRegistry& npcs_;
    const std::vector<rdonjonitem>& dungeons_;
};

} // namespace osk::ui
