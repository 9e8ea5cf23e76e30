/*
 * Keeps one counted entry per spell and finds its slot again for later events. Game ids index the
 * slot array directly; other non-zero ids go through overflowSlot, which hashes the id (with the
 * cleaned name for negative ids), looks in the index and otherwise fills the first free overflow
 * slot. Entries in that area must be created through put and renamed through setName, because
 * these keep the index and firstFreeOverflow_ in step with the slots.
 */
#include "model/SpellRegistry.h"

#include "model/Schools.h"
#include "model/Text.h"

namespace osk {

namespace {

constexpr bool isNameChar(char c) {
    return c != '"' && c != '\\';
}

// Hash of the cleaned form of raw, without building it.
uint64_t cleanedNameHash(std::string_view raw) {
    // The cast to uint8_t keeps a byte above 0x7F from sign-extending into the upper bits. An
    // already cleaned name loses nothing here, so stored and raw names hash alike.
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (char c : raw)
        if (isNameChar(c)) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

// clean == cleanedName(raw), without building it: the registry compares
// line fields with stored names once per event.
bool equalsCleaned(std::string_view clean, std::string_view raw) {
    size_t i = 0;
    for (char c : raw) {
        if (!isNameChar(c)) continue;
        if (i >= clean.size() || clean[i] != c) return false;
        ++i;
    }
    // Catches a raw name that ends early: against clean Fire, raw Fir leaves i at 3, not 4.
    return i == clean.size();
}

// Goes through uint32_t so that a negative id is not sign-extended: -1 becomes 4294967295.
uint64_t idKey(int32_t id) {
    return static_cast<uint32_t>(id);
}

uint64_t pseudoSpellKey(int32_t id, uint64_t nameHash) {
    return nameHash ^ (idKey(id) * 0x9E3779B97F4A7C15ull);
}

bool isOverflowSlot(int32_t slot) {
    return slot >= SpellRegistry::kFirstOverflowSlot && slot <= SpellRegistry::kLastSlot;
}

// What the overflow walk matches: negative ids by id and cleaned name,
// ids beyond the game range by id alone.
bool overflowEntryMatches(const tSpellInfo* e, int32_t rawId, std::string_view rawName) {
    if (!e || e->spellId != rawId) return false;
    return rawId >= 0 || equalsCleaned(e->name, rawName);
}

} // namespace

SpellRegistry::SpellRegistry() : slots_(kSlotCount) {
    put(kNoSpellSlot, "!NoSpellAction", kNoSpellSlot, {}, 1);
    tSpellInfo* melee = put(kMeleeSlot, "!Melee", kMeleeSlot, {}, 1);
    melee->usage = SpellUsage::Damage;
    melee->schools = 0x01;
}

int32_t SpellRegistry::registerSpellFirstTime(int32_t rawId, std::string_view name,
                                              bool withSchools, int32_t mask) {
    raiseHighestSpellId(rawId);
    int32_t slot = kNoSpellSlot;
    if (rawId >= 1 && rawId <= kLastGameSlot) {
        slot = rawId;
        if (tSpellInfo* e = slots_[slot].get()) {
            // Read from the parameter file and not met yet: the log's name wins.
            if (e->count == 0) e->name = cleanedName(name);
            ++e->count;
        } else {
            put(slot, cleanedName(name), rawId, {}, 1);
        }
    } else if (rawId != 0) {
        slot = overflowSlot(rawId, name);
    }
    if (withSchools && mask >= 0 && mask <= 32767)
        if (tSpellInfo* e = at(slot)) e->schools |= static_cast<uint16_t>(mask);
    return slot;
}

int32_t SpellRegistry::overflowSlot(int32_t rawId, std::string_view rawName) {
    const uint64_t key = rawId < 0 ? pseudoSpellKey(rawId, cleanedNameHash(rawName)) : idKey(rawId);
    // One past the last slot means no match; it is never below firstFreeOverflow_, which stops at
    // the same value.
    int32_t match = kSlotCount;
    const auto [first, last] = overflowIndex_.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second < match && overflowEntryMatches(slots_[it->second].get(), rawId, rawName))
            match = it->second;
    // A match behind a gap does not count: with 196607 empty and the match in 196610, a new entry
    // goes into 196607.
    if (match < firstFreeOverflow_) {
        ++slots_[match]->count;
        return match;
    }
    if (firstFreeOverflow_ > kLastSlot) return kNoSpellSlot;
    const int32_t slot = firstFreeOverflow_;
    put(slot, cleanedName(rawName), rawId, {}, 1);
    return slot;
}

tSpellInfo* SpellRegistry::put(int32_t slot, std::string_view cleanName, int32_t spellId,
                               const rSpellParams& params, int32_t count) {
    if (!validSlot(slot)) return nullptr;
    // An earlier entry here is destroyed, so pointers to it from at() no longer hold.
    slots_[slot] =
        std::make_unique<tSpellInfo>(slot, std::string(cleanName), spellId, params, count);
    if (isOverflowSlot(slot)) {
        indexOverflowEntry(slot);
        // Entries may be put out of order: with only 196608 filled, filling 196607 moves the first
        // free slot to 196609.
        if (slot == firstFreeOverflow_) advanceFirstFreeOverflow();
    }
    return slots_[slot].get();
}

void SpellRegistry::setName(int32_t slot, std::string_view cleanName) {
    tSpellInfo* e = at(slot);
    if (!e) return;
    e->name = cleanName;
    // Adds the key of the new name; for a negative id the old key stays and is turned down by the
    // name comparison.
    if (isOverflowSlot(slot)) indexOverflowEntry(slot);
}

void SpellRegistry::indexOverflowEntry(int32_t slot) {
    // The slot must already hold an entry; put and setName see to that.
    const tSpellInfo& e = *slots_[slot];
    if (e.spellId < 0)
        overflowIndex_.emplace(pseudoSpellKey(e.spellId, cleanedNameHash(e.name)), slot);
    else if (e.spellId >= kFirstOverflowSlot)
        overflowIndex_.emplace(idKey(e.spellId), slot);
    // Other ids are never looked up in the overflow area.
}

void SpellRegistry::advanceFirstFreeOverflow() {
    while (firstFreeOverflow_ <= kLastSlot && slots_[firstFreeOverflow_]) ++firstFreeOverflow_;
}

std::string SpellRegistry::spellName(int32_t slot, bool bracketed) const {
    const tSpellInfo* e = at(slot);
    // The number is the slot asked for, not a spell id, and may be out of range.
    std::string name = e ? e->name : "spell:" + std::to_string(slot);
    return bracketed ? " [" + name + "] " : name;
}

void SpellRegistry::setSpellParams(int32_t slot, const rSpellParams& params) {
    if (tSpellInfo* e = at(slot)) e->params = params;
}

void SpellRegistry::setUsage(int32_t slot, uint16_t value) {
    if (tSpellInfo* e = at(slot)) e->usage = value;
}

void SpellRegistry::setFilterFlag(int32_t slot, int filter, uint8_t value) {
    if (tSpellInfo* e = at(slot)) e->setFilterFlag(filter, value);
}

bool SpellRegistry::isGameSpell(int32_t slot) const {
    if (slot < kMeleeSlot + 1 || slot > kLastGameSlot) return false;
    const tSpellInfo* e = at(slot);
    // put accepts any id for a slot, so an entry under another id is turned down here.
    return e && e->spellId == slot;
}

bool SpellRegistry::hasAuraLine(int32_t slot) const {
    const tSpellInfo* e = at(slot);
    return e && ((e->usage & SpellUsage::NoSource) != 0 ||
                 (e->params.optionBits & SpellOption::SingleAuraLine) != 0);
}

std::string SpellRegistry::schoolMarkup(int32_t slot) const {
    const tSpellInfo* e = at(slot);
    return e ? schoolMarkupOfMask(e->schools) : std::string{};
}

} // namespace osk
