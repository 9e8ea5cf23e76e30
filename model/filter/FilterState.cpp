#include "model/filter/FilterState.h"

#include "model/AppContext.h"
#include "model/EventKinds.h"
#include "model/EventQueries.h"
#include "model/EventTags.h"
#include "model/EventTypeList.h"
#include "model/filter/FilterText.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/SpellRegistry.h"

#include <algorithm>
#include <charconv>

namespace osk {
namespace {

constexpr uint8_t kLastGeneration = 254;

bool spellAdmitted(const SpellRegistry& spells, int32_t slot, size_t i) {
    const tSpellInfo* s = spells.at(slot);
    return s && s->passes[i] == 1;
}

bool passesSlot(const pEvent& e, const tfilterdata& f, size_t i, const FilterScope& scope) {
    if (!EventTypeList::validKind(e.kind) || scope.kinds[e.kind].passes[i] != 1) return false;
    if (!spellAdmitted(scope.spells, e.spell, i)) {
        // A dispel, interrupt or broken aura also passes by its second spell.
        const int32_t extra = extraSpell(e);
        if (extra <= 0 || !spellAdmitted(scope.spells, extra, i)) return false;
    }
    return !f.hasTagTest() || tagsMatch(e.tags, f.includeTags, f.excludeTags);
}

bool passesAny(const pEvent& e, const std::vector<const tfilterdata*>& active,
               const FilterScope& scope) {
    for (size_t i = 0; i < active.size(); ++i)
        if (passesSlot(e, *active[i], i, scope)) return true;
    return false;
}

// "#+ft:" / "#-ft:" followed by a decimal slot; a negative one is no slot.
bool parseSlotLink(std::string_view href, std::string_view prefix, int32_t& slot) {
    if (!href.starts_with(prefix)) return false;
    const std::string_view digits = href.substr(prefix.size());
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
    return ec == std::errc() && end == digits.data() + digits.size() && slot >= 0;
}

} // namespace

FilterScope filterScopeOf(LoadedLog& log, AppContext& app) {
    return {log.events, log.spells, log.eventTypes, app.filterGeneration};
}

FilterState::FilterState() {
    rows_.push_back({std::make_unique<tfilterdata>(std::string(kDefaultFilterName), 1), false});
}

void FilterState::addTagRows() {
    if (tagTree.size() > 0) return;
    for (int t = 0; t < kEventTagCount; ++t)
        if (EventTags[t].shown == 1) tagTree.addRow(t);
}

void FilterState::addTreeRows(const AnalysisResult& analysis) {
    tagTree.addRows(analysis.tagRows);
    spellTree.addRows(analysis.spellRows);
    kindTree.addRows(analysis.kindRows);
}

void FilterState::clearLog() {
    ++revision_;
    defaultFilter_().clearContent();
    spellTree.clear();
    kindTree.clear();
}

// --- applying

void FilterState::rebuildDefaultFromTrees(const SpellRegistry& spells) {
    tfilterdata& f = defaultFilter_();
    f.clearContent();
    for (const FilterTreeRow& r : tagTree.rows()) {
        if (r.state == FilterCheck::include) f.includeTags.set(r.id);
        if (r.state == FilterCheck::exclude) f.excludeTags.set(r.id);
    }
    for (const FilterTreeRow& r : spellTree.rows()) {
        const tSpellInfo* s = spells.at(r.id);
        const FilterSpell entry{r.id, s ? s->spellId : r.id};
        if (r.state == FilterCheck::include) f.includeSpells.push_back(entry);
        if (r.state == FilterCheck::exclude) f.excludeSpells.push_back(entry);
    }
    for (const FilterTreeRow& r : kindTree.rows()) {
        if (r.state == FilterCheck::include) f.includeEvents.push_back(r.id);
        if (r.state == FilterCheck::exclude) f.excludeEvents.push_back(r.id);
    }
}

void FilterState::collectActive() {
    active_.clear();
    for (const CustomFilterRow& row : rows_)
        if (row.checked && active_.size() < kMaxActiveFilters) active_.push_back(row.filter.get());
}

// Every spell entry and every kind gets its byte for each active slot, not
// only those with a tree row: an event whose spell has no row (no spell at
// all, a spell of the previous analysis) then passes exactly when the
// filter does not restrict spells, instead of keeping a stale byte.
void FilterState::prepareAdmission(const FilterScope& scope) const {
    for (size_t i = 0; i < active_.size(); ++i) {
        const tfilterdata& f = *active_[i];
        const int slot = int(i);
        const uint8_t spellDefault = f.includeSpells.empty() ? 1 : 0;
        for (int32_t s = 0; s <= SpellRegistry::kLastSlot; ++s)
            if (tSpellInfo* e = scope.spells.at(s)) e->setFilterFlag(slot, spellDefault);
        for (const FilterSpell& fs : f.includeSpells) scope.spells.setFilterFlag(fs.slot, slot, 1);
        for (const FilterSpell& fs : f.excludeSpells) scope.spells.setFilterFlag(fs.slot, slot, 0);

        const uint8_t kindDefault = f.includeEvents.empty() ? 1 : 0;
        for (int k = 0; k < kEventKindCount; ++k)
            scope.kinds.setKindFilterFlag(k, slot, kindDefault);
        for (int32_t k : f.includeEvents) scope.kinds.setKindFilterFlag(k, slot, 1);
        for (int32_t k : f.excludeEvents) scope.kinds.setKindFilterFlag(k, slot, 0);
    }
}

bool FilterState::applyFilters(const FilterScope& scope, bool rebuildDefault,
                               bool activateDefault) {
    if (scope.generation >= kLastGeneration) {
        // No event may keep a stamp that a later generation could match.
        scope.generation = 1;
        for (pEvent& e : scope.events) e.filterStamp = 0;
    } else {
        ++scope.generation;
    }
    ++revision_;
    if (rebuildDefault) {
        defaultFilter_().clearContent();
        if (activateDefault) rows_.front().checked = true;
        rebuildDefaultFromTrees(scope.spells);
    }
    collectActive();
    prepareAdmission(scope);
    resetEnabled_ = std::any_of(active_.begin(), active_.end(),
                                [](const tfilterdata* f) { return !f->empty(); });
    if (onApplied) onApplied();
    return resetEnabled_;
}

// --- trees

void FilterState::clickTagRow(const FilterScope& scope, size_t row) {
    if (tagTree.click(row)) applyFilters(scope, true, true);
}

void FilterState::clickSpellRow(const FilterScope& scope, size_t row) {
    if (spellTree.click(row)) applyFilters(scope, true, true);
}

void FilterState::clickKindRow(const FilterScope& scope, size_t row) {
    if (kindTree.click(row)) applyFilters(scope, true, true);
}

bool FilterState::setSpellState(const FilterScope& scope, int32_t slot, uint8_t state) {
    const int row = spellTree.find(slot);
    if (row < 0 || !spellTree.setState(size_t(row), state)) return false;
    applyFilters(scope, true, true);
    return true;
}

void FilterState::resetTagSelection(const FilterScope& scope) {
    tagTree.reset();
    applyFilters(scope, true, true);
}

void FilterState::resetSpellSelection(const FilterScope& scope) {
    spellTree.reset();
    applyFilters(scope, true, true);
}

void FilterState::resetKindSelection(const FilterScope& scope) {
    kindTree.reset();
    applyFilters(scope, true, true);
}

void FilterState::showOnlySpell(const FilterScope& scope, int32_t slot) {
    spellTree.setAll(FilterCheck::neutralOff);
    kindTree.setAll(FilterCheck::neutralOn);
    const int row = spellTree.find(slot);
    if (row >= 0)
        spellTree.setState(size_t(row), FilterCheck::include);
    else
        spellTree.normalise();
    applyFilters(scope, true, true);
}

void FilterState::searchSpells(std::string_view text, const SpellRegistry& spells) {
    spellTree.search(text, [&spells](int32_t slot) { return spells.spellName(slot, false); });
}

// --- CustomFilterTree

bool FilterState::uncheckCustomFilters(const FilterScope& scope, bool apply) {
    bool wasChecked = false;
    for (CustomFilterRow& row : rows_) {
        wasChecked = wasChecked || row.checked;
        row.checked = false;
    }
    if (apply && wasChecked) applyFilters(scope, false, false);
    return wasChecked;
}

bool FilterState::resetDefaultFilter(const FilterScope& scope) {
    const bool wasChecked = uncheckCustomFilters(scope, false);
    if (!defaultFilter().empty()) {
        spellTree.reset();
        kindTree.reset();
        tagTree.reset();
        applyFilters(scope, true, false);
        return true;
    }
    if (wasChecked) applyFilters(scope, false, false);
    return false;
}

void FilterState::setRowChecked(const FilterScope& scope, size_t row, bool checked) {
    if (row >= rows_.size()) return;
    rows_[row].checked = checked;
    applyFilters(scope, false, false);
}

bool FilterState::saveCustomFilter(Host& host) {
    const tfilterdata& from = defaultFilter();
    auto copy = std::make_unique<tfilterdata>(std::string(kNewCustomFilterName), 0);
    copy->includeTags = from.includeTags;
    copy->excludeTags = from.excludeTags;
    bool dropped = false;
    const auto copySpells = [&dropped](const filterArraySpell& in, filterArraySpell& out) {
        for (const FilterSpell& s : in) {
            if (s.spellId >= 0 && s.spellId <= SpellRegistry::kLastGameSlot)
                out.push_back(s);
            else
                dropped = true;
        }
    };
    const auto copyKinds = [&dropped](const filterArrayEvent& in, filterArrayEvent& out) {
        for (int32_t k : in) {
            if (k >= 0 && k < EventKind::UNKNOWN)
                out.push_back(k);
            else
                dropped = true;
        }
    };
    copySpells(from.includeSpells, copy->includeSpells);
    copySpells(from.excludeSpells, copy->excludeSpells);
    copyKinds(from.includeEvents, copy->includeEvents);
    copyKinds(from.excludeEvents, copy->excludeEvents);
    if (dropped || copy->empty()) {
        host.message("Enchants and Environnement spells can't be saved in custom filter");
        return false;
    }
    const std::optional<std::string> name = host.inputBox("Enter filter name", "", copy->name);
    if (!name) return false;
    copy->name = *name;
    rows_.push_back({std::move(copy), false});
    return true;
}

bool FilterState::renameFilter(Host& host, size_t row) {
    if (!isCustomRow(row)) return false;
    tfilterdata& f = *rows_[row].filter;
    const std::optional<std::string> name = host.inputBox("Filter Name", "", f.name);
    if (!name) return false;
    f.name = *name;
    return true;
}

bool FilterState::deleteFilter(const FilterScope& scope, size_t row) {
    if (!isCustomRow(row)) return false;
    rows_.erase(rows_.begin() + std::ptrdiff_t(row));
    applyFilters(scope, false, false);
    return true;
}

bool FilterState::followLink(const FilterScope& scope, std::string_view href) {
    int32_t slot = 0;
    if (parseSlotLink(href, "#+ft:", slot)) {
        setSpellState(scope, slot, FilterCheck::include);
        return true;
    }
    if (parseSlotLink(href, "#-ft:", slot)) {
        setSpellState(scope, slot, FilterCheck::neutralOff);
        return true;
    }
    if (href == "#rfi") {
        resetDefaultFilter(scope);
        return true;
    }
    return false;
}

// --- text and HTML forms

std::vector<std::string> FilterState::customFiltersText() const {
    std::vector<std::string> out;
    for (size_t row = 1; row < rows_.size(); ++row) out.push_back(filterToText(*rows_[row].filter));
    return out;
}

bool FilterState::addCustomFilterText(std::string_view text) {
    tfilterdata f = filterFromText(text);
    if (f.empty()) return false;
    rows_.push_back({std::make_unique<tfilterdata>(std::move(f)), false});
    return true;
}

std::string FilterState::defaultFilterHtml(const SpellRegistry& spells) const {
    if (active_.empty() || active_.front()->isDefault != 1) return "<b>No Default Filter</b>";
    return filterToHtml(*active_.front(), true, spells);
}

std::string FilterState::rowHint(size_t row, const SpellRegistry& spells) const {
    if (row >= rows_.size()) return {};
    return filterToHtml(*rows_[row].filter, false, spells);
}

// --- the verdicts

// The run from `from` ends at the first event past endTime. The covered
// events end at `last`, so the run lies inside them when it starts inside
// them and the pass went to the end of the list or stopped at an event past
// endTime.
bool FilterState::EvaluatedRun::covers(std::span<const pEvent> list, size_t from,
                                       int32_t endTime) const {
    if (from < first || from > last) return false;
    return last == list.size() || list[last].time > endTime;
}

void FilterState::evaluateFilters(const FilterScope& scope, size_t first, int32_t endTime) const {
    if (active_.empty()) return;
    const std::span<pEvent> events = scope.events;
    const VerdictEpoch epoch = verdictEpoch(scope);
    if (evaluated_.epoch == epoch && evaluated_.covers(events, first, endTime)) return;
    const uint8_t generation = scope.generation;
    size_t i = std::min(first, events.size());
    const size_t from = i;
    for (; i < events.size() && events[i].time <= endTime; ++i) {
        pEvent& e = events[i];
        const bool verdict = passesAny(e, active_, scope);
        e.filterStamp = generation;
        e.flags =
            uint16_t((e.flags & ~EventFlag::filterPass) | (verdict ? EventFlag::filterPass : 0));
    }
    evaluated_ = {epoch, from, i};
}

} // namespace osk
