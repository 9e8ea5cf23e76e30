// What one walk over a saved log's payload keeps until the walk has found
// the payload whole: the records of the small sections as read, and the
// events already built, with the display ids of their units beside them.
// Only then does commitTo() build the registries into the log, point the
// events at their instances and move them in, so a damaged file changes
// nothing and the largest section is walked once.
#pragma once

#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "persist/savedlog/SavedLogFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class SavedLogStaging {
public:
    explicit SavedLogStaging(bool utf8) : utf8_(utf8) {}

    // The walker's sink (persist/SavedLogPayloadWalker.h).
    void timeBase(const TimeBase& base) { timeBase_ = base; }
    void spell(const SavedSpellRecord& rec) { spells_.push_back(rec); }
    void unitEntry(const SavedUnitEntryRecord& rec) {
        entries_.push_back({rec, instances_.size()});
    }
    void instance(const SavedInstanceRecord& rec) { instances_.push_back(rec); }
    void unitsDone() {}
    void eventCount(size_t n);
    void event(const SavedEventRecord& rec) {
        // Events of unknown kind are never written: their keyword is not
        // kept, so one in a file cannot be shown.
        if (rec.kind == EventKind::UNKNOWN) return;
        pEvent& e = events_.emplace_back();
        e.time = rec.time;
        e.source = stagedUnit(rec.sourceId);
        e.dest = stagedUnit(rec.destId);
        e.spell = rec.spell;
        e.tags = EventTagSet(rec.tags);
        e.kind = rec.kind;
        // Parameters past the count are zero, as the values of a new event.
        e.value1 = rec.params[0];
        e.value2 = rec.params[1];
        e.value3 = rec.params[2];
        e.value4 = rec.params[3];
        e.value5 = rec.params[4];
        e.flags = EventKinds[e.kind].initialFlags;
        if (e.tags.has(EventTag::eventIsOverDamage)) e.flags &= uint16_t(~EventFlag::aliveSign);
        // Event construction sets it from the first aura amount, which the
        // file keeps in value2.
        if (isAuraKind(e.kind) && e.value2 > 0) e.flags |= EventFlag::auraAmount;
        ++kindCounts_[e.kind];
    }
    void chatLine(int32_t time, std::string_view bytes);
    void raidMark(int list, const SavedRaidMarkRecord& m) { raidMarks_.push_back({list, m}); }

    // Builds everything kept into `log`; called once, after a walk without
    // fault.
    void commitTo(LoadedLog& log);

private:
    std::string text(std::string_view stored) const;

    static bool isAuraKind(uint8_t kind) {
        return kind == EventKind::SPELL_AURA_APPLIED || kind == EventKind::SPELL_AURA_REFRESH ||
               kind == EventKind::SPELL_AURA_REMOVED;
    }
    // A staged event keeps the display id of a unit (0 for none) in its
    // pointer until the instances exist: a side array of ids cost 21 MB more
    // fresh memory for 2.65 M events, about 15 ms.
    static tUnitData* stagedUnit(int32_t id) {
        return reinterpret_cast<tUnitData*>(uintptr_t(uint32_t(id > 0 ? id : 0)));
    }
    static int32_t stagedIdOf(const tUnitData* staged) {
        return int32_t(reinterpret_cast<uintptr_t>(staged));
    }

    struct StagedEntry {
        SavedUnitEntryRecord rec;
        size_t firstInstance;
    };
    struct StagedRaidMark {
        int list;
        SavedRaidMarkRecord mark;
    };
    // A chat line as stored, its text in chatText_ from the end of the line
    // before: 8 bytes a line and its text, where a line built at once takes
    // 40 (a payload of empty chat lines would stage 6.7 times its size).
    struct StagedChatLine {
        int32_t time;
        uint32_t textEnd; // payloads stay below 2 GiB
    };

    bool utf8_;
    TimeBase timeBase_;
    std::vector<SavedSpellRecord> spells_;
    std::vector<StagedEntry> entries_;
    std::vector<SavedInstanceRecord> instances_;
    std::vector<pEvent> events_;
    std::array<int32_t, kEventKindCount> kindCounts_{};
    std::vector<StagedChatLine> chatLines_;
    std::string chatText_;
    std::vector<StagedRaidMark> raidMarks_;
};

} // namespace osk
