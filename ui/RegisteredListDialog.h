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

    // The popup's commands on the focused row, also for tests.
    virtual void addEntry() = 0;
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
    };
    RegisteredListDialog(const Names& names, std::unique_ptr<RegisteredList> rows, QWidget* parent);
    // Opens the parameter dialog on an entry; true when it ended with Ok.
    virtual bool editEntry(int32_t id) = 0;
    // After an entry was added: its row, then its dialog.
    void entryAdded(int32_t id);

private:
    QTableView* list_ = nullptr;
    std::unique_ptr<RegisteredList> rows_;
    RegisteredListModel* model_ = nullptr;
};

} // namespace osk::ui
