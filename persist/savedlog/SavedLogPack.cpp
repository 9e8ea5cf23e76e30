// Writing a saved log: what the saved events need is marked first (units,
// their owners, spells and second spells) and the header summarised, then
// the payload sections are written in order, a piece at a time, through the
// deflater into the file: a save never holds its whole payload (141 MB for
// a log of 2.65 M events).
#include "persist/savedlog/SavedLog.h"

#include "model/EventKinds.h"
#include "model/TimeText.h"
#include "persist/AtomicFileWriter.h"
#include "persist/savedlog/SavedLogDeflater.h"
#include "persist/savedlog/SavedLogFormat.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace osk {
namespace {

constexpr int kProgressStep = 20000;

// Calls f(tUnitInfo&) for the all-units list: every filled NPC registry slot
// in ascending NPC id, then the unit info list in creation order.
template <class F> void forEachUnitEntry(const UnitRegistry& units, F&& f) {
    for (const auto& entry : units.npcRegistry())
        if (entry) f(*entry);
    for (const auto& entry : units.unitInfoList()) f(*entry);
}

// What a save writes of the units: every instance of the registry gets an
// ordinal; the marked ones are saved under a display id.
class UnitMarks {
public:
    explicit UnitMarks(const UnitRegistry& units) {
        forEachUnitEntry(units, [this](const tUnitInfo& entry) {
            for (const auto& instance : entry.instances)
                ordinal_.emplace(instance.get(), uint32_t(ordinal_.size()));
        });
        marked_.assign(ordinal_.size(), 0);
    }

    // Marks the instance and, in turn, its owner chain.
    void mark(const tUnitData* instance) {
        while (instance) {
            const auto it = find(instance);
            if (it == ordinal_.end() || marked_[it->second]) return;
            marked_[it->second] = 1;
            instance = instance->owner;
        }
    }

    bool marked(const tUnitData* instance) const {
        const auto it = find(instance);
        return it != ordinal_.end() && marked_[it->second];
    }

    // The display ids of the marked instances: their own when the analysis
    // gave one that is unique, else new ones above every id in use.
    void assignDisplayIds(const UnitRegistry& units) {
        std::unordered_set<int32_t> used;
        int32_t highest = 0;
        std::vector<const tUnitData*> unnumbered;
        forEachUnitEntry(units, [&](const tUnitInfo& entry) {
            for (const auto& instance : entry.instances) {
                if (!marked(instance.get())) continue;
                if (instance->displayId > 0 && used.insert(instance->displayId).second) {
                    fileId_.emplace(instance.get(), instance->displayId);
                    highest = std::max(highest, instance->displayId);
                } else {
                    unnumbered.push_back(instance.get());
                }
            }
        });
        for (const tUnitData* instance : unnumbered) fileId_.emplace(instance, ++highest);
    }

    // The display id written for an instance; 0 for none.
    int32_t fileId(const tUnitData* instance) const {
        if (!instance) return 0;
        if (instance == lastInstance_) return lastId_;
        const auto it = fileId_.find(instance);
        lastInstance_ = instance;
        lastId_ = it == fileId_.end() ? 0 : it->second;
        return lastId_;
    }

private:
    std::unordered_map<const tUnitData*, uint32_t>::const_iterator
    find(const tUnitData* instance) const {
        return instance ? ordinal_.find(instance) : ordinal_.end();
    }

    std::unordered_map<const tUnitData*, uint32_t> ordinal_;
    std::vector<uint8_t> marked_;
    std::unordered_map<const tUnitData*, int32_t> fileId_;
    mutable const tUnitData* lastInstance_ = nullptr;
    mutable int32_t lastId_ = 0;
};

bool savedSpellSlot(int32_t slot) {
    return slot >= 1 && slot <= SpellRegistry::kLastSlot;
}

// The saved events: from the range's first event while their time is at
// most its end, without the events of unknown kind.
template <class F> void forEachSavedEvent(const LoadedLog& log, const SavedRange& range, F&& f) {
    for (size_t i = range.firstEvent; i < log.events.size(); ++i) {
        const pEvent& e = log.events[i];
        if (e.time > range.end) break;
        if (e.kind != EventKind::UNKNOWN) f(e);
    }
}

} // namespace

struct SavePlan::Marks {
    explicit Marks(const UnitRegistry& units)
        : units(units), spells(SpellRegistry::kSlotCount, 0) {}
    UnitMarks units;
    std::vector<uint8_t> spells;
    size_t events = 0;
    size_t spellCount = 0;

