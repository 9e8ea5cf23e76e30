/*
 * Converts spell and unit parameter blocks to dialog values and back, applies the unit dialog's
 * click rules, and checks and creates new entries. The fromBlock functions fill the controls,
 * clicks change only those values, and toBlock settles conflicts and limits before anything is
 * stored. Numbers typed as text go through dialogInteger, and text it rejects counts as 0.
 */
#include "app/ParamDialogs.h"

#include "analysis/NpcOptions.h"
#include "model/ClassTable.h"
#include "model/Schools.h"
#include "model/SpellRegistry.h"
#include "model/Text.h"
#include "model/UnitRegistry.h"
#include "report/Appendf.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace osk {
namespace {

// The spell option bits outside the absorb group, and the group's own
// bits after "Spell Is Absorb".
constexpr uint16_t kSpellPlainBits =
    0x0001 | 0x0002 | 0x0004 | 0x0080 | 0x0100 | 0x0200 | 0x0400 | 0x0800 | 0x1000;
constexpr uint16_t kAbsorbDetailBits =
    SpellOption::NoAbsorbAffiliation | SpellOption::OneHitOnly | SpellOption::ForceGuessing;
// The NPC option bits of the ten check boxes.
constexpr uint16_t kNpcDialogBits = 0x03FF;

constexpr int32_t kLastNewUnitId = 131069;
constexpr int32_t kFirstNewSpellId = 7;

// The result is a view into the caller's text and is valid only as long as that text. The casts
// are needed because isspace is undefined for negative char values.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

int32_t integerOr0(std::string_view text) {
    return dialogInteger(text).value_or(0);
}

bool lessNoCase(const DialogRow& a, const DialogRow& b) {
    return compareNoCase(a.name, b.name) < 0;
}

int rowOf(const std::vector<DialogRow>& rows, int32_t id) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return int(i);
    return -1;
}

// Row -1, meaning no choice, is invalid like a row past the end. The sign is tested before the
// cast, which would turn -1 into a huge index.
bool validRow(const std::vector<DialogRow>& rows, int row) {
    return row >= 0 && size_t(row) < rows.size();
}

} // namespace

