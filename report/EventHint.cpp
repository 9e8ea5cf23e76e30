/*
 * Fills the HTML hints for a combat event and for chat lines. FillEventHint reads the event's
 * values once, then replacePlaceholders calls back with a placeholder's name, and a switch over
 * its index appends the matching text; eventSpecialText collects the modifiers of the hit. For
 * chat, appendChatHintLine adds one line per call to a growing text, which FillChatHint then puts
 * into its own template.
 */
#include "report/EventHint.h"

#include "analysis/EventValues.h"
#include "model/EventKinds.h"
#include "model/EventQueries.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/Schools.h"
#include "model/Text.h"
#include "model/TimeText.h"
#include "model/UnitData.h"
#include "model/UnitOps.h"
#include "report/Appendf.h"
#include "report/EventListCells.h"
#include "report/Placeholders.h"
#include "report/Templates.h"

#include <array>

namespace osk {
namespace {

using T = EventTag;

// The values are indexes into kEventPlaceholders, so both lists must keep the same order and
// length.
enum EventPlaceholder : int {
    kSourceName,
    kDestName,
    kType,
    kSpellName,
    kSpellAmount,
    kTime,
    kId,
    kSourceGuid,
    kDestGuid,
    kSourceMobId,
    kDestMobId,
    kSpellId,
    kSourceType,
    kDestType,
    kSpecial,
};
constexpr std::array<std::string_view, 15> kEventPlaceholders = {
    "EVENT_SOURCENAME",  "EVENT_DESTNAME",  "EVENT_TYPE",       "SPELL_NAME",
    "SPELL_AMOUNT",      "EVENT_TIME",      "EVENT_ID",         "EVENT_SOURCEGUID",
    "EVENT_DESTGUID",    "EVENT_SOURCEMOBID", "EVENT_DESTMOBID", "EVENT_SPELLID",
    "EVENT_SOURCETYPE",  "EVENT_DESTTYPE",  "EVENT_SPECIAL"};

void appendNumber(std::string& out, int64_t v) {
    out += std::to_string(v);
}

void appendUnitName(std::string& out, const tUnitData* u) {
    appendHtmlEscaped(out, displayName(u, DisplayName::withOwner));
}

void appendUnitType(std::string& out, const tUnitData* u) {
    // A missing unit counts as kind none, and a kind beyond the name table falls back to entry 0
    // instead of reading past its end.
    const uint8_t kind = u ? u->kind : UnitKind::none;
    out += kind < UnitKindEventNames.size() ? UnitKindEventNames[kind] : UnitKindEventNames[0];
}

void appendEventType(std::string& out, const LoadedLog& log, const pEvent& e) {
    // The kind names hold nothing to escape; a keyword read from a line may.
    appendHtmlEscaped(out, eventKindText(log, e));
    if (e.tags.has(T::eventIsFalseDeath)) out += " (False Death)";
}

void appendSpellName(std::string& out, const LoadedLog& log, const pEvent& e,
                     const EventValues& v) {
    appendHtmlEscaped(out, log.spells.spellName(e.spell, false));
    if (v.extraSpell > 0) {
        out += " -> ";
        appendHtmlEscaped(out, log.spells.spellName(v.extraSpell, false));
    }
    out += schoolMarkup(e);
}

} // namespace

std::string eventSpecialText(const pEvent& e) {
    const EventValues v = eventValues(e);
    std::string s(powerTypeName(v.powerType));
    s += hitText(true, hitType(e), " ");
    // The first argument is true only when nothing was resisted, blocked or absorbed; an event
    // with 50 absorbed passes false.
    s += missText(v.resisted == 0 && v.blocked == 0 && v.absorbed == 0, v.missType, "");
    s += auraTypeText(e);
    appendPositive(s, "ABSORB: ", v.absorbed, " ");
    // The lost part is what remains of absorbRaw after absorbEffective: 500 raw and 300 effective
    // print "ABS(lost): 200" and "eABS: 300". When the two are equal, no lost part is printed.
    appendPositive(s, " ABS(lost): ", int64_t(v.absorbRaw) - v.absorbEffective, " ");
    appendPositive(s, " eABS: ", v.absorbEffective, " ");
    appendPositive(s, e.tags.has(T::eventIsCriticalBlock) ? "BLOCK(crit): " : "BLOCK: ", v.blocked,
                   " ");
    appendPositive(s, "RESIST: ", v.resisted, " ");
    appendPositive(s, " (OH: ", v.overheal, ") ");
    appendPositive(s, " (OD: ", v.overkill, ") ");
    return s;
}

std::string FillEventHint(const Templates& templates, const LoadedLog& log, const pEvent& e,
                          int32_t referenceTime) {
    const EventValues v = eventValues(e);
    return replacePlaceholders(templates.hint, [&](std::string_view inner, std::string& out) {
        switch (placeholderIndex(inner, kEventPlaceholders)) {
        case kSourceName: appendUnitName(out, e.source); break;
        case kDestName: appendUnitName(out, e.dest); break;
        case kType: appendEventType(out, log, e); break;
        case kSpellName: appendSpellName(out, log, e, v); break;
        case kSpellAmount:
            appendNumber(out, v.amount);
            // An amount of 250 with 40 drained reads "250 (40)". The amount is printed even at 0,
            // the drained part only above 0.
            appendPositive(out, " (", v.drained, ")");
            break;
        case kTime: out += timeText(e.time, referenceTime, TimeStyle::clockCs, log.timeBase); break;
        case kId: break;
        // At least eight hex digits, padded with zeros: 0x1A2B prints as 00001a2b, a missing unit
        // as 00000000.
        case kSourceGuid: appendf(out, "%.8x", e.source ? e.source->guidLow : 0u); break;
        case kDestGuid: appendf(out, "%.8x", e.dest ? e.dest->guidLow : 0u); break;
        // Padded to five digits: 42 prints as 00042, a missing unit as 00000.
        case kSourceMobId: appendf(out, "%.5d", e.source ? e.source->id : 0); break;
        case kDestMobId: appendf(out, "%.5d", e.dest ? e.dest->id : 0); break;
        case kSpellId: appendNumber(out, e.spell); break;
        case kSourceType: appendUnitType(out, e.source); break;
        case kDestType: appendUnitType(out, e.dest); break;
        case kSpecial: out += eventSpecialText(e); break;
        default: return false;
        }
        return true;
    });
}

void appendChatHintLine(std::string& chatText, std::string_view time, std::string_view line) {
    appendHtmlEscaped(chatText, time);
    chatText += ": ";
    // Cuts the line at each bar and drops the bars, so "a|b||c" comes out as "abc".
    for (size_t i = 0; i < line.size();) {
        const size_t bar = line.find('|', i);
        // Without a further bar the length is npos - i, which substr shortens to the rest of the
        // line.
        appendHtmlEscaped(chatText, line.substr(i, bar - i));
        if (bar == std::string_view::npos) break;
        i = bar + 1;
    }
    chatText += "<br>";
}

std::string FillChatHint(const Templates& templates, std::string_view chatText) {
    if (chatText.empty()) return {};
    static constexpr std::array<std::string_view, 1> kNames = {"CHATLINES"};
    return replacePlaceholders(templates.hintChat, [&](std::string_view inner, std::string& out) {
        if (placeholderIndex(inner, kNames) != 0) return false;
        // Added as it is, because appendChatHintLine has already escaped the lines; escaping here
        // would show its "<br>" as text.
        out += chatText;
        return true;
    });
}

} // namespace osk
