// What `osk trees` prints: the unit tree in display order (every group,
// entry and instance with its check state, visibility, focus and role) and
// the time tree's rows, as JSON members or readable lines.
#pragma once

#include <cstdint>
#include <string>

namespace osk {

class JsonWriter;
class Statistics;
struct LoadedLog;
struct rSelection;

struct TreesReport {
    const LoadedLog& log;
    const Statistics& stats; // the roles
    const rSelection& selection;
    int32_t extraRows = -1;
};

// "selection", "extraRows", "unitTree" and "timeTree": members of the
// object open in w.
void writeTreesMembers(JsonWriter& w, const TreesReport& r);
void appendTreesText(std::string& out, const TreesReport& r);

} // namespace osk