// from_chars takes a minus sign but no plus, so a plus is removed first. "+12" gives 12; "12a"
// gives nullopt because a character is left over, and "3000000000" because it exceeds 32 bits.
std::optional<int32_t> dialogInteger(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// ------------------------------------------------------------------ spells

SpellDialogValues SpellDialogValues::fromBlock(const rSpellParams& b) {
    SpellDialogValues v;
    v.checks = b.optionBits & (kSpellPlainBits | SpellOption::IsAbsorb | kAbsorbDetailBits);
    v.classIndex = knownClass(b.classIndex);
    // A stored school beyond the name table shows as row 0, so the combo box is not given a row it
    // lacks.
    v.absorbSchool = b.absorbSchool < AbsorbSchoolNames.size() ? b.absorbSchool : 0;
    // The control ends at 6, so a stored priority of 9 opens as 6.
    v.priority = std::min<int>(b.absorbPriority, 6);
    v.duration = std::to_string(b.absorbDurationMax);
    v.maxAmount = std::to_string(b.absorbMaxAmount);
    v.perHit = std::to_string(b.absorbPerHit);
    v.eventTypeId = std::to_string(b.eventTypeId);
    return v;
}

rSpellParams SpellDialogValues::toBlock() const {
    rSpellParams b;
    b.optionBits = checks & kSpellPlainBits;
    // With no radio item checked classIndex is -1; clamping before the cast stores 0, where the
    // cast alone would store 255.
    b.classIndex = uint8_t(std::clamp(classIndex, 0, kClassCount - 1));
    // Clamped before narrowing to a byte: 300 is stored as 255, where the cast alone would wrap it
    // to 44.
    b.eventTypeId = uint8_t(std::clamp(integerOr0(eventTypeId), 0, 255));
    if (checked(SpellOption::IsAbsorb)) {
        b.optionBits |= SpellOption::IsAbsorb | (checks & kAbsorbDetailBits);
        b.absorbDurationMax = integerOr0(duration);
        b.absorbMaxAmount = integerOr0(maxAmount);
        b.absorbPerHit = integerOr0(perHit);
        b.absorbSchool = uint8_t(std::clamp(absorbSchool, 0, int(AbsorbSchoolNames.size()) - 1));
        b.absorbPriority = uint8_t(std::clamp(priority, 0, 6));
    }
    return b;
}

std::string spellDialogCaption(const tSpellInfo& spell) {
    std::string caption;
    appendf(caption, "%s (%d)", spell.name.c_str(), int(spell.slot));
    return caption;
}

// ------------------------------------------------------------------ units

UnitDialogValues UnitDialogValues::fromBlock(tUnitInfo& entry, const UnitRegistry& npcs,
                                             const std::vector<rdonjonitem>& dungeons,
                                             UnitDialogOrigin origin) {
    UnitDialogValues v;
    const tNpcParams& p = entry.params;
    v.name = entry.name;
    v.npcId = entry.npcId;
    v.checks = p.options & kNpcDialogBits;
    v.deathCount = std::to_string(p.deathCount);
    v.timeout = std::to_string(p.timeout);
    const bool fromList = origin == UnitDialogOrigin::RegisteredList;
    v.loadAllBoss = fromList;
    v.nameEditable = fromList;
    v.secureShown = fromList;
    v.affiliationEnabled = v.checked(NpcOption::AffiliateToBoss);
    // Where the "Secure Unit" box is hidden, a secure unit's boss box is locked as well; in the
    // registered list both can be changed.
    v.bossEnabled = v.secureShown || !v.checked(NpcOption::SecureUnit);

    // A stored boss id counts only together with its option bit. This and loadAllBoss must be set
    // before fillBossRows, which reads both.
    v.entryBoss = v.checked(NpcOption::AffiliateToBoss) ? p.affiliatedBoss : 0;
    v.fillBossRows(npcs);

    for (const rdonjonitem& d : dungeons) v.dungeonRows.push_back({d.index, d.name});
    std::ranges::stable_sort(v.dungeonRows, lessNoCase);
    // With 5 dungeons an index of 4 is kept and 5 becomes 0. The cast to int keeps the comparison
    // signed, so an empty list compares against -1 instead of wrapping. The row is then looked up
    // by index, because sorting has moved the rows.
    if (p.dungeon > int(v.dungeonRows.size()) - 1) entry.params.dungeon = 0;
    v.dungeonRow = rowOf(v.dungeonRows, entry.params.dungeon);
    return v;
}

void UnitDialogValues::fillBossRows(const UnitRegistry& npcs) {
    bossRows.clear();
    const auto& registry = npcs.npcRegistry();
    // Id 0 stands for "no boss" in entryBoss and affiliatedBoss, so the walk starts at 1. Registry
    // places may be empty, hence the null test.
    for (size_t id = 1; id < registry.size(); ++id) {
        const tUnitInfo* e = registry[id].get();
        if (!e || !(e->params.options & NpcOption::IsBoss)) continue;
        if (!loadAllBoss && !(e->registryFlags & kEntryRegisteredNpc)) continue;
        bossRows.push_back({int32_t(id), e->name});
    }
    // The sort is stable, so bosses with equal names stay in ascending id order. Row numbers are
    // settled only after it, so the chosen row is searched for now; it is -1 when the filter left
    // that boss out.
    std::ranges::stable_sort(bossRows, lessNoCase);
    bossRow = entryBoss > 0 ? rowOf(bossRows, entryBoss) : -1;
}

void UnitDialogValues::chooseBoss(int row) {
    bossRow = validRow(bossRows, row) ? row : -1;
    if (bossRow < 0) return;
    // Choosing the unit itself unchecks and locks the affiliation box. The row stays chosen, but
    // toBlock ignores it while the box is unchecked.
    if (bossRows[size_t(bossRow)].id == npcId) {
        setChecked(NpcOption::AffiliateToBoss, false);
        affiliationEnabled = false;
        return;
    }
    // Unchecking the boss box is a click on it: the death count follows.
    if (checked(NpcOption::IsBoss)) setBoss(false);
    affiliationEnabled = true;
    setChecked(NpcOption::AffiliateToBoss, true);
}

// Replaces whatever death count was typed: a count of 3 becomes 1 when switched on and 0 when
// switched off. The affiliation box is left alone; if both end up checked, toBlock lets the boss
// box win.
void UnitDialogValues::setBoss(bool on) {
    setChecked(NpcOption::IsBoss, on);
    deathCount.assign(1, on ? '1' : '0');
    setChecked(NpcOption::CheckForDeath, on);
}

void UnitDialogValues::toBlock(tUnitInfo& entry) const {
    tNpcParams& p = entry.params;
    entry.name = name;
    // Affiliation is taken out here and put back below only when a valid boss row backs it.
    uint16_t options = checks & kNpcDialogBits & ~NpcOption::AffiliateToBoss;
    const bool boss = options & NpcOption::IsBoss;
    // Death count and timeout are kept for bosses only; any other unit stores 0 for both, whatever
    // the edits show. For a boss, 300 deaths become 255 and a negative timeout becomes 0.
    p.deathCount = boss ? uint8_t(std::clamp(integerOr0(deathCount), 0, 255)) : 0;
    const int32_t timeoutValue = integerOr0(timeout);
    p.timeout = boss && timeoutValue >= 0 ? timeoutValue : 0;
    // A checked box without a chosen row saves no affiliation.
    if (checked(NpcOption::AffiliateToBoss) && validRow(bossRows, bossRow)) {
        options |= NpcOption::AffiliateToBoss;
        p.affiliatedBoss = bossRows[size_t(bossRow)].id;
    } else {
        p.affiliatedBoss = 0;
    }
    // A boss is not affiliated to another boss. Only a boss takes the dungeon from the dialog;
    // other units keep the one they had.
    if (boss) {
        options &= ~NpcOption::AffiliateToBoss;
        // The dungeon's own index, not the row's position: the rows are
        // sorted by name.
        if (validRow(dungeonRows, dungeonRow))
            p.dungeon = uint8_t(dungeonRows[size_t(dungeonRow)].id);
    }
    if (options & NpcOption::AffiliateToBoss) options &= ~NpcOption::IsBoss;
    p.options = options;
}

// ------------------------------------------------------------------ new entries

std::optional<NewEntry> newUnitEntry(std::string_view idText, std::string_view name,
                                     const UnitRegistry& npcs) {
    const int32_t id = integerOr0(idText);
    const std::string_view n = trimmed(name);
    // Unreadable id text has become 0 and fails the range test, which also runs before the
    // registry is asked, so npcEntry sees only ids in range.
    if (id < 1 || id > kLastNewUnitId || npcs.npcEntry(id) || n.empty()) return std::nullopt;
    return NewEntry{id, std::string(n)};
}

std::optional<NewEntry> newSpellEntry(std::string_view idText, std::string_view name,
                                      const SpellRegistry& spells) {
    const int32_t id = integerOr0(idText);
    const std::string_view n = trimmed(name);
    if (id < kFirstNewSpellId || id > SpellRegistry::kLastGameSlot || spells.at(id) || n.empty())
        return std::nullopt;
    return NewEntry{id, std::string(n)};
}

tUnitInfo& addUnitEntry(UnitRegistry& npcs, const NewEntry& e) {
    // The registry takes ownership of the entry, so the reference returned is fetched back from
    // it. Call this with an id that newUnitEntry accepted.
    npcs.setNpcEntry(e.id, std::make_unique<tUnitInfo>(e.name, UnitKind::npc, e.id, 0, 0, 0));
    return *npcs.npcEntry(e.id);
}

tSpellInfo& addSpellEntry(SpellRegistry& spells, const NewEntry& e) {
    return *spells.put(e.id, e.name, e.id, rSpellParams{}, 0);
}

} // namespace osk
