// The model of `EventListTree`: a flat list of rows over the event list's
// row index (event indexes, report/EventList.h). Cell texts, the row colour
// and the units' role images are made in data() for the cells asked for;
// nothing is stored per row. A fill is one model reset.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace osk {
class Statistics;
struct LoadedLog;
} // namespace osk

namespace osk::ui {

class EventListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role : int {
        EventIndexRole = Qt::UserRole + 1, // qulonglong: the row's event index
    };

    // `log`: the loaded log, or null while it is in flux (no rows are read
    // then); `rows`: the row index, owned by the caller; `statistics`: the
    // statistics shown, for the role images (may give null); `roleIcons`:
    // tank, healer and damage dealer images.
    EventListModel(std::function<const LoadedLog*()> log, const std::vector<uint32_t>& rows,
                   std::function<const Statistics*()> statistics, QList<QIcon> roleIcons,
                   QObject* parent = nullptr);

    // Around a change of the row index: one reset. The times of the rows
    // count from `selectionStart` when there is one.
    void beginRowsChange();
    void endRowsChange(std::optional<int32_t> selectionStart);

    // The row whose first column shows ">" (the selected row); -1 none.
    void setMarkedRow(int row);
    // The hover hint of `row` (its tool tip, in the hint markup, which the
    // window's hint window shows); -1 none.
    void setHoverHint(int row, const QString& hint);
    int hoverRow() const { return hoverRow_; }

    // The event of a row; nullopt outside the rows.
    std::optional<size_t> eventAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::function<const LoadedLog*()> log_;
    const std::vector<uint32_t>& rows_;
    std::function<const Statistics*()> statistics_;
    QList<QIcon> roleIcons_;
    std::optional<int32_t> selectionStart_;
    int markedRow_ = -1;
    int hoverRow_ = -1;
    QString hoverHint_;     // rich text: the plain hint escaped
    bool changing_ = false; // between beginRowsChange and endRowsChange
};

} // namespace osk::ui
