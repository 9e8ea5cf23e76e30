// The main window's parameter dialogs, registered lists, name anonymiser and
// web lookups: the entry points the menus of the trees and the graph call.
#include "ui/TForm1.h"

#include "analysis/Absorbs.h"
#include "analysis/AnalysisDriver.h"
#include "app/NameAnonymiser.h"
#include "app/ViewState.h"
#include "app/WebLinks.h"
#include "persist/ParamFiles.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/TForm7.h"
#include "ui/TFormSpell.h"
#include "ui/TreesPanel.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QDir>
#include <QTreeView>
#include <random>

namespace osk::ui {
namespace {

// Empties a registry read for a registered list when the list closes, also
// when an error ends it.
template <class Empty> class EmptyOnExit {
public:
    explicit EmptyOnExit(Empty empty) : empty_(std::move(empty)) {}
    ~EmptyOnExit() { empty_(); }
    EmptyOnExit(const EmptyOnExit&) = delete;
    EmptyOnExit& operator=(const EmptyOnExit&) = delete;

private:
    Empty empty_;
};

void reportFailedSave(ParamSaveResult result, const std::string& file, QtHost& host) {
    if (result == ParamSaveResult::Failed) host.message(file + " could not be written");
}

} // namespace

void TForm1::buildDialogActions() {
    Anon1 = new QAction("Anon", this);
    Anon1->setObjectName("Anon1");
    Anon1->setShortcut(QKeySequence("Ctrl+Alt+A"));
    connect(Anon1, &QAction::triggered, this, &TForm1::AnonymiseNames);
    addAction(Anon1); // in no menu that is shown: its shortcut only

}

// The items of the tree menus that open the dialogs, the registered lists
// and the web lookups (UnitTreePopup, SpellPopup).
void TForm1::connectTreeMenuCommands() {
    RegisteredUnits1 = trees_->RegisteredUnits1;
    RegisteredSpells1 = trees_->RegisteredSpells1;
    connect(RegisteredUnits1, &QAction::triggered, this, &TForm1::ShowRegisteredUnits);
    connect(RegisteredSpells1, &QAction::triggered, this, &TForm1::ShowRegisteredSpells);
    connect(trees_->EditUnitParams1, &QAction::triggered, this, [this] {
        if (tUnitInfo* entry = trees_->popupEntry()) EditUnitFromMain(entry);
    });
    connect(trees_->CheckOnWeb1, &QAction::triggered, this, [this] {
        if (const tUnitInfo* entry = trees_->popupEntry()) openUnitLink(entry);
    });
    connect(trees_->EditSpell2, &QAction::triggered, this, [this] {
        if (trees_->popupSpell) EditSpellFromMain(*trees_->popupSpell);
    });
    connect(trees_->SpellInfo1, &QAction::triggered, this, [this] {
        if (trees_->popupSpell) openSpellLink(*trees_->popupSpell);
    });
    updateRegistryActions();
}

// The registered lists exist only while no log holds the registries.
void TForm1::updateRegistryActions() {
    RegisteredUnits1->setVisible(!setup_.paramFiles.npcParamsLoaded);
    RegisteredSpells1->setVisible(!setup_.paramFiles.spellParamsLoaded);
}

// The views show the analysis again after a parameter edit: boss
// detection and combat blocks (and absorbs) ran again.
void TForm1::afterParameterEdit() {
    analysisRebuilt();
    view_->refreshViews(Refresh::focusChange);
}

bool TForm1::EditSpellFromMain(int32_t slot) {
    if (ctx_.busy || !readableLog()) return false;
    if (!setup_.paramFiles.spellEditingAllowed) {
        host_->message(kSpellEditingForbiddenMessage);
        return false;
    }
    tSpellInfo* spell = log_.spells.at(slot);
    if (!spell || !log_.spells.isGameSpell(slot)) return false;
    TForm2 dialog(*spell, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    {
        const WaitCursor wait;
        AnalysisInputs in;
        in.estimateAbsorbs = estimateAbsorbs;
        reanalyseAfterSpellEdit(log_, ctx_, *host_, in);
    }
    afterParameterEdit();
    return true;
}

bool TForm1::EditUnitFromMain(tUnitInfo* entry) {
    if (ctx_.busy || !readableLog() || !entry || !(entry->registryFlags & kEntryRegisteredNpc))
        return false;
    TForm3 dialog(*entry, log_.units, setup_.dungeons, UnitDialogOrigin::MainWindow, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    reanalyseAfterUnitEdit(log_, ctx_, *host_);
    afterParameterEdit();
    return true;
}

void TForm1::ShowRegisteredUnits() {
    if (ctx_.busy || setup_.paramFiles.npcParamsLoaded) return;
    const std::string file = setup_.paths.paramFile(kNpcParamsFileName);
    LoadNPCParams(log_.units, file, setup_.paramFiles, ctx_);
    const EmptyOnExit empty([this] {
        emptyNpcParams(log_.units, setup_.paramFiles);
        updateRegistryActions();
    });
    TForm7 dialog(log_.units, setup_.dungeons, this);
    if (dialog.exec() == QDialog::Accepted)
        reportFailedSave(SaveNPCParams(log_.units, file, setup_.paramFiles), file, *host_);
}

void TForm1::ShowRegisteredSpells() {
    if (ctx_.busy || setup_.paramFiles.spellParamsLoaded) return;
    const std::string file = setup_.paths.paramFile(kSpellParamsFileName);
    LoadSpellParams(log_.spells, file, setup_.paramFiles, ctx_);
    const EmptyOnExit empty([this] {
        emptySpellParams(log_.spells, setup_.paramFiles);
        updateRegistryActions();
    });
    TFormSpell dialog(log_.spells, this);
    if (dialog.exec() == QDialog::Accepted)
        reportFailedSave(SaveSpellParams(log_.spells, file, setup_.paramFiles), file, *host_);
}

// Players and pets take the names of NameAnonymiser.txt; every view shows
// them, and a later save keeps them.
void TForm1::AnonymiseNames() {
    if (ctx_.busy || !readableLog()) return;
    const auto names =
        readAnonymiserNames(QDir(dataDir_).filePath(kNameAnonymiserFile).toStdString());
    if (!names) return host_->message(kNameAnonymiserUnreadable);
    std::mt19937 random{std::random_device{}()};
    const int renamed = anonymiseNames(log_.units, *names, [&random](size_t n) {
        return std::uniform_int_distribution<size_t>(0, n - 1)(random);
    });
    if (renamed > 0) afterParameterEdit();
}

bool TForm1::openSpellLink(int32_t slot) {
    return readableLog() && osk::openSpellLink(log_.spells, slot, setup_.prefs, *host_);
}

bool TForm1::openUnitLink(const tUnitInfo* entry) {
    return readableLog() && entry && osk::openUnitLink(*entry, setup_.prefs, *host_);
}

} // namespace osk::ui
