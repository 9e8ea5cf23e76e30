// The base of the two registered lists, "Registered Units" (TForm7) and
// "Registered Spells" (TFormSpell): the entries of a parameter file with their
// parameters, sorted by a header click, with "Add" and "Edit" in a popup
// menu and the buttons "Save" (accept) and "Cancel".
#pragma once

#include "ingest/DungeonList.h"
#include "report/RegisteredLists.h"
#include "ui/CentredDialog.h"

#include <memory>
#include <vector>

#include <string>

class QAction;
class QMenu;
class QPushButton;
class QTableView;

namespace osk::ui {

class RegisteredListModel;

class RegisteredListDialog : public CentredDialog {
    Q_OBJECT
public:
    QTableView* listView() const { return list_; }
    RegisteredListModel* model() const { return model_; }
    const RegisteredList& rows() const { return *rows_; }

    QMenu* popup = nullptr;
    QAction* addItem = nullptr;
    QAction* editItem = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The popup's commands, also for tests: "Add" asks for id and name
    // (TForm8), creates the entry and opens its dialog; "Edit" opens the
    // dialog of the focused row's entry.
    void addEntry();
    void editFocusedEntry();

protected:
    struct Names {
        const char* form;
        const char* caption;
        const char* list;
        const char* add;
        const char* edit;
        const char* addCaption;
        const char* editCaption;
        const char* addDialogCaption;
    };
    RegisteredListDialog(const Names& names, std::unique_ptr<RegisteredList> rows, QWidget* parent);
    // Opens the parameter dialog on an entry; true when it ended with Ok.
    virtual bool editEntry(int32_t id) = 0;
    // Creates the entry of an id and name typed in TForm8; its id, or 0
    // when they are refused.
    virtual int32_t createEntry(const std::string& idText, const std::string& name) = 0;

private:
    QTableView* list_ = nullptr;
    std::unique_ptr<RegisteredList> rows_;
    RegisteredListModel* model_ = nullptr;
    QString addDialogCaption_;
};

} // namespace osk::ui
