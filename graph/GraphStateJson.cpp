/*
 * Writes the graph's view, selection, ruler, measure, detail and hover state as one JSON object,
 * directly from the fields. The writer is driven in output order: a key, then its value, and an
 * endObject for each beginObject.
 */
#include "graph/GraphStateJson.h"

#include "graph/rGraph.h"
#include "model/UnitOps.h"
#include "report/JsonWriter.h"

namespace osk {
namespace {

// The key is written in both cases, so a missing unit shows as null and the set of keys stays the
// same.
void unit(JsonWriter& w, const char* key, const tUnitData* u) {
    w.key(key);
    if (u)
        w.string(displayName(u, DisplayName::withOwner));
    else
        w.null();
}

} // namespace

void writeGraphState(JsonWriter& w, const Graph& graph, const std::string& status,
                     const std::string& hint) {
    const rGraph& g = graph.g;
    w.beginObject();
    w.key("viewStart").integer(g.viewStart);
    // Seventeen significant digits tell any two doubles apart, so even a tiny drift in the zoom
    // shows.
    w.key("zoom").general(g.zoom, 17);
    const rSelection& s = g.selection;
    w.key("selection").beginObject();
    w.key("state").integer(int(s.state));
    w.key("start").integer(s.start);
    w.key("end").integer(s.end);
    w.key("firstIndex").integer(s.firstIndex);
    w.key("name").string(s.name);
    w.endObject();
    w.key("markerTime").integer(g.markerTime);
    w.key("ruler").beginObject();
    w.key("start").integer(g.rulerStart);
    w.key("end").integer(g.rulerEnd);
    w.key("text").string(g.rulerText);
    w.endObject();
    w.key("measure").beginObject();
    unit(w, "unit", g.measureUnit);
    w.key("start").integer(g.measureStart);
    w.key("end").integer(g.measureEnd);
    w.key("damage").integer(g.measureDamage);
    w.key("heal").integer(g.measureHeal);
    // Without a measured unit an empty string is written, whatever measureText still holds from
    // before.
    w.key("text").string(g.measureUnit ? g.measureText : std::string());
    w.endObject();
    w.key("detailMode").integer(g.detailMode);
    unit(w, "detailUnit", g.detailUnit);
    w.key("curveKind").integer(int(g.curveKind));
    w.key("instaWindow").integer(g.instaWindow);
    w.key("rowScroll").general(g.rowScroll, 17);
    unit(w, "hoverUnit", g.hoverUnit);
    w.key("hintEvent").integer(g.hintEvent);
    w.key("panel3").string(status);
    w.key("hint").string(hint);
    w.endObject();
}

} // namespace osk
