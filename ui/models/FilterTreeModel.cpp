/*
 * Puts two index steps between a view and the core filter tree: order_ sorts the core rows, and
 * visible_ keeps those to show. Reading and clicking translate the model row through visible_, so
 * reload must run whenever core rows are added, removed or hidden. Clicks go to the filter state
 * with the current scope, and repaintAll then announces the changed states.
 */
#include "ui/models/FilterTreeModel.h"

#include "app/ViewState.h"
#include "model/LoadedLog.h"
#include "model/filter/FilterRows.h"
#include "ui/models/TreeRoles.h"

namespace osk::ui {
namespace {

// Splits the core state over two roles together with checkedState: neutralOn is pressed and
// checked, neutralOff only pressed, include only checked.
bool pressed(uint8_t s) {
    return s == FilterCheck::neutralOff || s == FilterCheck::neutralOn;
}

bool checkedState(uint8_t s) {
    return s == FilterCheck::include || s == FilterCheck::neutralOn;
}

} // namespace

FilterTreeModel::FilterTreeModel(ViewState& view, Which which, std::function<bool()> readable,
                                 QObject* parent)
    : QAbstractTableModel(parent), view_(view), which_(which), readable_(std::move(readable)) {}

const FilterTree& FilterTreeModel::tree() const {
    const FilterState& f = view_.filters;
    return which_ == Which::Tags ? f.tagTree : which_ == Which::Spells ? f.spellTree : f.kindTree;
}

// The spell case reads the log, so callers test usable() first.
std::string FilterTreeModel::nameOf(int32_t id) const {
    switch (which_) {
    case Which::Tags:
        return tagRowText(id);
    case Which::Spells:
        return view_.log().spells.spellName(id, false);
    case Which::Kinds:
        return kindRowText(id);
    }
    return {};
}

// When the tree is not usable both vectors stay empty, and rowCount then gives 0.
void FilterTreeModel::reload() {
    beginResetModel();
    order_.clear();
    visible_.clear();
    if (usable()) {
        const FilterTree& t = tree();
        if (which_ == Which::Tags) {
            order_.resize(t.size());
            // Tags keep the core order, so three of them give 0, 1, 2.
            for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        } else {
            order_ = rowsByName(t, [this](int32_t id) { return nameOf(id); });
        }
        // If order_ is 2, 0, 1 and core row 0 is hidden, visible_ becomes 2, 1, and model row 1
        // leads to core row 1.
        visible_ = visibleRows(t, order_);
    }
    endResetModel();
}

// Reloads in both directions: suspending empties the rows, resuming builds them afresh from the
// current tree.
void FilterTreeModel::setSuspended(bool suspended) {
    suspended_ = suspended;
    reload();
}

void FilterTreeModel::repaintAll() {
    // Without rows the corner indexes would be invalid.
    if (visible_.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int FilterTreeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(visible_.size());
}

int FilterTreeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : which_ == Which::Spells ? 2 : 1;
}

QVariant FilterTreeModel::data(const QModelIndex& index, int role) const {
    // The log can become unreadable while visible_ still holds rows from the last reload, so
    // usable() is asked again here.
    if (!index.isValid() || !usable() || index.row() >= rowCount()) return {};
    const FilterTreeRow& r = tree()[coreRow(index.row())];
    const SpellRegistry& spells = view_.log().spells;
    // Only the spell tree has this column, and it answers the bars role alone, so it shows neither
    // text nor box.
    if (index.column() == 1) {
        if (role != UsageBarsRole) return {};
        QList<int> bars;
        for (const uint32_t c : spellUsageBars(spells.usage(r.id))) bars << int(c);
        return QVariant::fromValue(bars);
    }
    switch (role) {
    case Qt::DisplayRole:
        // The spell text shown comes from spellRowText, while sorting uses the name from nameOf,
        // so the two can differ.
        return QString::fromStdString(which_ == Which::Spells ? spellRowText(spells, r.id)
                                                              : nameOf(r.id));
    case Qt::CheckStateRole:
        return checkedState(r.state) ? Qt::Checked : Qt::Unchecked;
    case AutoCheckRole:
        return pressed(r.state);
    case CoreStateRole:
        return int(r.state);
    case Qt::FontRole: {
        if (which_ != Which::Spells) return {};
        const SpellRowStyle style = spellRowStyle(spells, r.id);
        return styledFont(style.bold, style.italic);
    }
    case Qt::ToolTipRole: {
        const std::string hint =
            which_ == Which::Tags     ? tagRowHint(r.id, r.state)
            : which_ == Which::Spells ? spellRowHint(spells, r.id, r.state)
                                      : kindRowHint(view_.log().eventTypes, r.id, r.state);
        return hintOfPlainText(hint);
    }
    default:
        return {};
    }
}

// The value passed in is ignored, so asking for Checked does not guarantee a checked row
// afterwards.
bool FilterTreeModel::setData(const QModelIndex& index, const QVariant&, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || !usable() || index.column() != 0)
        return false;
    // The next state follows from the row's own, as a click gives it.
    const size_t row = coreRow(index.row());
    FilterState& f = view_.filters;
    const FilterScope scope = view_.filterScope();
    if (which_ == Which::Tags)
        f.clickTagRow(scope, row);
    else if (which_ == Which::Spells)
        f.clickSpellRow(scope, row);
    else
        f.clickKindRow(scope, row);
    return true;
}

Qt::ItemFlags FilterTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The box belongs to the first column, matching the column test in setData.
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace osk::ui
