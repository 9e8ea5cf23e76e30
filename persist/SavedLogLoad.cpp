// Rebuilding a loaded log from a saved log's payload. The payload is walked
// twice: once to check it whole, so that a damaged file changes nothing,
// then to build the registries, the events, the chat lines and the raid
// marks from it.
#include "persist/SavedLog.h"

#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "persist/ParamFiles.h"
#include "persist/SavedLogPayloadWalker.h"
#include "persist/TextCodec.h"

#include <chrono>

namespace osk {
namespace {

// The first walk: every record accepted, nothing kept.
struct CheckingSink {
    void timeBase(const TimeBase&) {}
    void spell(const SavedSpellRecord&) {}
    void unitEntry(const SavedUnitEntryRecord&) {}
    void instance(const SavedInstanceRecord&) {}
    void unitsDone() {}
    void eventCount(size_t) {}
    void event(const SavedEventRecord&) {}
    void chatLine(int32_t, std::string_view) {}
    void raidMark(int, const SavedRaidMarkRecord&) {}
};

bool isAuraKind(uint8_t kind) {
    return kind == EventKind::SPELL_AURA_APPLIED || kind == EventKind::SPELL_AURA_REFRESH ||
           kind == EventKind::SPELL_AURA_REMOVED;
}

// The second walk, over a payload the first one accepted.
class BuildingSink {
public:
    static constexpr bool kPayloadChecked = true;

    BuildingSink(LoadedLog& log, bool utf8, int32_t unitCurveHeight)
        : log_(log), utf8_(utf8), unitCurveHeight_(unitCurveHeight) {}

    void timeBase(const TimeBase& base) { log_.timeBase = base; }

