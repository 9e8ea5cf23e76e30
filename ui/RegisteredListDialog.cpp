/*
 * Lays out a single-selection table over the entries the dialog owns, and adds or edits them
 * through a right-click menu. The table model works on the same rows by reference, so sorting and
 * display share one state. A subclass supplies the two steps that differ, createEntry and
 * editEntry; this class asks for the input, calls them and then tells the model which row changed
 * or was added.
 */
#include "ui/RegisteredListDialog.h"

#include "ui/DialogParts.h"
#include "ui/MenuActions.h"
#include "ui/TForm8.h"
#include "ui/models/RegisteredListModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace osk::ui {

// names is read only during construction; the caption that addEntry needs later is kept as a
// QString copy. rows must not be null, since it is dereferenced for the model.
RegisteredListDialog::RegisteredListDialog(const Names& names, std::unique_ptr<RegisteredList> rows,
                                           QWidget* parent)
    : CentredDialog(parent), rows_(std::move(rows)), addDialogCaption_(names.addDialogCaption) {
    setObjectName(names.form);
    setWindowTitle(names.caption);

    model_ = new RegisteredListModel(*rows_, this);
    list_ = new QTableView(this);
    list_->setObjectName(names.list);
    list_->setModel(model_);
    list_->setShowGrid(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    QHeaderView* header = list_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(rows_->sortColumn(), Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        model_->headerClicked(column);
        // Qt flips the arrow by itself on a click, so it is set again from the rows once the model
        // has handled the click.
        header->setSortIndicator(rows_->sortColumn(),
                                 rows_->descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    });

    popup = new QMenu(this);
    popup->setObjectName(QString(names.list) + "Popup");
    addItem = popup->addAction(names.addCaption, this, [this] { addEntry(); });
    addItem->setObjectName(names.add);
    editItem = popup->addAction(names.editCaption, this, [this] { editFocusedEntry(); });
    editItem->setObjectName(names.edit);
    popUpOnRightClick(list_, popup);

    const DialogButtons buttons = dialogButtons(this, "Save", "SaveButton");
    SaveButton = buttons.accept;
    CancelButton = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons.row);
    resize(720, 480);
}

void RegisteredListDialog::editFocusedEntry() {
    const int row = list_->currentIndex().row();
    // Without a current row the index is invalid and its row is -1.
    if (row < 0) return;
    if (editEntry(model_->idOfRow(row))) model_->rowChanged(row);
}

void RegisteredListDialog::addEntry() {
    TForm8 ask(addDialogCaption_, this);
    if (ask.exec() != QDialog::Accepted) return;
    const int32_t id =
        createEntry(ask.Edit1->text().toStdString(), ask.Edit2->text().toStdString());
    if (id == 0) return;
    // The row stays even when the dialog leaves the parameters at 0; such an
    // entry is not written to the file.
    editEntry(id);
    model_->addRow(id);
    // The last row is taken to be the new one, so this relies on addRow appending.
    list_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
}

} // namespace osk::ui