    void markSpell(int32_t slot) {
        if (savedSpellSlot(slot) && !spells[slot]) {
            spells[slot] = 1;
            ++spellCount;
        }
    }
};

namespace {

using Marks = SavePlan::Marks;

void markSavedEvents(const LoadedLog& log, const SavedRange& range, Marks& marks) {
    forEachSavedEvent(log, range, [&marks](const pEvent& e) {
        marks.units.mark(e.source);
        marks.units.mark(e.dest);
        marks.markSpell(e.spell);
        if (carriesSecondSpell(e.kind)) marks.markSpell(e.value1);
        ++marks.events;
    });
}

// Saved counts of the entries: their marked instances.
void countSavedInstances(UnitRegistry& units, const UnitMarks& marks) {
    forEachUnitEntry(units, [&marks](tUnitInfo& entry) {
        entry.savedCount = 0;
        for (const auto& instance : entry.instances)
            if (marks.marked(instance.get())) ++entry.savedCount;
    });
}

// Where the payload goes as it is written: pieces of 64 KiB handed to
// a sink (the deflater, or memory).
class PayloadOut {
public:
    explicit PayloadOut(const PayloadSink& sink) : sink_(sink), writer_(buffer_) {
        buffer_.reserve(kPieceBytes + 4096);
    }
    ByteWriter& writer() { return writer_; }
    // Hands what was written on once it makes a piece.
    void flushIfFull() {
        if (buffer_.size() >= kPieceBytes) flush();
    }
    // False once the sink refused a piece.
    bool flush() {
        if (!buffer_.empty()) ok_ = ok_ && sink_(buffer_);
        buffer_.clear();
        return ok_;
    }

private:
    static constexpr size_t kPieceBytes = size_t{64} << 10;
    const PayloadSink& sink_;
    std::vector<uint8_t> buffer_;
    ByteWriter writer_;
    bool ok_ = true;
};

void writeSpells(ByteWriter& w, const LoadedLog& log, const Marks& marks) {
    std::vector<const tSpellInfo*> saved;
    saved.reserve(marks.spellCount);
    for (int32_t slot = 1; slot <= SpellRegistry::kLastSlot; ++slot)
        if (marks.spells[slot])
            if (const tSpellInfo* s = log.spells.at(slot)) saved.push_back(s);
    w.i32(int32_t(saved.size()));
    for (const tSpellInfo* s : saved)
        writeSpellRecord(w, {s->name, s->slot, s->spellId, s->schools, s->usage});
}

// The unit entries with their marked instances.
void writeUnits(PayloadOut& out, const LoadedLog& log, const UnitMarks& marks) {
    ByteWriter& w = out.writer();
    int32_t written = 0;
    forEachUnitEntry(log.units, [&written](const tUnitInfo& e) { written += e.savedCount > 0; });
    w.i32(written);
    forEachUnitEntry(log.units, [&](const tUnitInfo& entry) {
        if (entry.savedCount <= 0) return;
        writeUnitEntryRecord(
            w, {entry.name, entry.npcId, entry.guidLow, entry.kind, entry.registryFlags});
        w.i32(entry.savedCount);
        for (const auto& instance : entry.instances) {
            const tUnitData* u = instance.get();
            if (!marks.marked(u)) continue;
            writeInstanceRecord(w, {u->id, u->guidLow, u->index, u->kind, marks.fileId(u),
                                    u->instanceFlags, marks.fileId(u->owner)});
        }
        out.flushIfFull();
    });
}

// The first 31 raid players among the saved unit entries, in their order.
void listRaidPlayers(const LoadedLog& log, rlogHeader& header) {
    size_t players = 0;
    forEachUnitEntry(log.units, [&](const tUnitInfo& entry) {
        if (entry.savedCount > 0 && entry.kind == UnitKind::player &&
            (entry.registryFlags & 0x01) && players < rlogHeader::kPlayers)
            header.players[players++] =
                storedHeaderText(entry.name, rlogHeader::kPlayerNameCapacity);
    });
}

SavedEventRecord eventRecord(const pEvent& e, const UnitMarks& marks) {
    SavedEventRecord r;
    r.time = e.time;
    r.sourceId = marks.fileId(e.source);
    r.destId = marks.fileId(e.dest);
    r.spell = e.spell;
    r.tags = e.tags.bits & ~kUnsavedTagsMask;
    r.kind = e.kind;
    r.paramCount = kSavedEventParams;
    // The sixth integer has no counterpart in our events: written as 0.
    r.params = {e.value1, e.value2, e.value3, e.value4, e.value5, 0};
    return r;
}

// The saved events in time order, as the reader requires, when the list is
// not in it (a Transcriptor import keeps its events in file order); empty
// when it is, so that a text log is written straight from its list.
std::vector<const pEvent*> timeOrderedSavedEvents(const LoadedLog& log, const SavedRange& range) {
    std::vector<const pEvent*> order;
    int32_t previous = INT32_MIN;
    bool ordered = true;
    forEachSavedEvent(log, range, [&](const pEvent& e) {
        ordered = ordered && e.time >= previous;
        previous = e.time;
    });
    if (ordered) return order;
    forEachSavedEvent(log, range, [&order](const pEvent& e) { order.push_back(&e); });
    std::stable_sort(order.begin(), order.end(),
                     [](const pEvent* a, const pEvent* b) { return a->time < b->time; });
    return order;
}

void writeEvents(PayloadOut& out, const LoadedLog& log, const SavedRange& range, const Marks& marks,
                 Host& host) {
    ByteWriter& w = out.writer();
    const auto n = int64_t(marks.events);
    const int64_t progressMax = n + n / 5;
    host.setProgress(0, progressMax, 0);
    w.i32(int32_t(marks.events));
    int64_t done = 0;
    const auto write = [&](const pEvent& e) {
        writeEventRecord(w, eventRecord(e, marks.units));
        out.flushIfFull();
        if (++done % kProgressStep == 0) host.setProgress(0, progressMax, done);
    };
    const std::vector<const pEvent*> reordered = timeOrderedSavedEvents(log, range);
    if (reordered.empty())
        forEachSavedEvent(log, range, write);
    else
        for (const pEvent* e : reordered) write(*e);
}

void writeChatLines(PayloadOut& out, const LoadedLog& log, const SavedRange& range) {
    const auto inRange = [&range](const pChatEvent& c) {
        return c.time >= range.start && c.time <= range.end;
    };
    out.writer().i32(int32_t(std::count_if(log.chatLines.begin(), log.chatLines.end(), inRange)));
    for (const pChatEvent& c : log.chatLines) {
        if (!inRange(c)) continue;
        writeChatRecord(out.writer(), c.time, c.text);
        out.flushIfFull();
    }
}

void writeRaidMarks(ByteWriter& w, const LoadedLog& log, const SavedRange& range,
                    const UnitMarks& marks) {
    const auto saved = [&](const RaidMarkInterval& m) {
        return marks.marked(m.instance) && m.firstTime >= range.start && m.lastTime <= range.end;
    };
    w.i32(kSavedRaidMarkLists);
    for (const auto& list : log.units.raidMarks) {
        w.i32(int32_t(std::count_if(list.begin(), list.end(), saved)));
        for (const RaidMarkInterval& m : list)
            if (saved(m))
                writeRaidMarkRecord(w, {marks.fileId(m.instance), m.firstTime, m.lastTime});
    }
}

// Encounters strictly inside the range, merged per (boss, flags) into the
// first 31 entries; once all 31 are filled the rest is left out.
void summariseEncounters(const std::vector<BossEncounter>& encounters, const SavedRange& range,
                         rlogHeader& header) {
    size_t filled = 0;
    for (const BossEncounter& enc : encounters) {
        if (filled == rlogHeader::kBossEntries) break;
        if (enc.startTime <= range.start || enc.lastTime >= range.end) continue;
        auto* entry = std::find_if(header.bosses.begin(), header.bosses.begin() + filled,
                                   [&enc](const rlogBossEntry& b) {
                                       return b.bossId == enc.bossId && b.flags == enc.flags;
                                   });
        if (entry == header.bosses.begin() + filled) {
            *entry = {enc.bossId, 0, enc.flags, 0};
            ++filled;
        }
        ++entry->count;
        if (enc.kill()) entry->outcome |= 0x01;
    }
}

} // namespace

