// The filters of the running program: the default filter and the custom
// filters (the rows of CustomFilterTree, the default filter first), the
// active filters (the checked rows, at most six, in row order), and the row
// states of the Tags, Spells and Events trees from which the default filter
// is built. The window shows these lists; every change goes through here.
//
// Every event carries a cached verdict, valid for one filter generation.
// applyFilters advances the generation and prepares the per-kind and
// per-spell admission bytes of every active slot; evaluateFilters then fills
// the verdicts of a range of events in one pass, and the graph, the event
// list and the statistics read them through eventPasses, which never
// evaluates.
#pragma once

#include "model/Event.h"
#include "model/filter/FilterData.h"
#include "model/filter/FilterTree.h"
#include "model/tEventType.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class EventTypeList;
struct AnalysisResult;
class Host;
class SpellRegistry;
struct AppContext;
struct LoadedLog;

// What applying filters touches: the loaded events (their cached verdicts),
// the spell and event-kind admission bytes, and the process-wide filter
// generation (AppContext::filterGeneration).
struct FilterScope {
    std::span<pEvent> events;
    SpellRegistry& spells;
    EventTypeList& kinds;
    uint8_t& generation;
};
FilterScope filterScopeOf(LoadedLog& log, AppContext& app);

// What the cached verdicts hold for besides each event: the event list (its
// place and length) and the filters (the generation and the revision of the
// filter state). A cache of filter results is stale once it differs.
struct VerdictEpoch {
    const pEvent* events = nullptr;
    size_t size = 0;
    uint8_t generation = 0;
    uint64_t revision = 0;
    friend bool operator==(const VerdictEpoch&, const VerdictEpoch&) = default;
};

// One row of CustomFilterTree; the row owns its filter.
struct CustomFilterRow {
    std::unique_ptr<tfilterdata> filter;
    bool checked = false;
};

inline constexpr size_t kMaxActiveFilters = kFilterSlotCount;

class FilterState {
public:
    // The default filter's row, unchecked, as the first row.
    FilterState();

    // --- the three trees (their rows are added by the analysis)
    FilterTree tagTree{FilterTree::Kind::Tags};
    FilterTree spellTree{FilterTree::Kind::List};
    FilterTree kindTree{FilterTree::Kind::List};
    // When the tag tree is empty: one neutral row per tag the tag table
    // marks as shown.
    void addTagRows();
    // After an analysis: a row for every spell, event kind and tag row of
    // the analysis that the trees do not have yet, in the analysis's order
    // (so a row's index is the entry's treeNode), each in its tree's
    // neutral state.
    void addTreeRows(const AnalysisResult& analysis);
    // A new log: the default filter is emptied and the spell and event-kind
    // rows go (their ids name the previous log's spells). Custom filters,
    // check marks and the tag rows stay.
    void clearLog();

    // --- CustomFilterTree
    const std::vector<CustomFilterRow>& rows() const { return rows_; }
    const tfilterdata& defaultFilter() const { return *rows_.front().filter; }
    // A custom row (not the default filter's): renaming and deleting are
    // allowed only there.
    bool isCustomRow(size_t row) const { return row > 0 && row < rows_.size(); }
    // The active filters of the last applyFilters, slot 0 first.
    const std::vector<const tfilterdata*>& active() const { return active_; }
    // The result of the last applyFilters: some active filter is not empty.
    // The filter reset button is enabled exactly then.
    bool resetEnabled() const { return resetEnabled_; }
    // "Save Filter" is enabled when the default filter is not empty.
    bool canSaveFilter() const { return !defaultFilter().empty(); }

    // Called at the end of every applyFilters: the window repaints the
    // trees, rebuilds the event list when asked for and refreshes the graph
    // and statistics.
    std::function<void()> onApplied;

    // Advances the generation (254 wraps to 1 and clears every event's
    // cached generation), rebuilds the default filter from the trees when
    // rebuildDefault (checking its row when activateDefault), collects the
    // active filters and prepares the admission bytes. True when some
    // active filter is not empty.
    bool applyFilters(const FilterScope& scope, bool rebuildDefault, bool activateDefault);

