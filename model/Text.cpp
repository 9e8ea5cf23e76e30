/*
 * Cleans, compares, fits and escapes short texts byte by byte, with no shared state.
 * trimControlAndBlanks returns a view into the caller's text, which must outlive it; the other
 * text results are new strings or are appended to the caller's.
 */
#include "model/Text.h"
#include "model/Utf8.h"

#include <algorithm>
#include <cctype>

namespace osk {

std::string_view trimControlAndBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
    return s;
}

std::string cleanedName(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char c : raw)
        if (c != '"' && c != '\\') out.push_back(c);
    return out;
}

int compareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // tolower needs a value in the unsigned char range; a plain negative char would be
        // undefined behaviour.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // Equal so far, so the shorter text comes first: Fire sorts before fireball.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string withoutControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The bytes C2 85 match and give one blank, while C2 A0, a no-break space, is outside the
        // range and stays.
        const bool c1 = c == 0xC2 && i + 1 < utf8.size() &&
                        static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(utf8[i + 1]) >= 0x80;
        if (c1) ++i; // both bytes of the character become one blank
        out.push_back(c < 0x20 || c == 0x7F || c1 ? ' ' : char(c));
    }
    return out;
}

std::string fitColumn(std::string_view utf8, size_t width) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1; // a continuation byte out of place counts as one character
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        len = std::min(len, utf8.size() - i);
        if (chars == width) break;
        out.append(utf8.substr(i, len));
        ++chars;
        i += len;
    }
    // chars never passes width, so the difference cannot wrap. For width 5, a lone two-byte
    // character counts once and gets four blanks.
    out.append(width - chars, ' ');
    return out;
}

// A text must pass through here only once: a second pass would escape the ampersands written by
// the first.
void appendHtmlEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendHtmlEscaped(out, text);
    return out;
}

} // namespace osk
