#include "persist/savedlog/SavedLogStaging.h"

#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/TextCodec.h"
#include "persist/savedlog/SavedLogDisplayIds.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace osk {
namespace {

// Slots outside the registry are skipped. A slot the parameter file filled
// takes the file's name when the log has not used it yet.
void addSpell(SpellRegistry& spells, const SavedSpellRecord& rec, const std::string& name) {
    if (!SpellRegistry::validSlot(rec.slot)) return;
    spells.raiseHighestSpellId(rec.spellId);
    tSpellInfo* s = spells.at(rec.slot);
    if (s) {
        if (s->count == 0) spells.setName(rec.slot, name);
        ++s->count;
    } else {
        s = spells.put(rec.slot, name, rec.spellId, {}, 1);
    }
    s->schools = rec.slot == SpellRegistry::kMeleeSlot ? 0x01 : rec.schools;
    s->usage = rec.usage;
}

// Unit entries and their instances registered as lines would register them,
// and the instances found by display id.
class UnitBuilder {
public:
    explicit UnitBuilder(UnitRegistry& units) : units_(units) {}

    // The NPC id 0 and the "Nil" entry (kind 0) both lead to the registry's
    // "Nil" slot, as they do for events.
    void entry(const SavedUnitEntryRecord& rec, const std::string& name) {
        key_ = DecodedGuid{};
        key_.kind = rec.kind;
        key_.id = rec.npcId;
        key_.guidLow = rec.guidLow;
        units_.registerUnit(key_, name);
        entry_ = units_.findEntry(key_);
        if (entry_) entry_->registryFlags |= rec.flags & kLoadedFlagsMask;
        // Instances of the "Nil" entry come from NPCs of id 0.
        if (key_.kind == UnitKind::none) key_ = {0, 0, 0, UnitKind::npc, 0};
    }

    void instance(const SavedInstanceRecord& rec) {
        DecodedGuid g = key_;
        if (g.kind != UnitKind::npc || entry_ != units_.npcEntry(0)) g.id = rec.id;
        g.guidLow = rec.guidLow;
        tUnitData* u = entry_ ? units_.resolveInstance(g) : nullptr;
        if (u && u->entry != entry_) u = nullptr;
        if (!u) return;
        u->instanceFlags = rec.flags & kLoadedFlagsMask;
        u->displayId = rec.displayId;
        if (u->instanceFlags & kInstFocus) entry_->anyFocused = 1;
        byId_.insert(rec.displayId, u);
        if (rec.ownerDisplayId > 0) owners_.push_back({u, rec.ownerDisplayId});
    }

    void done() {
        for (const auto& [u, ownerId] : owners_) {
            u->owner = byId_.get(ownerId);
            if (u->entry->kind == UnitKind::pet) u->entry->rememberedOwner = u->owner;
        }
        owners_.clear();
        // Instances the analysis numbers later get ids above the file's.
        units_.displayIdCounter = byId_.highest();
    }

    tUnitData* byId(int32_t id) const { return id > 0 ? byId_.get(id) : nullptr; }

private:
    struct PendingOwner {
        tUnitData* instance;
        int32_t ownerId;
    };

    UnitRegistry& units_;
    DecodedGuid key_;
    tUnitInfo* entry_ = nullptr;
    DisplayIdTable<tUnitData*> byId_;
    std::vector<PendingOwner> owners_;
};

// Maps in a large buffer about to be written front to back with one call: a
// first touch of fresh memory otherwise takes a page fault per 4 KiB page.
// For the 149 MB of events of a 2.65 M event log this took the unpacking
// from 0.31 s to 0.27 s (best of 8). A hint only: nothing fails without it.
void prefault(const void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t from = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t to = (uintptr_t(data) + bytes) & ~(page - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace

void SavedLogStaging::eventCount(size_t n) {
    events_.reserve(n);
    prefault(events_.data(), n * sizeof(pEvent));
}

std::string SavedLogStaging::text(std::string_view stored) const {
    return utf8_ ? lenientUtf8(stored) : cp1252ToUtf8(stored);
}

void SavedLogStaging::chatLine(int32_t time, std::string_view bytes) {
    chatText_.append(bytes.substr(0, kSavedChatTextCapacity));
    chatLines_.push_back({time, uint32_t(chatText_.size())});
}

void SavedLogStaging::commitTo(LoadedLog& log) {
    log.timeBase = timeBase_;
    for (const SavedSpellRecord& rec : spells_) addSpell(log.spells, rec, text(rec.name));

    UnitBuilder units(log.units);
    for (size_t i = 0; i < entries_.size(); ++i) {
        units.entry(entries_[i].rec, text(entries_[i].rec.name));
        const size_t end =
            i + 1 < entries_.size() ? entries_[i + 1].firstInstance : instances_.size();
        for (size_t k = entries_[i].firstInstance; k < end; ++k) units.instance(instances_[k]);
    }
    units.done();

    const bool melee = log.spells.at(SpellRegistry::kMeleeSlot) != nullptr;
    for (pEvent& e : events_) {
        e.source = units.byId(stagedIdOf(e.source));
        e.dest = units.byId(stagedIdOf(e.dest));
        if (melee && e.spell == SpellRegistry::kNoSpellSlot &&
            e.tags.has(EventTag::eventIsAutoAttack))
            e.spell = SpellRegistry::kMeleeSlot;
    }
    if (log.events.empty())
        log.events = std::move(events_);
    else
        log.events.insert(log.events.end(), events_.begin(), events_.end());
    for (int kind = 0; kind < kEventKindCount; ++kind)
        log.eventTypes[kind].count += kindCounts_[size_t(kind)];

    const std::string_view chatText = chatText_;
    uint32_t textStart = 0;
    for (const StagedChatLine& line : chatLines_) {
        log.chatLines.push_back(
            {line.time, text(chatText.substr(textStart, line.textEnd - textStart))});
        textStart = line.textEnd;
    }
    for (const StagedRaidMark& m : raidMarks_)
        log.units.raidMarks[size_t(m.list)].push_back(
            {units.byId(m.mark.displayId), m.mark.firstTime, m.mark.lastTime});
}

} // namespace osk
