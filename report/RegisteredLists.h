// The rows of the two registered lists, "Registered Units" (TForm7,
// unitlistTree) and "Registered Spells" (TFormSpell, SpelllistTree): one row
// per NPC or spell with parameters, its cell texts made on demand, sorted on
// the row vector by a header click.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class SpellRegistry;
class UnitRegistry;

// How the "Name" cell of a unit row is drawn.
struct NameStyle {
    bool bold = false;
    uint32_t colour = 0; // 0xRRGGBB; 0: the list's own text colour
};

class RegisteredList {
public:
    virtual ~RegisteredList() = default;

    virtual std::span<const std::string_view> headers() const = 0;
    // The text of one cell; rows index rowIds().
    virtual std::string cell(size_t row, int column) const = 0;
    virtual NameStyle nameStyle(size_t /*row*/) const { return {}; }

    size_t rowCount() const { return rows_.size(); }
    // The NPC id or spell slot of each row, in display order.
    const std::vector<int32_t>& rowIds() const { return rows_; }
    // A new entry's row, at the end.
    void addRow(int32_t id) { rows_.push_back(id); }

    // A click on a header: another column becomes the sort column,
    // ascending; the sort column reverses its direction. Then sorts.
    void headerClicked(int column);
    // Stable sort by the sort column in its direction.
    void sort();
    int sortColumn() const { return sortColumn_; }
    bool descending() const { return descending_; }

    static constexpr int kNameColumn = 1;

protected:
    // What a row sorts by in one column, ascending: the number, then the
    // text without regard to letter case. The text lives in the registry.
    struct SortKey {
        int64_t number = 0;
        std::string_view text;
    };
    virtual SortKey sortKey(int32_t id, int column) const = 0;

    std::vector<int32_t> rows_;
    int sortColumn_ = kNameColumn;
    bool descending_ = false;
};

// NPC registry entries 1 to 131070 with option bits, in id order, then
// sorted by name. Columns: Id, Name, Ban, Boss, Boss Aff., Boss Aff.Name,
// NoPlayerAff, ForceSave, RegisteredHp.
class RegisteredUnitList final : public RegisteredList {
public:
    explicit RegisteredUnitList(const UnitRegistry& npcs);
    std::span<const std::string_view> headers() const override;
    std::string cell(size_t row, int column) const override;
    // Bosses bold in RGB(170, 119, 68); units never shown grey RGB(119,
    // 119, 119) (a boss never shown: grey and bold).
    NameStyle nameStyle(size_t row) const override;

private:
    SortKey sortKey(int32_t id, int column) const override;
    std::string_view bossName(int32_t id) const;
    const UnitRegistry& npcs_;
};

// Spell registry slots 1 to 196606 that are occupied ("!Melee" among them),
// in slot order, then sorted by name. Columns: Id, Name, Class, Aff., Aura,
// Absb, Abs.Prio, Abs.noAff, Aff.Dur. (shown with Abs.Prio and Abs.noAff
// swapped: kSpellColumnOnScreen).
class RegisteredSpellList final : public RegisteredList {
public:
    explicit RegisteredSpellList(const SpellRegistry& spells);
    std::span<const std::string_view> headers() const override;
    std::string cell(size_t row, int column) const override;

private:
    SortKey sortKey(int32_t id, int column) const override;
    const SpellRegistry& spells_;
};

// The spell list's columns in their order on screen.
inline constexpr int kSpellColumnOnScreen[] = {0, 1, 2, 3, 4, 5, 7, 6, 8};

} // namespace osk