    // Slots outside the registry are skipped. A slot the parameter file
    // filled takes the file's name when the log has not used it yet.
    void spell(const SavedSpellRecord& rec) {
        if (!SpellRegistry::validSlot(rec.slot)) return;
        SpellRegistry& spells = log_.spells;
        spells.raiseHighestSpellId(rec.spellId);
        const std::string name = text(rec.name);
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

    // Registered as a line would register it; the NPC id 0 and the "Nil"
    // entry (kind 0) both lead to the registry's "Nil" slot, as they do for
    // events.
    void unitEntry(const SavedUnitEntryRecord& rec) {
        key_ = DecodedGuid{};
        key_.kind = rec.kind;
        key_.id = rec.npcId;
        key_.guidLow = rec.guidLow;
        log_.units.registerUnit(key_, text(rec.name));
        entry_ = log_.units.findEntry(key_);
        if (entry_) entry_->registryFlags |= rec.flags & kLoadedFlagsMask;
        // Instances of the "Nil" entry come from NPCs of id 0.
        if (key_.kind == UnitKind::none) key_ = {0, 0, 0, UnitKind::npc, 0};
    }

    void instance(const SavedInstanceRecord& rec) {
        DecodedGuid g = key_;
        if (g.kind != UnitKind::npc || entry_ != log_.units.npcEntry(0)) g.id = rec.id;
        g.guidLow = rec.guidLow;
        tUnitData* u = entry_ ? log_.units.resolveInstance(g, unitCurveHeight_) : nullptr;
        if (u && u->entry != entry_) u = nullptr;
        if (!u) return;
        u->instanceFlags = rec.flags & kLoadedFlagsMask;
        u->displayId = rec.displayId;
        if (u->instanceFlags & kInstFocus) entry_->anyFocused = 1;
        byId_.insert(rec.displayId, u);
        if (rec.ownerDisplayId > 0) owners_.push_back({u, rec.ownerDisplayId});
    }

    void unitsDone() {
        for (const auto& [u, ownerId] : owners_) {
            u->owner = byId_.get(ownerId);
            if (u->entry->kind == UnitKind::pet) u->entry->rememberedOwner = u->owner;
        }
        owners_.clear();
        // Instances the analysis numbers later get ids above the file's.
        log_.units.displayIdCounter = byId_.highest();
    }

    void eventCount(size_t n) { log_.events.reserve(n); }

    void event(const SavedEventRecord& rec) {
        // Events of unknown kind are never written: their keyword is not
        // kept, so one in a file cannot be shown.
        if (rec.kind == EventKind::UNKNOWN) return;
        pEvent e;
        e.time = rec.time;
        e.source = rec.sourceId > 0 ? byId_.get(rec.sourceId) : nullptr;
        e.dest = rec.destId > 0 ? byId_.get(rec.destId) : nullptr;
        e.spell = rec.spell;
        e.tags = EventTagSet(rec.tags);
        e.kind = rec.kind;
        int32_t* values[] = {&e.value1, &e.value2, &e.value3, &e.value4, &e.value5};
        for (int i = 0; i < rec.paramCount && i < 5; ++i) *values[i] = rec.params[i];
        log_.eventTypes.countEvent(e.kind);
        if (e.spell == SpellRegistry::kNoSpellSlot && e.tags.has(EventTag::eventIsAutoAttack) &&
            log_.spells.at(SpellRegistry::kMeleeSlot))
            e.spell = SpellRegistry::kMeleeSlot;
        e.flags = EventKinds[e.kind].initialFlags;
        if (e.tags.has(EventTag::eventIsOverDamage)) e.flags &= uint16_t(~EventFlag::aliveSign);
        // Event construction sets it from the first aura amount, which the
        // file keeps in value2.
        if (isAuraKind(e.kind) && e.value2 > 0) e.flags |= EventFlag::auraAmount;
        log_.events.push_back(e);
    }

    void chatLine(int32_t time, std::string_view bytes) {
        log_.chatLines.push_back({time, text(bytes.substr(0, kSavedChatTextCapacity))});
    }

    void raidMark(int list, const SavedRaidMarkRecord& m) {
        log_.units.raidMarks[size_t(list)].push_back(
            {byId_.get(m.displayId), m.firstTime, m.lastTime});
    }

private:
    std::string text(std::string_view stored) const {
        return utf8_ ? lenientUtf8(stored) : cp1252ToUtf8(stored);
    }

    struct PendingOwner {
        tUnitData* instance;
        int32_t ownerId;
    };

    LoadedLog& log_;
    bool utf8_;
    int32_t unitCurveHeight_;
    DecodedGuid key_;
    tUnitInfo* entry_ = nullptr;
    DisplayIdTable<tUnitData*> byId_;
    std::vector<PendingOwner> owners_;
};

} // namespace

std::optional<std::string> loadSavedPayload(const UnpackedSavedLog& unpacked, LoadedLog& log,
                                            const AppContext& app) {
    CheckingSink check;
    if (auto fault = SavedLogPayloadWalker(unpacked.payload).walk(check)) return fault;
    const rlogHeader& h = unpacked.header;
    BuildingSink build(log, h.utf8 == 1, app.unitCurveHeight);
    SavedLogPayloadWalker(unpacked.payload).walk(build);
    log.spellNumbering = h.spellNumbering == 1 ? 1 : 0;
    log.utf8 = h.utf8 == 1 ? 1 : 0;
    log.comment = headerText(h, h.comment);
    return std::nullopt;
}

bool LoadSavedLog(const std::string& fileName, LoadedLog& log, AppContext& app, Host& host) {
    app.checkpoint = 200;
    const auto started = std::chrono::steady_clock::now();
    host.setProgress(0, 100, 0);
    log.utf8 = 0;
    UnpackedSavedLog unpacked;
    const UnpackStatus status = UnpackSavedLog(fileName, unpacked, app, host);
    bool loaded = false;
    if (status != UnpackStatus::Ready) {
        host.message(unpackFailureMessage(status));
    } else {
        app.checkpoint = 200;
        host.setStatus(2, "Loading, please wait...");
        if (auto fault = loadSavedPayload(unpacked, log, app)) {
            host.message(damagedPayloadMessage(*fault));
        } else {
            host.setProgress(0, 100, 100);
            loaded = true;
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - started;
    log.load.totalTimeMs +=
        uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    return loaded;
}

std::function<void(LoadedLog&, const std::string&)> savedLogReader(AppContext& app, Host& host,
                                                                   ParamFileState& params) {
    return [&app, &host, &params](LoadedLog& log, const std::string& path) {
        if (LoadSavedLog(path, log, app, host))
            forbidSpellEditingForOldNumbering(params, log.spellNumbering);
    };
}

} // namespace osk
