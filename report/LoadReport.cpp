/*
 * Reports how a log was loaded and, on request, how long it took, each as a JSON object and as
 * readable lines. Counts and messages come from the log and its LoadSummary, the read rate from
 * ReadStats, the pass times from log.analysis, and the remaining times from the caller's
 * LoadTiming. The JSON functions write one value at the writer's present place, so a key, where
 * needed, has to be written before the call. The text functions append to the string they are
 * given.
 */
#include "report/LoadReport.h"

#include "ingest/ErrorSummary.h"
#include "ingest/TextLogReader.h"
#include "model/EventKinds.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"
#include "report/Appendf.h"
#include "report/JsonWriter.h"

#include <utility>
#include <vector>

namespace osk {
namespace {

void writeStrings(JsonWriter& w, const std::vector<std::string>& items) {
    w.beginArray();
    for (const std::string& item : items) w.string(item);
    w.endArray();
}

// Seconds and MB/s (10^6 bytes) of the read.
struct ReadRate {
    double seconds;
    double mbPerSecond;
};

// 50,000,000 bytes in 250,000 microseconds give 0.25 s and 200 MB/s. A read of zero microseconds
// gets the rate 0 in place of a division by zero.
ReadRate readRate(const ReadStats& r) {
    const double seconds = double(r.microseconds) / 1e6;
    return {seconds, seconds > 0 ? double(r.bytes) / 1e6 / seconds : 0.0};
}

} // namespace

void writeLoad(JsonWriter& w, const LoadedLog& log, const LoadSummary& summary) {
    w.beginObject();
    w.key("events").integer(log.events.size());
    w.key("eventsByKind").beginObject();
    // Kinds that do not occur are left out, so a reader has to take a missing member as 0.
    for (int k = 0; k < kEventKindCount; ++k)
        if (log.eventTypes.count(k) > 0) w.key(kindName(k)).integer(log.eventTypes.count(k));
    w.endObject();
    w.key("readErrors").integer(summary.readErrors);
    // The state goes out as a number, the same one that appendLoadText prints.
    w.key("loadState").integer(int(summary.loadState));
    w.key("timestampErrors").beginArray();
    for (const TimestampError& e : log.load.timestampErrors) {
        w.beginObject();
        w.key("time").integer(e.time);
        w.key("skipped").integer(e.skipped);
        w.endObject();
    }
    w.endArray();
    // The key is written here and writeStrings supplies its value; nothing else may be written to
    // w between the two.
    w.key("messages");
    writeStrings(w, summary.messages);
    w.key("unknownEvents");
    writeStrings(w, log.load.unknownEventNames);
    w.key("highestSpellId").integer(log.spells.highestSpellId());
    w.key("highestNpcId").integer(log.units.highestNpcId);
    w.endObject();
}

void writeTiming(JsonWriter& w, const LoadedLog& log, const ReadStats& read, const LoadTiming& t) {
    const auto [seconds, mbPerSecond] = readRate(read);
    const size_t events = log.events.size();
    // Writes one phase with the event count of the whole log. The "read" phase below is written by
    // hand because it also has bytes, lines and a rate.
    const auto phase = [&](std::string_view name, double phaseSeconds) {
        w.beginObject();
        w.key("name").string(name);
        w.key("events").integer(events);
        w.key("seconds").fixed(phaseSeconds, 6);
        w.endObject();
    };
    w.beginObject();
    w.key("phases").beginArray();
    w.beginObject();
    w.key("name").string("read");
    w.key("bytes").integer(read.bytes);
    w.key("lines").integer(read.lines);
    w.key("events").integer(events);
    w.key("seconds").fixed(seconds, 6);
    w.key("mbPerSecond").fixed(mbPerSecond, 2);
    w.endObject();
    for (const PassTime& pass : log.analysis.timing.passes) phase(pass.name, pass.seconds);
    // Times the caller did not measure are still at -1 and are dropped by the test below, while a
    // measured 0 is kept.
    const std::pair<const char*, double> more[] = {{"statistics", t.statistics},
                                                   {"statistics rebuild", t.rebuild},
                                                   {"unit lines", t.unitLines}};
    for (const auto& [name, phaseSeconds] : more)
        if (phaseSeconds >= 0) phase(name, phaseSeconds);
    w.endArray();
    // Unlike the optional phases, load is written without a test, so the caller has to set it
    // first.
    w.key("loadSeconds").fixed(t.load, 6);
    w.key("peakResidentKiB").integer(t.peakResidentKiB);
    w.endObject();
}

void appendLoadText(std::string& out, const LoadedLog& log, const LoadSummary& summary) {
    appendf(out, "events: %zu\n", log.events.size());
    for (int k = 0; k < kEventKindCount; ++k)
        if (log.eventTypes.count(k) > 0)
            appendf(out, "  %-28s %d\n", kindName(k).c_str(), log.eventTypes.count(k));
    appendf(out, "read errors: %d\nload state: %d\n", summary.readErrors, int(summary.loadState));
    // The stored time is turned into date and clock text with the log's timeBase; writeLoad gives
    // the same time as a bare integer.
    for (const TimestampError& e : log.load.timestampErrors)
        appendf(out, "timestamp error at %s: %d event(s) skipped\n",
                timeText(e.time, 0, TimeStyle::dateClockCs, log.timeBase).c_str(), e.skipped);
    for (const std::string& m : summary.messages) out += "message: " + m + "\n";
    for (const std::string& name : log.load.unknownEventNames)
        out += "unknown event: " + name + "\n";
    appendf(out, "highest spell id: %d\nhighest NPC id: %d\n", log.spells.highestSpellId(),
            log.units.highestNpcId);
}

void appendTimingText(std::string& out, const LoadedLog& log, const ReadStats& read,
                      const LoadTiming& t) {
    const auto [seconds, mbPerSecond] = readRate(read);
    // The casts make the arguments fit %lld whatever integer types ReadStats uses.
    appendf(out, "timing: read %lld bytes, %lld lines, %zu events in %.3f s (%.1f MB/s)\n",
            (long long)read.bytes, (long long)read.lines, log.events.size(), seconds, mbPerSecond);
    // The name is printed by its length and needs no terminating zero. printf takes that length as
    // an int, hence the cast.
    for (const PassTime& pass : log.analysis.timing.passes)
        appendf(out, "timing: %.*s %.3f s\n", int(pass.name.size()), pass.name.data(),
                pass.seconds);
    appendf(out, "timing: whole load (start-up, read, analysis) %.3f s\n", t.load);
    // The same rule as in writeTiming: a negative time was not measured and gets no line.
    if (t.statistics >= 0) appendf(out, "timing: statistics %.3f s\n", t.statistics);
    if (t.rebuild >= 0)
        appendf(out, "timing: statistics of the whole log again %.3f s\n", t.rebuild);
    if (t.unitLines >= 0) appendf(out, "timing: unit lines %.3f s\n", t.unitLines);
    // 2048 KiB are shown as 2.0 MiB; the JSON form keeps the KiB.
    appendf(out, "timing: peak resident memory %.1f MiB\n", double(t.peakResidentKiB) / 1024.0);
}

} // namespace osk
