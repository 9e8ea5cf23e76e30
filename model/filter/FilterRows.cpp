#include "model/filter/FilterRows.h"

#include "model/ClassTable.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/EventTypeList.h"
#include "model/SpellRegistry.h"
#include "model/Text.h"

#include <algorithm>

namespace osk {
namespace {

bool validClass(uint8_t c) {
    return c != 0 && c < kClassCount;
}

} // namespace

std::string spellRowText(const SpellRegistry& spells, int32_t slot) {
    std::string text = spells.spellName(slot, false);
    const rSpellParams& p = spells.spellParams(slot);
    if (validClass(p.classIndex)) {
        text += " (";
        text += rClasseStat[p.classIndex].name;
        text += ')';
    }
    if (p.optionBits & (SpellOption::IsAffiliation | SpellOption::IsReverseAffiliation))
        text += " (pet affiliation)";
    if (p.optionBits & SpellOption::SingleAuraLine) text += " (single auraline)";
    return text;
}

SpellRowStyle spellRowStyle(const SpellRegistry& spells, int32_t slot) {
    const rSpellParams& p = spells.spellParams(slot);
    const tSpellInfo* s = spells.at(slot);
    return {p.classIndex != 0 || p.optionBits != 0, s && s->spellId < 0};
}

// The bars take the colours of the kinds that stand for each use.
std::array<uint32_t, 4> spellUsageBars(uint16_t usage) {
    return {(usage & SpellUsage::Damage) ? EventKinds[EventKind::SPELL_DAMAGE].colour : 0,
            (usage & SpellUsage::Heal) ? EventKinds[EventKind::SPELL_HEAL].colour : 0,
            (usage & SpellUsage::Buff) ? 0xAABBFFu : 0,
            (usage & SpellUsage::Debuff) ? EventKinds[EventKind::SPELL_AURA_APPLIED].colour : 0};
}

std::string kindRowText(int32_t kind) {
    return kindName(kind);
}

std::string tagRowText(int32_t tag) {
    if (tag >= 0 && tag < kEventTagCount) return std::string(EventTags[size_t(tag)].name);
    std::string text = "tag:";
    text += std::to_string(tag);
    return text;
}

std::vector<uint32_t> rowsByName(const FilterTree& tree, const RowName& nameOf) {
    std::vector<std::string> names;
    names.reserve(tree.size());
    for (const FilterTreeRow& r : tree.rows()) names.push_back(nameOf(r.id));
    std::vector<uint32_t> order(tree.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&names](uint32_t a, uint32_t b) {
        return compareNoCase(names[a], names[b]) < 0;
    });
    return order;
}

std::vector<uint32_t> visibleRows(const FilterTree& tree, const std::vector<uint32_t>& order) {
    std::vector<uint32_t> out;
    out.reserve(order.size());
    for (const uint32_t row : order)
        if (row < tree.size() && tree[row].visible) out.push_back(row);
    return out;
}

std::string filterStateText(FilterTree::Kind kind, uint8_t state) {
    if (kind == FilterTree::Kind::Tags) {
        switch (state) {
        case FilterCheck::exclude:
            return "Excluded: events with this tag do not pass";
        case FilterCheck::include:
            return "Included: events must have this tag";
        default:
            return "Neutral (set by the tree): the tag is not tested";
        }
    }
    switch (state) {
    case FilterCheck::exclude:
        return "Excluded: its events do not pass";
    case FilterCheck::include:
        return "Included: its events pass";
    case FilterCheck::neutralOff:
        return "Neutral (set by the tree): its events do not pass while another row is included";
    default:
        return "Neutral (set by the tree): its events pass while nothing is included";
    }
}

std::string spellRowHint(const SpellRegistry& spells, int32_t slot, uint8_t state) {
    const tSpellInfo* s = spells.at(slot);
    std::string hint = spellRowText(spells, slot);
    hint += "\nspell id ";
    hint += std::to_string(s ? s->spellId : 0);
    hint += ", slot ";
    hint += std::to_string(slot);
    if (s) {
        hint += ", used ";
        hint += std::to_string(s->count);
        hint += " times";
    }
    hint += '\n';
    hint += filterStateText(FilterTree::Kind::List, state);
    return hint;
}

std::string kindRowHint(const EventTypeList& kinds, int32_t kind, uint8_t state) {
    std::string hint = kindRowText(kind);
    hint += '\n';
    hint += std::to_string(kinds.count(kind));
    hint += " events\n";
    hint += filterStateText(FilterTree::Kind::List, state);
    return hint;
}

std::string tagRowHint(int32_t tag, uint8_t state) {
    std::string hint = tagRowText(tag);
    hint += '\n';
    hint += filterStateText(FilterTree::Kind::Tags, state);
    return hint;
}

} // namespace osk