    // --- the verdicts
    // Fills the cached verdicts of the events from index `first` while their
    // time is at most `endTime` (the run every build and view covers) for
    // the current generation, in one pass: an event passes when it passes
    // at least one active filter. Nothing is done when no filter is active,
    // nor when the last pass since the filters were applied, over the same
    // event list, covered the run.
    void evaluateFilters(const FilterScope& scope, size_t first, int32_t endTime) const;
    // The cached verdict of an event of a run evaluated for the current
    // generation; with no active filter every event passes.
    bool eventPasses(const pEvent& e) const {
        return active_.empty() || (e.flags & EventFlag::filterPass) != 0;
    }
    // The epoch of the verdicts the next pass over scope's events fills.
    // The revision in it is advanced by every applyFilters and clearLog:
    // unlike the generation it never comes round again.
    VerdictEpoch verdictEpoch(const FilterScope& scope) const {
        return {scope.events.data(), scope.events.size(), scope.generation, revision_};
    }

    // --- tree interaction; each ends with applyFilters(true, true)
    void clickTagRow(const FilterScope& scope, size_t row);
    void clickSpellRow(const FilterScope& scope, size_t row);
    void clickKindRow(const FilterScope& scope, size_t row);
    // A spell row state set by the program (filter links, the unit panel):
    // no click transition, but the normalisation. False without a row.
    bool setSpellState(const FilterScope& scope, int32_t slot, uint8_t state);
    // "Reset TagDefaultFilter", "Reset SpellDefaultSelection",
    // "Reset EventDefaultSelection".
    void resetTagSelection(const FilterScope& scope);
    void resetSpellSelection(const FilterScope& scope);
    void resetKindSelection(const FilterScope& scope);
    // "ShowOnlySpell": only that spell, every kind.
    void showOnlySpell(const FilterScope& scope, int32_t slot);
    // The spell search box.
    void searchSpells(std::string_view text, const SpellRegistry& spells);

    // --- CustomFilterTree interaction
    // Unchecks every row; when some row was checked, the trees go back to
    // their default selection and the filters are applied again. True when
    // the default filter was not empty.
    bool resetDefaultFilter(const FilterScope& scope);
    // Unchecks every row; with apply and when some row had been checked,
    // applyFilters(false, false). True when some row had been checked.
    bool uncheckCustomFilters(const FilterScope& scope, bool apply);
    void setRowChecked(const FilterScope& scope, size_t row, bool checked);
    // "Save Filter": copies the default filter into a new unchecked row
    // named through an input box. False when nothing was saved.
    bool saveCustomFilter(Host& host);
    // "Rename Filter" on a custom row. False when nothing changed.
    bool renameFilter(Host& host, size_t row);
    // "Delete Filter" on a custom row, then applyFilters(false, false).
    bool deleteFilter(const FilterScope& scope, size_t row);

    // --- links of the filter descriptions: "#+ft:" slot includes a spell,
    // "#-ft:" slot makes it neutral, "#rfi" resets the default filter.
    // False when the link is not one of them.
    bool followLink(const FilterScope& scope, std::string_view href);

    // --- text and HTML forms
    // The custom filters in row order, in their text form.
    std::vector<std::string> customFiltersText() const;
    // Reads one text form; a filter that reads as empty is discarded,
    // otherwise it gets a new unchecked row. True when a row was added.
    bool addCustomFilterText(std::string_view text);
    // "<b>No Default Filter</b>" unless the first active filter is the
    // default filter; then its description with links.
    std::string defaultFilterHtml(const SpellRegistry& spells) const;
    // The hover hint of a CustomFilterTree row; "" for no row.
    std::string rowHint(size_t row, const SpellRegistry& spells) const;

private:
    tfilterdata& defaultFilter_() { return *rows_.front().filter; }
    void rebuildDefaultFromTrees(const SpellRegistry& spells);
    void collectActive();
    void prepareAdmission(const FilterScope& scope) const;

    std::vector<CustomFilterRow> rows_;
    std::vector<const tfilterdata*> active_;
    bool resetEnabled_ = false;
    uint64_t revision_ = 0;

    // The run of the last pass: events [first, last) hold their verdicts of
    // `epoch`. A record of work done on the events rather than filter
    // state, so the builds that get the filters read-only update it.
    struct EvaluatedRun {
        VerdictEpoch epoch;
        size_t first = 0;
        size_t last = 0;
        bool covers(std::span<const pEvent> list, size_t from, int32_t endTime) const;
    };
    mutable EvaluatedRun evaluated_;
};

// No tag of exclude is present and every tag of include is.
constexpr bool tagsMatch(EventTagSet eventTags, EventTagSet include, EventTagSet exclude) {
    return !eventTags.hasAny(exclude) && eventTags.hasAll(include);
}

} // namespace osk
