/*
 * Turns aura events into time segments on a line and sums them into an uptime. Detail lines may
 * hold several open segments at once, while an application on a watch line closes the earlier ones
 * first. Uptime skips segments still open (end -1), so closeOpenSegments must run before
 * computeUptime if they are to count.
 */
#include "stats/AuraLines.h"

#include "model/Event.h"
#include "model/EventTags.h"

#include <algorithm>
#include <cstdio>

namespace osk {

// An event carrying several of these tags counts as the first one tested: apply, then remove, then
// refresh.
AuraChange auraChange(const pEvent& e) {
    if (e.tags.has(EventTag::eventIsAuraApply)) return AuraChange::apply;
    if (e.tags.has(EventTag::eventIsAuraRemove)) return AuraChange::remove;
    if (e.tags.has(EventTag::eventIsAuraRefresh)) return AuraChange::refresh;
    return AuraChange::none;
}

void closeOpenSegments(tauraLine& line, int32_t time) {
    for (tauraEvent& s : line.segments)
        if (s.end == -1) s.end = std::max(time, s.start);
}

void applyToAuraLine(tauraLine& line, bool isNew, AuraChange change, int32_t time,
                     int32_t graphStart) {
    switch (change) {
    case AuraChange::apply:
        line.segments.push_back({time, -1, 1, 0});
        break;
    case AuraChange::remove: {
        const auto open = std::find_if(line.segments.begin(), line.segments.end(),
                                       [](const tauraEvent& s) { return s.end == -1; });
        // With two applications open, one removal ends only the older; the other stays open.
        if (open != line.segments.end())
            open->end = std::max(time, open->start);
        else
            line.segments.push_back({graphStart, time, 0, 0});
        break;
    }
    case AuraChange::refresh:
        if (isNew) line.segments.push_back({graphStart, -1, 1, 0});
        break;
    case AuraChange::none:
        break;
    }
}

void applyToWatchLine(tauraLine& line, bool isNew, AuraChange change, int32_t time,
                      int32_t graphStart, uint32_t colour) {
    switch (change) {
    case AuraChange::apply:
        closeOpenSegments(line, time);
        line.segments.push_back({time, -1, 1, colour});
        break;
    case AuraChange::remove:
        closeOpenSegments(line, time);
        // On an existing line with nothing open, a removal changes nothing, unlike on a detail
        // line.
        if (isNew) line.segments.push_back({graphStart, time, 0, colour});
        break;
    case AuraChange::refresh:
        if (isNew) line.segments.push_back({graphStart, -1, 1, colour});
        break;
    case AuraChange::none:
        break;
    }
}

void computeUptime(tauraLine& line, int64_t total) {
    int64_t covered = 0;
    int64_t furthest = INT64_MIN;
    for (const tauraEvent& s : line.segments) {
        if (s.end == -1) continue;
        // Segments 0 to 100 and 50 to 150 add 100 and 50, so a total of 200 gives 75.0%.
        const int64_t from = std::max<int64_t>(s.start, furthest);
        if (s.end > from) covered += s.end - from;
        furthest = std::max<int64_t>(furthest, s.end);
    }
    line.uptimePercent = total > 0 ? double(covered) / double(total) * 100.0 : 0.0;
    char text[48];
    std::snprintf(text, sizeof text, " (%.1f%%)", line.uptimePercent);
    line.uptimeText = text;
}

} // namespace osk
