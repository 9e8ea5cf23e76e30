/*
 * Appends JSON strings and fixed-width hexadecimal numbers to a caller's string, with no nesting
 * state of the kind JsonWriter keeps.
 */
#include "report/Json.h"

#include "model/Utf8.h"

namespace osk {
namespace {} // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t len = decodeUtf8At(text, i).length;
            // Length 0 means that no valid sequence starts here. Just one byte is replaced, so
            // valid text right after it is kept.
            if (len == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, len));
                i += len;
            }
            continue;
        }
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(char(c));
        } else if (c < 0x20) {
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else {
            out.push_back(char(c));
        }
        ++i;
    }
    out.push_back('"');
}

void appendHex(std::string& out, uint64_t value, int digits) {
    static const char kHex[] = "0123456789ABCDEF";
    // Runs from the highest digit down: 0xD1BB with 6 digits gives "00D1BB", and with 2 digits
    // just "BB". digits may be at most 16, as a shift of 64 or more is undefined.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.push_back(kHex[(value >> shift) & 0xF]);
}

std::string jsonQuoted(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

} // namespace osk
