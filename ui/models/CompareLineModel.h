// The rows of CompareTree: one per compare line, in list order, with its
// check box, its name as plain text and its colour as the swatch
// (ClassBarRole, painted by LeftBarDelegate). The lines live in the window
// for the whole run; the model holds a reference to them.
#pragma once

#include "persist/CompareFile.h"

#include <QAbstractListModel>

namespace osk::ui {

class CompareLineModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CompareLineModel(CompareLines& lines, QObject* parent = nullptr);

    // The rows follow the lines again (one reset).
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A box was checked or unchecked: the graph repaints.
    void checkedChanged();

private:
    CompareLines& lines_;
};

} // namespace osk::ui
