// The spell registry of one loaded log: 197630 slots of tSpellInfo. Game
// spell ids below 196607 use their own number as slot; larger ids and
// spells known only by a name (environment types, enchantments) get a slot
// in the overflow area 196607..197629. The per-log object owns one and
// recreates it at every load.
#pragma once

#include "model/rSpellParams.h"
#include "model/tSpellInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace osk {

class SpellRegistry {
public:
    static constexpr int32_t kSlotCount = 197630;
    static constexpr int32_t kLastSlot = kSlotCount - 1;
    static constexpr int32_t kNoSpellSlot = 0; // "!NoSpellAction"
    static constexpr int32_t kMeleeSlot = 6;   // "!Melee"
    static constexpr int32_t kLastGameSlot = 196606;
    static constexpr int32_t kFirstOverflowSlot = 196607;

    // Every slot empty but the two built-in entries: slot 0 "!NoSpellAction"
    // and slot 6 "!Melee" (school Physical, usage bit 0x0001), both with
    // count 1 so the log never renames them.
    SpellRegistry();

    // Registers a spell met in an event and returns its slot. rawId is the
    // id read from the line, name its name field as it stands (quotes are
    // cleaned here). With withSchools, mask is OR-ed into the schools of the
    // entry at the returned slot (slot 0 included); a mask outside 0..32767
    // adds nothing. Ids 1..196606 use their own slot; negative ids are
    // pseudo-spells kept once per (id, name) in the overflow area; larger
    // ids are kept once per id there; 0, or a full overflow area, gives 0.
    //
    // Inline for nearly every call, a game spell the log has met before:
    // out of line with the slot looked up twice it cost 50 instructions per
    // line.
    int32_t registerSpell(int32_t rawId, std::string_view name, bool withSchools, int32_t mask) {
        if (rawId >= 1 && rawId <= kLastGameSlot) {
            tSpellInfo* e = slots_[static_cast<size_t>(rawId)].get();
            if (e && e->count != 0) {
                raiseHighestSpellId(rawId);
                ++e->count;
                if (withSchools && mask >= 0 && mask <= 32767)
                    e->schools |= static_cast<uint16_t>(mask);
                return rawId;
            }
        }
        return registerSpellFirstTime(rawId, name, withSchools, mask);
    }

    // The greatest raw id registered since creation; negative ids never
    // raise it.
    int32_t highestSpellId() const { return highestSpellId_; }
    void raiseHighestSpellId(int32_t id) {
        if (id > highestSpellId_) highestSpellId_ = id;
    }

    static constexpr bool validSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    // The entry at slot, nullptr when the slot is empty or out of range.
    tSpellInfo* at(int32_t slot) { return validSlot(slot) ? slots_[slot].get() : nullptr; }
    const tSpellInfo* at(int32_t slot) const {
        return validSlot(slot) ? slots_[slot].get() : nullptr;
    }

    // Creates an entry at slot, replacing what was there (the parameter
    // file and the saved-log loader place entries this way). Returns it, or
    // nullptr when slot is out of range.
    tSpellInfo* put(int32_t slot, std::string_view cleanName, int32_t spellId,
                    const rSpellParams& params, int32_t count);
    // Renames an entry; nothing when the slot is empty.
    void setName(int32_t slot, std::string_view cleanName);

    // The entry's name, or "spell:" and the slot when there is none; when
    // bracketed, wrapped as " [" name "] ".
    std::string spellName(int32_t slot, bool bracketed) const;
    // The parameter block; all 0 when there is no entry. By reference and
    // inline, as this and the two below are: the analysis passes ask them
    // per event (copying the 32-byte block out of line cost boss detection
    // 6 instructions per event and the statistics build 30).
    const rSpellParams& spellParams(int32_t slot) const {
        static constexpr rSpellParams kNone{};
        const tSpellInfo* e = at(slot);
        return e ? e->params : kNone;
    }
    void setSpellParams(int32_t slot, const rSpellParams& params);
    uint16_t usage(int32_t slot) const {
        const tSpellInfo* e = at(slot);
        return e ? e->usage : 0;
    }
    void setUsage(int32_t slot, uint16_t value);
    uint16_t schools(int32_t slot) const {
        const tSpellInfo* e = at(slot);
        return e ? e->schools : 0;
    }
    void setFilterFlag(int32_t slot, int filter, uint8_t value);

    // A real game spell: 7 <= slot <= 196606 and the entry's id is its slot.
    // Only those can have their parameters edited or be looked up on the web.
    bool isGameSpell(int32_t slot) const;
    // Usage bit 0x0100 or option "SingleAura Line".
    bool hasAuraLine(int32_t slot) const;
    // The markup of the entry's schools (see schoolMarkupOfMask); "" when
    // there is no entry.
    std::string schoolMarkup(int32_t slot) const;

    // Calls f(const tSpellInfo&) for every entry, in slot order.
    template <class F> void forEachEntry(F&& f) const {
        for (const auto& e : slots_)
            if (e) f(*e);
    }

private:
    // registerSpell for every other case: a new or not yet met game spell,
    // an overflow id, or 0.
    int32_t registerSpellFirstTime(int32_t rawId, std::string_view name, bool withSchools,
                                   int32_t mask);
    int32_t overflowSlot(int32_t rawId, std::string_view rawName);
    void indexOverflowEntry(int32_t slot);
    void advanceFirstFreeOverflow();

    std::vector<std::unique_ptr<tSpellInfo>> slots_;
    int32_t highestSpellId_ = 0;

    // The overflow area is searched like a walk from its first slot that
    // stops at the first empty slot or the first matching entry, whichever
    // comes first. Entries are never removed during a load, so the first
    // empty slot only moves up, and the earliest matching entry is the
    // smallest indexed slot that still matches: min(firstFree, firstMatch)
    // is exactly the walk's choice without walking.
    int32_t firstFreeOverflow_ = kFirstOverflowSlot;
    // Key of (id) for ids >= 196607 and of (id, cleaned name) for negative
    // ids -> overflow slots that held such an entry when indexed. Candidates
    // are checked against the current entry, so a replaced entry's stale
    // key is harmless.
    std::unordered_multimap<uint64_t, int32_t> overflowIndex_;
};

} // namespace osk
