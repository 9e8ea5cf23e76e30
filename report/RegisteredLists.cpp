#include "report/RegisteredLists.h"

#include "analysis/NpcOptions.h"
#include "model/ClassTable.h"
#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace osk {
namespace {

constexpr std::array<std::string_view, 9> kUnitHeaders = {
    "Id", "Name", "Ban", "Boss", "Boss Aff.", "Boss Aff.Name", "NoPlayerAff", "ForceSave",
    "RegisteredHp"};
// The option bit of each "x" column of the unit list (0: not such a column).
constexpr std::array<uint16_t, 9> kUnitFlagColumns = {
    0, 0, NpcOption::NeverShow, NpcOption::IsBoss, NpcOption::AffiliateToBoss, 0,
    NpcOption::NeverAffiliate, NpcOption::SaveHealth, 0};

constexpr std::array<std::string_view, 9> kSpellHeaders = {
    "Id", "Name", "Class", "Aff.", "Aura", "Absb", "Abs.Prio", "Abs.noAff", "Aff.Dur."};
constexpr std::array<uint16_t, 9> kSpellFlagColumns = {
    0, 0, 0, SpellOption::IsAffiliation, SpellOption::SingleAuraLine, SpellOption::IsAbsorb, 0,
    SpellOption::NoAbsorbAffiliation, 0};

constexpr uint32_t kBossColour = 0xAA7744;      // RGB(170, 119, 68)
constexpr uint32_t kNeverShownColour = 0x777777; // RGB(119, 119, 119)

int compareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// "Set first": a row with the bit goes before one without.
bool setFirst(uint16_t a, uint16_t b, uint16_t bit) {
    return (a & bit) && !(b & bit);
}

std::string mark(uint16_t options, uint16_t bit) {
    return options & bit ? "x" : "";
}

template <size_t N> bool validColumn(int column) {
    return column >= 0 && size_t(column) < N;
}

} // namespace

// ------------------------------------------------------------------ sorting

void RegisteredList::headerClicked(int column) {
    if (column == sortColumn_) {
        descending_ = !descending_;
    } else {
        sortColumn_ = column;
        descending_ = false;
    }
    sort();
}

void RegisteredList::sort() {
    const int column = sortColumn_;
    if (descending_)
        std::ranges::stable_sort(rows_, [&](int32_t a, int32_t b) { return less(b, a, column); });
    else
        std::ranges::stable_sort(rows_, [&](int32_t a, int32_t b) { return less(a, b, column); });
}

// ------------------------------------------------------------------ units

RegisteredUnitList::RegisteredUnitList(const UnitRegistry& npcs) : npcs_(npcs) {
    const auto& registry = npcs.npcRegistry();
    for (size_t id = 1; id < registry.size(); ++id)
        if (registry[id] && registry[id]->params.options != 0) rows_.push_back(int32_t(id));
    sort();
}

std::span<const std::string_view> RegisteredUnitList::headers() const {
    return kUnitHeaders;
}

std::string RegisteredUnitList::bossName(int32_t id) const {
    return npcs_.nameOfNpcId(npcs_.npcEntry(id)->params.affiliatedBoss, "");
}

std::string RegisteredUnitList::cell(size_t row, int column) const {
    const int32_t id = rows_[row];
    const tUnitInfo& e = *npcs_.npcEntry(id);
    const tNpcParams& p = e.params;
    switch (column) {
    case 0: return std::to_string(id);
    case 1: return e.name;
    case 5:
        return p.options & NpcOption::AffiliateToBoss
                   ? bossName(id) + " [" + std::to_string(p.affiliatedBoss) + "]"
                   : "";
    case 8: return std::to_string(p.registeredHealth);
    default:
        return validColumn<kUnitFlagColumns.size()>(column)
                   ? mark(p.options, kUnitFlagColumns[size_t(column)])
                   : "";
    }
}

NameStyle RegisteredUnitList::nameStyle(size_t row) const {
    const uint16_t options = npcs_.npcEntry(rows_[row])->params.options;
    NameStyle s;
    s.bold = options & NpcOption::IsBoss;
    if (s.bold) s.colour = kBossColour;
    if (options & NpcOption::NeverShow) s.colour = kNeverShownColour;
    return s;
}

bool RegisteredUnitList::less(int32_t a, int32_t b, int column) const {
    const tUnitInfo& x = *npcs_.npcEntry(a);
    const tUnitInfo& y = *npcs_.npcEntry(b);
    switch (column) {
    case 0: return a < b;
    case 1: return compareNoCase(x.name, y.name) < 0;
    case 5: return compareNoCase(bossName(a), bossName(b)) < 0;
    case 8: return x.params.registeredHealth < y.params.registeredHealth;
    default:
        return validColumn<kUnitFlagColumns.size()>(column) &&
               setFirst(x.params.options, y.params.options, kUnitFlagColumns[size_t(column)]);
    }
}

// ------------------------------------------------------------------ spells

RegisteredSpellList::RegisteredSpellList(const SpellRegistry& spells) : spells_(spells) {
    for (int32_t slot = 1; slot <= SpellRegistry::kLastGameSlot; ++slot)
        if (spells.at(slot)) rows_.push_back(slot);
    sort();
}

std::span<const std::string_view> RegisteredSpellList::headers() const {
    return kSpellHeaders;
}

std::string RegisteredSpellList::cell(size_t row, int column) const {
    const int32_t slot = rows_[row];
    const tSpellInfo& s = *spells_.at(slot);
    const rSpellParams& p = s.params;
    const bool absorb = p.optionBits & SpellOption::IsAbsorb;
    switch (column) {
    case 0: return std::to_string(slot);
    case 1: return s.name;
    case 2: return std::string(rClasseStat[p.classIndex < kClassCount ? p.classIndex : 0].name);
    case 6: return absorb ? std::to_string(p.absorbPriority) : "";
    case 8: return absorb ? std::to_string(p.absorbDurationMax) : "";
    default:
        return validColumn<kSpellFlagColumns.size()>(column)
                   ? mark(p.optionBits, kSpellFlagColumns[size_t(column)])
                   : "";
    }
}

bool RegisteredSpellList::less(int32_t a, int32_t b, int column) const {
    const rSpellParams& x = spells_.at(a)->params;
    const rSpellParams& y = spells_.at(b)->params;
    const auto className = [](const rSpellParams& p) {
        return rClasseStat[p.classIndex < kClassCount ? p.classIndex : 0].name;
    };
    switch (column) {
    case 0: return a < b;
    case 1: return compareNoCase(spells_.at(a)->name, spells_.at(b)->name) < 0;
    case 2: return compareNoCase(className(x), className(y)) < 0;
    case 6: return x.absorbPriority > y.absorbPriority;
    case 8: return x.absorbDurationMax > y.absorbDurationMax;
    default:
        return validColumn<kSpellFlagColumns.size()>(column) &&
               setFirst(x.optionBits, y.optionBits, kSpellFlagColumns[size_t(column)]);
    }
}

} // namespace osk
