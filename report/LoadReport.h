// What `osk analyze` prints of the load: the "load" member of its JSON
// document and the readable summary, and with --timing the "timing" member
// or the timing lines.
#pragma once

#include <string>

namespace osk {

class JsonWriter;
struct LoadSummary;
struct LoadedLog;
struct ReadStats;

// What --timing reports besides the read and the analysis passes, measured
// by the caller. Negative seconds: not measured.
struct LoadTiming {
    double load = -1;       // the whole load operation: start-up, parameter files, read, analysis
    double statistics = -1; // the statistics build that the output shows
    double rebuild = -1;    // the statistics of the whole log built again
    double unitLines = -1;  // the spell lines of the first unit of that table
    long peakResidentKiB = 0;
};

// The "load" object: event counts, read errors, load state, timestamp
// errors, messages, unknown events and the highest ids.
void writeLoad(JsonWriter& w, const LoadedLog& log, const LoadSummary& summary);
void appendLoadText(std::string& out, const LoadedLog& log, const LoadSummary& summary);

// The "timing" object: the phases with their own times ("read" with its
// bytes and lines; the analysis passes under their names; then
// "statistics", "statistics rebuild", "unit lines" when measured), then
// loadSeconds, the whole load operation as one time, and the peak memory.
void writeTiming(JsonWriter& w, const LoadedLog& log, const ReadStats& read, const LoadTiming& t);
void appendTimingText(std::string& out, const LoadedLog& log, const ReadStats& read,
                      const LoadTiming& t);

} // namespace osk