SavedRange savedRange(const LoadedLog& log, bool fullLog, const rSelection& selection) {
    // The latest time, not the last event's: the events of a Transcriptor
    // import are in file order.
    const auto latest =
        std::max_element(log.events.begin(), log.events.end(),
                         [](const pEvent& a, const pEvent& b) { return a.time < b.time; });
    const int32_t lastTime = latest == log.events.end() ? 0 : latest->time;
    if (fullLog || (selection.state != 1 && selection.state != 2)) return {0, lastTime, 0};
    SavedRange range;
    range.start = std::max(0, selection.start - kSelectionSaveMargin);
    const auto first =
        std::lower_bound(log.events.begin(), log.events.end(), range.start,
                         [](const pEvent& e, int32_t time) { return e.time < time; });
    range.firstEvent = size_t(first - log.events.begin());
    range.end =
        selection.state == 1
            ? lastTime
            : int32_t(std::min<int64_t>(int64_t{selection.end} + kSelectionSaveMargin, INT32_MAX));
    return range;
}

SavePlan::SavePlan(LoadedLog& log, const SavedRange& range) : log_(log), range_(range) {
    marks_ = std::make_unique<Marks>(log.units);
    markSavedEvents(log, range, *marks_);
    marks_->units.assignDisplayIds(log.units);
    countSavedInstances(log.units, marks_->units);
}

