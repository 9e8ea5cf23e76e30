#include "ui/RegisteredListDialog.h"

#include "ui/models/RegisteredListModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace osk::ui {

RegisteredListDialog::RegisteredListDialog(const Names& names,
                                           std::unique_ptr<RegisteredList> rows, QWidget* parent)
    : CentredDialog(parent), rows_(std::move(rows)) {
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
        header->setSortIndicator(rows_->sortColumn(),
                                 rows_->descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    });

    popup = new QMenu(this);
    popup->setObjectName(QString(names.list) + "Popup");
    addItem = popup->addAction(names.addCaption, this, [this] { addEntry(); });
    addItem->setObjectName(names.add);
    editItem = popup->addAction(names.editCaption, this, [this] { editFocusedEntry(); });
    editItem->setObjectName(names.edit);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup->popup(list_->viewport()->mapToGlobal(at)); });

    SaveButton = new QPushButton("Save", this);
    SaveButton->setObjectName("SaveButton");
    SaveButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    connect(SaveButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    resize(720, 480);
}

void RegisteredListDialog::editFocusedEntry() {
    const int row = list_->currentIndex().row();
    if (row < 0) return;
    if (editEntry(model_->idOfRow(row))) model_->rowChanged(row);
}

void RegisteredListDialog::entryAdded(int32_t id) {
    editEntry(id);
    model_->addRow(id);
    list_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
}

} // namespace osk::ui
