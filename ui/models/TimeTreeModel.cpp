/*
 * Lists the boss encounters of the loaded log as a two-column table. Nothing is copied: each
 * request reads the analysis and the current selection from the view state, so changes there show
 * only after a reset or a repaint signal. The model starts suspended and has no rows until it is
 * released and the log is readable.
 */
#include "ui/models/TimeTreeModel.h"

#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "stats/TimeTreeRows.h"
#include "ui/models/TreeRoles.h"

#include <QColor>
#include <QFont>

namespace osk::ui {

TimeTreeModel::TimeTreeModel(ViewState& view, std::function<bool()> readable, QObject* parent)
    : QAbstractTableModel(parent), view_(view), readable_(std::move(readable)) {}

void TimeTreeModel::setSuspended(bool suspended) {
    beginResetModel();
    suspended_ = suspended;
    endResetModel();
}

// Leaves the suspension as it is: a suspended model stays empty until setSuspended(false).
void TimeTreeModel::reload() {
    beginResetModel();
    endResetModel();
}

void TimeTreeModel::repaintAll() {
    // Without rows the last index would be row -1, hence the test.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

int TimeTreeModel::rowCount(const QModelIndex& parent) const {
    // usable() is asked before the log is touched.
    if (parent.isValid() || !usable()) return 0;
    return int(view_.log().analysis.encounters.size());
}

int TimeTreeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TimeTreeModel::data(const QModelIndex& index, int role) const {
    // Guards the log as well: rowCount() is 0 while the model is not usable, so every row is
    // turned away here.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LoadedLog& log = view_.log();
    const BossEncounter& e = log.analysis.encounters[size_t(index.row())];
    const EncounterColours colours = encounterColours(e);
    const bool first = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
        return first ? QString::fromStdString(encounterText(log, e))
                     : QString::number(e.activePlayers);
    case Qt::BackgroundRole:
        return QColor::fromRgb(QRgb(first ? colours.outcome : colours.hardMode));
    case Qt::ForegroundRole:
        return first ? QVariant() : QVariant(QColor(Qt::white));
    case Qt::FontRole:
        if (first) return {};
        {
            QFont small;
            small.setPointSize(7);
            return small;
        }
    case Qt::TextAlignmentRole:
        return first ? QVariant() : QVariant(int(Qt::AlignCenter));
    case SelectedRowRole:
        // The selection lives outside the model, so repaintAll() must follow a change to it;
        // TimeTreeDelegate draws the result.
        return view_.selection.timeNode == index.row();
    case Qt::ToolTipRole:
        return hintOfPlainText(encounterHint(log, e));
    default:
        return {};
    }
}

QVariant TimeTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QString("Encounter") : QString("Players");
}

} // namespace osk::ui