SavePlan::~SavePlan() = default;

size_t SavePlan::events() const {
    return marks_->events;
}

rlogHeader SavePlan::header(std::string_view comment) const {
    rlogHeader h;
    listRaidPlayers(log_, h);
    summariseEncounters(log_.analysis.encounters, range_, h);
    h.comment = storedHeaderText(comment, rlogHeader::kCommentCapacity);
    const int32_t dated =
        range_.start == 0 && !log_.events.empty() ? log_.events.front().time : range_.start;
    const ClockTime start = clockTime(dated, log_.timeBase);
    h.dayNumber = start.date;
    h.timeOfDayMs = start.msOfDay;
    h.spellNumbering = log_.spellNumbering;
    h.utf8 = 1;
    return h;
}

bool SavePlan::writePayload(const PayloadSink& sink, Host& host) const {
    PayloadOut out(sink);
    ByteWriter& w = out.writer();
    w.i32(log_.timeBase.minute);
    w.i32(log_.timeBase.date);
    writeSpells(w, log_, *marks_);
    out.flushIfFull();
    writeUnits(out, log_, marks_->units);
    writeEvents(out, log_, range_, *marks_, host);
    writeChatLines(out, log_, range_);
    writeRaidMarks(w, log_, range_, marks_->units);
    return out.flush();
}

PackedSavedLog buildSavedLog(LoadedLog& log, const SavedRange& range, std::string_view comment,
                             Host& host) {
    const SavePlan plan(log, range);
    PackedSavedLog packed;
    packed.header = plan.header(comment);
    packed.events = plan.events();
    plan.writePayload(
        [&packed](std::span<const uint8_t> piece) {
            packed.payload.insert(packed.payload.end(), piece.begin(), piece.end());
            return true;
        },
        host);
    return packed;
}

std::vector<uint8_t> savedLogFront(const rlogHeader& header) {
    const uint32_t magic = oskMagic(kOskCurrentVersion);
    std::vector<uint8_t> front = {uint8_t(magic), uint8_t(magic >> 8), uint8_t(magic >> 16),
                                  uint8_t(magic >> 24)};
    const auto headerBytes = encodeLogHeader(header);
    front.insert(front.end(), headerBytes.begin(), headerBytes.end());
    return front;
}

bool PackSavedLog(const std::string& fileName, std::string_view comment, bool fullLog,
                  LoadedLog& log, const rSelection& selection, AppContext& app, Host& host) {
    if (log.events.empty()) return false;
    app.checkpoint = 301;
    host.setStatus(StatusPanel::step, "Compiling datas, please wait...");
    const SavePlan plan(log, savedRange(log, fullLog, selection));
    const rlogHeader header = plan.header(comment);

    host.setStatus(StatusPanel::step, "Packing datas, please wait...");
    AtomicFileWriter out(fileName);
    bool written = out.isOpen() && out.write(savedLogFront(header));
    if (written) {
        PayloadDeflater deflater(
            [&out](std::span<const uint8_t> piece) { return out.write(piece); });
        written = plan.writePayload(
                      [&deflater](std::span<const uint8_t> piece) { return deflater.write(piece); },
                      host) &&
                  deflater.finish() && out.commit();
    }
    const auto n = int64_t(plan.events());
    host.setProgress(0, n + n / 5, n + n / 5);
    host.setStatus(StatusPanel::step, "");
    return written;
}

} // namespace osk
