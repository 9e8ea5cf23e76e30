/*
 * Keeps the rows of a tree in the order they were added, with a map from id to row index for
 * lookup. Rows are only appended or cleared all together, so an index stays valid until the tree
 * is cleared. In list trees, a click or a state set by the program changes one row and then
 * normalises the whole tree, which gives all neutral rows the same state.
 */
#include "model/filter/FilterTree.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace osk {
namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values, which bytes above 127 can
    // be where char is signed.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

int FilterTree::find(int32_t id) const {
    const auto it = rowOfId_.find(id);
    return it == rowOfId_.end() ? -1 : int(it->second);
}

bool FilterTree::any(uint8_t state) const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [state](const FilterTreeRow& r) { return r.state == state; });
}

uint8_t FilterTree::neutralState() const {
    if (kind_ == Kind::Tags) return FilterCheck::neutralOff;
    return any(FilterCheck::include) ? FilterCheck::neutralOff : FilterCheck::neutralOn;
}

size_t FilterTree::addRow(int32_t id) {
    const int existing = find(id);
    return existing >= 0 ? size_t(existing) : appendRow(id, neutralState());
}

size_t FilterTree::appendRow(int32_t id, uint8_t state) {
    // The size is taken before the push, so it is the index of the new row. For a known id nothing
    // is inserted and the row keeps its state.
    const auto [it, added] = rowOfId_.try_emplace(id, rows_.size());
    if (added) rows_.push_back({id, state, true});
    return it->second;
}

bool FilterTree::click(size_t row) {
    if (row >= rows_.size()) return false;
    uint8_t& s = rows_[row].state;
    if (kind_ == Kind::Tags) {
        s = s == FilterCheck::exclude   ? FilterCheck::neutralOff
            : s == FilterCheck::include ? FilterCheck::exclude
                                        : FilterCheck::include;
        return true;
    }
    // Neutral is set to 3 at first and normalise corrects it: with states 2, 2, 1 a click on the
    // first row gives 3, 2, 1 and then 1, 2, 1.
    s = s == FilterCheck::include ? FilterCheck::neutralOn : FilterCheck::include;
    normalise();
    return true;
}

bool FilterTree::setState(size_t row, uint8_t state) {
    // The range check relies on neutralOn being the highest of the four states.
    if (row >= rows_.size() || state > FilterCheck::neutralOn) return false;
    rows_[row].state = state;
    normalise();
    return true;
}

void FilterTree::setAll(uint8_t state) {
    for (FilterTreeRow& r : rows_) r.state = state;
}

void FilterTree::reset() {
    setAll(kind_ == Kind::Tags ? FilterCheck::neutralOff : FilterCheck::neutralOn);
}

void FilterTree::normalise() {
    if (kind_ == Kind::Tags) return;
    // Inclusion is tested first, so it decides the neutral state even when other rows are
    // excluded; excluded rows stay 0 in either case.
    if (any(FilterCheck::include)) {
        for (FilterTreeRow& r : rows_)
            if (r.state == FilterCheck::neutralOn) r.state = FilterCheck::neutralOff;
    } else if (any(FilterCheck::exclude)) {
        for (FilterTreeRow& r : rows_)
            if (r.state == FilterCheck::neutralOff) r.state = FilterCheck::neutralOn;
    } else {
        setAll(FilterCheck::neutralOn);
    }
}

void FilterTree::search(std::string_view text, const std::function<std::string(int32_t)>& nameOf) {
    const std::string needle = lowerAscii(trimmed(text));
    // Only visibility changes, so hidden rows keep their state and still count when the tree is
    // normalised.
    for (FilterTreeRow& r : rows_)
        r.visible = needle.empty() || lowerAscii(nameOf(r.id)).find(needle) != std::string::npos;
}

} // namespace osk
