// Walks the payload of a saved log section by section without trusting it:
// every count is checked against the bytes left before anything is sized
// from it, every display id against the instances read before, every kind,
// parameter count and spell slot against what the program knows. The sink
// sees each record in file order; the walk stops at the first fault and
// says what it is.
//
// The payload may stream through a window (persist/SavedLogWindow.h), its
// size unknown while the walk goes on. A count that may not fit is then
// noted and settled once the stream has ended: the first of those that
// does not fit is the fault, as it would have been with the size known, ahead
// of any fault the walk met after it. A sink therefore keeps what it sees
// aside until the walk returns no fault.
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
#include "persist/savedlog/SavedLogDisplayIds.h"
#include "persist/savedlog/SavedLogFormat.h"
#include "persist/savedlog/SavedLogWindow.h"

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class SavedLogPayloadWalker {
public:
    explicit SavedLogPayloadWalker(PayloadWindow& window) : w_(window) {}

    // nullopt when the whole payload was walked; else what is wrong. Reads
    // the window to its end either way.
    template <class Sink> std::optional<std::string> walk(Sink& sink) {
        std::optional<std::string> fault = sections(sink);
        w_.skipToEnd();
        for (const PendingCount& c : pending_)
            if (c.end > w_.seen()) return pastEnd(c.what);
        return fault;
    }

private:
    template <class Sink> std::optional<std::string> sections(Sink& sink) {
        if (!w_.fill(kSavedTimeBaseSize)) return std::string("the data ends early");
        ByteReader r(w_.bytes());
        TimeBase base;
        base.minute = r.i32();
        base.date = r.i32();
        w_.advance(kSavedTimeBaseSize);
        sink.timeBase(base);
        if (auto fault = spells(sink)) return fault;
        if (auto fault = units(sink)) return fault;
        if (auto fault = events(sink)) return fault;
        // Files may stop right after their events or chat lines: what is
        // missing then is empty.
        if (!w_.fill(1)) return std::nullopt;
        if (auto fault = chatLines(sink)) return fault;
        if (!w_.fill(1)) return std::nullopt;
        return raidMarks(sink);
    }

    // Reads a record of at most `size` bytes through `read`; false when it
    // ran past the end of the payload.
    template <class Read> bool record(size_t size, Read read) {
        w_.fill(size);
        ByteReader r(w_.bytes());
        read(r);
        w_.advance(r.position());
        return r.ok();
    }

    std::optional<int32_t> i32() {
        int32_t v = 0;
        if (!record(4, [&v](ByteReader& r) { v = r.i32(); })) return std::nullopt;
        return v;
    }

    // The count that opens a section (`what`), when `minRecord` bytes per
    // item fit in what is left of the payload. While its size is unknown, a
    // count beyond what the payload may hold at most is refused at once; one
    // that may not fit is noted and the walk goes on: every record takes
    // bytes, so a count too large runs into the end, and what a sink keeps
    // meanwhile stays within what the payload may hold.
    std::optional<size_t> count(size_t minRecord, const char* what) {
        const std::optional<int32_t> n = i32();
        if (!n || *n < 0) return std::nullopt;
        const uint64_t end = w_.position() + uint64_t(*n) * minRecord;
        if (end > w_.mostSize()) return std::nullopt;
        if (end > w_.seen()) pending_.push_back({end, what});
        return size_t(*n);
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
        const auto n = count(kSavedSpellRecordSize, "the spells");
        if (!n) return pastEnd("the spells");
        for (size_t i = 0; i < *n; ++i) {
            SavedSpellRecord rec;
            if (!record(kSavedSpellRecordSize, [&rec](ByteReader& r) { rec = readSpellRecord(r); }))
                return pastEnd("the spells");
            sink.spell(rec);
        }
        return std::nullopt;
    }

    template <class Sink> std::optional<std::string> units(Sink& sink) {
        const auto n = count(kSavedUnitEntryRecordSize + 4, "the units");
        if (!n) return pastEnd("the units");
        std::vector<int32_t> owners;
        for (size_t i = 0; i < *n; ++i) {
            SavedUnitEntryRecord entry;
            const bool whole = record(kSavedUnitEntryRecordSize,
                                      [&entry](ByteReader& r) { entry = readUnitEntryRecord(r); });
            if (entry.kind > UnitKind::object)
                return numbered("a unit entry has the unknown kind", entry.kind);
            const auto instances =
                whole ? count(kSavedInstanceRecordSize, "the instances of a unit") : std::nullopt;
            if (!instances) return pastEnd("the instances of a unit");
            sink.unitEntry(entry);
            for (size_t k = 0; k < *instances; ++k) {
                SavedInstanceRecord inst;
                if (!record(kSavedInstanceRecordSize,
                            [&inst](ByteReader& r) { inst = readInstanceRecord(r); }))
                    return pastEnd("the instances of a unit");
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
        constexpr size_t kSmallestEvent = kSavedEventHeadSize + 1;
        constexpr size_t kLargestEvent = kSmallestEvent + 4 * kSavedEventParams;
        const auto n = count(kSmallestEvent, "the events");
        if (!n) return pastEnd("the events");
        // A count not yet known to fit reserves no more than the payload
        // likely holds.
        sink.eventCount(size_t(std::min<uint64_t>(*n, w_.likelyRemaining() / kSmallestEvent)));
        int32_t previousTime = INT32_MIN;
        for (size_t i = 0; i < *n; ++i) {
            SavedEventRecord e;
            w_.fill(kLargestEvent);
            const size_t size = decodeEventRecord(w_.bytes(), e);
            if (size == 0) return pastEnd("the events");
            w_.advance(size);
            if (!eventIsSound(e, previousTime)) return checkEvent(e, previousTime);
            previousTime = e.time;
            sink.event(e);
        }
        return std::nullopt;
    }

    template <class Sink> std::optional<std::string> chatLines(Sink& sink) {
        constexpr size_t kChatHead = 6;
        const auto n = count(kChatHead, "the chat lines");
        if (!n) return pastEnd("the chat lines");
        for (size_t i = 0; i < *n; ++i) {
            int32_t time = 0;
            uint16_t length = 0;
            if (!record(kChatHead, [&](ByteReader& r) { time = r.i32(), length = r.u16(); }) ||
                !w_.fill(length))
                return pastEnd("the chat lines");
            sink.chatLine(
                time, std::string_view(reinterpret_cast<const char*>(w_.bytes().data()), length));
            w_.advance(length);
        }
        return std::nullopt;
    }

    template <class Sink> std::optional<std::string> raidMarks(Sink& sink) {
        const std::optional<int32_t> read = i32();
        if (!read) return pastEnd("the raid marks");
        const int32_t lists = *read;
        if (lists < 0 || lists > kSavedRaidMarkLists)
            return numbered("the number of raid mark lists is", lists);
        for (int list = 0; list < lists; ++list) {
            const auto n = count(kSavedRaidMarkRecordSize, "the raid marks");
            if (!n) return pastEnd("the raid marks");
            for (size_t i = 0; i < *n; ++i) {
                SavedRaidMarkRecord m;
                if (!record(kSavedRaidMarkRecordSize,
                            [&m](ByteReader& r) { m = readRaidMarkRecord(r); }))
                    return pastEnd("the raid marks");
                if (!ids_.contains(m.displayId))
                    return numbered("a raid mark names the unknown display id", m.displayId);
                sink.raidMark(list, m);
            }
        }
        return std::nullopt;
    }

    // A count read before its section's bytes were all there: the payload
    // offset its items would reach at the least.
    struct PendingCount {
        uint64_t end;
        const char* what;
    };

    PayloadWindow& w_;
    std::vector<PendingCount> pending_;
    DisplayIdTable<uint8_t> ids_;
};

} // namespace osk
