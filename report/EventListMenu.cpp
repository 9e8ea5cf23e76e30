/*
 * Derives the row menu from one event, or from none. Default captions are set first, so each item
 * has a text even when no row is selected; with an event, the source and destination captions are
 * then replaced by ones naming its units.
 */
#include "report/EventListMenu.h"

#include "model/LoadedLog.h"
#include "model/UnitOps.h"
#include "report/Appendf.h"

namespace osk {
namespace {

std::string unitCaption(const char* prefix, const tUnitData* u) {
    std::string s = prefix + displayName(u, DisplayName::withOwner) + ":";
    // An absent unit gives "Nil:00000000" after the prefix; a low word of 0x1A2B is padded to
    // 00001a2b.
    appendf(s, "%08x", unsigned(u ? u->guidLow : 0));
    return s;
}

} // namespace

EventListMenu eventListMenu(const LoadedLog* log, std::optional<size_t> selectedEvent) {
    EventListMenu m;
    m.source.caption = "src: ";
    m.dest.caption = "dest: ";
    m.showAllAround.caption = "ShowAllAround";
    m.editSpell.caption = "EditSpellParams";
    m.checkOnWeb.caption = "CheckOnWeb [Spell]";
    m.setStartGraph.caption = "SetStartGraph";
    const pEvent* e = log && selectedEvent && *selectedEvent < log->events.size()
                          ? &log->events[*selectedEvent]
                          : nullptr;
    if (!e) {
        for (ListMenuItem* item :
             {&m.source, &m.dest, &m.showAllAround, &m.editSpell, &m.checkOnWeb})
            item->visible = false;
        m.setStartGraph.enabled = false;
        return m;
    }
    m.source.caption = unitCaption("src: ", e->source);
    m.dest.caption = unitCaption("dest: ", e->dest);
    m.editSpell.enabled = e->spell > 0;
    m.checkOnWeb.enabled = log->spells.isGameSpell(e->spell);
    return m;
}

} // namespace osk
