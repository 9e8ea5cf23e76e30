#pragma once

#include "ui/RegisteredListDialog.h"

namespace osk::ui {

// "Registered Spells": the spell registry read from SpellParams.bin.
class TFormSpell final : public RegisteredListDialog {
    Q_OBJECT
public:
    explicit TFormSpell(SpellRegistry& spells, QWidget* parent = nullptr);

private:
    bool editEntry(int32_t id) override;
    int32_t createEntry(const std::string& idText, const std::string& name) override;
    SpellRegistry& spells_;
};

} // namespace osk::ui
