// Aura lines: when an aura was up on a unit, as segments of time. The
// graph's detail modes "Aura Casted" and "Aura Gained" keep one line per
// (spell, other unit); the aura watch one line per unit that received the
// watched aura. The segment rules and the uptime are here once for both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

class tUnitData;
struct pEvent;

struct tauraEvent {
    int32_t start = 0;   // cs
    int32_t end = -1;    // cs; -1 while open
    uint8_t open = 0;    // created with end -1
    uint32_t colour = 0; // ARGB for watched auras; 0 for detail lines
};

struct tauraLine {
    int32_t spell = 0;              // spell slot
    tUnitData* otherUnit = nullptr; // the unit it is about (watch: the receiver)
    uint8_t isDebuff = 0;
    std::vector<tauraEvent> segments; // in order of creation
    double uptimePercent = 0;
    std::string uptimeText; // " (12.5%)"
};

// The aura tags of an event that change a line.
enum class AuraChange : uint8_t { none, apply, refresh, remove };
AuraChange auraChange(const pEvent& e);

// A detail line's reaction to an aura event at `time`, the line just made
// when isNew: an application opens a segment, a removal closes the first
// open one (or adds [graphStart, time]), a refresh of a new line opens one
// from graphStart. Applications that change a stack amount are the
// caller's to skip.
void applyToAuraLine(tauraLine& line, bool isNew, AuraChange change, int32_t time,
                     int32_t graphStart);

// An aura-watch line's reaction: an application closes the open segments
// and opens one in `colour`; a removal closes them (or adds [graphStart,
// time] to a new line); a refresh of a new line opens one from graphStart.
void applyToWatchLine(tauraLine& line, bool isNew, AuraChange change, int32_t time,
                      int32_t graphStart, uint32_t colour);

// Closes every open segment at `time` (a segment opened later than that
// closes where it starts).
void closeOpenSegments(tauraLine& line, int32_t time);

// The share of `total` cs covered by the line's closed segments, counting
// overlaps once (segments in order, each counted after the furthest end
// seen), with its text " (%.1f%%)".
void computeUptime(tauraLine& line, int64_t total);

} // namespace osk
