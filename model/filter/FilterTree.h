// The rows of one of the three filter trees (Tags, Spells, Events) and
// their check states, kept in core; the window's trees only show them.
//
// Check states: 0 unchecked, 1 unchecked-pressed, 2 checked,
// 3 checked-pressed. In the tag tree 0 excludes the tag, 1 is neutral and
// 2 includes it. In the spell and event-kind trees 0 excludes and 2
// includes; the neutral state is 1 while some row of the tree is included
// (the row does not pass) and 3 while nothing is (the row passes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace osk {

namespace FilterCheck {
inline constexpr uint8_t exclude = 0;
inline constexpr uint8_t neutralOff = 1; // unchecked-pressed
inline constexpr uint8_t include = 2;
inline constexpr uint8_t neutralOn = 3; // checked-pressed
} // namespace FilterCheck

struct FilterTreeRow {
    int32_t id = 0; // tag number, spell registry slot or event kind
    uint8_t state = FilterCheck::neutralOff;
    bool visible = true; // the spell search hides rows
};

class FilterTree {
public:
    enum class Kind : uint8_t { Tags, List };

    explicit FilterTree(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    const std::vector<FilterTreeRow>& rows() const { return rows_; }
    size_t size() const { return rows_.size(); }
    const FilterTreeRow& operator[](size_t row) const { return rows_[row]; }
    // Row of an id, -1 when the tree has none.
    int find(int32_t id) const;

    // The state a new row takes: 1 in the tag tree; in a list tree 1 while
    // some row is included, else 3.
    uint8_t neutralState() const;
    // Appends a row in the neutral state; an id already present is kept as
    // it is. Returns the row.
    size_t addRow(int32_t id);
    // Appends a row for every id not present yet, all in the neutral state
    // the tree had before.
    template <class Ids> void addRows(const Ids& ids) {
        const uint8_t state = neutralState();
        for (const auto id : ids) appendRow(int32_t(id), state);
    }
    void clear() {
        rows_.clear();
        rowOfId_.clear();
    }

    // A click of the user: tags cycle exclude -> neutral -> include ->
    // exclude; list rows go neutral -> include, include -> neutral (3),
    // exclude -> include, then the tree is normalised. Out-of-range rows are
    // ignored. Returns false when nothing was done.
    bool click(size_t row);
    // A state set by the program (filter links, the unit panel): no click
    // transition, but list trees are normalised afterwards.
    bool setState(size_t row, uint8_t state);
    // Every row to `state`, without normalisation.
    void setAll(uint8_t state);
    // The default selection: tags all neutral (1), lists all passing (3).
    void reset();
    // List trees: when some row is included, neutral rows become 1;
    // otherwise, when some row is excluded, neutral rows become 3; otherwise
    // every row becomes 3. Tag trees are left alone.
    void normalise();

    // Rows whose name contains `text` (trimmed, ASCII case-insensitive) stay
    // visible, the others are hidden; an empty text shows every row.
    void search(std::string_view text, const std::function<std::string(int32_t)>& nameOf);

private:
    bool any(uint8_t state) const;
    size_t appendRow(int32_t id, uint8_t state);

    Kind kind_;
    std::vector<FilterTreeRow> rows_;
    std::unordered_map<int32_t, size_t> rowOfId_;
};

} // namespace osk
