/*
 * Writes one event as a JSON object on a line of its own, appended to the caller's string, so
 * successive calls give one object per line. Absent units become null and a missing spell gives id
 * 0 and an empty name, so each line has the same keys.
 */
#include "report/EventsJson.h"

#include "model/LoadedLog.h"
#include "model/UnitData.h"
#include "model/UnitInfo.h"
#include "report/JsonWriter.h"

namespace osk {
namespace {

void writeUnit(JsonWriter& w, const tUnitData* u) {
    if (!u) {
        w.null();
        return;
    }
    w.beginObject();
    w.key("kind").integer(u->kind);
    w.key("id").integer(u->id);
    w.key("guidLow").integer(u->guidLow);
    w.key("name").string(u->entry ? std::string_view(u->entry->name) : std::string_view());
    w.endObject();
}

} // namespace

void appendEventLine(std::string& out, const LoadedLog& log, size_t i) {
    // The index must be below the event count.
    const pEvent& e = log.events[i];
    const tSpellInfo* spell = log.spells.at(e.spell);
    JsonWriter w(out);
    w.beginObject();
    w.key("i").integer(i);
    w.key("time").integer(e.time);
    w.key("kind").integer(e.kind);
    w.key("src");
    writeUnit(w, e.source);
    w.key("dst");
    writeUnit(w, e.dest);
    w.key("spell").integer(e.spell);
    w.key("spellId").integer(spell ? spell->spellId : 0);
    w.key("spellName").string(spell ? std::string_view(spell->name) : std::string_view());
    w.key("values").beginArray();
    for (const int32_t v : {e.value1, e.value2, e.value3, e.value4, e.value5}) w.integer(v);
    w.endArray();
    // Hex text keeps all 64 bits, which readers holding numbers as doubles would round above 2^53.
    w.key("tags").hexString(e.tags.bits, 16);
    // The filterPass bit is cleared, so the output does not depend on it.
    w.key("flags").hexString(e.flags & ~uint16_t(EventFlag::filterPass), 4);
    w.endObject();
    out.push_back('\n');
}

} // namespace osk
