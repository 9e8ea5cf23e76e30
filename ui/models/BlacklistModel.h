// The rows of the chat blacklist's list box (BlackList): one per entry, in
// list order, plain text. The entries live in the preferences for the whole
// run; the model holds a reference to them.
#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace osk::ui {

class BlacklistModel : public QAbstractListModel {
    Q_OBJECT
public:
    BlacklistModel(const std::vector<std::string>& entries, QObject* parent = nullptr);

    // The rows follow the entries again (one reset).
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<std::string>& entries_;
};

} // namespace osk::ui
