// What one walk over a saved log's payload keeps until the walk has found
// the payload whole: the records of the small sections as read, and the
// events already built, with the display ids of their units beside them.
// Only then does commitTo() build the registries into the log, point the
// events at their instances and move them in, so a damaged file changes
// nothing and the largest section is walked once.
#pragma once

#include "model/LoadedLog.h"
#include "persist/SavedLogFormat.h"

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
    void event(const SavedEventRecord& rec);
    void chatLine(int32_t time, std::string_view bytes);
    void raidMark(int list, const SavedRaidMarkRecord& m) { raidMarks_.push_back({list, m}); }

    // Builds everything kept into `log`; called once, after a walk without
    // fault.
    void commitTo(LoadedLog& log, int32_t unitCurveHeight);

private:
    std::string text(std::string_view stored) const;

    struct StagedEntry {
        SavedUnitEntryRecord rec;
        size_t firstInstance;
    };
    struct StagedRaidMark {
        int list;
        SavedRaidMarkRecord mark;
    };

    bool utf8_;
    TimeBase timeBase_;
    std::vector<SavedSpellRecord> spells_;
    std::vector<StagedEntry> entries_;
    std::vector<SavedInstanceRecord> instances_;
    std::vector<pEvent> events_;
    std::array<int32_t, kEventKindCount> kindCounts_{};
    std::vector<pChatEvent> chatLines_;
    std::vector<StagedRaidMark> raidMarks_;
};

} // namespace osk
