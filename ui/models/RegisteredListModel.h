// The table model of a registered list (units or spells) over the core rows
// of report/RegisteredLists.h: a row is an index into the list's row ids;
// texts, the bold "Name" of a boss and its colour are made in data().
#pragma once

#include "report/RegisteredLists.h"

#include <QAbstractTableModel>

namespace osk::ui {

class RegisteredListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The list must outlive the model.
    explicit RegisteredListModel(RegisteredList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A header click: the core list sorts, the view is reset.
    void headerClicked(int column);
    // A new entry's row, at the end.
    void addRow(int32_t id);
    // The entry of a row was edited.
    void rowChanged(int row);
    // The NPC id or spell slot of a row.
    int32_t idOfRow(int row) const;

private:
    RegisteredList& list_;
};

} // namespace osk::ui
