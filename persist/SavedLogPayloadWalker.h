// Walks the payload of a saved log section by section without trusting it:
// every count is checked against the bytes left before anything is sized
// from it, every display id against the instances read before, every kind,
// parameter count and spell slot against what the program knows. The sink
// sees each record in file order; the walk stops at the first fault and
// says what it is.
//
// A sink provides:
//   void timeBase(const TimeBase&);
//   void spell(const SavedSpellRecord&);
//   void unitEntry(const SavedUnitEntryRecord&);
//   void instance(const SavedInstanceRecord&);     // of the last entry
//   void unitsDone();                              // every owner id is valid
//   void eventCount(size_t);
//   void event(const SavedEventRecord&);
//   void chatLine(int32_t time, std::string_view bytes);
//   void raidMark(int list, const SavedRaidMarkRecord&);
#pragma once

#include "model/EventKinds.h"
#include "model/LoadedLog.h"
#include "persist/SavedLogDisplayIds.h"
#include "persist/SavedLogFormat.h"

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace osk {

class SavedLogPayloadWalker {
public:
    explicit SavedLogPayloadWalker(std::span<const uint8_t> payload)
        : r_(payload), payloadStart_(payload.data()) {}

    // nullopt when the whole payload was walked; else what is wrong.
    template <class Sink> std::optional<std::string> walk(Sink& sink) {
        if (r_.remaining() < kSavedTimeBaseSize) return std::string("the data ends early");
        TimeBase base;
        base.minute = r_.i32();
        base.date = r_.i32();
        sink.timeBase(base);
        if (auto fault = spells(sink)) return fault;
        if (auto fault = units(sink)) return fault;
        if (auto fault = events(sink)) return fault;
        // Files may stop right after their events or chat lines: what is
        // missing then is empty.
        if (r_.remaining() == 0) return std::nullopt;
        if (auto fault = chatLines(sink)) return fault;
        if (r_.remaining() == 0) return std::nullopt;
        return raidMarks(sink);
    }

private:
    // The count that opens a section, when `minRecord` bytes per item fit
    // in what is left.
    std::optional<size_t> count(size_t minRecord) {
        const int32_t n = r_.i32();
        if (!r_.ok() || n < 0 || size_t(n) > r_.remaining() / minRecord) return std::nullopt;
        return size_t(n);
    }

    static std::string pastEnd(std::string_view what) {
        return std::string(what) + " run past the end of the data";
    }
    static std::string numbered(std::string_view text, int64_t n) {
        return std::string(text) + " " + std::to_string(n);
    }
    static constexpr int32_t kMaxDisplayId = 1 << 30;

    static bool validSlot(int32_t slot) { return slot >= 0 && slot <= SpellRegistry::kLastSlot; }

    template <class Sink> std::optional<std::string> spells(Sink& sink) {
        const auto n = count(kSavedSpellRecordSize);
        if (!n) return pastEnd("the spells");
        for (size_t i = 0; i < *n; ++i) sink.spell(readSpellRecord(r_));
        return std::nullopt;
    }

    template <class Sink> std::optional<std::string> units(Sink& sink) {
        const auto n = count(kSavedUnitEntryRecordSize + 4);
        if (!n) return pastEnd("the units");
        std::vector<int32_t> owners;
        for (size_t i = 0; i < *n; ++i) {
            const SavedUnitEntryRecord entry = readUnitEntryRecord(r_);
            if (entry.kind > UnitKind::object)
                return numbered("a unit entry has the unknown kind", entry.kind);
            const auto instances = count(kSavedInstanceRecordSize);
            if (!r_.ok() || !instances) return pastEnd("the instances of a unit");
            sink.unitEntry(entry);
            for (size_t k = 0; k < *instances; ++k) {
                const SavedInstanceRecord inst = readInstanceRecord(r_);
                // Ids count instances; a counter far up would overflow when
                // the analysis numbers new ones above them.
                if (inst.displayId > kMaxDisplayId || !ids_.insert(inst.displayId, 1))
                    return numbered("two instances or none have the display id", inst.displayId);
                // An NPC entry is found by the NPC id of its instances.
                if (entry.kind == UnitKind::npc && inst.id != entry.npcId)
                    return numbered("an instance does not belong to NPC", entry.npcId);
                if (inst.ownerDisplayId > 0) owners.push_back(inst.ownerDisplayId);
                sink.instance(inst);
            }
        }
        for (int32_t owner : owners)
            if (!ids_.contains(owner))
                return numbered("an owner names the unknown display id", owner);
        sink.unitsDone();
        return std::nullopt;
    }

    // Whether the sink walks a payload a first walk accepted whole.
    template <class Sink> static constexpr bool trusts = requires { Sink::kPayloadChecked; };

    // The checks of checkEvent without building its message: the hot loop
    // asks this and only a faulty event pays for the text.
    bool eventIsSound(const SavedEventRecord& e, int32_t previousTime) const {
        const auto knownId = [this](int32_t id) { return id <= 0 || ids_.contains(id); };
        return e.paramCount <= kSavedEventParams && e.kind < kEventKindCount &&
               e.time >= previousTime && knownId(e.sourceId) && knownId(e.destId) &&
               validSlot(e.spell) &&
               !(carriesSecondSpell(e.kind) && e.paramCount > 0 && !validSlot(e.params[0]));
    }

    std::optional<std::string> checkEvent(const SavedEventRecord& e, int32_t previousTime) const {
        if (e.paramCount > kSavedEventParams)
            return numbered("an event has too many parameters:", e.paramCount);
        if (e.kind >= kEventKindCount) return numbered("an event has the unknown kind", e.kind);
        if (e.time < previousTime) return std::string("the events are out of time order");
        for (int32_t id : {e.sourceId, e.destId})
            if (id > 0 && !ids_.contains(id))
                return numbered("an event names the unknown display id", id);
        if (!validSlot(e.spell))
            return numbered("an event names the impossible spell slot", e.spell);
        if (carriesSecondSpell(e.kind) && e.paramCount > 0 && !validSlot(e.params[0]))
            return numbered("an event names the impossible spell slot", e.params[0]);
        return std::nullopt;
    }

    template <class Sink> std::optional<std::string> events(Sink& sink) {
        const auto n = count(kSavedEventHeadSize + 1);
        if (!n) return pastEnd("the events");
        sink.eventCount(*n);
        int32_t previousTime = INT32_MIN;
        for (size_t i = 0; i < *n; ++i) {
            SavedEventRecord e;
            const size_t size = decodeEventRecord(rest(), e);
            if (size == 0) return pastEnd("the events");
            r_.skip(size);
            // A sink walking a payload already walked whole skips the checks
            // (checkEvent alone was 4 % of a whole .osk load of 2 M events).
            if constexpr (!trusts<Sink>) {
                if (!eventIsSound(e, previousTime)) return checkEvent(e, previousTime);
                previousTime = e.time;
            }
            sink.event(e);
        }
        return std::nullopt;
    }

    template <class Sink> std::optional<std::string> chatLines(Sink& sink) {
        const auto n = count(6);
        if (!n) return pastEnd("the chat lines");
        for (size_t i = 0; i < *n; ++i) {
            const int32_t time = r_.i32();
            const uint16_t length = r_.u16();
            if (!r_.ok() || length > r_.remaining()) return pastEnd("the chat lines");
            const size_t at = r_.position();
            r_.skip(length);
            sink.chatLine(time, std::string_view(reinterpret_cast<const char*>(data(at)), length));
        }
        return std::nullopt;
    }

    template <class Sink> std::optional<std::string> raidMarks(Sink& sink) {
        const int32_t lists = r_.i32();
        if (!r_.ok()) return pastEnd("the raid marks");
        if (lists < 0 || lists > kSavedRaidMarkLists)
            return numbered("the number of raid mark lists is", lists);
        for (int list = 0; list < lists; ++list) {
            const auto n = count(kSavedRaidMarkRecordSize);
            if (!n) return pastEnd("the raid marks");
            for (size_t i = 0; i < *n; ++i) {
                const SavedRaidMarkRecord m = readRaidMarkRecord(r_);
                if (!ids_.contains(m.displayId))
                    return numbered("a raid mark names the unknown display id", m.displayId);
                sink.raidMark(list, m);
            }
        }
        return std::nullopt;
    }

    const uint8_t* data(size_t at) const { return payloadStart_ + at; }
    std::span<const uint8_t> rest() const { return {data(r_.position()), r_.remaining()}; }

    ByteReader r_;
    const uint8_t* payloadStart_ = nullptr;
    DisplayIdTable<uint8_t> ids_;
};

} // namespace osk
