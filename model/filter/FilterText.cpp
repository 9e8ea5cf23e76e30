/*
 * Converts a filter to a one-line text form, reads that form back, and builds its HTML
 * description. The text writer and the reader agree only by position and by the type digits 1 to
 * 4, so a change to one needs the same change in the other. The HTML comes from three part
 * builders whose results are joined, with empty parts left out. No state is kept between calls.
 */
#include "model/filter/FilterText.h"

#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/SpellRegistry.h"
#include "model/Text.h"

#include <cstdio>

namespace osk {
namespace {

std::string hex16(uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(v));
    return buf;
}

std::string hex6(int32_t v) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<uint32_t>(v));
    return buf;
}

// A hexadecimal number of at most 16 digits; anything else reads as 0.
uint64_t hexOrZero(std::string_view s) {
    // Sixteen digits fill the 64 bits exactly; a longer number would lose its leading digits in
    // the shift below.
    if (s.empty() || s.size() > 16) return 0;
    uint64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return 0;
        // Each digit moves the earlier ones up four bits: "801" gives 8, then 0x80, then 0x801.
        v = v << 4 | uint64_t(d);
    }
    return v;
}

// sign + name + " ", appended piecewise (one allocation, and no
// temporaries for the compiler to misjudge).
void appendItem(std::string& out, char sign, std::string_view name) {
    out += sign;
    out += name;
    out += ' ';
}

std::string tagPart(const tfilterdata& f) {
    // Two strings let a single pass over the tags still put every included tag ahead of the
    // excluded ones.
    std::string inc, exc;
    for (int t = 0; t < kEventTagCount; ++t) {
        if (f.includeTags.has(t)) appendItem(inc, '+', EventTags[t].name);
        if (f.excludeTags.has(t)) appendItem(exc, '-', EventTags[t].name);
    }
    return inc.append(exc);
}

std::string spellPart(const tfilterdata& f, bool withLinks, const SpellRegistry& spells) {
    std::string s;
    const auto item = [&](const FilterSpell& fs, char sign, std::string_view link) {
        s += sign;
        appendHtmlEscaped(s, spells.spellName(fs.slot, false));
        if (withLinks) {
            s += " [<a href=\"#";
            s += link;
            s += std::to_string(fs.slot);
            s += "\">";
            // The visible link text is the sign of the action, opposite to the item's own sign:
            // included slot 12 is listed with "+" and gets a "-" that leads to "#-ft:12".
            s += link.front();
            s += "</a>]";
        }
        s += ' ';
    };
    for (const FilterSpell& fs : f.includeSpells) item(fs, '+', "-ft:");
    for (const FilterSpell& fs : f.excludeSpells) item(fs, '-', "+ft:");
    return s;
}

std::string eventPart(const tfilterdata& f) {
    std::string s;
    for (int32_t k : f.includeEvents) appendItem(s, '+', kindName(k));
    for (int32_t k : f.excludeEvents) appendItem(s, '-', kindName(k));
    return s;
}

void appendPart(std::string& body, std::string_view label, const std::string& text) {
    if (text.empty()) return;
    // A body that already has text means an earlier part was written, so the separator stands only
    // between parts, whichever of them are empty.
    if (!body.empty()) body += " <b>AND</b> ";
    body += "( <i>";
    body += label;
    body += "</i> = ";
    body += text;
    body += ')';
}

} // namespace

std::string filterToText(const tfilterdata& f) {
    std::string s = f.name;
    // A bar inside the name would be read back as the end of the first piece and shift all later
    // ones. The change is permanent: "a|b" comes back as "a_b".
    for (char& c : s)
        if (c == '|') c = '_';
    s += '|';
    s += hex16(f.includeTags.bits);
    s += '|';
    s += hex16(f.excludeTags.bits);
    const auto entry = [&s](char type, int32_t n) {
        s += '|';
        s += type;
        s += hex6(n);
    };
    // The spell id is written, not the slot; the reader sets both from it, so a slot that differs
    // from the id does not survive a round trip.
    for (const FilterSpell& fs : f.includeSpells) entry('1', fs.spellId);
    for (const FilterSpell& fs : f.excludeSpells) entry('2', fs.spellId);
    for (int32_t k : f.includeEvents) entry('3', k);
    for (int32_t k : f.excludeEvents) entry('4', k);
    // Closes the last entry, which the reader would otherwise drop as an unfinished piece.
    s += '|';
    return s;
}

tfilterdata filterFromText(std::string_view text) {
    tfilterdata f;
    int piece = 0;
    for (size_t bar = text.find('|'); bar != std::string_view::npos;
         text.remove_prefix(bar + 1), bar = text.find('|'), ++piece) {
        const std::string_view p = text.substr(0, bar);
        if (piece == 0) {
            f.name = p;
        } else if (piece == 1) {
            f.includeTags = EventTagSet(hexOrZero(p));
        } else if (piece == 2) {
            // The test for an empty piece protects the code below: substr(1) would throw and
            // front() would be undefined on an empty view. A piece holding only its type digit is
            // accepted and gives number 0.
            f.excludeTags = EventTagSet(hexOrZero(p));
        } else if (!p.empty()) {
            const auto n = static_cast<int32_t>(hexOrZero(p.substr(1, 6)));
            switch (p.front()) {
            case '1':
                f.includeSpells.push_back({n, n});
                break;
            case '2':
                f.excludeSpells.push_back({n, n});
                break;
            case '3':
                f.includeEvents.push_back(n);
                break;
            case '4':
                f.excludeEvents.push_back(n);
                break;
            // An unknown type digit skips just this piece; the ones after it are still read.
            default:
                break;
            }
        }
    }
    return f;
}

std::string filterToHtml(const tfilterdata& f, bool withLinks, const SpellRegistry& spells) {
    std::string body;
    appendPart(body, "tags", tagPart(f));
    appendPart(body, "spells", spellPart(f, withLinks, spells));
    appendPart(body, "events", eventPart(f));
    if (body.empty()) body = "<i>filter empty</i>";
    std::string out = "<b>";
    appendHtmlEscaped(out, f.name);
    out += "</b>";
    out += withLinks ? " [<a href=\"#rfi\">Reset</a>]: " : ":<br>";
    out += body;
    return out;
}

} // namespace osk
